/*
 * Draws filled and outlined shapes, lines and 3-D edges on a device context. Public calls take the
 * lock, find the context and turn logical coordinates into device units. Filled areas go through
 * FillWithBrush, which picks a solid or a pattern fill; pen strokes are gathered as small squares,
 * merged into one region and painted by PaintSolid. Both end in Canvas::Paint, which hands
 * rectangles to a Raster routine. The internal helpers take no lock, so their callers must hold it
 * while they use a context, pen or brush record.
 */
#include "platform/gdi/Shapes.h"

#include "platform/gdi/Brushes.h"
#include "platform/gdi/GdiInternals.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Pens.h"
#include "platform/gdi/Regions.h"
#include "platform/gdi/SystemColours.h"
#include "platform/win32/LastError.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

using namespace GdiInternals;

namespace {

// FillShape's work for a region or a rectangle (device units), which needs no region made for it.
template <typename Shape> bool FillWithBrush(DcRecord& context, const Shape& shape, HBRUSH brush, Raster::Mix mix)
{
    // FillRect takes a system colour index + 1 in place of a brush, as on Windows. The system
    // brushes are solid in the system colours, which never change: the colour is taken as it is.
    const BrushRecord* record = nullptr;
    std::uint32_t solid = 0;
    // A value of 6 means system colour 5. `record` then stays null, which marks the colour as
    // settled below.
    if (const auto value = reinterpret_cast<ULONG_PTR>(brush); value >= 1 && value <= 31) {
        solid = PixelOf(GetSysColor(static_cast<int>(value) - 1));
    } else {
        record = FindBrush(brush);
        if (record == nullptr)
            return false;
    }
    Canvas canvas;
    CanvasOf(context, canvas);
    if (record == nullptr || record->style == BS_SOLID) {
        if (record != nullptr)
            solid = SolidPixelOf(*record, context.state);
        solid = canvas.Ink(solid);
        canvas.Paint(shape, [&](const RECT& rect) { Raster::FillSolid(canvas.surface, rect, solid, mix); });
        return true;
    }
    Raster::Pattern pattern; // set by PatternOf for the brushes that have one
    bool isSolid = false;
    if (!PatternOf(*record, context.state, pattern, solid, isSolid))
        return true; // a null brush paints nothing
    for (std::uint32_t& pixel : pattern.pixels)
        pixel = canvas.Ink(pixel);
    pattern.origin = canvas.origin; // brushes line up with the device origin
    canvas.Paint(shape, [&](const RECT& rect) { Raster::FillPattern(canvas.surface, rect, pattern, mix); });
    return true;
}

} // namespace

namespace GdiInternals {

// The caller holds the lock. False means an unknown context or brush; a brush that paints nothing
// still counts as success.
bool FillShape(HDC dc, const PixelRegion& shape, HBRUSH brush, Raster::Mix mix)
{
    DcRecord* context = FindDc(dc);
    return context != nullptr && FillShape(*context, shape, brush, mix);
}

bool FillShape(DcRecord& context, const PixelRegion& shape, HBRUSH brush, Raster::Mix mix)
{
    return FillWithBrush(context, shape, brush, mix);
}

} // namespace GdiInternals

