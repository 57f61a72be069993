#pragma once

#include <cstdint>
#include <string>

#include "core/map_scaling.h"
#include "core/simulator_link.h"
#include "core/window.h"
#include "model/link_settings.h"
#include "simlink/fsuipc_client.h"

namespace tl {

// The connection to the simulator as the user drives it: the Start/Pause/Connect button, the
// lost-link handling and the Exit command. The position labels show greyed while the link is
// down: what they show is then not current.
class LinkControl : public SimulatorLink {
public:
    enum State : std::uint8_t { StartUp = 0, NotConnected = 1, Polling = 2, Paused = 3 };

    // The second line of the link box while the link is tried again by itself.
    static constexpr const char* retryNote = "Terralevel tries again by itself.";

    // `settings` say whether a dropped link is tried again by itself: then its box leaves the
    // program running and closes when the link is back; else it is the modal box.
    LinkControl(FsuipcClient& client, Window& window, const LinkSettings& settings);

    // The map is set up around the aircraft after every successful connect.
    void attachMap(MapScaling& map) { map_ = &map; }

    // Composes the link's messages and shows the position labels as not current.
    void composeMessages();
    void connectLink();
    void linkFailure(const std::string& message);
    // A connection attempt the main loop makes by itself while not connected: a success is that of
    // connectLink; a failure only closes what the attempt opened, and shows nothing. Each message
    // of the attempt is sent once, so that a simulator that does not answer holds the window no
    // longer than one send's time-out.
    void retryLink();
    // An exchange failed: the link is dropped with the lost-connection message.
    void connectionLost() { linkFailure(msgConnectLost_); }

    void cmdStatus_Click();
    void cmdExit_Click() { appRunning_ = false; }

    // The program runs until Exit.
    void startRunning() { appRunning_ = true; }
    bool appRunning() const { return appRunning_; }

    bool connected() const override { return fsConnected_; }
    void close() override { client_.fsuipcClose(); }
    State linkState() const { return linkState_; }

    const std::string& msgConnectFailed() const { return msgConnectFailed_; }
    const std::string& msgConnectLost() const { return msgConnectLost_; }

private:
    // The link is open: polling starts on it.
    void linkUp();
    // The position labels are greyed while the link is down.
    void showLinkState();

    FsuipcClient& client_;
    Window& window_;
    const LinkSettings& settings_;
    MapScaling* map_ = nullptr;
    bool appRunning_ = false;
    bool fsConnected_ = false;
    State linkState_ = StartUp;
    std::string msgConnectFailed_;
    std::string msgConnectLost_;
};

}  // namespace tl
