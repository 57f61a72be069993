#include "program/main_loop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "tests/support/fake_clock.h"
#include "tests/support/fake_event_pump.h"
#include "tests/support/fake_transport.h"
#include "tests/support/fake_window.h"

namespace tl {
namespace {

using std::chrono::milliseconds;

// Counts the polls and notes the clock's time of each; `onPoll` stands in for the poll's work.
class CountingPoller : public Poller {
public:
    explicit CountingPoller(const Clock& clock) : clock_(clock) {}
    void plotPosition() override {
        ++polls;
        times.push_back(sinceStart(clock_.now()));
        if (onPoll) {
            onPoll();
        }
    }
    static int sinceStart(Clock::TimePoint time) {
        return static_cast<int>(
            std::chrono::duration_cast<milliseconds>(time.time_since_epoch()).count());
    }
    int polls = 0;
    std::vector<int> times;
    std::function<void()> onPoll;

private:
    const Clock& clock_;
};

class CountingMap : public MapScaling {
public:
    void scaleMap() override { ++scales; }
    void centreMap() override {}
    int scales = 0;
};

class MainLoopTest : public ::testing::Test {
protected:
    MainLoopTest() : client(transport, [this](const std::string& t) { window.showMessage(t); }) {
        pump.clock = &clock;
        link.attachMap(map);
    }

    // Connection attempts so far: each looks for FSUIPC's main window first.
    int openAttempts() const {
        return static_cast<int>(std::count(transport.windowsSearched.begin(),
                                           transport.windowsSearched.end(), "UIPCMAIN"));
    }
    int now() const { return CountingPoller::sinceStart(clock.now()); }
    // A link box as it shows while the link is tried again by itself.
    static std::vector<std::string> linkBox(const std::string& message) {
        return {message + "\r\n\r\n" + LinkControl::retryNote};
    }

