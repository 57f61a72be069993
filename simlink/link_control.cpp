#include "simlink/link_control.h"

#include "core/control_names.h"

namespace tl {

namespace {
constexpr const char* crlf = "\r\n";
constexpr const char* connectHint =
    "Press the <Connect> button at the bottom of the window to Connect after starting Flight "
    "Simulator";
}  // namespace

LinkControl::LinkControl(FsuipcClient& client, Window& window, const LinkSettings& settings)
    : client_(client), window_(window), settings_(settings) {}

void LinkControl::composeMessages() {
    msgConnectFailed_ =
        std::string("Connection to Flight Simulator failed!") + crlf + crlf + connectHint;
    msgConnectLost_ = std::string("Connection to Flight Simulator lost!") + crlf + crlf +
                      "Position updates are no longer possible." + crlf + connectHint;
    showLinkState();
}

void LinkControl::showLinkState() {
    for (const std::string_view label : controls::positionLabels) {
        window_.setEnabled(label, fsConnected_);
    }
}

void LinkControl::connectLink() {
    std::uint32_t result = 0;
    if (client_.fsuipcOpen(0, result)) {
        linkUp();
    } else {
        linkFailure(msgConnectFailed_);
    }
}

void LinkControl::retryLink() {
    std::uint32_t result = 0;
    client_.setSendAttempts(1);
    const bool opened = client_.fsuipcOpen(0, result);
    client_.setSendAttempts(FsuipcClient::maxSends);
    if (opened) {
        linkUp();
    } else {
        client_.fsuipcClose();
    }
}

void LinkControl::linkUp() {
    fsConnected_ = true;
    linkState_ = Polling;
    window_.setText(controls::cmdStatus, "Pause");
    showLinkState();
    window_.closeLinkMessage();
    if (map_ != nullptr) {
        map_->scaleMap();
    }
}

void LinkControl::linkFailure(const std::string& message) {
    client_.fsuipcClose();
    linkState_ = NotConnected;
    fsConnected_ = false;
    window_.setText(controls::cmdStatus, "Connect");
    showLinkState();
    if (settings_.reconnect) {
        // The retries go on while the box is open.
        window_.showLinkMessage(message + crlf + crlf + retryNote);
    } else {
        window_.showMessage(message);
    }
}

void LinkControl::cmdStatus_Click() {
    switch (linkState_) {
        case NotConnected:
            connectLink();
            break;
        case Polling:
            linkState_ = Paused;
            window_.setText(controls::cmdStatus, "Start");
            break;
        default:
            linkState_ = Polling;
            window_.setText(controls::cmdStatus, "Pause");
            break;
    }
}

}  // namespace tl
