// Windows of the headless window manager: real objects with class, text, style, rectangle,
// parent or owner, z-order, show state, enabled state, focus and the process and thread that
// made them. There is no screen and, so far, no non-client area: a window's client area is its
// whole rectangle. Each top-level window keeps the pixels its tree paints (WindowPaint.h).
// The window manager's other headers come with this one: classes, messages, timers, dialog
// items, painting, rectangles, the mouse.
#pragma once

#include "platform/win32/DialogItems.h"
#include "platform/win32/LastError.h"
#include "platform/win32/MessageDispatch.h"
#include "platform/win32/MouseInput.h"
#include "platform/win32/Rectangles.h"
#include "platform/win32/WinTypes.h"
#include "platform/win32/WindowClass.h"
#include "platform/win32/WindowMessages.h"
#include "platform/win32/WindowPaint.h"
#include "platform/win32/WindowProcedure.h"
#include "platform/win32/WindowTimer.h"

#include <cstddef>

inline constexpr DWORD WS_OVERLAPPED = 0x00000000;
inline constexpr DWORD WS_POPUP = 0x80000000;
inline constexpr DWORD WS_CHILD = 0x40000000;
inline constexpr DWORD WS_MINIMIZE = 0x20000000;
inline constexpr DWORD WS_VISIBLE = 0x10000000;
inline constexpr DWORD WS_DISABLED = 0x08000000;
inline constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
inline constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
inline constexpr DWORD WS_MAXIMIZE = 0x01000000;
inline constexpr DWORD WS_BORDER = 0x00800000;
inline constexpr DWORD WS_DLGFRAME = 0x00400000;
inline constexpr DWORD WS_CAPTION = WS_BORDER | WS_DLGFRAME;
inline constexpr DWORD WS_VSCROLL = 0x00200000;
inline constexpr DWORD WS_HSCROLL = 0x00100000;
inline constexpr DWORD WS_SYSMENU = 0x00080000;
inline constexpr DWORD WS_THICKFRAME = 0x00040000;
inline constexpr DWORD WS_GROUP = 0x00020000;
inline constexpr DWORD WS_TABSTOP = 0x00010000;
inline constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
inline constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
inline constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
inline constexpr DWORD WS_POPUPWINDOW = WS_POPUP | WS_BORDER | WS_SYSMENU;

inline constexpr DWORD WS_EX_TOPMOST = 0x00000008;
inline constexpr DWORD WS_EX_TOOLWINDOW = 0x00000080;

inline constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000);

inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_NORMAL = 1;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_SHOWMAXIMIZED = 3;
inline constexpr int SW_MAXIMIZE = 3;
inline constexpr int SW_SHOWNOACTIVATE = 4;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_MINIMIZE = 6;
inline constexpr int SW_SHOWMINNOACTIVE = 7;
inline constexpr int SW_SHOWNA = 8;
inline constexpr int SW_RESTORE = 9;
inline constexpr int SW_SHOWDEFAULT = 10;
inline constexpr int SW_FORCEMINIMIZE = 11;

inline constexpr UINT SWP_NOSIZE = 0x0001;
inline constexpr UINT SWP_NOMOVE = 0x0002;
inline constexpr UINT SWP_NOZORDER = 0x0004;
inline constexpr UINT SWP_NOREDRAW = 0x0008;
inline constexpr UINT SWP_NOACTIVATE = 0x0010;
inline constexpr UINT SWP_FRAMECHANGED = 0x0020;
inline constexpr UINT SWP_SHOWWINDOW = 0x0040;
inline constexpr UINT SWP_HIDEWINDOW = 0x0080;
inline constexpr UINT SWP_NOCOPYBITS = 0x0100;
inline constexpr UINT SWP_NOOWNERZORDER = 0x0200;
inline constexpr UINT SWP_NOSENDCHANGING = 0x0400;

inline const HWND HWND_TOP = nullptr;
inline const HWND HWND_BOTTOM = reinterpret_cast<HWND>(1);
inline const HWND HWND_TOPMOST = reinterpret_cast<HWND>(-1);
inline const HWND HWND_NOTOPMOST = reinterpret_cast<HWND>(-2);

inline constexpr int GWL_STYLE = -16;
inline constexpr int GWL_EXSTYLE = -20;
inline constexpr int GWL_ID = -12;
inline constexpr int GWLP_WNDPROC = -4;
inline constexpr int GWLP_HINSTANCE = -6;
inline constexpr int GWLP_HWNDPARENT = -8;
inline constexpr int GWLP_ID = -12;
inline constexpr int GWLP_USERDATA = -21;

inline constexpr UINT GW_HWNDFIRST = 0;
inline constexpr UINT GW_HWNDLAST = 1;
inline constexpr UINT GW_HWNDNEXT = 2;
inline constexpr UINT GW_HWNDPREV = 3;
inline constexpr UINT GW_OWNER = 4;
inline constexpr UINT GW_CHILD = 5;

