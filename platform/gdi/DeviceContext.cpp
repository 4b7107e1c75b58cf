#include "platform/gdi/DeviceContext.h"

#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/GdiInternals.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/MulDiv.h"
#include "platform/gdi/Regions.h"
#include "platform/win32/LastError.h"

#include <algorithm>
#include <atomic>
#include <string_view>

using namespace GdiInternals;

namespace {

struct Display {
    int width = 1920;
    int height = 1080;
    std::atomic<int> dpi{96}; // the system's, which is the primary monitor's
    std::vector<std::uint32_t> pixels; // made on first drawing
};

Display& TheDisplay()
{
    static Display display;
    return display;
}

// Locked. What a fresh context holds. Stock objects are never deleted, so their handles are
// looked up once (again only while one could not be made).
struct FreshObjects {
    HGDIOBJ pen = nullptr;
    HGDIOBJ brush = nullptr;
    HGDIOBJ font = nullptr;
};

const FreshObjects& Fresh()
{
    static FreshObjects fresh;
    if (fresh.pen == nullptr || fresh.brush == nullptr || fresh.font == nullptr)
        fresh = {GetStockObject(BLACK_PEN), GetStockObject(WHITE_BRUSH), GetStockObject(SYSTEM_FONT)};
    return fresh;
}

// Locked. A fresh context's pen, brush and font are stock objects, whose selections go uncounted
// (Reference and Release leave stock objects alone): they are passed over here without a lookup,
// which spares one for each as a window's context is made and let go for every paint.
template <typename Count> void CountState(const DcState& state, Count count)
{
    const FreshObjects& fresh = Fresh();
    const auto counted = [&fresh](HGDIOBJ object) {
        return object != nullptr && object != fresh.pen && object != fresh.brush && object != fresh.font;
    };
    if (counted(state.pen))
        count(state.pen);
    if (counted(state.brush))
        count(state.brush);
    if (counted(state.font))
        count(state.font);
    if (counted(state.bitmap))
        count(state.bitmap);
}

void ReleaseState(const DcState& state)
{
    CountState(state, Release);
}

// Locked. Lets go of what a context holds, in its state and in those it saved.
void ReleaseHeld(const DcRecord& context)
{
    ReleaseState(context.state);
    for (const DcState& saved : context.saved)
        ReleaseState(saved);
}

void ReferenceState(const DcState& state)
{
    CountState(state, Reference);
}

// Locked. What a fresh context of the kind holds selected.
void SelectFresh(DcState& state, DcRecord::Kind kind)
{
    const FreshObjects& fresh = Fresh();
    state.pen = fresh.pen;
    state.brush = fresh.brush;
    state.font = fresh.font;
    if (kind == DcRecord::Kind::Memory)
        state.bitmap = reinterpret_cast<HGDIOBJ>(StockBitmap());
    ReferenceState(state);
}

HDC NewContext(DcRecord::Kind kind, std::shared_ptr<DrawingTarget> target)
{
    // Filled in place: a window's paint makes and deletes a context or two.
    std::unique_ptr<ObjectRecord> record = NewRecord();
    DcRecord& context = record->data.emplace<DcRecord>();
    context.kind = kind;
    context.target = std::move(target);
    SelectFresh(context.state, kind);
    return reinterpret_cast<HDC>(AddRecord(kind == DcRecord::Kind::Memory ? OBJ_MEMDC : OBJ_DC, std::move(record)));
}

} // namespace

HDC CreateCompatibleDC(HDC dc)
{
    auto lock = Lock();
    if (dc != nullptr && FindDc(dc) == nullptr)
        return nullptr;
    return NewContext(DcRecord::Kind::Memory, nullptr);
}

