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
    // A kept context (below) that drew into the target went home: what the target held for that
    // use may go. Called under the drawing layer's lock.
    virtual void Closed() {}
};

// A device context that draws into the target; freed with DeleteDC, which lets the target go.
HDC CreateTargetDC(std::shared_ptr<DrawingTarget> target);

namespace GdiInternals {
struct ObjectRecord;
struct DcRecord;
} // namespace GdiInternals

// A device context kept for one target by an owner that asks for one again and again (a
// window for its paints), rather than one made and freed each time. Open hands out a fresh
// handle to it with a fresh state, as CreateTargetDC would; DeleteDC takes it back home, after
// which that handle names nothing, as any deleted context's. One handle is out at a time.
class KeptTargetDC {
public:
    explicit KeptTargetDC(std::shared_ptr<DrawingTarget> target);
    // A context out at the time is freed by its DeleteDC, as one CreateTargetDC made.
    ~KeptTargetDC();
    KeptTargetDC(const KeptTargetDC&) = delete;
    KeptTargetDC& operator=(const KeptTargetDC&) = delete;

    // Null while the context is out (or could not be handed out): the owner makes another.
    HDC Open();
    // DeleteDC for a context that a keeper handed out (its keeper gone or not); false, doing
    // nothing and leaving the last error as it was, for any other handle.
    static bool GoHome(HDC dc);
    // Locked: DeleteDC's way home for the context `dc` names, its record `context`.
    void TakeBack(HDC dc, GdiInternals::DcRecord& context);

private:
    std::unique_ptr<GdiInternals::ObjectRecord> mHome; // null while out
    HDC mOut = nullptr;
};
