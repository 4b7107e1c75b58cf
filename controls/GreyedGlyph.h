// The disabled look of a button's glyph: a light grey with a faint blue tint, of a brightness
// that follows the glyph's, drawn with GDI+ over what the face shows. The glyph's background
// grey (RGB 192, 192, 192) is left out, as its top-left colour is when it is drawn enabled.
#pragma once

#include "platform/gdi/GdiTypes.h"

namespace VYRControls {

// Draws `width` x `height` pixels of the cel from (sourceX, sourceY) at (x, y) of the context.
// The cel must not be selected into a context. False when the cel cannot be read or GDI+
// refuses.
bool DrawGreyedGlyph(HDC dc, int x, int y, HBITMAP cel, int sourceX, int sourceY, int width, int height);

} // namespace VYRControls
