#pragma once

#include "core/clock.h"

namespace tl::test {

// A clock that moves only when a test moves it; it starts at the clock's epoch.
class FakeClock : public Clock {
public:
    TimePoint now() const override { return now_; }
    void advance(Duration by) { now_ += by; }

private:
    TimePoint now_{};
};

}  // namespace tl::test
