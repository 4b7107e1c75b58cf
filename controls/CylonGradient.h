// The classic look of the busy bar's segment: bands of colour from the start colour at the
// left to the end colour at the right, one band per step of the channel that changes most.
#pragma once

#include "platform/gdi/GdiTypes.h"

#include <vector>

namespace VYRControls {

struct GradientBand {
    RECT rect;
    COLORREF colour;
};

// The bands that fill `segment`, left to right, none empty and none outside it. A channel
// with the same value at both ends keeps it; with equal colours one band fills the segment;
// an empty segment has no bands.
std::vector<GradientBand> CylonGradientBands(const RECT& segment, COLORREF start, COLORREF end);

} // namespace VYRControls
