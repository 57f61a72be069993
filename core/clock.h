#pragma once

#include <chrono>

namespace tl {

// A steady clock: the time the main loop paces its polls and retries by.
class Clock {
public:
    using Duration = std::chrono::steady_clock::duration;
    using TimePoint = std::chrono::steady_clock::time_point;

    virtual ~Clock() = default;
    virtual TimePoint now() const = 0;
};

}  // namespace tl
