// The shell-scaling library loaded by name: each monitor's DPI, and the failures a caller must
// survive.
#include "platform/shcore/ShellScaling.h"
#include "platform/win32/Library.h"
#include "platform/win32/Monitor.h"

#include <gtest/gtest.h>

namespace {

// Queries through a function pointer found by name, in three rounds: good answers, refused
// arguments, and a platform told to fail.
TEST(ShellScaling, EachMonitorAnswersItsOwnDpiAndFailuresLeaveZeros)
{
    HMODULE library = LoadLibraryW(u"shcore.dll");
    ASSERT_NE(library, nullptr);
    auto query = GetProcAddressAs<decltype(&GetDpiForMonitor)>(library, "GetDpiForMonitor");
    ASSERT_NE(query, nullptr);

    HMONITOR second = PlatformMonitors::AddMonitor({1920, 0, 3840, 1080}, {1920, 0, 3840, 1040}, 144);
    // Start at 1, which no query here should answer, so outputs left untouched can't pass for
    // written ones.
    UINT x = 1, y = 1;
    ASSERT_EQ(query(PlatformMonitors::PrimaryMonitor(), MDT_EFFECTIVE_DPI, &x, &y), S_OK);
    EXPECT_EQ(x, 96u);
    EXPECT_EQ(y, 96u);
    // x still holds the primary monitor's 96, so 144 has to come from this query.
    ASSERT_EQ(query(second, MDT_RAW_DPI, &x, &y), S_OK);
    EXPECT_EQ(x, 144u);

    x = y = 1;
    EXPECT_EQ(query(nullptr, MDT_EFFECTIVE_DPI, &x, &y), E_INVALIDARG);
    EXPECT_EQ(x, 0u);
    EXPECT_EQ(query(second, static_cast<MONITOR_DPI_TYPE>(7), &x, &y), E_INVALIDARG);
    EXPECT_EQ(query(second, MDT_EFFECTIVE_DPI, nullptr, &y), E_INVALIDARG);

    PlatformMonitors::SetDpiQueryFails(true);
    x = y = 1;
    EXPECT_EQ(query(second, MDT_EFFECTIVE_DPI, &x, &y), E_FAIL);
    EXPECT_EQ(x, 0u);
    EXPECT_EQ(y, 0u);
    // The failure switch and the added monitor live outside the test, so both are put back before
    // it ends.
    PlatformMonitors::SetDpiQueryFails(false);
    PlatformMonitors::Reset();
    FreeLibrary(library);
}

} // namespace
