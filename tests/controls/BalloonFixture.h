// A desktop for balloon help windows: the virtual clock, the default monitor at 96 dpi, the
// mouse at a known place, tooltips that fade, an owner window, and helpers that move and click
// the mouse and let the loop run.
#pragma once

#include "controls/BalloonHelp.h"
#include "controls/MonitorDpi.h"
#include "platform/win32/Clock.h"
#include "platform/win32/EventQueue.h"
#include "platform/win32/Monitor.h"
#include "platform/win32/ShellExecute.h"
#include "platform/win32/SystemParameters.h"
#include "platform/win32/VisualStyles.h"
#include "platform/win32/Window.h"
#include "platform/win32/WindowAnimation.h"

#include <gtest/gtest.h>

class BalloonFixture : public testing::Test {
protected:
    void SetUp() override
    {
        PlatformClock::UseVirtual(PlatformClock::FromCalendar(2026, 3, 2, 9, 0, 0), 0);
        PlatformWindows::DestroyAllWindows();
        EventQueue::Clear();
        PlatformMouse::Reset();
        PlatformMonitors::Reset();
        VYR::MonitorDpiTesting::Reset();
        PlatformVisualStyles::SetAppThemed(true);
        SetTooltipFade(true);
        PlatformShell::ClearExecuteRequests();
        owner = CreateWindowExW(0, u"Owner", u"Owner", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300, nullptr, nullptr,
                                nullptr, nullptr);
    }
    void TearDown() override
    {
        PlatformMouse::Reset();
        PlatformWindows::DestroyAllWindows();
        EventQueue::Clear();
        PlatformVisualStyles::SetAppThemed(true);
        SetTooltipFade(true);
        PlatformClock::UseReal();
    }

    static void SetTooltipFade(bool on)
    {
        SystemParametersInfoW(SPI_SETTOOLTIPANIMATION, 0, reinterpret_cast<PVOID>(on ? TRUE : FALSE), 0);
        SystemParametersInfoW(SPI_SETTOOLTIPFADE, 0, reinterpret_cast<PVOID>(on ? TRUE : FALSE), 0);
    }
    static void MoveTo(POINT screen)
    {
        PlatformMouse::MoveTo(screen);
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
    static RECT WindowRect(HWND window)
    {
        RECT rect{};
        GetWindowRect(window, &rect);
        return rect;
    }
    // A client point of the window on the screen.
    static POINT OnScreen(HWND window, POINT client)
    {
        ClientToScreen(window, &client);
        return client;
    }

    HWND owner = nullptr;
};

// A balloon that tells when it is deleted.
class TWatchedBalloon : public WTL::CBalloonHelp {
public:
    explicit TWatchedBalloon(bool* deleted) : mDeleted(deleted) {}
    ~TWatchedBalloon() override { *mDeleted = true; }

private:
    bool* mDeleted;
};
