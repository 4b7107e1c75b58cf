/*
 * Builds, combines and tests pixel regions, and keeps the clip region of a device context. Rounded
 * shapes and polygons are worked out row by row into rectangles for PixelRegion, and the creating
 * calls store the result as an object and hand back its handle. The other calls look handles up
 * under the lock and change the stored record in place, so a handle stays the same while its
 * pixels change. The shape builders take no lock and touch no stored record, so drawing calls use
 * them too.
 */
#include "platform/gdi/Regions.h"

#include "platform/gdi/GdiInternals.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/win32/LastError.h"

#include <algorithm>
#include <cmath>

using namespace GdiInternals;

namespace GdiInternals {

namespace {

constexpr long long kMaxCorner = 32768;
constexpr LONG kMaxShapeRows = 65536;

} // namespace

// The corners are quarter ellipses with half axes a and b. The box may come with its sides swapped
// and the ellipse sizes may be negative; sizes beyond the box are cut to it, so opposite corners
// meet in the middle at most.
PixelRegion RoundRectShape(const RECT& box, int ellipseWidth, int ellipseHeight)
{
    const RECT ordered{std::min(box.left, box.right), std::min(box.top, box.bottom), std::max(box.left, box.right),
                       std::max(box.top, box.bottom)};
    const long long width = static_cast<long long>(ordered.right) - ordered.left;
    const long long height = static_cast<long long>(ordered.bottom) - ordered.top;
    // Corners larger than any surface would only cost time: they are kept to kMaxCorner.
    const double a = static_cast<double>(std::min<long long>({std::llabs(ellipseWidth), width, kMaxCorner})) / 2.0;
    const double b = static_cast<double>(std::min<long long>({std::llabs(ellipseHeight), height, kMaxCorner})) / 2.0;
    // A half axis under one pixel has no corner worth cutting, and leaving here keeps b from being
    // zero where addRow divides by it.
    if (a < 1.0 || b < 1.0)
        return PixelRegion(ordered);
    // Only the rows that the corners cut need rectangles of their own.
    const int band = static_cast<int>(std::ceil(b));
    std::vector<RECT> rows;
    // Measures at the height of the row's pixel centres. For a 10 x 10 box at 0, 0 with ellipses
    // of 10 x 10, a and b are 5; row 0 has dy 4.5 and dx about 2.18, so left is ceil(2.32) = 3 and
    // right is floor(6.68) + 1 = 7: pixels 3 to 6.
    const auto addRow = [&](int y) {
        const double centre = y + 0.5;
        double dy = 0;
        if (centre < ordered.top + b)
            dy = ordered.top + b - centre;
        else if (centre > ordered.bottom - b)
            dy = centre - (ordered.bottom - b);
        const double dx = a * std::sqrt(std::max(0.0, 1.0 - (dy / b) * (dy / b)));
        // Pixels whose centres lie within the corner ellipses' span on this row.
        const int left = static_cast<int>(std::ceil(ordered.left + a - dx - 0.5));
        const int right = static_cast<int>(std::floor(ordered.right - a + dx - 0.5)) + 1;
        rows.push_back({std::max<LONG>(left, ordered.left), y, std::min<LONG>(right, ordered.right), y + 1});
    };
    for (int y = ordered.top; y < ordered.bottom && y < ordered.top + band; ++y)
        addRow(y);
    if (ordered.top + band < ordered.bottom - band)
        rows.push_back({ordered.left, ordered.top + band, ordered.right, ordered.bottom - band});
    // The max keeps a row from being added twice when the two bands overlap. With a height of 5, b
    // is 2.5 and band 3: the first loop adds rows 0 to 2 and this one rows 3 and 4.
    for (int y = std::max<LONG>(ordered.bottom - band, ordered.top + band); y < ordered.bottom; ++y)
        addRow(y);
    PixelRegion shape;
    shape.SetRects(rows);
    return shape;
}

// For each row, finds where the edges cross the line through the pixel centres, sorts the
// crossings by x, and fills the gaps that the fill mode counts as inside. Fewer than three points
// give an empty shape.
PixelRegion PolygonShape(const std::vector<POINT>& points, int fillMode)
{
    PixelRegion shape;
    if (points.size() < 3)
        return shape;
    LONG top = points[0].y, bottom = points[0].y;
    for (const POINT& point : points) {
        top = std::min(top, point.y);
        bottom = std::max(bottom, point.y);
    }
    // Scanned row by row: rows beyond any surface are left out.
    top = std::max<LONG>(top, -kMaxShapeRows);
    bottom = std::min<LONG>(bottom, kMaxShapeRows);
    struct Crossing {
        double x;
        int direction;
    };
    std::vector<RECT> spans;
    std::vector<Crossing> crossings;
    for (int y = top; y < bottom; ++y) {
        const double centre = y + 0.5;
        crossings.clear();
        for (std::size_t i = 0; i < points.size(); ++i) {
            const POINT& p = points[i];
            // The index wraps, so the last point joins the first and callers need not repeat it.
            const POINT& q = points[(i + 1) % points.size()];
            if (p.y == q.y)
                continue;
            const bool down = p.y < q.y;
            const double y0 = down ? p.y : q.y;
            const double y1 = down ? q.y : p.y;
            // Vertices lie on whole rows and centres on halves, so a centre never hits a vertex
            // and the crossings of a row come in pairs.
            if (centre < y0 || centre >= y1)
                continue;
            const double x = p.x + (centre - p.y) * (q.x - p.x) / static_cast<double>(q.y - p.y);
            crossings.push_back({x, down ? 1 : -1});
        }
        std::sort(crossings.begin(), crossings.end(), [](const Crossing& l, const Crossing& r) { return l.x < r.x; });
        // Each crossing decides the gap up to the next one. Two nested squares drawn the same way
        // round cross as 1, 1, -1, -1: WINDING sums to 1, 2, 1 and fills all three gaps, while
        // ALTERNATE counts 1, 2, 3 and leaves the middle one open.
        int winding = 0;
        for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
            winding += fillMode == WINDING ? crossings[i].direction : 1;
            const bool inside = fillMode == WINDING ? winding != 0 : (winding % 2) == 1;
            if (!inside)
                continue;
            // A pixel whose centre lies on the left crossing is in, one on the right crossing is
            // out, so polygons that share an edge don't both take a pixel there. Crossings at 2.5
            // and 6.2 give left 2 and right 6: pixels 2 to 5.
            const int left = static_cast<int>(std::ceil(crossings[i].x - 0.5));
            const int right = static_cast<int>(std::ceil(crossings[i + 1].x - 0.5));
            spans.push_back({left, y, right, y + 1});
        }
    }
    shape.SetRects(spans);
    return shape;
}

