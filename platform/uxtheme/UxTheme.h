// The theme library's interface: what "uxtheme.dll" exports, the classes, parts and states that
// the controls draw with, and its types. Callers load the library at run time and bind these
// names with GetProcAddress, so that they also run where it is absent; this header gives the
// types and the declarations only, and nothing here needs linking.
//
// Classes: "BUTTON", "TOOLBAR", "TOOLTIP", "TEXTSTYLE", "PROGRESS" and "WINDOW"; a class list
// ("A;B") opens the first one known. Every part is drawn plainly, in soft blues and greys with
// rounded corners, so that a themed control is told apart from a classic one at a glance.
#pragma once

#include "platform/gdi/GdiTypes.h"
#include "platform/win32/HResult.h"

using HTHEME = void*;

// OpenThemeData answers null with this as the last error for a class it does not know.
inline constexpr HRESULT E_PROP_ID_UNSUPPORTED = MakeHResult(0x80070490u);

enum THEMESIZE { TS_MIN = 0, TS_TRUE = 1, TS_DRAW = 2 };

// BUTTON
inline constexpr int BP_PUSHBUTTON = 1;
inline constexpr int PBS_NORMAL = 1;
inline constexpr int PBS_HOT = 2;
inline constexpr int PBS_PRESSED = 3;
inline constexpr int PBS_DISABLED = 4;
inline constexpr int PBS_DEFAULTED = 5;

// TOOLBAR
inline constexpr int TP_BUTTON = 1;
inline constexpr int TS_NORMAL = 1;
inline constexpr int TS_HOT = 2;
inline constexpr int TS_PRESSED = 3;
inline constexpr int TS_DISABLED = 4;
inline constexpr int TS_CHECKED = 5;
inline constexpr int TS_HOTCHECKED = 6;

// TOOLTIP
inline constexpr int TTP_STANDARD = 1;
inline constexpr int TTP_STANDARDTITLE = 2;
inline constexpr int TTP_BALLOON = 3;
inline constexpr int TTP_BALLOONTITLE = 4;
inline constexpr int TTP_CLOSE = 5;
inline constexpr int TTP_BALLOONSTEM = 6;
inline constexpr int TTCS_NORMAL = 1;
inline constexpr int TTCS_HOT = 2;
inline constexpr int TTCS_PRESSED = 3;
// The stem's states: which way it points and along which wall of its rectangle it runs.
inline constexpr int TTBSS_POINTINGUPLEFTWALL = 1;
inline constexpr int TTBSS_POINTINGUPCENTERED = 2;
inline constexpr int TTBSS_POINTINGUPRIGHTWALL = 3;
inline constexpr int TTBSS_POINTINGDOWNRIGHTWALL = 4;
inline constexpr int TTBSS_POINTINGDOWNCENTERED = 5;
inline constexpr int TTBSS_POINTINGDOWNLEFTWALL = 6;

// TEXTSTYLE
inline constexpr int TEXT_MAININSTRUCTION = 1;
inline constexpr int TEXT_BODYTEXT = 4;
inline constexpr int TEXT_HYPERLINKTEXT = 6;
inline constexpr int TS_HYPERLINK_NORMAL = 1;
inline constexpr int TS_HYPERLINK_HOT = 2;
inline constexpr int TS_HYPERLINK_PRESSED = 3;
inline constexpr int TS_HYPERLINK_DISABLED = 4;

// PROGRESS
inline constexpr int PP_BAR = 1;
inline constexpr int PP_CHUNK = 3;
inline constexpr int PP_FILL = 5;

// WINDOW
inline constexpr int WP_CAPTION = 1;
inline constexpr int WP_CLOSEBUTTON = 18;
inline constexpr int CBS_NORMAL = 1;
inline constexpr int CBS_HOT = 2;
inline constexpr int CBS_PUSHED = 3;
inline constexpr int CBS_DISABLED = 4;

extern "C" {

// True unless the visual style is off for the application (PlatformVisualStyles).
BOOL IsAppThemed();
BOOL IsThemeActive();
// Null while the application is not themed, and for a class list of no known class.
HTHEME OpenThemeData(HWND window, LPCWSTR classList);
// E_HANDLE for a handle of no open theme data.
HRESULT CloseThemeData(HTHEME theme);

// Each answers E_HANDLE for a bad theme, E_INVALIDARG for a null context or rectangle, and
// E_INVALIDARG for a part the class does not have.
HRESULT DrawThemeBackground(HTHEME theme, HDC dc, int part, int state, const RECT* rect, const RECT* clip);
HRESULT GetThemePartSize(HTHEME theme, HDC dc, int part, int state, const RECT* rect, THEMESIZE kind, SIZE* size);
// A new region that the caller deletes: the part's shape within the rectangle.
HRESULT GetThemeBackgroundRegion(HTHEME theme, HDC dc, int part, int state, const RECT* rect, HRGN* region);
// With the context's font, in the part's text colour, transparently; the flags are DrawTextW's.
HRESULT DrawThemeText(HTHEME theme, HDC dc, int part, int state, LPCWSTR text, int count, DWORD flags,
                      DWORD flags2, const RECT* rect);
// The text's box as DrawThemeText would fill it, measured within `bounds` when given.
HRESULT GetThemeTextExtent(HTHEME theme, HDC dc, int part, int state, LPCWSTR text, int count, DWORD flags,
                           const RECT* bounds, RECT* extent);
// Has the parent erase and paint its client area under the child's rectangle into the child's
// context (WM_ERASEBKGND, then WM_PRINTCLIENT); the 3-D face colour where the parent paints
// nothing. `rect` (may be null: the whole child) is in the child's client coordinates.
HRESULT DrawThemeParentBackground(HWND window, HDC dc, const RECT* rect);

} // extern "C"
