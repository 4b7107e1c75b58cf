/*
 * Lays out a balloon in two steps: the stem's points are set inside the window by the anchor's
 * quadrant, then the tip's place there fixes the window on the screen. Last, the window is pushed
 * back towards the work area and the stem is corrected for the sideways part of that push.
 */
#include "controls/BalloonPlacement.h"

#include <algorithm>

namespace WTL {

BalloonQuadrant QuadrantOf(POINT anchor, const RECT& workArea)
{
    // Half the width is added to the left edge, which also holds at negative coordinates: a work
    // area from -1920 to 0 has its centre at -960.
    const LONG centreX = workArea.left + (workArea.right - workArea.left) / 2;
    const LONG centreY = workArea.top + (workArea.bottom - workArea.top) / 2;
    const bool upper = anchor.y < centreY;
    const bool right = anchor.x >= centreX;
    if (upper)
        return right ? BalloonQuadrant::UpperRight : BalloonQuadrant::UpperLeft;
    return right ? BalloonQuadrant::LowerRight : BalloonQuadrant::LowerLeft;
}

BalloonPlacement PlaceBalloon(const BalloonPlacementRequest& request)
{
    const LONG width = request.size.cx;
    const LONG height = request.size.cy;
    const LONG stem = request.stemHeight;
    const LONG quarter = (width - stem) / 4;

    BalloonPlacement placement{};
    placement.quadrant = QuadrantOf(request.anchor, request.workArea);
    POINT* points = placement.stem;
    switch (placement.quadrant) {
    case BalloonQuadrant::UpperRight:
        points[0] = {3 * quarter, stem + 1};
        points[1] = {stem + 3 * quarter, 1};
        points[2] = {stem + 3 * quarter, stem + 1};
        break;
    case BalloonQuadrant::UpperLeft:
        points[0] = {stem + quarter, stem + 1};
        points[1] = {quarter, 1};
        points[2] = {quarter, stem + 1};
        break;
    case BalloonQuadrant::LowerLeft:
        points[0] = {stem + quarter, height - stem - 2};
        points[1] = {quarter, height - 2};
        points[2] = {quarter, height - stem - 2};
        break;
    case BalloonQuadrant::LowerRight:
        points[0] = {3 * quarter, height - stem - 2};
        points[1] = {stem + 3 * quarter, height - 2};
        points[2] = {stem + 3 * quarter, height - stem - 2};
        break;
    }
    // The stem keeps a margin from the sides.
    for (POINT& point : placement.stem)
        point.x = std::max(request.margin, std::min(point.x, width - request.margin));
    if (StemPointsUp(placement.quadrant)) {
        placement.bodyTop = stem;
        placement.bodyBottom = height;
    } else {
        placement.bodyTop = 0;
        placement.bodyBottom = height - stem;
    }

    const RECT& work = request.workArea;
    // Taken after the margin is applied, so that the final tip lands on the anchor. With width
    // 200, stem 20 and a small margin, the upper right tip is at 155; an anchor at 1900 gives left
    // 1745, and a work area ending at 1920 a shift of -25.
    LONG left = request.anchor.x - points[1].x;
    LONG top = request.anchor.y - points[1].y;
    LONG shift = 0;
    if (left < work.left)
        shift = work.left - left;
    else if (left + width >= work.right)
        shift = work.right - (left + width);
    left += shift;
    if (top + stem < work.top)
        top = work.top - stem;
    else if (top + height - stem >= work.bottom)
        top -= top + height - stem - work.bottom;

    // The tip moves against the window: in that example 155 becomes 180, and 1720 + 180 is 1900
    // again.
    points[1].x -= shift;
    if (request.stemFollows) {
        points[0].x -= shift;
        points[2].x -= shift;
    }
    placement.window = {left, top, left + width, top + height};
    return placement;
}

} // namespace WTL
