// The place a window framework keeps its object of a window: found by the handle alone, and
// gone with the window, also when the window is destroyed inside its own handler.
#include "platform/win32/Window.h"
#include "platform/win32/WindowObject.h"

#include <gtest/gtest.h>

namespace {

constexpr UINT kDestroyYourself = WM_USER + 1;

// What the window's object was while its handler destroyed it, and once the handler was done.
void* gBoundInHandler = nullptr;

LRESULT CALLBACK SelfDestroyingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kDestroyYourself) {
        DestroyWindow(window); // waits until this handler returns
        gBoundInHandler = PlatformWindows::BoundObject(window);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

class WindowObjectTest : public testing::Test {
protected:
    void SetUp() override
    {
        PlatformWindows::DestroyAllWindows();
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = SelfDestroyingProcedure;
        windowClass.lpszClassName = u"SelfDestroyingWindow";
        ASSERT_NE(RegisterClassExW(&windowClass), 0);
    }
    void TearDown() override
    {
        PlatformWindows::DestroyAllWindows();
        UnregisterClassW(u"SelfDestroyingWindow", nullptr);
    }

    static HWND Make(LPCWSTR className = u"SelfDestroyingWindow")
    {
        HWND window = CreateWindowExW(0, className, u"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        EXPECT_NE(window, nullptr);
        return window;
    }

    int first = 0;
    int second = 0;
};

TEST_F(WindowObjectTest, AnObjectStaysBoundUntilItIsUnboundOrReplaced)
{
    HWND window = Make();
    HWND other = Make();
    EXPECT_EQ(PlatformWindows::BoundObject(window), nullptr);
    ASSERT_TRUE(PlatformWindows::BindObject(window, &first));
    EXPECT_EQ(PlatformWindows::BoundObject(window), &first);
    EXPECT_EQ(PlatformWindows::BoundObject(other), nullptr);

    ASSERT_TRUE(PlatformWindows::BindObject(window, &second));
    PlatformWindows::UnbindObject(window, &first); // no longer its object: nothing changes
    EXPECT_EQ(PlatformWindows::BoundObject(window), &second);
    PlatformWindows::UnbindObject(window, &second);
    EXPECT_EQ(PlatformWindows::BoundObject(window), nullptr);

    EXPECT_FALSE(PlatformWindows::BindObject(nullptr, &first));
    EXPECT_EQ(PlatformWindows::BoundObject(nullptr), nullptr);
}

TEST_F(WindowObjectTest, TheObjectGoesWithItsWindowAndNeverPassesToTheSlotsNextWindow)
{
    HWND window = Make();
    ASSERT_TRUE(PlatformWindows::BindObject(window, &first));
    ASSERT_TRUE(DestroyWindow(window));
    EXPECT_EQ(PlatformWindows::BoundObject(window), nullptr);
    EXPECT_FALSE(PlatformWindows::BindObject(window, &first));
    HWND successor = Make(); // the freed slot, under a new handle
    EXPECT_EQ(PlatformWindows::BoundObject(successor), nullptr);

    // Destroyed inside its own handler: the object is there until the handler is done.
    ASSERT_TRUE(PlatformWindows::BindObject(successor, &second));
    gBoundInHandler = nullptr;
    SendMessageW(successor, kDestroyYourself, 0, 0);
    EXPECT_EQ(gBoundInHandler, &second);
    EXPECT_FALSE(IsWindow(successor));
    EXPECT_EQ(PlatformWindows::BoundObject(successor), nullptr);
}

} // namespace
