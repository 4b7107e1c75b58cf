// A top-level window of the module's own window class whose messages go to a C++ object: the
// window side of the module's modeless panels. The object outlives its window or unhooks it
// when it goes first; a window without its object answers as DefWindowProcW does.
#pragma once

#include "platform/win32/WinTypes.h"

namespace KymoRecurra {

class PanelWindow {
public:
    PanelWindow() = default;
    PanelWindow(const PanelWindow&) = delete;
    PanelWindow& operator=(const PanelWindow&) = delete;

    // Null before the window is made and once it is gone.
    HWND Handle() const noexcept { return mHandle; }

    // The module's panel window class, registered with the module's instance on first use.
    static LPCWSTR ClassName() noexcept;

protected:
    // A window still there is unhooked and destroyed: its last messages reach no object.
    virtual ~PanelWindow();

    // Makes the hidden window, owned by `owner` (may be null); false when it cannot be made.
    bool CreatePanelWindow(HINSTANCE module, HWND owner, LPCWSTR caption);
    // Every message while the window is hooked, WM_NCDESTROY excepted; DefWindowProcW by default.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // After the window's last message; the object may delete itself here.
    virtual void WindowGone() {}
    // Unhooks the window and destroys it without its messages reaching the object.
    void ReleaseWindow() noexcept;

private:
    static LRESULT CALLBACK Route(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND mHandle = nullptr;
};

} // namespace KymoRecurra
