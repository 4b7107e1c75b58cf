// ATL's window wrapper: a window handle with thin member forms of the window manager's
// functions. It owns nothing; copying it copies the handle.
#pragma once

#include "platform/win32/Window.h"
#include "platform/win32/WindowAnimation.h"

namespace ATL {

// Calls pass m_hWnd on unchecked, so a null or stale handle shows up only in the window manager's
// own answer.
class CWindow {
public:
    HWND m_hWnd = nullptr;

    CWindow(HWND window = nullptr) noexcept : m_hWnd(window) {}
    CWindow& operator=(HWND window) noexcept
    {
        m_hWnd = window;
        return *this;
    }
    operator HWND() const noexcept { return m_hWnd; }

    // A handle held before is overwritten, not destroyed; its window lives on.
    void Attach(HWND window) noexcept { m_hWnd = window; }
    HWND Detach() noexcept
    {
        HWND window = m_hWnd;
        m_hWnd = nullptr;
        return window;
    }

    BOOL IsWindow() const { return ::IsWindow(m_hWnd); }
    BOOL DestroyWindow()
    {
        // The handle is cleared only on success, so a refused call, such as one from a thread
        // other than the window's, leaves it in place. Copies of the handle elsewhere are not
        // cleared.
        if (!::DestroyWindow(m_hWnd))
            return FALSE;
        m_hWnd = nullptr;
        return TRUE;
    }

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return ::SendMessageW(m_hWnd, message, wParam, lParam);
    }
    // Returns once the message is queued, before it is handled, so a pointer in lParam must still
    // be valid when the window gets to it.
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return ::PostMessageW(m_hWnd, message, wParam, lParam);
    }

    BOOL SetWindowText(LPCWSTR text) { return ::SetWindowTextW(m_hWnd, text); }
    // `size` counts the terminating null, which GetWindowTextLength leaves out: a length of 5
    // needs a buffer of 6.
    int GetWindowText(LPWSTR text, int size) const { return ::GetWindowTextW(m_hWnd, text, size); }
    int GetWindowTextLength() const { return ::GetWindowTextLengthW(m_hWnd); }

    DWORD GetStyle() const { return static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_STYLE)); }
    DWORD GetExStyle() const { return static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_EXSTYLE)); }
    HWND GetParent() const { return ::GetParent(m_hWnd); }

    // Answers whether the window was visible before, not whether the call succeeded.
    BOOL ShowWindow(int command) { return ::ShowWindow(m_hWnd, command); }
    BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
    BOOL EnableWindow(BOOL enable = TRUE) { return ::EnableWindow(m_hWnd, enable); }
    BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
    HWND SetFocus() { return ::SetFocus(m_hWnd); }

    BOOL SetWindowPos(HWND insertAfter, int x, int y, int width, int height, UINT flags)
    {
        return ::SetWindowPos(m_hWnd, insertAfter, x, y, width, height, flags);
    }
    BOOL SetWindowPos(HWND insertAfter, LPCRECT rect, UINT flags)
    {
        // A rectangle {10, 20, 110, 70} becomes position 10, 20 and size 100 by 50. The pointer is
        // read here, so it must not be null.
        return ::SetWindowPos(m_hWnd, insertAfter, rect->left, rect->top, rect->right - rect->left,
                              rect->bottom - rect->top, flags);
    }
    BOOL MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE)
    {
        // SWP_NOZORDER has the null insertAfter ignored, so the window keeps its place in the
        // stacking order.
        return ::SetWindowPos(m_hWnd, nullptr, x, y, width, height,
                              SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
    }
    // Screen coordinates, whereas GetClientRect answers with left and top 0.
    BOOL GetWindowRect(LPRECT rect) const { return ::GetWindowRect(m_hWnd, rect); }
    BOOL GetClientRect(LPRECT rect) const { return ::GetClientRect(m_hWnd, rect); }
    BOOL ClientToScreen(LPPOINT point) const { return ::ClientToScreen(m_hWnd, point); }
    BOOL ScreenToClient(LPPOINT point) const { return ::ScreenToClient(m_hWnd, point); }

    // The context goes back through ReleaseDC on the same thread, as does one from GetWindowDC.
    HDC GetDC() { return ::GetDC(m_hWnd); }
    HDC GetWindowDC() { return ::GetWindowDC(m_hWnd); }
    int ReleaseDC(HDC dc) { return ::ReleaseDC(m_hWnd, dc); }
    // The window takes the region.
    int SetWindowRgn(HRGN region, BOOL redraw = FALSE) { return ::SetWindowRgn(m_hWnd, region, redraw); }
    // Copies into `region`, which the caller creates beforehand and keeps.
    int GetWindowRgn(HRGN region) const { return ::GetWindowRgn(m_hWnd, region); }
    HWND SetCapture() { return ::SetCapture(m_hWnd); }
    BOOL AnimateWindow(DWORD timeMs, DWORD flags) { return ::AnimateWindow(m_hWnd, timeMs, flags); }

    BOOL Invalidate(BOOL erase = TRUE) { return ::InvalidateRect(m_hWnd, nullptr, erase); }
    BOOL InvalidateRect(LPCRECT rect, BOOL erase = TRUE) { return ::InvalidateRect(m_hWnd, rect, erase); }
    BOOL UpdateWindow() { return ::UpdateWindow(m_hWnd); }

    // Reusing an id replaces that timer. Without a procedure the ticks arrive as WM_TIMER with the
    // id in wParam.
    UINT_PTR SetTimer(UINT_PTR id, UINT elapseMs, TIMERPROC procedure = nullptr)
    {
        return ::SetTimer(m_hWnd, id, elapseMs, procedure);
    }
    BOOL KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id); }
};

} // namespace ATL
