// Text output and measuring with the context's selected font, text colour, background mode
// and colour, and text alignment.
#pragma once

#include "platform/gdi/GdiTypes.h"

inline constexpr UINT ETO_OPAQUE = 0x0002;
inline constexpr UINT ETO_CLIPPED = 0x0004;

inline constexpr UINT DT_TOP = 0x00000000;
inline constexpr UINT DT_LEFT = 0x00000000;
inline constexpr UINT DT_CENTER = 0x00000001;
inline constexpr UINT DT_RIGHT = 0x00000002;
inline constexpr UINT DT_VCENTER = 0x00000004;
inline constexpr UINT DT_BOTTOM = 0x00000008;
inline constexpr UINT DT_WORDBREAK = 0x00000010;
inline constexpr UINT DT_SINGLELINE = 0x00000020;
inline constexpr UINT DT_EXPANDTABS = 0x00000040;
inline constexpr UINT DT_TABSTOP = 0x00000080;
inline constexpr UINT DT_NOCLIP = 0x00000100;
inline constexpr UINT DT_EXTERNALLEADING = 0x00000200;
inline constexpr UINT DT_CALCRECT = 0x00000400;
inline constexpr UINT DT_NOPREFIX = 0x00000800;
inline constexpr UINT DT_END_ELLIPSIS = 0x00008000;
inline constexpr UINT DT_HIDEPREFIX = 0x00100000;

// `count` -1 for a terminated text. With ETO_OPAQUE the rectangle is filled with the background
// colour first; with ETO_CLIPPED the text stays inside it. `dx` (may be null) gives each
// character's advance.
BOOL ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count, const INT* dx);
BOOL TextOutW(HDC dc, int x, int y, LPCWSTR text, int count);
// Width of the advances and the font's height.
BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, LPSIZE size);

// Formats the text into the rectangle: lines broken at line ends (unless DT_SINGLELINE) and
// with DT_WORDBREAK between words (a word wider than the rectangle stays whole), aligned by
// DT_CENTER / DT_RIGHT and, on a single line, DT_VCENTER / DT_BOTTOM; "&" marks the next
// character's underline unless DT_NOPREFIX ("&&" is one "&"); DT_EXPANDTABS expands tabs to
// every 8 average characters (DT_TABSTOP: the count in bits 8 to 15); DT_END_ELLIPSIS ends a
// line too wide with "..."; clipped to the rectangle unless DT_NOCLIP. DT_CALCRECT draws
// nothing and sets the rectangle's right and bottom to what the text takes. Answers the text's
// height (with DT_VCENTER or DT_BOTTOM the offset from the top to its bottom), 0 on error.
int DrawTextW(HDC dc, LPCWSTR text, int count, LPRECT rect, UINT format);
