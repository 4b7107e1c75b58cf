// The tooltip effects are settings of the desktop that a test can switch.
#include "platform/win32/SystemParameters.h"
#include "platform/win32/LastError.h"

#include <gtest/gtest.h>

namespace {

TEST(SystemParametersTest, TooltipAnimationAndFadeAreOnUntilSwitchedOff)
{
    for (const auto& [get, set] : {std::pair{SPI_GETTOOLTIPANIMATION, SPI_SETTOOLTIPANIMATION},
                                   std::pair{SPI_GETTOOLTIPFADE, SPI_SETTOOLTIPFADE}}) {
        // Starting from FALSE means the first check can pass only if the call wrote to it.
        BOOL on = FALSE;
        ASSERT_TRUE(SystemParametersInfoW(get, 0, &on, 0));
        EXPECT_TRUE(on);
        // The new value travels in the pointer argument itself: nullptr switches the effect off,
        // and TRUE cast to a pointer switches it on again below.
        ASSERT_TRUE(SystemParametersInfoW(set, 0, nullptr, 0));
        ASSERT_TRUE(SystemParametersInfoW(get, 0, &on, 0));
        EXPECT_FALSE(on);
        ASSERT_TRUE(SystemParametersInfoW(set, 0, reinterpret_cast<PVOID>(TRUE), 0));
        ASSERT_TRUE(SystemParametersInfoW(get, 0, &on, 0));
        EXPECT_TRUE(on);

        // Cleared first, so the code read below must come from the refused call.
        SetLastError(0);
        EXPECT_FALSE(SystemParametersInfoW(get, 0, nullptr, 0));
        EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    }
}

} // namespace
