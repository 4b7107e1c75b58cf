/*
 * Checks that a RECURRA_ASSERT that holds evaluates its condition once, or not at all under
 * NDEBUG, and that a broken one aborts with its file, line and condition text.
 */
#include "platform/win32/Assert.h"

#include <gtest/gtest.h>

namespace {

TEST(Assert, AHoldingInvariantGoesOnAndItsConditionRunsOnlyInCheckedBuilds)
{
    int runs = 0;
    RECURRA_ASSERT(++runs == 1 && "the condition runs once");
#ifdef NDEBUG
    EXPECT_EQ(runs, 0);
#else
    EXPECT_EQ(runs, 1);
#endif
}

#ifndef NDEBUG
TEST(AssertDeathTest, ABrokenInvariantAbortsNamingItsConditionAndPlace)
{
    // The threadsafe style runs the test program anew for the dying child.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(RECURRA_ASSERT(1 + 1 == 3 && "sums hold"),
                 "AssertTest\\.cpp:[0-9]+: .*: assertion failed: 1 \\+ 1 == 3 && \"sums hold\"");
}
#endif

} // namespace