namespace {

// A logical region in device units.
PixelRegion ToDeviceRegion(const DcState& state, const PixelRegion& logical)
{
    std::vector<RECT> rects = logical.Rects();
    for (RECT& rect : rects)
        rect = ToDeviceRect(state, rect);
    PixelRegion device;
    device.SetRects(rects);
    return device;
}

// The selected pen ready for drawing, its width in device pixels. The defaults, with `draws`
// false, are the answer for a missing or null pen.
struct PenInk {
    bool draws = false;
    int width = 1;
    int style = PS_SOLID;
    COLORREF colour = 0;
};

PenInk PenOf(const DcRecord& context)
{
    PenInk ink;
    const PenRecord* pen = FindPen(context.state.pen);
    if (pen == nullptr || pen->style == PS_NULL)
        return ink;
    ink.draws = true;
    ink.style = pen->style;
    // Scaling down can give 0, and a pen of width 0 still draws a line, so the width is never less
    // than 1.
    ink.width = std::max(1, ScaleX(context.state, pen->width));
    // The stock DC_PEN takes its colour from the context, so one shared object can draw in a
    // different colour for each context.
    ink.colour = context.state.pen == GetStockObject(DC_PEN) ? context.state.dcPenColour : pen->colour;
    return ink;
}

void PaintSolid(const Canvas& canvas, const PixelRegion& shape, COLORREF colour, Raster::Mix mix = Raster::Mix::Copy)
{
    const std::uint32_t pixel = canvas.Ink(PixelOf(colour));
    canvas.Paint(shape, [&](const RECT& rect) { Raster::FillSolid(canvas.surface, rect, pixel, mix); });
}

// A rectangle (device units): within a one-rectangle reach it needs no region made for it.
void PaintSolid(const Canvas& canvas, const RECT& rect, COLORREF colour)
{
    const std::uint32_t pixel = canvas.Ink(PixelOf(colour));
    canvas.Paint(rect, [&](const RECT& part) { Raster::FillSolid(canvas.surface, part, pixel, Raster::Mix::Copy); });
}

void PaintSolid(HDC dc, const PixelRegion& shape, COLORREF colour, Raster::Mix mix = Raster::Mix::Copy)
{
    Canvas canvas;
    if (CanvasOf(dc, canvas))
        PaintSolid(canvas, shape, colour, mix);
}

// On and off runs of the cosmetic patterned pens.
std::vector<int> DashesOf(int style)
{
    // Run lengths in steps along the line, starting with an on run. Their number is even, so the
    // pattern repeats without two on runs meeting. An empty list means an unbroken line.
    switch (style) {
    case PS_DASH: return {18, 6};
    case PS_DOT: return {3, 3};
    case PS_DASHDOT: return {9, 6, 3, 6};
    case PS_DASHDOTDOT: return {9, 3, 3, 3, 3, 3};
    default: return {};
    }
}

// The pixels of a line from `from` to `to` (device units), leaving out `to`.
void AddLine(std::vector<RECT>& pixels, POINT from, POINT to, const PenInk& pen, int& dashPosition)
{
    const std::vector<int> dashes = DashesOf(pen.style);
    int period = 0;
    for (int run : dashes)
        period += run;
    // Bresenham's walk: `error` decides which axis steps, and a slanted step moves both. From 0, 0
    // to 3, 1 dx is 3 and dy -1, so error starts at 2 and the walk visits 0, 0, then 1, 0, then 2,
    // 1. Equal ends give no pixels.
    const int dx = std::abs(to.x - from.x), dy = -std::abs(to.y - from.y);
    const int sx = from.x < to.x ? 1 : -1, sy = from.y < to.y ? 1 : -1;
    int error = dx + dy;
    POINT at = from;
    // A pen of width 3 covers one pixel on either side of the point; one of width 2 covers the
    // point and the pixel before it, so even widths lean to the top left.
    const int half = pen.width / 2;
    while (at.x != to.x || at.y != to.y) {
        bool on = true;
        // Finds the run that this step falls in; runs with an even index are on. For PS_DASHDOT at
        // position 16, taking off 9 and then 6 leaves 1, within the third run of 3, so the step is
        // drawn.
        if (period > 0) {
            int offset = dashPosition % period;
            for (std::size_t i = 0; i < dashes.size(); ++i) {
                if (offset < dashes[i]) {
                    on = i % 2 == 0;
                    break;
                }
                offset -= dashes[i];
            }
            // Counted in off runs as well and kept by the caller, so the dashes carry on around a
            // corner instead of starting afresh.
            ++dashPosition;
        }
        if (on)
            pixels.push_back({at.x - half, at.y - half, at.x - half + pen.width, at.y - half + pen.width});
        // Both tests use the error from before the step, so `twice` must not be worked out again
        // between them.
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            at.x += sx;
        }
        if (twice <= dx) {
            error += dx;
            at.y += sy;
        }
    }
}

// Takes logical points and converts them itself. AddLine leaves out a segment's end, which the
// next segment draws as its start; an open line therefore lacks its last pixel, while a closed one
// draws it as the start of the closing segment. Merging the squares into one region paints
// overlaps once.
void StrokePolyline(HDC dc, const DcRecord& context, const std::vector<POINT>& logical, bool closed)
{
    const PenInk pen = PenOf(context);
    if (!pen.draws || logical.size() < 2)
        return;
    std::vector<RECT> pixels;
    int dashPosition = 0;
    for (std::size_t i = 0; i + 1 < logical.size(); ++i)
        AddLine(pixels, ToDevice(context.state, logical[i]), ToDevice(context.state, logical[i + 1]), pen, dashPosition);
    if (closed)
        AddLine(pixels, ToDevice(context.state, logical.back()), ToDevice(context.state, logical.front()), pen,
                dashPosition);
    PixelRegion line;
    line.SetRects(pixels);
    PaintSolid(dc, line, pen.colour);
}

