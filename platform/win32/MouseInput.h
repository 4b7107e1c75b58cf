// The mouse: one pointer on the virtual screen, hit testing through windows and their regions,
// capture, the cursor shape, and the tracking of leaving and hovering. Nobody moves a real
// mouse here: tests and scenarios do it through PlatformMouse, and the messages it makes
// arrive through the loop as queued input does on Windows.
#pragma once

#include "platform/win32/EventQueue.h"
#include "platform/win32/WinTypes.h"
#include "platform/win32/WindowClass.h"

inline constexpr int HTERROR = -2;
inline constexpr int HTTRANSPARENT = -1;
inline constexpr int HTNOWHERE = 0;
inline constexpr int HTCLIENT = 1;

inline constexpr int MA_ACTIVATE = 1;
inline constexpr int MA_ACTIVATEANDEAT = 2;
inline constexpr int MA_NOACTIVATE = 3;
inline constexpr int MA_NOACTIVATEANDEAT = 4;

inline constexpr WPARAM MK_LBUTTON = 0x0001;
inline constexpr WPARAM MK_RBUTTON = 0x0002;
inline constexpr WPARAM MK_MBUTTON = 0x0010;

inline constexpr UINT CWP_ALL = 0x0000;
inline constexpr UINT CWP_SKIPINVISIBLE = 0x0001;
inline constexpr UINT CWP_SKIPDISABLED = 0x0002;
inline constexpr UINT CWP_SKIPTRANSPARENT = 0x0004;

inline constexpr DWORD TME_HOVER = 0x00000001;
inline constexpr DWORD TME_LEAVE = 0x00000002;
inline constexpr DWORD TME_QUERY = 0x40000000;
inline constexpr DWORD TME_CANCEL = 0x80000000;
inline constexpr DWORD HOVER_DEFAULT = 0xFFFFFFFF;

struct TRACKMOUSEEVENT {
    DWORD cbSize;
    DWORD dwFlags;
    HWND hwndTrack;
    DWORD dwHoverTime; // milliseconds, HOVER_DEFAULT for the system's
};
using LPTRACKMOUSEEVENT = TRACKMOUSEEVENT*;

// Client coordinates packed in a mouse message's lParam, signed.
inline constexpr int GET_X_LPARAM(LPARAM lParam)
{
    return static_cast<short>(LOWORD(static_cast<DWORD_PTR>(lParam)));
}
inline constexpr int GET_Y_LPARAM(LPARAM lParam)
{
    return static_cast<short>(HIWORD(static_cast<DWORD_PTR>(lParam)));
}

// The system cursors, by the ids of LoadCursorW(nullptr, ...).
inline const LPCWSTR IDC_ARROW = reinterpret_cast<LPCWSTR>(32512);
inline const LPCWSTR IDC_IBEAM = reinterpret_cast<LPCWSTR>(32513);
inline const LPCWSTR IDC_WAIT = reinterpret_cast<LPCWSTR>(32514);
inline const LPCWSTR IDC_CROSS = reinterpret_cast<LPCWSTR>(32515);
inline const LPCWSTR IDC_SIZEALL = reinterpret_cast<LPCWSTR>(32646);
inline const LPCWSTR IDC_NO = reinterpret_cast<LPCWSTR>(32648);
inline const LPCWSTR IDC_HAND = reinterpret_cast<LPCWSTR>(32649);
inline const LPCWSTR IDC_APPSTARTING = reinterpret_cast<LPCWSTR>(32650);

// The system cursors only (`instance` null); null with ERROR_RESOURCE_NAME_NOT_FOUND otherwise.
HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name);
// Answers the cursor shown before.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();

// Screen coordinates. SetCursorPos moves the pointer as the user would.
BOOL GetCursorPos(LPPOINT point);
BOOL SetCursorPos(int x, int y);

// Every mouse message goes to the window until ReleaseCapture or another SetCapture; the
// window losing it gets WM_CAPTURECHANGED. Answers the window that had it.
HWND SetCapture(HWND window);
BOOL ReleaseCapture();
HWND GetCapture();

// The deepest visible, enabled window under the point (screen coordinates), inside its region,
// that does not answer WM_NCHITTEST with HTTRANSPARENT.
HWND WindowFromPoint(POINT point);
// The child of `parent` under the point (client coordinates), or `parent` itself when none is;
// null when the point lies outside the parent.
HWND ChildWindowFromPoint(HWND parent, POINT point);
HWND ChildWindowFromPointEx(HWND parent, POINT point, UINT flags);

// TME_LEAVE posts WM_MOUSELEAVE when the pointer leaves the window (at once when it is not
// over it); TME_HOVER posts WM_MOUSEHOVER once it has rested on the window for the hover time
// on the platform clock. Both end when they post; TME_CANCEL ends them, TME_QUERY reads them.
BOOL TrackMouseEvent(LPTRACKMOUSEEVENT track);

namespace PlatformMouse {

// The system's hover time: how long the pointer rests before WM_MOUSEHOVER.
inline constexpr DWORD kHoverTimeMs = 400;
// Two presses this close in time and place make a double click, for classes with CS_DBLCLKS.
inline constexpr DWORD kDoubleClickTimeMs = 500;
inline constexpr int kDoubleClickDistance = 4;

enum class Button { Left, Right, Middle };

// Moves the pointer (screen coordinates): the window under it (or the capture) gets
// WM_SETCURSOR and WM_MOUSEMOVE through the loop, and tracking windows it left WM_MOUSELEAVE.
void MoveTo(POINT screen);
// Presses or releases a button where the pointer is: WM_MOUSEACTIVATE first, then the
// button's message (a double click's, when it is one) through the loop.
void Press(Button button);
void Release(Button button);
// Resets the pointer, the buttons, capture and tracking (tests that share a program).
void Reset();

} // namespace PlatformMouse
