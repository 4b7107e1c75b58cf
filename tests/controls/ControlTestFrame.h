// A top-level OWL window for the controls' tests, on the virtual clock with an empty desktop,
// queue and mouse. Controls bound by id find their windows among the frame's children: the
// frame makes the template-like children it is given before its child objects bind.
#pragma once

#include "platform/owl/Window.h"
#include "platform/win32/Clock.h"
#include "platform/win32/EventQueue.h"
#include "platform/win32/MouseInput.h"
#include "platform/win32/Window.h"

#include <gtest/gtest.h>

#include <vector>

struct TemplateChild {
    LPCWSTR className;
    int id;
    RECT rect;
    DWORD style = 0;
};

class TControlTestFrame : public owl::TWindow {
public:
    explicit TControlTestFrame(std::vector<TemplateChild> children = {})
        : TWindow(static_cast<TWindow*>(nullptr), u"Controls"), mChildren(std::move(children))
    {
        Attr.Style = WS_POPUP | WS_VISIBLE;
        Attr.X = 100;
        Attr.Y = 100;
        Attr.W = 300;
        Attr.H = 120;
    }

    // BN_CLICKED from each control id, in order.
    std::vector<int> clicks;

protected:
    void SetupWindow() override
    {
        for (const TemplateChild& child : mChildren)
            CreateWindowExW(0, child.className, u"", WS_CHILD | WS_VISIBLE | child.style, child.rect.left,
                            child.rect.top, child.rect.right - child.rect.left, child.rect.bottom - child.rect.top,
                            GetHandle(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(child.id)), nullptr, nullptr);
        TWindow::SetupWindow();
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED)
            clicks.push_back(LOWORD(wParam));
        return TWindow::WindowProc(message, wParam, lParam);
    }

private:
    std::vector<TemplateChild> mChildren;
};

// The clock, the windows, the queue and the mouse as fresh, for each test.
class ControlTestBase : public testing::Test {
protected:
    void SetUp() override
    {
        PlatformClock::UseVirtual(PlatformClock::FromCalendar(2026, 3, 1, 8, 0, 0), 0);
        PlatformWindows::DestroyAllWindows();
        EventQueue::Clear();
        PlatformMouse::Reset();
    }
    void TearDown() override
    {
        PlatformMouse::Reset();
        PlatformWindows::DestroyAllWindows();
        EventQueue::Clear();
    }

    // Runs the loop for `ms` milliseconds of the clock.
    static void RunFor(int ms)
    {
        EventQueue::RunUntil(PlatformClock::NowUtc() + ms * PlatformClock::Microseconds{1000});
    }
    // Moves the pointer to the screen point and lets what it caused happen.
    static void MoveTo(int x, int y)
    {
        PlatformMouse::MoveTo({x, y});
        EventQueue::RunDue();
    }
    static void Press()
    {
        PlatformMouse::Press(PlatformMouse::Button::Left);
        EventQueue::RunDue();
    }
    static void Release()
    {
        PlatformMouse::Release(PlatformMouse::Button::Left);
        EventQueue::RunDue();
    }
};
