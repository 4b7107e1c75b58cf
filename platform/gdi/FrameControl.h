// The classic look of the caption's close button, which balloons and tool windows draw
// themselves. Other frame controls belong to the controls that draw them.
#pragma once

#include "platform/gdi/GdiTypes.h"

inline constexpr UINT DFC_CAPTION = 1;

inline constexpr UINT DFCS_CAPTIONCLOSE = 0x0000;
inline constexpr UINT DFCS_INACTIVE = 0x0100;
inline constexpr UINT DFCS_PUSHED = 0x0200;
inline constexpr UINT DFCS_ADJUSTRECT = 0x2000;
inline constexpr UINT DFCS_FLAT = 0x4000;
inline constexpr UINT DFCS_MONO = 0x8000;
inline constexpr UINT DFCS_HOT = 0x1000;

// DFC_CAPTION with DFCS_CAPTIONCLOSE: the face with a raised edge (sunken when pushed, a
// one-pixel frame when flat) and a cross, grey and embossed when inactive, moved by one pixel
// when pushed. Other kinds are refused with ERROR_INVALID_PARAMETER and draw nothing.
BOOL DrawFrameControl(HDC dc, LPRECT rect, UINT type, UINT state);
