// A window class whose procedure records every message it receives and lets a test answer or
// act on chosen ones, for the window manager's message tests.
#pragma once

#include "platform/win32/Clock.h"
#include "platform/win32/EventQueue.h"
#include "platform/win32/Window.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace MessageRecorder {

struct Received {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Answers the message instead of DefWindowProcW when it returns true.
using Handler = std::function<bool(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& answer)>;

inline std::vector<Received>& Log()
{
    static std::vector<Received> log;
    return log;
}

inline Handler& CurrentHandler()
{
    static Handler handler;
    return handler;
}

inline LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Log().push_back({window, message, wParam, lParam});
    LRESULT answer = 0;
    if (CurrentHandler() && CurrentHandler()(window, message, wParam, lParam, answer))
        return answer;
    return DefWindowProcW(window, message, wParam, lParam);
}

inline constexpr LPCWSTR kClass = u"RecorderWindow";

// The messages `window` received, in order, optionally only those in `wanted`.
inline std::vector<UINT> MessagesOf(HWND window, const std::vector<UINT>& wanted = {})
{
    std::vector<UINT> messages;
    for (const Received& received : Log()) {
        if (received.window == window &&
            (wanted.empty() || std::find(wanted.begin(), wanted.end(), received.message) != wanted.end()))
            messages.push_back(received.message);
    }
    return messages;
}

// Windows of the recording class on the virtual clock, from an empty desktop and queue.
class Fixture : public testing::Test {
protected:
    void SetUp() override
    {
        start = PlatformClock::FromCalendar(2026, 3, 1, 8, 0, 0);
        PlatformClock::UseVirtual(start, 0);
        PlatformWindows::DestroyAllWindows();
        EventQueue::Clear();
        Log().clear();
        CurrentHandler() = nullptr;
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = Procedure;
        windowClass.lpszClassName = kClass;
        ASSERT_NE(RegisterClassExW(&windowClass), 0);
    }
    void TearDown() override
    {
        PlatformWindows::DestroyAllWindows();
        EventQueue::Clear();
        CurrentHandler() = nullptr;
        EXPECT_TRUE(UnregisterClassW(kClass, nullptr));
        PlatformClock::UseReal();
    }

    static HWND Make(HWND parent = nullptr, int id = 0, DWORD style = 0, LPVOID param = nullptr)
    {
        if (parent != nullptr)
            style |= WS_CHILD;
        return CreateWindowExW(0, kClass, u"", style, 0, 0, 100, 100, parent,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, param);
    }

    PlatformClock::Microseconds start = 0;
};

} // namespace MessageRecorder