HDC CreateDCW(LPCWSTR driver, LPCWSTR device, LPCWSTR, const void*)
{
    if (driver == nullptr || std::u16string_view(driver) != u"DISPLAY" || device != nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto lock = Lock();
    return NewContext(DcRecord::Kind::Display, nullptr);
}

HDC CreateTargetDC(std::shared_ptr<DrawingTarget> target)
{
    if (target == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto lock = Lock();
    return NewContext(DcRecord::Kind::Target, std::move(target));
}

KeptTargetDC::KeptTargetDC(std::shared_ptr<DrawingTarget> target)
{
    auto lock = Lock();
    mHome = NewRecord();
    DcRecord& context = mHome->data.emplace<DcRecord>();
    context.kind = DcRecord::Kind::Target;
    context.target = std::move(target);
    context.keeper = this;
    context.kept = true;
}

KeptTargetDC::~KeptTargetDC()
{
    auto lock = Lock();
    if (mOut != nullptr) {
        if (DcRecord* context = FindDc(mOut); context != nullptr && context->keeper == this)
            context->keeper = nullptr;
    }
    mHome.reset();
}

HDC KeptTargetDC::Open()
{
    auto lock = Lock();
    if (mHome == nullptr)
        return nullptr;
    DcRecord& context = std::get<DcRecord>(mHome->data);
    SelectFresh(context.state, context.kind);
    // A table with no slot left takes the record with it: the owner makes contexts as it did.
    mOut = reinterpret_cast<HDC>(AddRecord(OBJ_DC, std::move(mHome)));
    return mOut;
}

bool KeptTargetDC::GoHome(HDC dc)
{
    auto lock = Lock();
    const DWORD error = GetLastError();
    DcRecord* context = FindDc(dc);
    if (context == nullptr || !context->kept) {
        SetLastError(error);
        return false;
    }
    // DeleteDC hands a context that a keeper still has back to it.
    return DeleteDC(dc) != FALSE;
}

void KeptTargetDC::TakeBack(HDC dc, DcRecord& context)
{
    // As DeleteDC frees a context: what it holds is let go, and the target lets go what it
    // held for this use. The next Open starts afresh.
    ReleaseHeld(context);
    context.saved.clear();
    context.state = DcState{};
    context.steadyFromLastUse = context.steadyCanvas.has_value();
    if (context.target != nullptr)
        context.target->Closed();
    mHome = Take(reinterpret_cast<HGDIOBJ>(dc));
    mOut = nullptr;
}

BOOL DeleteDC(HDC dc)
{
    auto lock = Lock();
    DcRecord* context = FindDc(dc);
    if (context == nullptr)
        return FALSE;
    if (context->keeper != nullptr) {
        context->keeper->TakeBack(dc, *context);
        return TRUE;
    }
    // What it holds is let go before the record goes: objects whose deletion waited for it go
    // with it, and nothing looks at the context meanwhile.
    if (context->state.bitmap != nullptr) {
        if (auto* bitmap = FindBitmap(reinterpret_cast<HBITMAP>(context->state.bitmap)); bitmap != nullptr)
            bitmap->selectedInto = nullptr;
    }
    ReleaseHeld(*context);
    Erase(reinterpret_cast<HGDIOBJ>(dc));
    return TRUE;
}

int SaveDC(HDC dc)
{
    auto lock = Lock();
    DcRecord* context = FindDc(dc);
    if (context == nullptr)
        return 0;
    context->saved.push_back(context->state);
    ReferenceState(context->state);
    return static_cast<int>(context->saved.size());
}

BOOL RestoreDC(HDC dc, int saved)
{
    auto lock = Lock();
    DcRecord* context = FindDc(dc);
    if (context == nullptr)
        return FALSE;
    const int depth = static_cast<int>(context->saved.size());
    const int level = saved < 0 ? depth + saved + 1 : saved;
    if (level < 1 || level > depth) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    DcState restored = context->saved[static_cast<std::size_t>(level - 1)];
    ReferenceState(restored);
    for (int i = depth; i >= level; --i) {
        ReleaseState(context->saved.back());
        context->saved.pop_back();
    }
    if (context->state.bitmap != restored.bitmap) {
        if (auto* bitmap = FindBitmap(reinterpret_cast<HBITMAP>(context->state.bitmap)))
            bitmap->selectedInto = nullptr;
        if (auto* bitmap = FindBitmap(reinterpret_cast<HBITMAP>(restored.bitmap)))
            bitmap->selectedInto = dc;
    }
    ReleaseState(context->state);
    context->state = std::move(restored);
    return TRUE;
}

namespace {

template <typename Value, typename Member> Value Exchange(HDC dc, Member member, Value value, Value failure)
{
    auto lock = Lock();
    DcRecord* context = FindDc(dc);
    if (context == nullptr)
        return failure;
    Value previous = context->state.*member;
    context->state.*member = value;
    return previous;
}

template <typename Value, typename Member> Value Read(HDC dc, Member member, Value failure)
{
    auto lock = Lock();
    DcRecord* context = FindDc(dc);
    return context == nullptr ? failure : context->state.*member;
}

} // namespace

COLORREF SetTextColor(HDC dc, COLORREF colour)
{
    return Exchange(dc, &DcState::textColour, colour & 0xFFFFFF, CLR_INVALID);
}
COLORREF GetTextColor(HDC dc) { return Read(dc, &DcState::textColour, CLR_INVALID); }
COLORREF SetBkColor(HDC dc, COLORREF colour) { return Exchange(dc, &DcState::bkColour, colour & 0xFFFFFF, CLR_INVALID); }
COLORREF GetBkColor(HDC dc) { return Read(dc, &DcState::bkColour, CLR_INVALID); }

int SetBkMode(HDC dc, int mode)
{
    if (mode != TRANSPARENT && mode != OPAQUE) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return Exchange(dc, &DcState::bkMode, mode, 0);
}
int GetBkMode(HDC dc) { return Read(dc, &DcState::bkMode, 0); }
UINT SetTextAlign(HDC dc, UINT align) { return Exchange(dc, &DcState::textAlign, align, 0xFFFFFFFFu); }
UINT GetTextAlign(HDC dc) { return Read(dc, &DcState::textAlign, 0xFFFFFFFFu); }

int SetStretchBltMode(HDC dc, int mode)
{
    if (mode < BLACKONWHITE || mode > HALFTONE) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return Exchange(dc, &DcState::stretchMode, mode, 0);
}
int GetStretchBltMode(HDC dc) { return Read(dc, &DcState::stretchMode, 0); }
COLORREF SetDCBrushColor(HDC dc, COLORREF colour)
{
    return Exchange(dc, &DcState::dcBrushColour, colour & 0xFFFFFF, CLR_INVALID);
}
COLORREF SetDCPenColor(HDC dc, COLORREF colour)
{
    return Exchange(dc, &DcState::dcPenColour, colour & 0xFFFFFF, CLR_INVALID);
}

int GetDeviceCaps(HDC dc, int index)
{
    auto lock = Lock();
    DcRecord* context = FindDc(dc);
    if (context == nullptr)
        return 0;
    const Display& display = TheDisplay();
    Canvas canvas;
    CanvasOf(dc, canvas);
    switch (index) {
    case HORZRES: return display.width;
    case VERTRES: return display.height;
    case BITSPIXEL: return canvas.monochrome ? 1 : 32;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case LOGPIXELSX:
    case LOGPIXELSY: return display.dpi.load(); // whatever monitor a window is on
    default: return 0;
    }
}

namespace PlatformDisplay {

void SetSize(int width, int height)
{
    auto lock = Lock();
    Display& display = TheDisplay();
    display.width = std::clamp(width, 1, static_cast<int>(kMaxBitmapSide));
    display.height = std::clamp(height, 1, static_cast<int>(kMaxBitmapSide));
    display.pixels.clear();
}

void SetDpi(int dpi)
{
    TheDisplay().dpi.store(dpi > 0 ? dpi : kDefaultDpi);
}

int Dpi() { return TheDisplay().dpi.load(); }

} // namespace PlatformDisplay

namespace GdiInternals {

bool CanvasOf(HDC dc, Canvas& canvas)
{
    DcRecord* context = FindDc(dc);
    if (context == nullptr)
        return false;
    CanvasOf(*context, canvas);
    return true;
}

namespace {

// The canvas before the context's clip.
void UnclippedCanvasOf(DcRecord& context, Canvas& canvas)
{
    canvas.surface = Surface{};
    canvas.origin = POINT{0, 0};
    canvas.monochrome = false;
    switch (context.kind) {
    case DcRecord::Kind::Memory: {
        BitmapRecord* bitmap = FindBitmap(reinterpret_cast<HBITMAP>(context.state.bitmap));
        if (bitmap != nullptr) {
            canvas.surface = bitmap->View();
            canvas.monochrome = bitmap->bitsPerPixel == 1;
        }
        break;
    }
    case DcRecord::Kind::Display: {
        Display& display = TheDisplay();
        if (display.pixels.empty())
            display.pixels.assign(static_cast<std::size_t>(display.width) * display.height, 0);
        canvas.surface = Surface{display.pixels.data(), display.width, display.height, display.width};
        break;
    }
    case DcRecord::Kind::Target:
        canvas.surface = context.target->Pixels();
        canvas.origin = context.target->Origin();
        break;
    }
    if (canvas.surface.Empty()) {
        canvas.reach = PixelRegion();
        return;
    }
    RECT reach{-canvas.origin.x, -canvas.origin.y, canvas.surface.width - canvas.origin.x,
               canvas.surface.height - canvas.origin.y};
    // A window's context mostly shows one rectangle: it meets the surface's here, and no region
    // is copied for it.
    RECT box{};
    const bool boxed = context.kind == DcRecord::Kind::Target && context.target->VisibleBox(box);
    if (boxed)
        reach = RECT{std::max(reach.left, box.left), std::max(reach.top, box.top), std::min(reach.right, box.right),
                     std::min(reach.bottom, box.bottom)};
    canvas.reach = PixelRegion(reach);
    if (context.kind == DcRecord::Kind::Target && !boxed) {
        // Asked on every drawing call: one region, kept under the lock held here, takes the
        // answer each time rather than a region made and deleted for it.
        static HRGN visible = nullptr;
        if (visible == nullptr || FindRegion(visible) == nullptr)
            visible = CreateRectRgn(0, 0, 0, 0);
        if (visible != nullptr && context.target->VisibleRegion(visible))
            canvas.reach.Intersect(FindRegion(visible)->region);
    }
}

// Whether the kept context's target answers what its steady canvas from the last use was made
// from: a box, not a region, so that nothing else went into it.
bool SameAsLastUse(DcRecord& context)
{
    const Canvas& kept = *context.steadyCanvas;
    RECT box{};
    if (!context.steadyBoxed || !context.target->VisibleBox(box) || box.left != context.steadyBox.left ||
        box.top != context.steadyBox.top || box.right != context.steadyBox.right ||
        box.bottom != context.steadyBox.bottom)
        return false;
    const Surface surface = context.target->Pixels();
    const POINT origin = context.target->Origin();
    return surface.bits == kept.surface.bits && surface.width == kept.surface.width &&
           surface.height == kept.surface.height && surface.stride == kept.surface.stride && origin.x == kept.origin.x &&
           origin.y == kept.origin.y;
}

} // namespace

void CanvasOf(DcRecord& context, Canvas& canvas)
{
    if (context.steadyFromLastUse) {
        context.steadyFromLastUse = false;
        if (!SameAsLastUse(context))
            context.steadyCanvas.reset();
    }
    if (context.steadyCanvas) {
        canvas = *context.steadyCanvas;
    } else {
        UnclippedCanvasOf(context, canvas);
        if (context.kind == DcRecord::Kind::Target && context.target->Steady()) {
            context.steadyCanvas = canvas;
            context.steadyBoxed = context.target->VisibleBox(context.steadyBox);
        }
    }
    if (context.state.clip && !canvas.surface.Empty())
        canvas.reach.Intersect(*context.state.clip);
    SetLastError(ERROR_SUCCESS);
}

} // namespace GdiInternals
