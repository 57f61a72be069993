/*
 * Checks PollSchedule, which tells each loop turn whether a poll is due and how long until the
 * next one. pollsAt feeds turn times, in milliseconds on a clock starting at zero, and keeps the
 * turns for which take returns true. In the cases, a late poll keeps the beat: after 53 the next
 * poll is at 100. A stall past the next due time starts a fresh beat instead: after 330 the next
 * is 380, not a burst of catch-up polls.
 */
#include "core/poll_schedule.h"

#include <gtest/gtest.h>

#include <vector>

namespace tl {
namespace {

using std::chrono::milliseconds;

// The times, in milliseconds from the start, at which a loop turning at `turns` polls.
std::vector<int> pollsAt(milliseconds period, const std::vector<int>& turns) {
    PollSchedule schedule(period);
    std::vector<int> polls;
    for (const int turn : turns) {
        if (schedule.take(Clock::TimePoint(milliseconds(turn)))) {
            polls.push_back(turn);
        }
    }
    return polls;
}

TEST(PollScheduleTest, PollsOnASteadyBeat) {
    struct Case {
        const char* what;
        std::vector<int> turns;
        std::vector<int> polls;
    };
    const Case cases[] = {
        {"the first poll at once, then one a period", {0, 10, 49, 50, 60, 99, 100}, {0, 50, 100}},
        {"a turn a little late keeps the beat", {0, 53, 99, 100, 149, 150}, {0, 53, 100, 150}},
        {"a stall is not made up in a burst", {0, 50, 330, 331, 340, 379, 380}, {0, 50, 330, 380}},
        {"a stall of exactly one period", {0, 100, 101, 149, 150}, {0, 100, 150}},
        {"a clock that starts late", {5000, 5001, 5050}, {5000, 5050}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pollsAt(milliseconds(50), c.turns), c.polls) << c.what;
    }
}

TEST(PollScheduleTest, PeriodZeroPollsOnEveryTurn) {
    // A zero period makes take true on every call, even several at the same instant.
    EXPECT_EQ(pollsAt(milliseconds(0), {0, 0, 0, 1, 1, 7}), (std::vector<int>{0, 0, 0, 1, 1, 7}));
}

TEST(PollScheduleTest, TellsHowLongUntilTheNextPoll) {
    PollSchedule schedule(milliseconds(50));
    const auto at = [](int ms) { return Clock::TimePoint(milliseconds(ms)); };
    // untilDue is zero before the first poll, counts down from the last poll (30 ms in leaves 20),
    // and stays at zero rather than going negative once overdue.
    EXPECT_EQ(schedule.untilDue(at(0)), Clock::Duration::zero());
    ASSERT_TRUE(schedule.take(at(0)));
    EXPECT_EQ(schedule.untilDue(at(0)), milliseconds(50));
    EXPECT_EQ(schedule.untilDue(at(30)), milliseconds(20));
    EXPECT_EQ(schedule.untilDue(at(50)), Clock::Duration::zero());
    EXPECT_EQ(schedule.untilDue(at(400)), Clock::Duration::zero());

    PollSchedule everyTurn(milliseconds(0));
    ASSERT_TRUE(everyTurn.take(at(3)));
    EXPECT_EQ(everyTurn.untilDue(at(3)), Clock::Duration::zero());
}

}  // namespace
}  // namespace tl
