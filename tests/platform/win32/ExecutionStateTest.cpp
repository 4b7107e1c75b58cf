/*
 * Checks that an ES_CONTINUOUS request stays in force while a one-off does not, using a recorder
 * shared by the whole process and therefore reset before and after.
 */
#include "platform/win32/ExecutionState.h"

#include <gtest/gtest.h>

namespace {

TEST(ExecutionState, ContinuousRequestsStayAndEveryRequestIsRecorded)
{
    PlatformPower::Reset();
    EXPECT_EQ(SetThreadExecutionState(ES_CONTINUOUS | ES_SYSTEM_REQUIRED), ES_CONTINUOUS);
    // Each call returns the state before it, so this result shows that the first request stuck.
    EXPECT_EQ(SetThreadExecutionState(ES_DISPLAY_REQUIRED), ES_CONTINUOUS | ES_SYSTEM_REQUIRED); // one-off
    EXPECT_EQ(PlatformPower::CurrentState(), ES_CONTINUOUS | ES_SYSTEM_REQUIRED);
    SetThreadExecutionState(ES_CONTINUOUS);
    EXPECT_EQ(PlatformPower::CurrentState(), ES_CONTINUOUS);
    EXPECT_EQ(PlatformPower::Requests(),
              (std::vector<EXECUTION_STATE>{ES_CONTINUOUS | ES_SYSTEM_REQUIRED, ES_DISPLAY_REQUIRED, ES_CONTINUOUS}));
    PlatformPower::Reset();
}

} // namespace
