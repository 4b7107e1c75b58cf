/*
 * Collects the bands that ForEachCylonGradientBand visits into a vector, left to right; an empty
 * segment yields an empty vector.
 */
#include "controls/CylonGradient.h"

namespace VYRControls {

std::vector<GradientBand> CylonGradientBands(const RECT& segment, COLORREF start, COLORREF end)
{
    std::vector<GradientBand> bands;
    ForEachCylonGradientBand(segment, start, end, [&](const GradientBand& band) { bands.push_back(band); });
    return bands;
}

} // namespace VYRControls
