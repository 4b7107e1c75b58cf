// Device contexts: memory contexts over a selected bitmap, the display, and targets that the
// window layer supplies (DrawingTarget.h). Each keeps its selected objects, colours, modes and
// coordinate mapping; SaveDC and RestoreDC keep them on a stack.
#pragma once

#include "platform/gdi/GdiTypes.h"

inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;

inline constexpr UINT TA_NOUPDATECP = 0;
inline constexpr UINT TA_UPDATECP = 1;
inline constexpr UINT TA_LEFT = 0;
inline constexpr UINT TA_RIGHT = 2;
inline constexpr UINT TA_CENTER = 6;
inline constexpr UINT TA_TOP = 0;
inline constexpr UINT TA_BOTTOM = 8;
inline constexpr UINT TA_BASELINE = 24;

inline constexpr int BLACKONWHITE = 1;
inline constexpr int WHITEONBLACK = 2;
inline constexpr int COLORONCOLOR = 3;
inline constexpr int HALFTONE = 4;

inline constexpr int HORZRES = 8;
inline constexpr int VERTRES = 10;
inline constexpr int BITSPIXEL = 12;
inline constexpr int PLANES = 14;
inline constexpr int NUMCOLORS = 24;
inline constexpr int LOGPIXELSX = 88;
inline constexpr int LOGPIXELSY = 90;

// A memory context holding a 1 x 1 monochrome bitmap until another is selected. With a null
// `dc` it is compatible with the display.
HDC CreateCompatibleDC(HDC dc);
// Only the display: `driver` u"DISPLAY" and the rest null.
HDC CreateDCW(LPCWSTR driver, LPCWSTR device, LPCWSTR port, const void* mode);
// Deselects what the context holds (so objects deleted meanwhile go now) and frees it.
BOOL DeleteDC(HDC dc);
// The new depth of the stack, 0 on error.
int SaveDC(HDC dc);
// A negative `saved` counts back from the top.
BOOL RestoreDC(HDC dc, int saved);

COLORREF SetTextColor(HDC dc, COLORREF colour);
COLORREF GetTextColor(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF colour);
COLORREF GetBkColor(HDC dc);
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
UINT SetTextAlign(HDC dc, UINT align);
UINT GetTextAlign(HDC dc);
int SetStretchBltMode(HDC dc, int mode);
int GetStretchBltMode(HDC dc);
COLORREF SetDCBrushColor(HDC dc, COLORREF colour);
COLORREF SetDCPenColor(HDC dc, COLORREF colour);
int GetDeviceCaps(HDC dc, int index);

namespace PlatformDisplay {

// The display's size and logical pixels per inch, which GetDeviceCaps answers for it:
// 1920 x 1080 at 96 until a test sets others. The pixels per inch are the system's: the primary
// monitor's, which the window manager's monitors (PlatformMonitors) read and set here; a DPI of 0
// or below sets the default. The display's pixels are made on first drawing.
inline constexpr int kDefaultDpi = 96;
void SetSize(int width, int height);
void SetDpi(int dpi);
int Dpi();

} // namespace PlatformDisplay
