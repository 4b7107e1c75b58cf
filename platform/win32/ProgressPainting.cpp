// The classic look of "msctls_progress32": a sunken well in the face colour, filled from the
// left (from the bottom when vertical) in the highlight colour, in blocks unless PBS_SMOOTH.
#include "platform/win32/BuiltInControls.h"

#include "platform/gdi/Shapes.h"
#include "platform/gdi/SystemColours.h"
#include "platform/win32/Window.h"

#include <algorithm>

namespace BuiltInControls {

void PaintProgress(HDC dc, DWORD style, RECT rect, int low, int high, int position)
{
    // The edge and the face within it in one call.
    DrawEdge(dc, &rect, BDR_SUNKENOUTER, BF_RECT | BF_MIDDLE | BF_ADJUST);
    InflateRect(&rect, -1, -1);
    const bool vertical = (style & PBS_VERTICAL) != 0;
    const long long span = static_cast<long long>(high) - low;
    const long long length = vertical ? rect.bottom - rect.top : rect.right - rect.left;
    if (span <= 0 || length <= 0)
        return;
    const long long done = std::clamp<long long>((static_cast<long long>(position) - low) * length / span, 0, length);
    RECT filled = rect;
    if (vertical)
        filled.top = static_cast<LONG>(rect.bottom - done);
    else
        filled.right = static_cast<LONG>(rect.left + done);
    // The colour's index + 1, which FillRect takes without a brush looked up.
    auto* bar = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_HIGHLIGHT + 1));
    if (style & PBS_SMOOTH) {
        if (done > 0)
            FillRect(dc, &filled, bar);
        return;
    }
    // Blocks two thirds as wide as the bar is thick, two pixels apart.
    const int thickness = vertical ? rect.right - rect.left : rect.bottom - rect.top;
    const int block = std::max(2, thickness * 2 / 3);
    for (long long start = 0; start < done; start += block + 2) {
        const long long end = std::min<long long>(start + block, done);
        RECT piece = rect;
        if (vertical) {
            piece.bottom = static_cast<LONG>(rect.bottom - start);
            piece.top = static_cast<LONG>(rect.bottom - end);
        } else {
            piece.left = static_cast<LONG>(rect.left + start);
            piece.right = static_cast<LONG>(rect.left + end);
        }
        FillRect(dc, &piece, bar);
    }
}

} // namespace BuiltInControls
