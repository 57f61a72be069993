#pragma once

#include <chrono>

#include "core/clock.h"

namespace tl {

// When the main loop tries a dropped link again by itself: an interval after the loop first finds
// the link down, then an interval after each try has ended, for as long as the link stays down.
// A policy made disabled never tries.
class ReconnectPolicy {
public:
    static constexpr std::chrono::milliseconds interval{2000};

    explicit ReconnectPolicy(bool enabled) : enabled_(enabled) {}

    bool enabled() const { return enabled_; }
    // True when a try is due at `now`; `down` tells whether the link is down at all.
    bool take(Clock::TimePoint now, bool down);
    // A try has ended at `now`: the next one is an interval later.
    void tried(Clock::TimePoint now) { next_ = now + interval; }
    // How long until the next try is due; zero when it is due now.
    Clock::Duration untilDue(Clock::TimePoint now) const;

private:
    const bool enabled_;
    bool waiting_ = false;
    Clock::TimePoint next_{};
};

}  // namespace tl