    test::FakeWindow window;
    test::FakeClock clock;
    test::FakeEventPump pump;
    test::FakeTransport transport;
    FsuipcClient client;
    ErrorReporter errors{window};
    LinkSettings settings;
    LinkControl link{client, window, settings};
    CountingMap map;
    CountingPoller poller{clock};
    MainLoop loop{window, pump, errors, client, link, poller, clock, settings};
};

TEST_F(MainLoopTest, PollZeroPollsOnEveryTurnWithoutPauseUntilExit) {
    settings.pollMs = 0;
    pump.onYield = [&] {
        if (poller.polls == 3) {
            link.cmdExit_Click();
        }
    };
    loop.Main();
    EXPECT_EQ(window.shows, 1);
    EXPECT_EQ(poller.polls, 3);
    EXPECT_EQ(pump.yields, 3);
    EXPECT_EQ(pump.waits, 0);
    EXPECT_TRUE(pump.timedWaits.empty());
    EXPECT_EQ(window.unloads, 1);
    EXPECT_FALSE(client.isOpen());
    EXPECT_TRUE(window.messages.empty());
}

TEST_F(MainLoopTest, PollsOnASteadyClockAndWaitsForEventsBetween) {
    settings.pollMs = 40;
    int turn = 0;
    pump.onYield = [&] {
        ++turn;
        // Window events arrive 15 ms into some waits; they do not bring the next poll forward.
        if (turn % 3 == 0) {
            clock.advance(milliseconds(15));
        }
        if (poller.polls == 5) {
            link.cmdExit_Click();
        }
    };
    loop.Main();
    EXPECT_EQ(poller.times, (std::vector<int>{0, 40, 80, 120, 160}));
    // Every turn waited, each time no longer than until the next poll: the loop never spun.
    EXPECT_EQ(pump.yields, 0);
    EXPECT_EQ(static_cast<int>(pump.timedWaits.size()), turn);
    for (const milliseconds wait : pump.timedWaits) {
        EXPECT_GT(wait, milliseconds(0));
        EXPECT_LE(wait, milliseconds(40));
    }
}

TEST_F(MainLoopTest, AStallIsNotMadeUpInABurst) {
    // A poll that took 170 ms, then a window event that took 300 ms.
    poller.onPoll = [&] {
        if (poller.polls == 2) {
            clock.advance(milliseconds(170));
        }
    };
    pump.onYield = [&] {
        if (poller.polls == 4 && now() < 500) {
            clock.advance(milliseconds(300));
        }
        if (poller.polls == 7) {
            link.cmdExit_Click();
        }
    };
    loop.Main();
    // Each stall is followed by one late poll, then the beat goes on a period after it.
    EXPECT_EQ(poller.times, (std::vector<int>{0, 50, 220, 270, 570, 620, 670}));
}

TEST_F(MainLoopTest, WithoutSimulatorAndReconnectOffItWaitsForEventsAndNeverPolls) {
    settings.reconnect = false;
    transport.windowClasses.clear();
    pump.onYield = [&] {
        clock.advance(milliseconds(10000));
        if (pump.waits == 5) {
            link.cmdExit_Click();
        }
    };
    loop.Main();
    EXPECT_EQ(window.messages, std::vector<std::string>{link.msgConnectFailed()});
    EXPECT_EQ(window.text("cmdStatus"), "Connect");
    EXPECT_EQ(poller.polls, 0);
    EXPECT_EQ(pump.waits, 5);
    EXPECT_TRUE(pump.timedWaits.empty());
    EXPECT_EQ(openAttempts(), 1);
    EXPECT_EQ(window.unloads, 1);
}

// The box of the failed start leaves the loop running: the tries go on while it is open, and the
// successful one closes it.
TEST_F(MainLoopTest, ReconnectsEveryTwoSecondsWhileTheBoxIsOpenAndClosesIt) {
    transport.windowClasses.clear();
    std::vector<int> attempts;
    int seen = 1;
    pump.onYield = [&] {
        if (openAttempts() > seen) {
            seen = openAttempts();
            attempts.push_back(now());
            EXPECT_EQ(window.linkMessage.empty(), link.connected()) << now();
        }
        if (openAttempts() == 4 && transport.windowClasses.empty()) {
            transport.windowClasses.insert("UIPCMAIN");  // the simulator has started
        }
        if (poller.polls == 2) {
            link.cmdExit_Click();
        }
    };
    loop.Main();
    // The first attempt's box, then silent tries two seconds apart until the simulator is there.
    EXPECT_TRUE(window.messages.empty());
    EXPECT_EQ(window.linkMessages, linkBox(link.msgConnectFailed()));
    EXPECT_TRUE(window.linkMessage.empty());
    EXPECT_EQ(attempts, (std::vector<int>{2000, 4000, 6000, 8000}));
    EXPECT_EQ(link.linkState(), LinkControl::Polling);
    EXPECT_EQ(window.text("cmdStatus"), "Pause");
    EXPECT_EQ(map.scales, 1);
    EXPECT_EQ(poller.times, (std::vector<int>{8000, 8050}));
    EXPECT_EQ(pump.waits, 0);
}

TEST_F(MainLoopTest, ALostLinkIsShownOnceAndTriedAgainByItself) {
    bool simulatorGone = false;
    poller.onPoll = [&] {
        if (poller.polls == 3) {
            link.connectionLost();  // as the position reader does
            transport.windowClasses.clear();
            simulatorGone = true;
        }
    };
    pump.onYield = [&] {
        if (simulatorGone && openAttempts() == 4) {
            transport.windowClasses.insert("UIPCMAIN");
            simulatorGone = false;
        }
        if (poller.polls == 4) {
            link.cmdExit_Click();
        }
    };
    loop.Main();
    EXPECT_EQ(window.linkMessages, linkBox(link.msgConnectLost()));
    EXPECT_TRUE(window.linkMessage.empty());
    EXPECT_TRUE(window.messages.empty());
    EXPECT_EQ(openAttempts(), 5);
    EXPECT_EQ(map.scales, 2);
    // Lost in the poll at 100 ms and found down after the wait that followed it, at 150 ms; the
    // tries at 2150, 4150 and 6150 fail, the one at 8150 connects and polls at once.
    EXPECT_EQ(poller.times, (std::vector<int>{0, 50, 100, 8150}));
}

TEST_F(MainLoopTest, ExitDuringRetriesEndsAtOnce) {
    transport.windowClasses.clear();
    pump.onYield = [&] {
        if (openAttempts() == 3) {
            clock.advance(milliseconds(1));
            link.cmdExit_Click();
        }
    };
    loop.Main();
    EXPECT_EQ(openAttempts(), 3);
    EXPECT_EQ(window.linkMessages, linkBox(link.msgConnectFailed()));
    EXPECT_EQ(window.unloads, 1);
    EXPECT_FALSE(client.isOpen());
    // The loop ended on the click, 1 ms into the wait after the try at 4000 ms.
    EXPECT_EQ(now(), 4001);
}

TEST_F(MainLoopTest, ConnectStillWorksAndAPausedLinkIsNeitherPolledNorRetried) {
    transport.windowClasses.clear();
    pump.onYield = [&] {
        clock.advance(milliseconds(500));  // the user takes half a second per click
        if (link.linkState() == LinkControl::NotConnected && openAttempts() == 1) {
            transport.windowClasses.insert("UIPCMAIN");
            link.cmdStatus_Click();  // Connect
        } else if (poller.polls == 1 && link.linkState() == LinkControl::Polling) {
            link.cmdStatus_Click();  // Pause
        } else if (pump.waits == 20) {
            link.cmdExit_Click();
        }
    };
    loop.Main();
    EXPECT_EQ(openAttempts(), 2);
    EXPECT_EQ(poller.polls, 1);
    EXPECT_EQ(link.linkState(), LinkControl::Paused);
    EXPECT_EQ(window.text("cmdStatus"), "Start");
    // Paused: the loop waits for the user without a time limit, and never retries.
    EXPECT_EQ(pump.waits, 20);
}

TEST_F(MainLoopTest, FailureInsideMainIsReportedAndEndsTheProgram) {
    window.onShow = [] { throw Failure(FailureCode::Overflow); };
    loop.Main();
    ASSERT_EQ(window.messages.size(), 1u);
    EXPECT_EQ(window.messages[0],
              "Error encountered in procedure Main\r\n\r\nError Number: 6\r\nOverflow");
    EXPECT_EQ(window.unloads, 1);
    EXPECT_EQ(poller.polls, 0);
}

}  // namespace
}  // namespace tl
