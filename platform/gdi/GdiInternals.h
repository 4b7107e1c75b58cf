// What the drawing layer's source files share: the table of objects and device contexts, the
// lock around it, and the way from a device context to the pixels it may touch.
// Not for use outside platform/gdi.
#pragma once

#include "platform/gdi/DrawingTarget.h"
#include "platform/gdi/Fonts.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/PixelRegion.h"
#include "platform/gdi/Raster.h"
#include "platform/gdi/Surface.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <variant>
#include <vector>

namespace GdiInternals {

struct PenRecord {
    int style = 0;
    int width = 0;
    COLORREF colour = 0;
};

struct BrushRecord {
    UINT style = 0; // BS_SOLID, BS_NULL, BS_HATCHED, BS_PATTERN
    COLORREF colour = 0;
    int hatch = 0;
    bool monochrome = false;                // a pattern of black and white, drawn in the context's colours
    std::uint32_t pattern[64] = {};         // BS_PATTERN's pixels
    bool dcBrush = false;                   // the stock DC_BRUSH: the context's brush colour
};

struct FontRecord {
    LOGFONTW logFont{};
};

struct BitmapRecord {
    int width = 0;
    int height = 0;
    WORD bitsPerPixel = 32; // 1 or 32
    bool section = false;
    bool bottomUp = false;
    std::vector<std::uint32_t> pixels;
    HDC selectedInto = nullptr;

    Surface View()
    {
        Surface surface{pixels.data(), width, height, width};
        if (bottomUp) {
            surface.bits = pixels.data() + static_cast<std::ptrdiff_t>(height - 1) * width;
            surface.stride = -width;
        }
        return surface;
    }
};

struct RegionRecord {
    PixelRegion region;
};

// What SaveDC keeps.
struct DcState {
    HGDIOBJ pen = nullptr;
    HGDIOBJ brush = nullptr;
    HGDIOBJ font = nullptr;
    HGDIOBJ bitmap = nullptr; // memory contexts only
    COLORREF textColour = 0x000000;
    COLORREF bkColour = 0xFFFFFF;
    int bkMode = 2; // OPAQUE
    UINT textAlign = 0;
    int mapMode = 1; // MM_TEXT
    POINT windowOrg{0, 0};
    POINT viewportOrg{0, 0};
    SIZE windowExt{1, 1};
    SIZE viewportExt{1, 1};
    POINT position{0, 0};
    int stretchMode = 1; // BLACKONWHITE
    int polyFillMode = 1; // ALTERNATE
    COLORREF dcBrushColour = 0xFFFFFF;
    COLORREF dcPenColour = 0x000000;
    std::optional<PixelRegion> clip; // device units
};

// Where a context draws: its surface, where device (0, 0) lies on it, and the device pixels it
// may touch (the surface within the target's visible part and the clip region).
struct Canvas {
    Surface surface;
    POINT origin{0, 0};
    PixelRegion reach;
    bool monochrome = false;

    // What a colour becomes on this surface: black or white, by brightness, on a monochrome one.
    std::uint32_t Ink(std::uint32_t pixel) const
    {
        if (!monochrome)
            return pixel;
        const unsigned brightness = ((pixel >> 16) & 0xFF) * 30 + ((pixel >> 8) & 0xFF) * 59 + (pixel & 0xFF) * 11;
        return brightness >= 12800 ? 0xFFFFFF : 0;
    }

