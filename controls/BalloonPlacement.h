// Where a balloon goes: which way its stem points, the stem's three points and the window's
// rectangle on the screen, from the balloon's size and the anchor its stem's tip sits on.
#pragma once

#include "platform/win32/WinTypes.h"

namespace WTL {

// Where the anchor lies against the centre of its work area; the stem points up in the upper
// quadrants (the body below the anchor) and down in the lower ones. A point on a centre line
// counts to the lower or the right side.
enum class BalloonQuadrant { UpperRight = 0, UpperLeft = 1, LowerLeft = 2, LowerRight = 3 };

BalloonQuadrant QuadrantOf(POINT anchor, const RECT& workArea);
inline bool StemPointsUp(BalloonQuadrant quadrant)
{
    return quadrant == BalloonQuadrant::UpperRight || quadrant == BalloonQuadrant::UpperLeft;
}

struct BalloonPlacement {
    BalloonQuadrant quadrant;
    // First base point, tip, second base point; window coordinates. The stem is a right-angled
    // triangle whose vertical side runs through its tip.
    POINT stem[3];
    // The window on the screen; the body is its part beside the stem (bodyTop to bodyBottom).
    RECT window;
    int bodyTop;
    int bodyBottom;
};

struct BalloonPlacementRequest {
    SIZE size; // the whole window, stem included
    int stemHeight;
    int margin;       // the stem keeps this far from the window's sides
    POINT anchor;     // screen
    RECT workArea;    // of the anchor's monitor
    bool stemFollows; // a sideways shift takes the whole stem along, not only its tip
};

// The window is shifted sideways to stay on the work area, the tip moving back onto the anchor;
// vertically only the body is kept on it, so the stem may stick out by its height.
BalloonPlacement PlaceBalloon(const BalloonPlacementRequest& request);

} // namespace WTL
