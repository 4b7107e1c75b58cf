// Window classes: a name (compared without regard to case) with the window procedure and the
// extra bytes of every window made from it. A class belongs to the module instance that
// registered it, unless CS_GLOBALCLASS makes it the process's; the built-in control classes
// ("Static", "Button", "msctls_progress32") and the dialog class "#32770" are there from the start.
#pragma once

#include "platform/win32/WinTypes.h"
#include "platform/win32/WindowProcedure.h"

struct HICON__;
using HICON = HICON__*;
using HCURSOR = HICON;
struct HBRUSH__;
using HBRUSH = HBRUSH__*;

inline constexpr UINT CS_VREDRAW = 0x0001;
inline constexpr UINT CS_HREDRAW = 0x0002;
inline constexpr UINT CS_DBLCLKS = 0x0008;
inline constexpr UINT CS_OWNDC = 0x0020;
inline constexpr UINT CS_CLASSDC = 0x0040;
inline constexpr UINT CS_PARENTDC = 0x0080;
inline constexpr UINT CS_NOCLOSE = 0x0200;
inline constexpr UINT CS_SAVEBITS = 0x0800;
inline constexpr UINT CS_GLOBALCLASS = 0x4000;

inline constexpr DWORD ERROR_CLASS_ALREADY_EXISTS = 1410;
inline constexpr DWORD ERROR_CLASS_DOES_NOT_EXIST = 1411;
inline constexpr DWORD ERROR_CLASS_HAS_WINDOWS = 1412;
inline constexpr DWORD ERROR_CANNOT_FIND_WND_CLASS = 1407;

// A class named by its atom in place of a string.
inline LPCWSTR MAKEINTATOM(ATOM atom)
{
    return reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(atom));
}

inline constexpr LPCWSTR WC_STATICW = u"Static";
inline constexpr LPCWSTR WC_BUTTONW = u"Button";
inline constexpr LPCWSTR PROGRESS_CLASSW = u"msctls_progress32";

struct WNDCLASSEXW {
    UINT cbSize;
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCWSTR lpszMenuName;
    LPCWSTR lpszClassName;
    HICON hIconSm;
};
using LPWNDCLASSEXW = WNDCLASSEXW*;

// `cbSize` must be the size of WNDCLASSEXW. Answers the class atom, 0 on failure.
ATOM RegisterClassExW(const WNDCLASSEXW* windowClass);
// Fails while windows of the class exist.
BOOL UnregisterClassW(LPCWSTR className, HINSTANCE instance);
// Answers the class atom (non-zero) when the class exists for `instance` or for the process.
BOOL GetClassInfoExW(HINSTANCE instance, LPCWSTR className, LPWNDCLASSEXW windowClass);