    // Calls `draw` with each rectangle of `shape` (device units) that drawing may touch, in
    // surface coordinates.
    template <typename Draw> void Paint(const PixelRegion& shape, Draw&& draw) const
    {
        // Mostly a rectangle drawn within a rectangle: their common part needs no region.
        if (shape.RectCount() == 1 && reach.RectCount() == 1) {
            PaintWithinReach(shape.Box(), draw);
            return;
        }
        PixelRegion part(shape);
        part.Intersect(reach);
        part.Offset(origin.x, origin.y);
        part.ForEachRect(draw);
    }
    // The same for a rectangle (device units), without a region made for it where the reach is one.
    template <typename Draw> void Paint(const RECT& rect, Draw&& draw) const
    {
        if (reach.RectCount() == 1)
            PaintWithinReach(rect, draw);
        else
            Paint(PixelRegion(rect), draw);
    }

private:
    // The part of `rect` within the reach, which is one rectangle.
    template <typename Draw> void PaintWithinReach(const RECT& rect, Draw& draw) const
    {
        const RECT b = reach.Box();
        const RECT common{std::max(rect.left, b.left), std::max(rect.top, b.top), std::min(rect.right, b.right),
                          std::min(rect.bottom, b.bottom)};
        if (common.left < common.right && common.top < common.bottom)
            draw(RECT{common.left + origin.x, common.top + origin.y, common.right + origin.x, common.bottom + origin.y});
    }
};

struct DcRecord {
    enum class Kind { Memory, Display, Target } kind = Kind::Memory;
    std::shared_ptr<DrawingTarget> target;
    DcState state;
    std::vector<DcState> saved;
    // A steady target's canvas before the clip, worked out at the first drawing call: the target
    // keeps its pixels, origin and visible part while the context lives, and the clip, which
    // the context may change, is applied on every call.
    std::optional<Canvas> steadyCanvas;
    // A kept context keeps its steady canvas from one use to the next, with the visible box it
    // was made from: the next use's first drawing call takes it again when the target answers
    // the same surface, origin and box, which are all it was made from.
    bool steadyFromLastUse = false;
    bool steadyBoxed = false;
    RECT steadyBox{};
    // Where DeleteDC sends a kept context back to, rather than freeing it; null for others.
    KeptTargetDC* keeper = nullptr;
    bool kept = false; // a keeper made it, even if that keeper has gone since

};

struct ObjectRecord {
    DWORD type = 0; // OBJ_PEN ...
    bool stock = false;
    bool deletePending = false;
    int references = 0; // selections in contexts, saved states included
    std::variant<PenRecord, BrushRecord, FontRecord, BitmapRecord, RegionRecord, DcRecord> data;
};

// Every public function of the drawing layer holds this while it runs; it may nest.
std::unique_lock<std::recursive_mutex> Lock();

HGDIOBJ AddObject(DWORD type, ObjectRecord&& record);
// The same in two steps, for a record filled in place: a fresh record (an erased one's memory
// where there is one), then its handle.
std::unique_ptr<ObjectRecord> NewRecord();
HGDIOBJ AddRecord(DWORD type, std::unique_ptr<ObjectRecord> record);
// Null, with ERROR_INVALID_HANDLE as the last error, for a handle of no object of that type
// (0: any type). An object deleted while selected is found only with `evenIfDeleted`: the
// contexts that hold it still draw with it.
ObjectRecord* Find(HGDIOBJ handle, DWORD type = 0, bool evenIfDeleted = false);
template <typename Data> Data* FindData(HGDIOBJ handle, DWORD type)
{
    ObjectRecord* record = Find(handle, type, true);
    return record == nullptr ? nullptr : std::get_if<Data>(&record->data);
}
inline DcRecord* FindDc(HDC dc) { return FindData<DcRecord>(dc, OBJ_DC); }
inline RegionRecord* FindRegion(HRGN region) { return FindData<RegionRecord>(region, OBJ_REGION); }
inline BitmapRecord* FindBitmap(HBITMAP bitmap) { return FindData<BitmapRecord>(bitmap, OBJ_BITMAP); }
inline BrushRecord* FindBrush(HBRUSH brush) { return FindData<BrushRecord>(brush, OBJ_BRUSH); }
inline PenRecord* FindPen(HGDIOBJ pen) { return FindData<PenRecord>(pen, OBJ_PEN); }
inline FontRecord* FindFont(HGDIOBJ font) { return FindData<FontRecord>(font, OBJ_FONT); }

// Frees the record at once, whoever holds it.
void Erase(HGDIOBJ handle);
// Takes the record out of the table whole, for whoever keeps it; its handle names nothing after.
std::unique_ptr<ObjectRecord> Take(HGDIOBJ handle);

// The monochrome 1 x 1 bitmap that a fresh memory context holds.
HBITMAP StockBitmap();

// Counts a selection; Release drops one and deletes an object whose deletion waited for it.
void Reference(HGDIOBJ object);
void Release(HGDIOBJ object);

// 0x00BBGGRR to a surface pixel and back.
inline std::uint32_t PixelOf(COLORREF colour)
{
    return ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}
inline COLORREF ColourOf(std::uint32_t pixel)
{
    return ((pixel >> 16) & 0xFF) | (pixel & 0xFF00) | ((pixel & 0xFF) << 16);
}

// False, with the last error set, for a handle of no context. A context with nothing to draw
// into gives an empty reach.
bool CanvasOf(HDC dc, Canvas& canvas);
// The same for a context already found.
void CanvasOf(DcRecord& context, Canvas& canvas);

// The context's mapping.
POINT ToDevice(const DcState& state, POINT logical);
POINT ToLogical(const DcState& state, POINT device);
// A logical rectangle in device units, ordered so that left <= right and top <= bottom.
RECT ToDeviceRect(const DcState& state, const RECT& logical);
// Lengths along each axis (no origins), signs dropped.
int ScaleX(const DcState& state, int length);
int ScaleY(const DcState& state, int length);
int UnscaleX(const DcState& state, int length);
int UnscaleY(const DcState& state, int length);

// The pixel a solid brush paints in a context.
inline std::uint32_t SolidPixelOf(const BrushRecord& brush, const DcState& state)
{
    return PixelOf(brush.dcBrush ? state.dcBrushColour : brush.colour);
}
// The pattern that a brush paints in a context; false for a null brush.
bool PatternOf(const BrushRecord& brush, const DcState& state, Raster::Pattern& pattern, std::uint32_t& solid,
               bool& isSolid);
// Fills the device-unit shape with the brush; false when the brush is no brush.
bool FillShape(HDC dc, const PixelRegion& shape, HBRUSH brush, Raster::Mix mix = Raster::Mix::Copy);
bool FillShape(DcRecord& context, const PixelRegion& shape, HBRUSH brush, Raster::Mix mix = Raster::Mix::Copy);

// The regions of shapes, in device units: what CreateRoundRectRgn and CreatePolygonRgn make.
// Corner ellipses are at most 32768 pixels, polygons reach 65536 rows from the origin: no
// surface is that large, and scanning further would only cost time.
PixelRegion RoundRectShape(const RECT& box, int ellipseWidth, int ellipseHeight);
PixelRegion PolygonShape(const std::vector<POINT>& points, int fillMode);
// The shape less what lies `width` x `height` or more inside its edge.
PixelRegion FrameOf(const PixelRegion& shape, int width, int height);

} // namespace GdiInternals
