/*
 * Draws a caption close button in three steps: the edge and face through DrawEdge, a centred
 * square worked out from what the edge leaves, and a cross painted into it. DrawFrameControl takes
 * the lock and checks the context before drawing, and Cross relies on both. The caller's rectangle
 * changes only at the end, and only on request.
 */
#include "platform/gdi/FrameControl.h"

#include "platform/gdi/GdiInternals.h"
#include "platform/gdi/Shapes.h"
#include "platform/gdi/SystemColours.h"
#include "platform/win32/LastError.h"

#include <algorithm>

using namespace GdiInternals;

namespace {

// Two diagonals of the square, `thickness` pixels wide, offset by (dx, dy).
void Cross(HDC dc, const RECT& square, int thickness, int dx, int dy, COLORREF colour)
{
    const int side = square.right - square.left;
    std::vector<RECT> pixels;
    // One row per step, with a run from each diagonal. With left 0, right 8 and thickness 2, row 0
    // covers x 0-1 and 6-7, and row 7 covers 7-8 and -1-0, so the strokes overhang the square by
    // one pixel at the bottom.
    for (int i = 0; i < side; ++i) {
        const int x = square.left + dx + i;
        const int y = square.top + dy + i;
        pixels.push_back({x, y, x + thickness, y + 1});
        const int mirrored = square.right + dx - thickness - i;
        pixels.push_back({mirrored, y, mirrored + thickness, y + 1});
    }
    PixelRegion shape;
    shape.SetRects(pixels);
    Canvas canvas;
    if (!CanvasOf(dc, canvas))
        return;
    const DcState& state = FindDc(dc)->state;
    // The cross is laid out in logical units of MM_TEXT; other mappings move it with the origin.
    shape.Offset(state.viewportOrg.x - state.windowOrg.x, state.viewportOrg.y - state.windowOrg.y);
    const std::uint32_t pixel = canvas.Ink(PixelOf(colour));
    canvas.Paint(shape, [&](const RECT& r) { Raster::FillSolid(canvas.surface, r, pixel); });
}

} // namespace

BOOL DrawFrameControl(HDC dc, LPRECT rect, UINT type, UINT state)
{
    if (rect == nullptr || type != DFC_CAPTION || (state & 0xFF) != DFCS_CAPTIONCLOSE) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    auto lock = Lock();
    if (FindDc(dc) == nullptr)
        return FALSE;
    RECT face = *rect;
    const bool pushed = (state & DFCS_PUSHED) != 0;
    UINT edgeFlags = BF_RECT | BF_MIDDLE | BF_ADJUST;
    if (state & DFCS_FLAT)
        edgeFlags |= BF_FLAT;
    if (state & DFCS_MONO)
        edgeFlags |= BF_MONO;
    const UINT edge = (state & DFCS_FLAT) ? BDR_SUNKENOUTER : (pushed ? EDGE_SUNKEN : EDGE_RAISED);
    DrawEdge(dc, &face, edge, edgeFlags);
    // Taken after DrawEdge, as BF_ADJUST shrinks `face` to the interior. An interior of 14 x 12
    // gives side 8, placed 3 from the left and 2 from the top; one of 4 pixels or less gets no
    // cross.
    const int side = std::min(face.right - face.left, face.bottom - face.top) - 4;
    if (side > 0) {
        const RECT square{face.left + (face.right - face.left - side) / 2, face.top + (face.bottom - face.top - side) / 2,
                          0, 0};
        const RECT box{square.left, square.top, square.left + side, square.top + side};
        const int thickness = side >= 6 ? 2 : 1; // the classic cross has two-pixel strokes
        const int offset = pushed ? 1 : 0;
        // The highlight goes first, one pixel down and right, so that the grey cross covers it
        // where they overlap and leaves an embossed rim.
        if (state & DFCS_INACTIVE) {
            Cross(dc, box, thickness, offset + 1, offset + 1, GetSysColor(COLOR_3DHILIGHT));
            Cross(dc, box, thickness, offset, offset, GetSysColor(COLOR_GRAYTEXT));
        } else {
            Cross(dc, box, thickness, offset, offset, GetSysColor(COLOR_BTNTEXT));
        }
    }
    if (state & DFCS_ADJUSTRECT)
        *rect = face;
    return TRUE;
}
