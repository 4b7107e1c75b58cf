// The classic look of the busy bar's segment: bands of colour from the start colour at the
// left to the end colour at the right, one band per step of the channel that changes most.
#pragma once

#include "platform/gdi/GdiTypes.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace VYRControls {

struct GradientBand {
    RECT rect;
    COLORREF colour;
};

// Calls `visit` with each band that fills `segment`, left to right, none empty and none outside
// it. A channel with the same value at both ends keeps it; with equal colours one band fills the
// segment; an empty segment has no bands.
template <typename Visit>
void ForEachCylonGradientBand(const RECT& segment, COLORREF start, COLORREF end, Visit&& visit)
{
    if (segment.right <= segment.left || segment.bottom <= segment.top)
        return;
    const int from[3] = {GetRValue(start), GetGValue(start), GetBValue(start)};
    const int difference[3] = {GetRValue(end) - from[0], GetGValue(end) - from[1], GetBValue(end) - from[2]};
    const int count = std::max({std::abs(difference[0]), std::abs(difference[1]), std::abs(difference[2])});
    if (count == 0) {
        visit(GradientBand{segment, start});
        return;
    }
    // A band is passed on once the next one is known, so that the last can be stretched: rounding
    // may leave the last pixels of the segment uncovered, and the last band reaches the end.
    GradientBand pending{segment, start};
    bool any = false;
    const float width = static_cast<float>(segment.right - segment.left) / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        const LONG left = segment.left + static_cast<LONG>(static_cast<float>(i) * width);
        if (left >= segment.right)
            break;
        const LONG right = std::min(segment.left + static_cast<LONG>(static_cast<float>(i + 1) * width), segment.right);
        if (right <= left)
            continue;
        if (any)
            visit(pending);
        const auto channel = [&](int c) { return static_cast<BYTE>(from[c] + i * difference[c] / count); };
        pending = GradientBand{RECT{left, segment.top, right, segment.bottom}, RGB(channel(0), channel(1), channel(2))};
        any = true;
    }
    if (any)
        pending.rect.right = segment.right;
    visit(pending);
}

// The same bands, gathered.
std::vector<GradientBand> CylonGradientBands(const RECT& segment, COLORREF start, COLORREF end);

} // namespace VYRControls
