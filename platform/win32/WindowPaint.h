// Painting windows: each window keeps an update region (what needs painting, in its client
// coordinates) and whether its background must be erased first. The message loop sends
// WM_PAINT when nothing else is due, parents before their children; BeginPaint hands the
// window a device context clipped to the update region, the window's region and the part of
// it that shows, and empties the update region.
#pragma once

#include "platform/gdi/GdiTypes.h"
#include "platform/win32/WinTypes.h"

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;  // TRUE when the background still needs erasing (WM_ERASEBKGND answered 0)
    RECT rcPaint; // the update region's bounds, client coordinates
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
};
using LPPAINTSTRUCT = PAINTSTRUCT*;

inline constexpr UINT RDW_INVALIDATE = 0x0001;
inline constexpr UINT RDW_INTERNALPAINT = 0x0002;
inline constexpr UINT RDW_ERASE = 0x0004;
inline constexpr UINT RDW_VALIDATE = 0x0008;
inline constexpr UINT RDW_NOINTERNALPAINT = 0x0010;
inline constexpr UINT RDW_NOERASE = 0x0020;
inline constexpr UINT RDW_NOCHILDREN = 0x0040;
inline constexpr UINT RDW_ALLCHILDREN = 0x0080;
inline constexpr UINT RDW_UPDATENOW = 0x0100;
inline constexpr UINT RDW_ERASENOW = 0x0200;
inline constexpr UINT RDW_FRAME = 0x0400;
inline constexpr UINT RDW_NOFRAME = 0x0800;

inline constexpr DWORD DCX_WINDOW = 0x00000001;
inline constexpr DWORD DCX_CACHE = 0x00000002;
inline constexpr DWORD DCX_CLIPCHILDREN = 0x00000008;
inline constexpr DWORD DCX_CLIPSIBLINGS = 0x00000010;
inline constexpr DWORD DCX_PARENTCLIP = 0x00000020;
inline constexpr DWORD DCX_EXCLUDERGN = 0x00000040;
inline constexpr DWORD DCX_INTERSECTRGN = 0x00000080;

// A null rectangle or region names the whole client area; a null window every top-level
// window (with their children for InvalidateRect). `erase` asks for WM_ERASEBKGND first.
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
BOOL InvalidateRgn(HWND window, HRGN region, BOOL erase);
BOOL ValidateRect(HWND window, const RECT* rect);
BOOL ValidateRgn(HWND window, HRGN region);
// The bounds of the update region (all zero when empty) and whether it is non-empty; `erase`
// sends WM_ERASEBKGND now when the background waits for it.
BOOL GetUpdateRect(HWND window, LPRECT rect, BOOL erase);
// Copies the update region into `region` (an existing region); answers its kind.
int GetUpdateRgn(HWND window, HRGN region, BOOL erase);
// Sends WM_PAINT now when the window's update region is not empty (the window alone, not its
// children).
BOOL UpdateWindow(HWND window);
// RDW_INVALIDATE or RDW_VALIDATE the rectangle, the region or the whole window (with
// RDW_ERASE, RDW_NOERASE, RDW_INTERNALPAINT); RDW_ALLCHILDREN takes the children along
// (RDW_NOCHILDREN or neither: the window alone); RDW_UPDATENOW and RDW_ERASENOW paint at once.
BOOL RedrawWindow(HWND window, const RECT* rect, HRGN region, UINT flags);

// Erases the background if asked (fErase says whether it was), empties the update region and
// answers a context clipped to what was invalid. Every BeginPaint needs its EndPaint.
HDC BeginPaint(HWND window, LPPAINTSTRUCT paint);
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);

// A context for the window's client area (GetDC) or the whole window, frame included
// (GetWindowDC), clipped to what shows of the window and its region; GetDC(nullptr) is the
// screen. Each needs its ReleaseDC.
HDC GetDC(HWND window);
HDC GetWindowDC(HWND window);
// DCX_WINDOW, DCX_CLIPCHILDREN, DCX_CLIPSIBLINGS, DCX_INTERSECTRGN and DCX_EXCLUDERGN (with
// `clip` in the context's coordinates) are followed, the others accepted.
HDC GetDCEx(HWND window, HRGN clip, DWORD flags);
int ReleaseDC(HWND window, HDC dc);

// The window takes `region` (window coordinates) and deletes it when it gets another or is
// destroyed: the caller must not use it afterwards. A null region removes the window's.
int SetWindowRgn(HWND window, HRGN region, BOOL redraw);
// Copies the window's region into `region`; ERROR when the window has none.
int GetWindowRgn(HWND window, HRGN region);
