#include "simlink/link_control.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "core/control_names.h"
#include "tests/support/fake_transport.h"
#include "tests/support/fake_window.h"

namespace tl {
namespace {

class CountingMap : public MapScaling {
public:
    void scaleMap() override { ++scales; }
    void centreMap() override {}
    int scales = 0;
};

class LinkControlTest : public ::testing::Test {
protected:
    LinkControlTest() : client(transport, [this](const std::string& t) { window.showMessage(t); }) {
        // Without retries the link's box is the designed modal one; the tests of the box that
        // leaves the program running turn them on.
        linkSettings.reconnect = false;
        link.attachMap(map);
        link.composeMessages();
        client.fsuipcInitialization();
    }

    // What one successful connect leaves: the link up and polling, the map set up, no message.
    void expectConnectedOnce() const {
        EXPECT_TRUE(client.isOpen());
        EXPECT_TRUE(link.connected());
        EXPECT_EQ(link.linkState(), LinkControl::Polling);
        EXPECT_EQ(window.text("cmdStatus"), "Pause");
        EXPECT_EQ(map.scales, 1);
        EXPECT_TRUE(window.messages.empty());
        EXPECT_TRUE(window.linkMessage.empty());
        expectPositionCurrent(true);
    }

    void expectPositionCurrent(bool current) const {
        for (const std::string_view label : controls::positionLabels) {
            EXPECT_EQ(window.isEnabled(label), current) << label;
        }
    }