// Fills a shape with the selected brush and outlines it inside with the selected pen.
BOOL FillAndOutline(HDC dc, const PixelRegion& shape)
{
    DcRecord* context = FindDc(dc);
    if (context == nullptr)
        return FALSE;
    // The fill comes first because it also covers the pixels that the outline then takes. Its
    // result isn't used: the outline is drawn even when the brush can't be found.
    FillShape(dc, shape, reinterpret_cast<HBRUSH>(context->state.brush));
    const PenInk pen = PenOf(*context);
    if (!pen.draws)
        return TRUE;
    if (pen.style == PS_SOLID || pen.style == PS_INSIDEFRAME) {
        PaintSolid(dc, FrameOf(shape, pen.width, pen.width), pen.colour);
        return TRUE;
    }
    // A patterned pen walks the box's outline.
    const RECT box = shape.Box();
    // Right and bottom lie just outside the box, hence the - 1. A 10 x 10 box gives four lines of
    // 9 pixels, 36 in all, with each corner drawn once.
    const POINT corners[] = {{box.left, box.top}, {box.right - 1, box.top}, {box.right - 1, box.bottom - 1},
                             {box.left, box.bottom - 1}};
    std::vector<RECT> pixels;
    int dashPosition = 0;
    for (int i = 0; i < 4; ++i)
        AddLine(pixels, corners[i], corners[(i + 1) % 4], pen, dashPosition);
    PixelRegion outline;
    outline.SetRects(pixels);
    PaintSolid(dc, outline, pen.colour);
    return TRUE;
}

bool NeedsRect(const RECT* rect)
{
    if (rect == nullptr)
        SetLastError(ERROR_INVALID_PARAMETER);
    return rect != nullptr;
}

} // namespace

int FillRect(HDC dc, const RECT* rect, HBRUSH brush)
{
    if (!NeedsRect(rect))
        return 0;
    auto lock = Lock();
    DcRecord* context = FindDc(dc);
    if (context == nullptr)
        return 0;
    return FillWithBrush(*context, ToDeviceRect(context->state, *rect), brush, Raster::Mix::Copy) ? 1 : 0;
}

// The frame is cut after the conversion to device units, so it is one pixel thick at any scale.
int FrameRect(HDC dc, const RECT* rect, HBRUSH brush)
{
    if (!NeedsRect(rect))
        return 0;
    auto lock = Lock();
    DcRecord* context = FindDc(dc);
    if (context == nullptr)
        return 0;
    return FillShape(*context, FrameOf(PixelRegion(ToDeviceRect(context->state, *rect)), 1, 1), brush) ? 1 : 0;
}

// Xor with white turns the colour bits over, and a second call with the same rectangle turns them
// back.
BOOL InvertRect(HDC dc, const RECT* rect)
{
    if (!NeedsRect(rect))
        return FALSE;
    auto lock = Lock();
    DcRecord* context = FindDc(dc);
    if (context == nullptr)
        return FALSE;
    PaintSolid(dc, PixelRegion(ToDeviceRect(context->state, *rect)), RGB(255, 255, 255), Raster::Mix::Xor);
    return TRUE;
}

BOOL FillRgn(HDC dc, HRGN region, HBRUSH brush)
{
    auto lock = Lock();
    DcRecord* context = FindDc(dc);
    RegionRecord* record = context == nullptr ? nullptr : FindRegion(region);
    if (record == nullptr)
        return FALSE;
    return FillShape(dc, ToDeviceRegion(context->state, record->region), brush) ? TRUE : FALSE;
}

// The thicknesses are logical. Zero or less is refused, but a valid one that scales down to 0 is
// raised to 1, so the frame doesn't vanish.
BOOL FrameRgn(HDC dc, HRGN region, HBRUSH brush, int width, int height)
{
    auto lock = Lock();
    DcRecord* context = FindDc(dc);
    RegionRecord* record = context == nullptr ? nullptr : FindRegion(region);
    if (record == nullptr)
        return FALSE;
    if (width <= 0 || height <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const PixelRegion frame = FrameOf(ToDeviceRegion(context->state, record->region),
                                      std::max(1, ScaleX(context->state, width)), std::max(1, ScaleY(context->state, height)));
    return FillShape(dc, frame, brush) ? TRUE : FALSE;
}

// FillRgn takes the lock again while it is held here, so Lock must allow nesting on one thread.
BOOL PaintRgn(HDC dc, HRGN region)
{
    auto lock = Lock();
    DcRecord* context = FindDc(dc);
    return context == nullptr ? FALSE : FillRgn(dc, region, reinterpret_cast<HBRUSH>(context->state.brush));
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom)
{
    auto lock = Lock();
    DcRecord* context = FindDc(dc);
    if (context == nullptr)
        return FALSE;
    return FillAndOutline(dc, PixelRegion(ToDeviceRect(context->state, RECT{left, top, right, bottom})));
}

BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight)
{
    auto lock = Lock();
    DcRecord* context = FindDc(dc);
    if (context == nullptr)
        return FALSE;
    return FillAndOutline(dc, RoundRectShape(ToDeviceRect(context->state, RECT{left, top, right, bottom}),
                                             ScaleX(context->state, ellipseWidth), ScaleY(context->state, ellipseHeight)));
}

