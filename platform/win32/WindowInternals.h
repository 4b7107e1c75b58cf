// What the window manager's source files ask of one another: class look-up for creation,
// message dispatch with its deferred destruction, timers that die with their window.
// Not for use outside platform/win32.
#pragma once

#include "platform/gdi/GdiTypes.h"
#include "platform/win32/WinTypes.h"
#include "platform/win32/WindowProcedure.h"

#include <cstdint>
#include <string>

namespace WindowInternals {

// What a window takes from its class.
struct ClassRecord {
    std::u16string name; // as registered
    std::uint64_t serial = 0;
    WNDPROC procedure = nullptr;
    int windowExtra = 0;
    UINT style = 0;
    HBRUSH background = nullptr;
    HICON cursor = nullptr;
};

// The class CreateWindowExW finds for the name (or atom) and instance: the instance's own, then
// the process's global classes, then the built-in ones.
bool FindClass(LPCWSTR className, HINSTANCE instance, ClassRecord& found);
// Whether any window of the class exists.
bool AnyWindowOfClass(std::uint64_t serial);

// Marks a message being handled by a window: while any scope of a window or of one of its
// children is open, destroying it waits, and it happens when the last such scope closes.
class DispatchScope {
public:
    explicit DispatchScope(HWND window);
    ~DispatchScope();
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;

    // False when there is no such window.
    bool Valid() const { return mValid; }
    WNDPROC Procedure() const { return mProcedure; }

private:
    HWND mWindow;
    bool mValid = false;
    WNDPROC mProcedure = nullptr;
};

// The text a window keeps, bypassing its procedure (DefWindowProcW's part).
bool StoreText(HWND window, LPCWSTR text);
bool ReadText(HWND window, std::u16string& text);

void KillTimersOf(HWND window);
void KillAllTimers();

} // namespace WindowInternals
