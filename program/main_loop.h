#pragma once

#include "core/clock.h"
#include "core/error_reporter.h"
#include "core/event_pump.h"
#include "core/poll_schedule.h"
#include "core/poller.h"
#include "core/reconnect_policy.h"
#include "core/window.h"
#include "model/link_settings.h"
#include "program/status_report.h"
#include "simlink/fsuipc_client.h"
#include "simlink/link_control.h"

namespace tl {

// Terralevel's entry point and only loop: shows the window, connects, then polls the aircraft on a
// steady clock and hands control to the window system until Exit. Between polls it waits for
// window events; while not connected it tries the link again by itself, as the settings say.
class MainLoop {
public:
    MainLoop(Window& window, EventPump& pump, ErrorReporter& errors, FsuipcClient& client,
             LinkControl& link, Poller& poller, const Clock& clock, const LinkSettings& settings);

    void Main();

    // The status lines, shown again before every turn.
    void attachStatus(StatusReport& status) { status_ = &status; }

private:
    // One turn: a poll when one is due, else a retry of the link when one is due; then the window
    // events, waited for until the next poll or retry.
    void turn(PollSchedule& schedule, ReconnectPolicy& reconnect);
    // Runs the window events, waiting for them for at most `longest`.
    void waitForEvents(Clock::Duration longest);

    Window& window_;
    EventPump& pump_;
    ErrorReporter& errors_;
    FsuipcClient& client_;
    LinkControl& link_;
    Poller& poller_;
    const Clock& clock_;
    const LinkSettings& settings_;
    StatusReport* status_ = nullptr;
};

}  // namespace tl