// The sizes are passed on in logical units, since RoundRect scales them together with the box.
BOOL Ellipse(HDC dc, int left, int top, int right, int bottom)
{
    return RoundRect(dc, left, top, right, bottom, std::abs(right - left), std::abs(bottom - top));
}

// Two points are enough: PolygonShape then gives an empty shape, and the pen draws the line there
// and back.
BOOL Polygon(HDC dc, const POINT* points, int count)
{
    if (points == nullptr || count < 2) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    auto lock = Lock();
    DcRecord* context = FindDc(dc);
    if (context == nullptr)
        return FALSE;
    const std::vector<POINT> logical(points, points + count);
    std::vector<POINT> device;
    for (const POINT& point : logical)
        device.push_back(ToDevice(context->state, point));
    FillShape(dc, PolygonShape(device, context->state.polyFillMode), reinterpret_cast<HBRUSH>(context->state.brush));
    // The logical points are passed, not the converted ones, since StrokePolyline would convert
    // those a second time.
    StrokePolyline(dc, *context, logical, true);
    return TRUE;
}

// Answers the mode that was set before. The valid modes are 1 and 2, which leaves 0 free to mean
// failure.
int SetPolyFillMode(HDC dc, int mode)
{
    if (mode != ALTERNATE && mode != WINDING) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    auto lock = Lock();
    DcRecord* context = FindDc(dc);
    if (context == nullptr)
        return 0;
    return std::exchange(context->state.polyFillMode, mode);
}

BOOL MoveToEx(HDC dc, int x, int y, LPPOINT previous)
{
    auto lock = Lock();
    DcRecord* context = FindDc(dc);
    if (context == nullptr)
        return FALSE;
    if (previous != nullptr)
        *previous = context->state.position;
    context->state.position = {x, y};
    return TRUE;
}

// The end pixel isn't drawn here; a LineTo that goes on from it draws it as its start. The
// position moves even when the pen draws nothing.
BOOL LineTo(HDC dc, int x, int y)
{
    auto lock = Lock();
    DcRecord* context = FindDc(dc);
    if (context == nullptr)
        return FALSE;
    StrokePolyline(dc, *context, {context->state.position, POINT{x, y}}, false);
    context->state.position = {x, y};
    return TRUE;
}

BOOL Polyline(HDC dc, const POINT* points, int count)
{
    if (points == nullptr || count < 2) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    auto lock = Lock();
    DcRecord* context = FindDc(dc);
    if (context == nullptr)
        return FALSE;
    StrokePolyline(dc, *context, std::vector<POINT>(points, points + count), false);
    return TRUE;
}

namespace {

struct EdgeColours {
    int topLeft;
    int bottomRight;
};

// The colours of one ring of a 3-D edge, outer (true) or inner.
EdgeColours RingColours(UINT edge, UINT flags, bool outer)
{
    // BF_MONO wins over BF_FLAT, and both win over the raised and sunken looks. Below them, a ring
    // without its raised bit counts as sunken.
    if (flags & BF_MONO)
        return outer ? EdgeColours{COLOR_WINDOWFRAME, COLOR_WINDOWFRAME} : EdgeColours{COLOR_WINDOW, COLOR_WINDOW};
    if (flags & BF_FLAT)
        return outer ? EdgeColours{COLOR_3DSHADOW, COLOR_3DSHADOW} : EdgeColours{COLOR_3DFACE, COLOR_3DFACE};
    const bool soft = (flags & BF_SOFT) != 0;
    if (outer) {
        if (edge & BDR_RAISEDOUTER)
            return {soft ? COLOR_3DHILIGHT : COLOR_3DLIGHT, COLOR_3DDKSHADOW};
        return {soft ? COLOR_3DDKSHADOW : COLOR_3DSHADOW, COLOR_3DHILIGHT};
    }
    if (edge & BDR_RAISEDINNER)
        return {soft ? COLOR_3DLIGHT : COLOR_3DHILIGHT, COLOR_3DSHADOW};
    return {soft ? COLOR_3DSHADOW : COLOR_3DDKSHADOW, COLOR_3DLIGHT};
}

} // namespace

