/*
 * Checks that ExitProcess hands its code to a replaceable hook, and that the default hook ends the
 * process with that code.
 */
#include "platform/win32/Process.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

TEST(Process, ExitGoesThroughTheHook)
{
    int seen = 0;
    auto previous = PlatformProcess::SetExitHook([&](int code) { seen = code; });
    ExitProcess(static_cast<UINT>(-1));
    EXPECT_EQ(seen, -1);
    // Puts the earlier hook back, as this one refers to a local.
    PlatformProcess::SetExitHook(previous);
    EXPECT_EQ(GetCurrentProcessId(), static_cast<DWORD>(getpid()));
}

TEST(ProcessDeathTest, TheDefaultHookReallyExits)
{
    EXPECT_EXIT(ExitProcess(3), ::testing::ExitedWithCode(3), "");
}

} // namespace