    test::FakeWindow window;
    test::FakeTransport transport;
    FsuipcClient client;
    LinkSettings linkSettings;
    LinkControl link{client, window, linkSettings};
    CountingMap map;
};

TEST_F(LinkControlTest, MessagesAreComposedExactly) {
    EXPECT_EQ(link.msgConnectFailed(),
              "Connection to Flight Simulator failed!\r\n\r\nPress the <Connect> button at the "
              "bottom of the window to Connect after starting Flight Simulator");
    EXPECT_EQ(
        link.msgConnectLost(),
        "Connection to Flight Simulator lost!\r\n\r\nPosition updates are no longer "
        "possible.\r\nPress the <Connect> button at the bottom of the window to Connect after "
        "starting Flight Simulator");
}

TEST_F(LinkControlTest, SuccessfulConnectPollsAndScalesTheMap) {
    link.connectLink();
    expectConnectedOnce();
}

TEST_F(LinkControlTest, FailedConnectShowsTheFailedMessageAndOffersConnect) {
    transport.windowClasses.clear();
    link.connectLink();
    EXPECT_FALSE(client.isOpen());
    EXPECT_FALSE(link.connected());
    EXPECT_EQ(link.linkState(), LinkControl::NotConnected);
    EXPECT_EQ(window.text("cmdStatus"), "Connect");
    EXPECT_EQ(window.messages, std::vector<std::string>{link.msgConnectFailed()});
    EXPECT_EQ(map.scales, 0);
}

TEST_F(LinkControlTest, ARetryThatFailsShowsNothingAndASuccessIsAConnect) {
    transport.windowClasses.clear();
    link.connectLink();
    window.messages.clear();
    const std::size_t textsBefore = window.textLog.size();

    link.retryLink();
    EXPECT_TRUE(window.messages.empty());
    EXPECT_EQ(window.textLog.size(), textsBefore);
    EXPECT_EQ(link.linkState(), LinkControl::NotConnected);
    EXPECT_FALSE(link.connected());

    // FSUIPC's window is there but refuses the messages: whatever the try opened is released.
    transport.windowClasses = {"UIPCMAIN"};
    transport.reply = 0;
    link.retryLink();
    EXPECT_TRUE(window.messages.empty());
    EXPECT_FALSE(client.isOpen());
    EXPECT_TRUE(transport.windows.empty());
    EXPECT_TRUE(transport.mappings.empty());
    EXPECT_EQ(link.linkState(), LinkControl::NotConnected);

    transport.reply = 1;
    link.retryLink();
    expectConnectedOnce();
}

TEST_F(LinkControlTest, ARetryWaitsForOneSendOnlyWhereConnectWaitsForAll) {
    transport.failSends(3 * FsuipcClient::maxSends, test::FakeTransport::Send::TimeOut);
    link.retryLink();
    EXPECT_EQ(transport.sends, 1);
    EXPECT_FALSE(client.isOpen());
    EXPECT_TRUE(window.messages.empty());

    link.connectLink();
    EXPECT_EQ(transport.sends, 1 + FsuipcClient::maxSends);
    EXPECT_EQ(window.messages, std::vector<std::string>{link.msgConnectFailed()});
}

TEST_F(LinkControlTest, StatusButtonFollowsTheStateTable) {
    transport.windowClasses.clear();
    link.connectLink();

    // 1 -> Connect; the simulator has started meanwhile.
    transport.windowClasses = {"UIPCMAIN"};
    link.cmdStatus_Click();
    EXPECT_EQ(link.linkState(), LinkControl::Polling);
    EXPECT_EQ(window.text("cmdStatus"), "Pause");

    // 2 -> 3: polling stops, the link stays open.
    const int sendsBefore = transport.sends;
    link.cmdStatus_Click();
    EXPECT_EQ(link.linkState(), LinkControl::Paused);
    EXPECT_EQ(window.text("cmdStatus"), "Start");
    EXPECT_TRUE(client.isOpen());
    EXPECT_TRUE(link.connected());

    // 3 -> 2 without a new connection.
    link.cmdStatus_Click();
    EXPECT_EQ(link.linkState(), LinkControl::Polling);
    EXPECT_EQ(window.text("cmdStatus"), "Pause");
    EXPECT_EQ(transport.sends, sendsBefore);
    EXPECT_EQ(map.scales, 1);
}

TEST_F(LinkControlTest, StatusInStartUpStateResumesPolling) {
    ASSERT_EQ(link.linkState(), LinkControl::StartUp);
    link.cmdStatus_Click();
    EXPECT_EQ(link.linkState(), LinkControl::Polling);
    EXPECT_EQ(window.text("cmdStatus"), "Pause");
}

TEST_F(LinkControlTest, LinkFailureClosesTheLinkFromAnyState) {
    // Each state as the user reaches it.
    const std::pair<LinkControl::State, std::function<void()>> ways[] = {
        {LinkControl::NotConnected, [&] { link.connectionLost(); }},
        {LinkControl::Polling, [] {}},
        {LinkControl::Paused, [&] { link.cmdStatus_Click(); }},
    };
    for (const auto& [state, reach] : ways) {
        link.connectLink();
        reach();
        ASSERT_EQ(link.linkState(), state);
        window.messages.clear();
        link.linkFailure(link.msgConnectLost());
        EXPECT_FALSE(client.isOpen());
        EXPECT_FALSE(link.connected());
        EXPECT_EQ(link.linkState(), LinkControl::NotConnected);
        EXPECT_EQ(window.text("cmdStatus"), "Connect");
        EXPECT_EQ(window.messages, std::vector<std::string>{link.msgConnectLost()});
    }
}

// With retries the box leaves the program running, says so on a line of its own, is replaced by
// the next failure's and closes when the link is back. The position labels are greyed from the
// start until the link is up, and again once it is lost.
TEST_F(LinkControlTest, WithRetriesTheBoxLeavesTheProgramRunningAndClosesWhenTheLinkIsBack) {
    linkSettings.reconnect = true;
    expectPositionCurrent(false);
    transport.windowClasses.clear();
    link.connectLink();
    EXPECT_TRUE(window.messages.empty());
    EXPECT_EQ(window.linkMessage, link.msgConnectFailed() + "\r\n\r\n" + LinkControl::retryNote);
    expectPositionCurrent(false);

    link.retryLink();
    EXPECT_EQ(window.linkMessages.size(), 1u);

    transport.windowClasses = {"UIPCMAIN"};
    link.retryLink();
    expectConnectedOnce();

    link.connectionLost();
    EXPECT_EQ(window.linkMessage, link.msgConnectLost() + "\r\n\r\n" + LinkControl::retryNote);
    expectPositionCurrent(false);
    EXPECT_TRUE(window.messages.empty());

    // Connect pressed while the box is open: a success closes it.
    link.cmdStatus_Click();
    EXPECT_TRUE(window.linkMessage.empty());
    expectPositionCurrent(true);
}

TEST_F(LinkControlTest, ExitOnlyStopsTheLoop) {
    link.connectLink();
    link.startRunning();
    link.cmdExit_Click();
    EXPECT_FALSE(link.appRunning());
    EXPECT_EQ(link.linkState(), LinkControl::Polling);
    EXPECT_TRUE(client.isOpen());
}

}  // namespace
}  // namespace tl
