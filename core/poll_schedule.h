#pragma once

#include <chrono>

#include "core/clock.h"

namespace tl {

// When the main loop polls: on a steady beat of one period, or on every turn when the period is 0.
// The first poll is due at once. A poll that comes more than a period late starts the beat anew
// from its own time, so that missed polls are never made up in a burst.
class PollSchedule {
public:
    explicit PollSchedule(std::chrono::milliseconds period) : period_(period) {}

    // True when a poll is due at `now`; the next one is then set a period on.
    bool take(Clock::TimePoint now);
    // How long until the next poll is due; zero when it is due now.
    Clock::Duration untilDue(Clock::TimePoint now) const;

private:
    Clock::Duration period_;
    Clock::TimePoint next_ = Clock::TimePoint::min();
};

}  // namespace tl
