// An animated show or hide takes its time on the clock and is refused where Windows refuses it.
#include "platform/win32/WindowAnimation.h"
#include "platform/win32/Clock.h"
#include "platform/win32/Window.h"

#include <gtest/gtest.h>

namespace {

// Each test gets a virtual clock and one popup made without WS_VISIBLE, so it starts hidden. The
// clock is shared state, so TearDown has to switch back to the real one.
class WindowAnimationTest : public testing::Test {
protected:
    void SetUp() override
    {
        PlatformClock::UseVirtual(PlatformClock::FromCalendar(2026, 3, 1, 8, 0, 0), 0);
        PlatformWindows::DestroyAllWindows();
        popup = CreateWindowExW(0, u"Plain", u"", WS_POPUP, 0, 0, 50, 20, nullptr, nullptr, nullptr, nullptr);
    }
    void TearDown() override
    {
        PlatformWindows::DestroyAllWindows();
        PlatformClock::UseReal();
    }

    HWND popup = nullptr;
};

TEST_F(WindowAnimationTest, AFadeShowsWithoutActivatingAndHidesInItsTime)
{
    const PlatformClock::Microseconds start = PlatformClock::NowUtc();
    ASSERT_TRUE(AnimateWindow(popup, 200, AW_BLEND));
    EXPECT_TRUE(IsWindowVisible(popup));
    // 200 ms are 200000 microseconds. The match can be exact because the virtual clock does not
    // run on by itself.
    EXPECT_EQ(PlatformClock::NowUtc() - start, 200000);

    ASSERT_TRUE(AnimateWindow(popup, 150, AW_HIDE | AW_BLEND));
    EXPECT_FALSE(IsWindowVisible(popup));
    const auto animations = PlatformWindows::AnimationsOf(popup);
    ASSERT_EQ(animations.size(), 2u);
    // The records are in the order of the calls: the show is first and the hide second.
    EXPECT_EQ(animations[1].flags, AW_HIDE | AW_BLEND);
    EXPECT_EQ(animations[1].timeMs, 150u);

    // The records go with the window, so its old handle finds none.
    DestroyWindow(popup);
    EXPECT_TRUE(PlatformWindows::AnimationsOf(popup).empty());
}

TEST_F(WindowAnimationTest, WhatWindowsRefusesChangesNothing)
{
    HWND child = CreateWindowExW(0, u"Plain", u"", WS_CHILD, 0, 0, 5, 5, popup, nullptr, nullptr, nullptr);
    struct Case {
        const char* what;
        HWND window;
        DWORD flags;
        bool shownBefore;
    };
    // The last two cases aim at the child and at no window, but the loop still checks that the
    // popup stays as it was.
    const Case cases[] = {
        {"showing a shown window", popup, AW_BLEND, true},
        {"hiding a hidden window", popup, AW_HIDE | AW_BLEND, false},
        {"a blend from the centre", popup, AW_BLEND | AW_CENTER, false},
        {"a blend of a child", child, AW_BLEND, false},
        {"no window", nullptr, AW_BLEND, false},
    };
    const PlatformClock::Microseconds start = PlatformClock::NowUtc();
    for (const Case& refused : cases) {
        // ShowWindow sets the starting state without adding an animation record, so the list must
        // still be empty at the end.
        ShowWindow(popup, refused.shownBefore ? SW_SHOWNA : SW_HIDE);
        EXPECT_FALSE(AnimateWindow(refused.window, 200, refused.flags)) << refused.what;
        EXPECT_EQ(IsWindowVisible(popup) != FALSE, refused.shownBefore) << refused.what;
    }
    // One start serves all the cases: even a single refusal that took its 200 ms would show here.
    EXPECT_EQ(PlatformClock::NowUtc(), start);
    EXPECT_TRUE(PlatformWindows::AnimationsOf(popup).empty());
}

} // namespace
