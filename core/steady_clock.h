#pragma once

#include "core/clock.h"

namespace tl {

// The machine's monotonic clock.
class SteadyClock : public Clock {
public:
    TimePoint now() const override { return std::chrono::steady_clock::now(); }
};

}  // namespace tl
