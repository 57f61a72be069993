/*
 * Checks ReconnectPolicy, whose take tells at a given time whether a reconnect try is due, its
 * second argument being true while the link is found down. The two-second wait runs from the first
 * turn that finds the link down, and tried restarts it from when a try ended. A turn that finds
 * the link up clears the wait, and a policy built with false never tries.
 */
#include "core/reconnect_policy.h"

#include <gtest/gtest.h>

namespace tl {
namespace {

using std::chrono::milliseconds;

Clock::TimePoint at(int ms) {
    return Clock::TimePoint(milliseconds(ms));
}

TEST(ReconnectPolicyTest, TriesTwoSecondsAfterTheLinkIsFoundDownAndAfterEachTry) {
    ReconnectPolicy policy(true);
    EXPECT_FALSE(policy.take(at(0), false));
    EXPECT_FALSE(policy.take(at(100), true));  // found down: the wait starts here
    EXPECT_EQ(policy.untilDue(at(100)), milliseconds(2000));
    // 1999 ms after the link was found down, one millisecond short.
    EXPECT_FALSE(policy.take(at(2099), true));
    EXPECT_EQ(policy.untilDue(at(2099)), milliseconds(1));
    ASSERT_TRUE(policy.take(at(2100), true));
    // The try itself took 700 ms: the next one is two seconds after it ended.
    policy.tried(at(2800));
    // 4700 is only 1900 ms after the try ended at 2800.
    EXPECT_FALSE(policy.take(at(4700), true));
    EXPECT_TRUE(policy.take(at(4800), true));
}

TEST(ReconnectPolicyTest, ALinkBackUpStartsTheWaitAnewWhenItDropsAgain) {
    ReconnectPolicy policy(true);
    EXPECT_FALSE(policy.take(at(0), true));
    EXPECT_FALSE(policy.take(at(1000), false));
    // The link was up at 1000, so the wait starts over here and is due at 7000, not at 2000.
    EXPECT_FALSE(policy.take(at(5000), true));
    EXPECT_FALSE(policy.take(at(6999), true));
    EXPECT_TRUE(policy.take(at(7000), true));
}

TEST(ReconnectPolicyTest, DisabledNeverTries) {
    ReconnectPolicy policy(false);
    EXPECT_FALSE(policy.enabled());
    // One minute in 500 ms steps with the link down the whole time.
    for (int ms = 0; ms <= 60000; ms += 500) {
        ASSERT_FALSE(policy.take(at(ms), true)) << ms;
    }
}

}  // namespace
}  // namespace tl