inline constexpr UINT WPF_SETMINPOSITION = 0x0001;
inline constexpr UINT WPF_RESTORETOMAXIMIZED = 0x0002;

// The normal position is in screen coordinates (parent-client coordinates for a child window);
// the minimised and maximised positions are not kept and read as (-1, -1).
struct WINDOWPLACEMENT {
    UINT length;
    UINT flags;
    UINT showCmd;
    POINT ptMinPosition;
    POINT ptMaxPosition;
    RECT rcNormalPosition;
};

// A child window (WS_CHILD) needs a parent and takes `menu` as its control id; for any other
// window `parent` is the owner. Positions of a child are relative to its parent's client area.
// A new top-level window goes on top of the z-order, a new child below its siblings.
// WS_MAXIMIZE or WS_MINIMIZE in the style create the window in that state.
// A window of a registered class gets the class's procedure and WM_NCCREATE, then WM_CREATE,
// both with the CREATESTRUCTW (`param` is its lpCreateParams); FALSE from WM_NCCREATE or -1
// from WM_CREATE fails the creation. A class name nobody registered makes a window without a
// procedure.
HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
// Destroys the windows it owns, then the window with its children: WM_DESTROY to the window and
// then its children, WM_NCDESTROY to the children and then the window; their timers die with
// them. Called while a message to the window or one of its children is being handled, it takes
// effect when that handling returns.
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);

BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);
// In screen coordinates.
BOOL GetWindowRect(HWND window, LPRECT rect);
BOOL ClientToScreen(HWND window, LPPOINT point);
// `length` must be the size of WINDOWPLACEMENT for both.
BOOL GetWindowPlacement(HWND window, WINDOWPLACEMENT* placement);
BOOL SetWindowPlacement(HWND window, const WINDOWPLACEMENT* placement);

// Answers whether the window was visible before; FALSE for an unknown command, which changes
// nothing.
BOOL ShowWindow(HWND window, int command);
// The window and every parent above it have WS_VISIBLE.
BOOL IsWindowVisible(HWND window);
BOOL IsZoomed(HWND window);
BOOL IsIconic(HWND window);

// The parent of a child window, the owner of a pop-up window, else null.
HWND GetParent(HWND window);
// Whether `window` is a child of `parent` or of one of its children.
BOOL IsChild(HWND parent, HWND window);
// Top-level windows in z-order, topmost first, until the callback answers FALSE.
BOOL EnumWindows(WNDENUMPROC callback, LPARAM lParam);
// The creating thread, 0 for an invalid window.
DWORD GetWindowThreadProcessId(HWND window, LPDWORD processId);
// GW_CHILD: the top child; GW_HWNDNEXT, GW_HWNDPREV, GW_HWNDFIRST, GW_HWNDLAST: siblings in
// z-order; GW_OWNER: the owner of a top-level window.
HWND GetWindow(HWND window, UINT command);

// Sends WM_ENABLE when the state changes; answers whether the window was disabled before.
BOOL EnableWindow(HWND window, BOOL enable);
BOOL IsWindowEnabled(HWND window);
// Sends WM_KILLFOCUS to the window losing the focus and WM_SETFOCUS to the one gaining it;
// answers the window that had it. A null window takes the focus away.
HWND SetFocus(HWND window);
HWND GetFocus();

// Indexes from 0 read and write the window's extra bytes (the class's cbWndExtra).
LONG GetWindowLongW(HWND window, int index);
// Changing WS_VISIBLE, WS_MINIMIZE or WS_MAXIMIZE this way changes only the bits, as on Windows.
LONG SetWindowLongW(HWND window, int index, LONG value);
// Adds GWLP_WNDPROC (setting it subclasses the window and answers the previous procedure),
// GWLP_USERDATA, GWLP_ID, GWLP_HINSTANCE and GWLP_HWNDPARENT (read only) to the indexes above.
LONG_PTR GetWindowLongPtrW(HWND window, int index);
LONG_PTR SetWindowLongPtrW(HWND window, int index, LONG_PTR value);
// A window with a procedure is asked with WM_GETTEXT, WM_GETTEXTLENGTH and WM_SETTEXT; the
// text of any other window is read and written directly.
int GetWindowTextW(HWND window, LPWSTR text, int size);
int GetWindowTextLengthW(HWND window);
BOOL SetWindowTextW(HWND window, LPCWSTR text);
int GetClassNameW(HWND window, LPWSTR name, int size);

namespace PlatformWindows {

// Lets a window pass for one of another process.
bool SetWindowProcessId(HWND window, DWORD processId);
// Removes every window and timer without sending messages, so that tests sharing a program
// start from an empty desktop.
void DestroyAllWindows();
std::size_t WindowCount();
// How often InvalidateRect or InvalidateRgn was called for the window since it was made.
std::size_t InvalidationCount(HWND window);

} // namespace PlatformWindows