BOOL DrawEdge(HDC dc, LPRECT rect, UINT edge, UINT flags)
{
    if (!NeedsRect(rect))
        return FALSE;
    auto lock = Lock();
    DcRecord* context = FindDc(dc);
    if (context == nullptr)
        return FALSE;
    // Two boxes shrink side by side: `box` in device pixels says where to draw, and `inner` in
    // logical units is what BF_ADJUST gives back.
    RECT box = ToDeviceRect(context->state, *rect);
    RECT inner = *rect;
    // The lines of both rings and the middle, gathered first and then painted on one canvas in
    // the same order: nothing between them changes where the context may draw.
    struct Line {
        RECT rect;
        COLORREF colour;
    };
    // Room for two rings of four lines and the middle: 2 x 4 + 1 = 9.
    Line lines[9];
    int count = 0;
    for (const bool outer : {true, false}) {
        // An absent ring is skipped without shrinking, so an inner ring on its own lies on the
        // outer edge of the box.
        const UINT ring = edge & (outer ? BDR_OUTER : BDR_INNER);
        if (ring == 0 || box.left >= box.right || box.top >= box.bottom)
            continue;
        const EdgeColours colours = RingColours(ring, flags, outer);
        const COLORREF topLeft = GetSysColor(colours.topLeft);
        const COLORREF bottomRight = GetSysColor(colours.bottomRight);
        // Top and left stop short of the far corner, which the bottom and right lines take.
        if (flags & BF_TOP)
            lines[count++] = {{box.left, box.top, box.right - 1, box.top + 1}, topLeft};
        if (flags & BF_LEFT)
            lines[count++] = {{box.left, box.top, box.left + 1, box.bottom - 1}, topLeft};
        if (flags & BF_BOTTOM)
            lines[count++] = {{box.left, box.bottom - 1, box.right, box.bottom}, bottomRight};
        if (flags & BF_RIGHT)
            lines[count++] = {{box.right - 1, box.top, box.right, box.bottom}, bottomRight};
        // Sides without a line stay where they are, so the middle reaches the edge there. With all
        // four sides, a box from 0 to 10 runs from 1 to 9 after one ring and from 2 to 8 after
        // both.
        const auto shrink = [flags](RECT& r) {
            r.left += (flags & BF_LEFT) ? 1 : 0;
            r.top += (flags & BF_TOP) ? 1 : 0;
            r.right -= (flags & BF_RIGHT) ? 1 : 0;
            r.bottom -= (flags & BF_BOTTOM) ? 1 : 0;
        };
        shrink(box);
        shrink(inner);
    }
    if ((flags & BF_MIDDLE) && box.left < box.right && box.top < box.bottom)
        lines[count++] = {box, GetSysColor((flags & BF_MONO) ? COLOR_WINDOW : COLOR_3DFACE)};
    if (count > 0) {
        Canvas canvas;
        CanvasOf(*context, canvas);
        for (int i = 0; i < count; ++i)
            PaintSolid(canvas, lines[i].rect, lines[i].colour);
    }
    if (flags & BF_ADJUST)
        *rect = inner;
    return TRUE;
}

BOOL DrawFocusRect(HDC dc, const RECT* rect)
{
    if (!NeedsRect(rect))
        return FALSE;
    auto lock = Lock();
    DcRecord* context = FindDc(dc);
    Canvas canvas;
    if (context == nullptr || !CanvasOf(dc, canvas))
        return FALSE;
    Raster::Pattern dots{};
    for (int cell = 0; cell < 64; ++cell) {
        // The top byte is 0, so Xor leaves that byte of the surface as it is. Drawing the same
        // rectangle twice takes the dots away again.
        dots.pixels[cell] = 0xFFFFFF;
        // A chequerboard: cell 9 is row 1, column 1, with the even sum 2, and is drawn; cell 8 is
        // row 1, column 0, and is left out.
        if ((cell / 8 + cell % 8) % 2 == 0)
            dots.opaque |= std::uint64_t{1} << cell;
    }
    dots.origin = canvas.origin;
    const PixelRegion frame = FrameOf(PixelRegion(ToDeviceRect(context->state, *rect)), 1, 1);
    canvas.Paint(frame, [&](const RECT& r) { Raster::FillPattern(canvas.surface, r, dots, Raster::Mix::Xor); });
    return TRUE;
}
