#include "controls/CylonGradient.h"

#include <algorithm>
#include <cstdlib>

namespace VYRControls {

std::vector<GradientBand> CylonGradientBands(const RECT& segment, COLORREF start, COLORREF end)
{
    std::vector<GradientBand> bands;
    if (segment.right <= segment.left || segment.bottom <= segment.top)
        return bands;
    const int from[3] = {GetRValue(start), GetGValue(start), GetBValue(start)};
    const int difference[3] = {GetRValue(end) - from[0], GetGValue(end) - from[1], GetBValue(end) - from[2]};
    const int count = std::max({std::abs(difference[0]), std::abs(difference[1]), std::abs(difference[2])});
    if (count == 0) {
        bands.push_back({segment, start});
        return bands;
    }
    const float width = static_cast<float>(segment.right - segment.left) / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        const LONG left = segment.left + static_cast<LONG>(static_cast<float>(i) * width);
        if (left >= segment.right)
            break;
        const LONG right = std::min(segment.left + static_cast<LONG>(static_cast<float>(i + 1) * width), segment.right);
        if (right <= left)
            continue;
        const auto channel = [&](int c) { return static_cast<BYTE>(from[c] + i * difference[c] / count); };
        bands.push_back({RECT{left, segment.top, right, segment.bottom}, RGB(channel(0), channel(1), channel(2))});
    }
    // Rounding may leave the last pixels of the segment uncovered: the last band reaches the end.
    if (bands.empty())
        bands.push_back({segment, start});
    else
        bands.back().rect.right = segment.right;
    return bands;
}

} // namespace VYRControls