// A pixel is inner when the pixels `width` to its left and right and `height` above and below are
// in the shape too; the frame is the rest. A 10 x 6 rectangle with both at 1 has an 8 x 4 inside.
// A rectangle no wider than twice `width` has no inside and comes back whole.
PixelRegion FrameOf(const PixelRegion& shape, int width, int height)
{
    PixelRegion inner(shape);
    for (const POINT shift : {POINT{width, 0}, POINT{-width, 0}, POINT{0, height}, POINT{0, -height}}) {
        PixelRegion moved(shape);
        moved.Offset(shift.x, shift.y);
        inner.Intersect(moved);
    }
    PixelRegion frame(shape);
    frame.Subtract(inner);
    return frame;
}

} // namespace GdiInternals

namespace {

int KindOf(const PixelRegion& region)
{
    if (region.Empty())
        return NULLREGION;
    return region.RectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

HRGN Add(PixelRegion region)
{
    ObjectRecord record;
    record.data = RegionRecord{std::move(region)};
    return reinterpret_cast<HRGN>(AddObject(OBJ_REGION, std::move(record)));
}

RECT Ordered(int left, int top, int right, int bottom)
{
    return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

} // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom)
{
    auto lock = Lock();
    return Add(PixelRegion(Ordered(left, top, right, bottom)));
}

HRGN CreateRectRgnIndirect(const RECT* rect)
{
    if (rect == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight)
{
    auto lock = Lock();
    return Add(RoundRectShape({left, top, right, bottom}, ellipseWidth, ellipseHeight));
}

// Corner ellipses as large as the box leave no straight sides, as long as the box is within
// kMaxCorner.
HRGN CreateEllipticRgn(int left, int top, int right, int bottom)
{
    return CreateRoundRectRgn(left, top, right, bottom, std::abs(right - left), std::abs(bottom - top));
}

HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode)
{
    if (points == nullptr || count < 0 || (fillMode != ALTERNATE && fillMode != WINDING)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto lock = Lock();
    return Add(PolygonShape(std::vector<POINT>(points, points + count), fillMode));
}

BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom)
{
    auto lock = Lock();
    RegionRecord* record = FindRegion(region);
    if (record == nullptr)
        return FALSE;
    record->region = PixelRegion(Ordered(left, top, right, bottom));
    return TRUE;
}

// The result is built in a copy and moved into the target last, so a source that is also the
// target is read intact, and a bad mode leaves the target as it was.
int CombineRgn(HRGN destination, HRGN source1, HRGN source2, int mode)
{
    auto lock = Lock();
    RegionRecord* target = FindRegion(destination);
    RegionRecord* first = target == nullptr ? nullptr : FindRegion(source1);
    if (first == nullptr)
        return ERROR;
    // A copy is settled before `source2` is looked up, so that handle may be null.
    if (mode == RGN_COPY) {
        target->region = first->region;
        return KindOf(target->region);
    }
    RegionRecord* second = FindRegion(source2);
    if (second == nullptr)
        return ERROR;
    PixelRegion result(first->region);
    switch (mode) {
    case RGN_AND: result.Intersect(second->region); break;
    case RGN_OR: result.Unite(second->region); break;
    case RGN_XOR: result.Xor(second->region); break;
    case RGN_DIFF: result.Subtract(second->region); break;
    default: SetLastError(ERROR_INVALID_PARAMETER); return ERROR;
    }
    target->region = std::move(result);
    return KindOf(target->region);
}

int OffsetRgn(HRGN region, int dx, int dy)
{
    auto lock = Lock();
    RegionRecord* record = FindRegion(region);
    if (record == nullptr)
        return ERROR;
    record->region.Offset(dx, dy);
    return KindOf(record->region);
}

int GetRgnBox(HRGN region, LPRECT box)
{
    auto lock = Lock();
    RegionRecord* record = FindRegion(region);
    if (record == nullptr || box == nullptr)
        return ERROR;
    *box = record->region.Box();
    return KindOf(record->region);
}

BOOL PtInRegion(HRGN region, int x, int y)
{
    auto lock = Lock();
    RegionRecord* record = FindRegion(region);
    return record != nullptr && record->region.Contains(x, y) ? TRUE : FALSE;
}

BOOL RectInRegion(HRGN region, const RECT* rect)
{
    auto lock = Lock();
    RegionRecord* record = FindRegion(region);
    if (record == nullptr || rect == nullptr)
        return FALSE;
    PixelRegion part(Ordered(rect->left, rect->top, rect->right, rect->bottom));
    part.Intersect(record->region);
    return part.Empty() ? FALSE : TRUE;
}

BOOL EqualRgn(HRGN region1, HRGN region2)
{
    auto lock = Lock();
    RegionRecord* first = FindRegion(region1);
    RegionRecord* second = first == nullptr ? nullptr : FindRegion(region2);
    return second != nullptr && first->region.Equals(second->region) ? TRUE : FALSE;
}

namespace {

// The clip region, or the whole device surface when there is none.
PixelRegion CurrentClip(HDC dc, const DcRecord& context)
{
    if (context.state.clip)
        return *context.state.clip;
    Canvas canvas;
    CanvasOf(dc, canvas);
    // Clip coordinates count from the context's origin, not from the surface's corner: a 100 x 80
    // surface with its origin at 10, 20 gives the rectangle from -10, -20 to 90, 60.
    PixelRegion whole(RECT{-canvas.origin.x, -canvas.origin.y, canvas.surface.width - canvas.origin.x,
                           canvas.surface.height - canvas.origin.y});
    return whole;
}

} // namespace

// With no clip set, the combining modes start from the whole surface, so RGN_DIFF cuts a hole in
// it. The clip is stored after the mode has proved valid, so a refused mode keeps the old one.
int ExtSelectClipRgn(HDC dc, HRGN region, int mode)
{
    auto lock = Lock();
    DcRecord* context = FindDc(dc);
    if (context == nullptr)
        return ERROR;
    if (region == nullptr) {
        if (mode != RGN_COPY) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return ERROR;
        }
        context->state.clip.reset();
        return SIMPLEREGION;
    }
    RegionRecord* record = FindRegion(region);
    if (record == nullptr)
        return ERROR;
    PixelRegion clip = CurrentClip(dc, *context);
    switch (mode) {
    case RGN_COPY: clip = record->region; break;
    case RGN_AND: clip.Intersect(record->region); break;
    case RGN_OR: clip.Unite(record->region); break;
    case RGN_XOR: clip.Xor(record->region); break;
    case RGN_DIFF: clip.Subtract(record->region); break;
    default: SetLastError(ERROR_INVALID_PARAMETER); return ERROR;
    }
    context->state.clip = std::move(clip);
    return KindOf(*context->state.clip);
}

int SelectClipRgn(HDC dc, HRGN region) { return ExtSelectClipRgn(dc, region, RGN_COPY); }

// The rectangle is in logical units and is converted first, unlike the region given to
// ExtSelectClipRgn. The clip can shrink or stay the same, but not grow.
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom)
{
    auto lock = Lock();
    DcRecord* context = FindDc(dc);
    if (context == nullptr)
        return ERROR;
    PixelRegion clip = CurrentClip(dc, *context);
    clip.Intersect(PixelRegion(ToDeviceRect(context->state, RECT{left, top, right, bottom})));
    context->state.clip = std::move(clip);
    return KindOf(*context->state.clip);
}

