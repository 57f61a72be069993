#pragma once

#include <chrono>
#include <functional>
#include <vector>

#include "core/event_pump.h"
#include "tests/support/fake_clock.h"

namespace tl::test {

// Counts yields and records pauses and waits; `onYield` stands in for the window events that a
// yield or a wait runs.
class FakeEventPump : public EventPump {
public:
    void yield() override {
        ++yields;
        if (onYield) {
            onYield();
        }
    }
    void waitForEvents() override {
        ++waits;
        if (onYield) {
            onYield();
        }
    }
    // Records the longest wait; with a clock attached, the wait lasts that long on it unless
    // `onYield` moved the clock itself (an event that arrived sooner).
    void waitForEventsAtMost(std::chrono::milliseconds longest) override {
        timedWaits.push_back(longest);
        const Clock::TimePoint before = clock != nullptr ? clock->now() : Clock::TimePoint{};
        if (onYield) {
            onYield();
        }
        if (clock != nullptr && clock->now() == before) {
            clock->advance(longest);
        }
    }
    void pause(int milliseconds) override { pauses.push_back(milliseconds); }

    int yields = 0;
    int waits = 0;
    std::vector<std::chrono::milliseconds> timedWaits;
    FakeClock* clock = nullptr;
    std::vector<int> pauses;
    std::function<void()> onYield;
};

}  // namespace tl::test
