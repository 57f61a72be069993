#include "core/poll_schedule.h"

namespace tl {

bool PollSchedule::take(Clock::TimePoint now) {
    if (now < next_) {
        return false;
    }
    next_ += period_;
    if (next_ <= now) {
        next_ = now + period_;
    }
    return true;
}

Clock::Duration PollSchedule::untilDue(Clock::TimePoint now) const {
    return now < next_ ? next_ - now : Clock::Duration::zero();
}

}  // namespace tl
