#include "program/main_loop.h"

namespace tl {

MainLoop::MainLoop(Window& window, EventPump& pump, ErrorReporter& errors, FsuipcClient& client,
                   LinkControl& link, Poller& poller, const Clock& clock,
                   const LinkSettings& settings)
    : window_(window),
      pump_(pump),
      errors_(errors),
      client_(client),
      link_(link),
      poller_(poller),
      clock_(clock),
      settings_(settings) {}

void MainLoop::Main() {
    errors_.guard("Main", [this] {
        link_.composeMessages();
        window_.show();
        client_.fsuipcInitialization();
        link_.connectLink();
        link_.startRunning();
        // The settings were read when the window was shown.
        PollSchedule schedule(std::chrono::milliseconds(settings_.pollMs));
        ReconnectPolicy reconnect(settings_.reconnect);
        while (link_.appRunning()) {
            // What the last turn's events changed shows before the next wait for events.
            if (status_ != nullptr) {
                status_->show();
            }
            turn(schedule, reconnect);
        }
    });
    window_.unload();
    client_.fsuipcClose();
}

void MainLoop::turn(PollSchedule& schedule, ReconnectPolicy& reconnect) {
    if (link_.linkState() == LinkControl::Polling && link_.connected()) {
        if (schedule.take(clock_.now())) {
            poller_.plotPosition();
        }
        waitForEvents(schedule.untilDue(clock_.now()));
        return;
    }
    const bool down = link_.linkState() == LinkControl::NotConnected;
    if (reconnect.take(clock_.now(), down)) {
        link_.retryLink();
        reconnect.tried(clock_.now());
    } else if (down && reconnect.enabled()) {
        waitForEvents(reconnect.untilDue(clock_.now()));
    } else {
        // Nothing to poll or retry: sleep until the window system has something for us.
        pump_.waitForEvents();
    }
}

void MainLoop::waitForEvents(Clock::Duration longest) {
    if (longest <= Clock::Duration::zero()) {
        pump_.yield();
    } else {
        pump_.waitForEventsAtMost(std::chrono::ceil<std::chrono::milliseconds>(longest));
    }
}

}  // namespace tl
