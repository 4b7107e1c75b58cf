// The seam between device contexts and whoever owns pixels outside the drawing layer: the
// window layer gives each window's device context a target that says where its pixels are
// and which of them it may touch. The drawing layer asks on every drawing call, so a target
// may move, grow or change its visible part between calls, unless it says it is steady.
#pragma once

#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Surface.h"

#include <memory>

class DrawingTarget {
public:
    virtual ~DrawingTarget() = default;

    // The surface holding the pixels; an empty one when there is nothing to draw into.
    virtual Surface Pixels() = 0;
    // Where the context's device point (0, 0) lies on the surface.
    virtual POINT Origin() = 0;
    // Sets `region` (an existing region) to the part the context may draw into, in device
    // units; answers false when it may draw anywhere on the surface.
    virtual bool VisibleRegion(HRGN region) = 0;
    // When that part is one rectangle, sets `box` to it (device units, all zero when nothing
    // shows) and answers true, which spares the drawing layer a region; answers false when
    // VisibleRegion must be asked.
    virtual bool VisibleBox(RECT& /*box*/) { return false; }
    // True when the answers above stay as they were at the first drawing call for as long as
    // the context lives: the drawing layer then asks once.
    virtual bool Steady() { return false; }
};

// A device context that draws into the target; freed with DeleteDC, which lets the target go.
HDC CreateTargetDC(std::shared_ptr<DrawingTarget> target);
