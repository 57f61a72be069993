#include "core/reconnect_policy.h"

namespace tl {

bool ReconnectPolicy::take(Clock::TimePoint now, bool down) {
    if (!enabled_ || !down) {
        waiting_ = false;
        return false;
    }
    if (!waiting_) {
        waiting_ = true;
        tried(now);
        return false;
    }
    return now >= next_;
}

Clock::Duration ReconnectPolicy::untilDue(Clock::TimePoint now) const {
    return now < next_ ? next_ - now : Clock::Duration::zero();
}

}  // namespace tl