int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom)
{
    auto lock = Lock();
    DcRecord* context = FindDc(dc);
    if (context == nullptr)
        return ERROR;
    PixelRegion clip = CurrentClip(dc, *context);
    clip.Subtract(PixelRegion(ToDeviceRect(context->state, RECT{left, top, right, bottom})));
    context->state.clip = std::move(clip);
    return KindOf(*context->state.clip);
}

int GetClipBox(HDC dc, LPRECT box)
{
    auto lock = Lock();
    DcRecord* context = FindDc(dc);
    Canvas canvas;
    if (context == nullptr || box == nullptr || !CanvasOf(dc, canvas))
        return ERROR;
    const RECT device = canvas.reach.Box();
    // Both corners are converted and then put in order, since a mapping with a flipped axis would
    // swap top and bottom.
    const POINT a = ToLogical(context->state, {device.left, device.top});
    const POINT b = ToLogical(context->state, {device.right, device.bottom});
    *box = canvas.reach.Empty() ? RECT{0, 0, 0, 0} : Ordered(a.x, a.y, b.x, b.y);
    return KindOf(canvas.reach);
}

// The region handle is checked before the clip, so a bad one gives -1 even when there is no clip;
// on 0 the region is left untouched.
int GetClipRgn(HDC dc, HRGN region)
{
    auto lock = Lock();
    DcRecord* context = FindDc(dc);
    RegionRecord* record = context == nullptr ? nullptr : FindRegion(region);
    if (record == nullptr)
        return -1;
    if (!context->state.clip)
        return 0;
    record->region = *context->state.clip;
    return 1;
}
