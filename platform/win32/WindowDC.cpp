// Device contexts of windows. Each top-level window owns the pixels of its whole tree: its
// children draw into them at their place. There is no screen to share, so overlapping
// top-level windows never spoil one another and a snapshot of any of them is whole.
// A context's visible part is worked out when it is made; held across a move it keeps the
// old one, which the next paint puts right.
#include "platform/win32/WindowPaint.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/DrawingTarget.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Regions.h"
#include "platform/win32/LastError.h"
#include "platform/win32/SpinLock.h"
#include "platform/win32/Window.h"
#include "platform/win32/WindowTable.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

using WindowTable::Find;
using WindowTable::FindOrFail;
using WindowTable::Lock;
using WindowTable::WindowPixels;
using Window = WindowTable::Record;

namespace {

// A larger window draws into its top-left part only: a pixel buffer for every size a
// caller asks for would be gigabytes.
constexpr int kMaxPixelsSide = 4096;
constexpr std::uint32_t kFreshPixel = 0xFFFFFFFF;

// Draws into the pixels of a top-level window, within what showed when its context was handed
// out: a rectangle, or a region when `visible` is not null. It holds no window lock: the drawing
// layer calls it under its own. A window's kept context (below) has its target set anew for
// every use and emptied as it goes home.
class WindowTarget final : public DrawingTarget {
public:
    WindowTarget() = default;
    WindowTarget(std::shared_ptr<WindowPixels> pixels, POINT origin, const RECT& box, HRGN visible)
    {
        Use(std::move(pixels), origin, box, visible);
    }
    ~WindowTarget() override { Closed(); }
    WindowTarget(const WindowTarget&) = delete;
    WindowTarget& operator=(const WindowTarget&) = delete;

    // Takes `visible` over.
    void Use(std::shared_ptr<WindowPixels> pixels, POINT origin, const RECT& box, HRGN visible)
    {
        mPixels = std::move(pixels);
        mOrigin = origin;
        mBox = box;
        mVisible = visible;
    }
    void Closed() override
    {
        if (mVisible != nullptr)
            DeleteObject(mVisible);
        mVisible = nullptr;
        mPixels.reset();
    }

    Surface Pixels() override
    {
        if (mPixels == nullptr || mPixels->bits.empty())
            return {};
        return Surface{mPixels->bits.data(), mPixels->width, mPixels->height, mPixels->width};
    }
    POINT Origin() override { return mOrigin; }
    bool VisibleRegion(HRGN region) override
    {
        if (mVisible == nullptr)
            SetRectRgn(region, mBox.left, mBox.top, mBox.right, mBox.bottom);
        else
            CombineRgn(region, mVisible, nullptr, RGN_COPY);
        return true;
    }
    bool VisibleBox(RECT& box) override
    {
        box = mBox;
        return mVisible == nullptr;
    }
    // Everything is fixed while the context is out: fresh pixels come with the next hand-out.
    bool Steady() override { return true; }

private:
    std::shared_ptr<WindowPixels> mPixels;
    POINT mOrigin{0, 0};
    RECT mBox{};    // what shows while mVisible is null
    HRGN mVisible = nullptr;
};

// The contexts GetDC and BeginPaint made and gave out, so that ReleaseDC frees only those
// (and windows' kept contexts, which go home).
struct GivenContexts {
    SpinLock lock;
    std::vector<HDC> contexts;
};

GivenContexts& Given()
{
    static auto* given = new GivenContexts;
    return *given;
}

HDC Remember(HDC dc)
{
    if (dc != nullptr) {
        GivenContexts& given = Given();
        std::lock_guard guard(given.lock);
        given.contexts.push_back(dc);
    }
    return dc;
}

// A context is made for every paint: its rectangles meet and move here, inline, rather than
// through the exported calls. The common part is all zero when they do not meet, as
// IntersectRect answers.
RECT Common(const RECT& a, const RECT& b)
{
    const RECT both{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                    std::min(a.bottom, b.bottom)};
    return both.left < both.right && both.top < both.bottom ? both : RECT{};
}

bool IsEmpty(const RECT& rect) { return rect.left >= rect.right || rect.top >= rect.bottom; }

RECT Moved(const RECT& rect, LONG dx, LONG dy)
{
    return {rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}

RECT SizeOf(const Window& window)
{
    return {0, 0, window.rect.right - window.rect.left, window.rect.bottom - window.rect.top};
}

// Locked. The top-level window's pixels at its present size; what was drawn stays where it fits.
std::shared_ptr<WindowPixels> PixelsOf(Window& topLevel)
{
    const RECT size = SizeOf(topLevel);
    const int width = std::clamp<int>(size.right, 0, kMaxPixelsSide);
    const int height = std::clamp<int>(size.bottom, 0, kMaxPixelsSide);
    std::shared_ptr<WindowPixels>& pixels = topLevel.pixels;
    if (pixels != nullptr && pixels->width == width && pixels->height == height)
        return pixels;
    auto fresh = std::make_shared<WindowPixels>();
    fresh->width = width;
    fresh->height = height;
    fresh->bits.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), kFreshPixel);
    if (pixels != nullptr) {
        const int rows = std::min(height, pixels->height);
        const int columns = std::min(width, pixels->width);
        for (int y = 0; y < rows; ++y)
            std::copy_n(pixels->bits.begin() + static_cast<std::ptrdiff_t>(y) * pixels->width, columns,
                        fresh->bits.begin() + static_cast<std::ptrdiff_t>(y) * width);
    }
    pixels = std::move(fresh);
    return pixels;
}

// What shows of a window while it is worked out: one rectangle until a window's region or a
// window covering part of it turns it into a region. Regions keep their coordinates within
// kRectLimit of the origin; a rectangle beyond it is left to a region to cut down.
class VisibleArea {
public:
    static constexpr LONG kRectLimit = 1 << 28;

    VisibleArea() = default;
    ~VisibleArea()
    {
        if (mRegion != nullptr)
            DeleteObject(mRegion);
    }
    VisibleArea(const VisibleArea&) = delete;
    VisibleArea& operator=(const VisibleArea&) = delete;

    // Ordered, as a region of it would be.
    void SetBox(const RECT& box)
    {
        mBox = {std::min(box.left, box.right), std::min(box.top, box.bottom), std::max(box.left, box.right),
                std::max(box.top, box.bottom)};
    }
    bool IsBox() const { return mRegion == nullptr; }
    const RECT& Box() const { return mBox; }
    // The area as a region, made from the rectangle the first time it is asked for.
    HRGN Region()
    {
        if (mRegion == nullptr)
            mRegion = CreateRectRgnIndirect(&mBox);
        return mRegion;
    }
    void Offset(int dx, int dy)
    {
        const auto within = [](const RECT& r) {
            const auto near = [](LONG v) { return v >= -kRectLimit && v <= kRectLimit; };
            return near(r.left) && near(r.top) && near(r.right) && near(r.bottom);
        };
        RECT moved{mBox.left + dx, mBox.top + dy, mBox.right + dx, mBox.bottom + dy};
        if (IsBox() && within(mBox) && within(moved)) {
            mBox = moved;
            return;
        }
        OffsetRgn(Region(), dx, dy);
    }
    // A region that came out as one rectangle (or none) goes back to being one.
    void Simplify()
    {
        if (mRegion == nullptr)
            return;
        RECT box{};
        const int kind = GetRgnBox(mRegion, &box);
        if (kind != SIMPLEREGION && kind != NULLREGION)
            return;
        mBox = box;
        DeleteObject(mRegion);
        mRegion = nullptr;
    }
    // Hands the region over (null while the area is a rectangle).
    HRGN TakeRegion() { return std::exchange(mRegion, nullptr); }

private:
    RECT mBox{};
    HRGN mRegion = nullptr;
};

// Locked. Takes the window's extent (at `origin` on the pixels) from `area`, within its
// region if it has one. `bound` holds the area: a window beside it takes nothing.
void Subtract(VisibleArea& area, const RECT& bound, const Window& window, POINT origin)
{
    const RECT box = Moved(SizeOf(window), origin.x, origin.y);
    if (IsEmpty(Common(box, bound)))
        return;
    HRGN part = CreateRectRgnIndirect(&box);
    if (window.shape != nullptr) {
        HRGN shape = CreateRectRgn(0, 0, 0, 0);
        CombineRgn(shape, window.shape, nullptr, RGN_COPY);
        OffsetRgn(shape, origin.x, origin.y);
        CombineRgn(part, part, shape, RGN_AND);
        DeleteObject(shape);
    }
    HRGN region = area.Region();
    CombineRgn(region, region, part, RGN_DIFF);
    DeleteObject(part);
}

// Locked. Where the window's top-left corner lies on its top-level window's pixels; a child
// lies in its parent's client area.
POINT OriginOf(const Window& window)
{
    POINT origin{0, 0};
    for (const Window* level = &window, *parent = Find(level->parent); parent != nullptr;
         level = parent, parent = Find(level->parent)) {
        origin.x += level->rect.left + parent->frame.left;
        origin.y += level->rect.top + parent->frame.top;
    }
    return origin;
}

// The parent's origin from its child's.
POINT ParentOrigin(const Window& child, const Window& parent, POINT childOrigin)
{
    return {childOrigin.x - child.rect.left - parent.frame.left, childOrigin.y - child.rect.top - parent.frame.top};
}

} // namespace

namespace WindowTable {

HWND TopLevelOf(HWND handle)
{
    HWND top = handle;
    for (const Window* window = Find(handle); window != nullptr && window->parent != nullptr;
         window = Find(window->parent))
        top = window->parent;
    return top;
}

namespace {

// Locked. Whether a window or region above the level in the tree may take from what shows of
// it, beyond its extent: its own region, or siblings above it when it clips them.
bool MayBeCut(HWND levelHandle, const Record& level, const Record* parent, bool clipsSiblings)
{
    return level.shape != nullptr ||
           (clipsSiblings && parent != nullptr && !parent->children.empty() && parent->children.front() != levelHandle);
}

// Locked. VisibleRegion within `part` of the window (window coordinates; null: all of it), in
// coordinates that start at `part`'s top-left corner; `topLevel` receives the top-level window
// above it (null when a parent is missing). The rectangles meet before any region is made: a
// context for the client area mostly needs one rectangle and no region at all.
void VisiblePart(HWND handle, const Record& window, bool clipChildren, bool clipSiblings, const RECT* part,
                 VisibleArea& into, POINT& origin, HWND& topLevel)
{
    // One walk up the tree tells where the window lies on the pixels, whether every level
    // shows, what of the window lies within every level's extent, and whether anything else
    // may take from it: being rectangles, the extents meet in the window's coordinates before
    // any region is made, and the regions and siblings below take from what is left.
    RECT within = SizeOf(window);
    if (part != nullptr)
        within = Common(within, *part);
    bool shows = true;
    bool cut = false;
    POINT offset{0, 0}; // of the level's top-left corner from the window's
    HWND levelHandle = handle;
    topLevel = nullptr;
    for (const Window* level = &window;;) {
        shows = shows && (level->style & WS_VISIBLE) != 0;
        Window* parent = Find(level->parent);
        const bool clipsSiblings = (level->style & WS_CLIPSIBLINGS) || (level == &window && clipSiblings);
        cut = cut || MayBeCut(levelHandle, *level, parent, clipsSiblings);
        if (parent == nullptr) {
            if (level->parent == nullptr)
                topLevel = levelHandle;
            break;
        }
        offset.x -= level->rect.left + parent->frame.left;
        offset.y -= level->rect.top + parent->frame.top;
        within = Common(within, Moved(SizeOf(*parent), offset.x, offset.y));
        levelHandle = level->parent;
        level = parent;
    }
    const bool nothing = IsEmpty(within); // some extent left nothing of it
    origin = POINT{-offset.x, -offset.y};
    if (!shows) {
        into.SetBox(RECT{}); // hidden somewhere up the tree
        return;
    }
    const RECT bound = nothing ? RECT{} : Moved(within, origin.x, origin.y);
    into.SetBox(bound);
    POINT at = origin;
    levelHandle = handle;
    for (const Window* level = cut ? &window : nullptr; level != nullptr;) {
        if (level->shape != nullptr) {
            HRGN shape = CreateRectRgn(0, 0, 0, 0);
            CombineRgn(shape, level->shape, nullptr, RGN_COPY);
            OffsetRgn(shape, at.x, at.y);
            HRGN region = into.Region();
            CombineRgn(region, region, shape, RGN_AND);
            DeleteObject(shape);
        }
        const Window* parent = Find(level->parent);
        const bool clipsSiblings = (level->style & WS_CLIPSIBLINGS) || (level == &window && clipSiblings);
        if (parent != nullptr && clipsSiblings) {
            // The siblings above it in the z-order.
            for (HWND sibling : parent->children) {
                if (sibling == levelHandle)
                    break;
                const Window* other = Find(sibling);
                if (other != nullptr && (other->style & WS_VISIBLE))
                    Subtract(into, bound, *other, OriginOf(*other));
            }
        }
        levelHandle = level->parent;
        if (parent != nullptr)
            at = ParentOrigin(*level, *parent, at);
        level = parent;
    }
    if ((window.style & WS_CLIPCHILDREN) || clipChildren) {
        for (HWND child : window.children) {
            const Window* other = Find(child);
            if (other != nullptr && (other->style & WS_VISIBLE))
                Subtract(into, bound, *other, OriginOf(*other));
        }
    }
    const POINT start = part != nullptr ? POINT{part->left, part->top} : POINT{0, 0};
    into.Offset(-origin.x - start.x, -origin.y - start.y);
}

} // namespace

void VisibleRegion(HWND handle, const Record& window, bool clipChildren, bool clipSiblings, HRGN into, POINT& origin)
{
    VisibleArea area;
    HWND topLevel = nullptr;
    VisiblePart(handle, window, clipChildren, clipSiblings, nullptr, area, origin, topLevel);
    if (area.IsBox())
        SetRectRgn(into, area.Box().left, area.Box().top, area.Box().right, area.Box().bottom);
    else
        CombineRgn(into, area.Region(), nullptr, RGN_COPY);
}

// Made at the window's first GetDC or BeginPaint and kept until it goes (FreePaintState): each
// hands out the kept context, and only a context asked for while that one is out is made and
// freed. It
// caches nothing of the window's place: what shows, where, and the pixels are worked out anew
// for every hand-out, so moves, z-order, showing, clip styles and regions need not tell it.
struct WindowContext {
    std::shared_ptr<WindowTarget> target = std::make_shared<WindowTarget>();
    KeptTargetDC dc{target};
};

void WindowContextDeleter::operator()(WindowContext* context) const
{
    delete context;
}

HDC MakeWindowDC(HWND handle, Record& window, HRGN clip, DWORD flags, const RECT* clipBox)
{
    VisibleArea visible;
    POINT origin{};
    HWND topHandle = nullptr;
    const bool clipChildren = (flags & DCX_CLIPCHILDREN) != 0;
    const bool clipSiblings = (flags & DCX_CLIPSIBLINGS) != 0;
    if (flags & DCX_WINDOW) {
        VisiblePart(handle, window, clipChildren, clipSiblings, nullptr, visible, origin, topHandle);
    } else {
        // The client area alone, its origin at the client's top-left corner.
        const POINT offset = ClientOffset(window);
        const RECT client = Moved(ClientArea(window), offset.x, offset.y);
        VisiblePart(handle, window, clipChildren, clipSiblings, &client, visible, origin, topHandle);
        origin.x += offset.x;
        origin.y += offset.y;
    }
    Record* topLevel = topHandle == handle ? &window : Find(topHandle);
    if (topLevel == nullptr)
        return nullptr;
    if (clip != nullptr && (flags & (DCX_INTERSECTRGN | DCX_EXCLUDERGN))) {
        // An update region is mostly one rectangle: it meets a rectangle without a region.
        RECT box{};
        int kind = ERROR;
        if (visible.IsBox() && (flags & DCX_INTERSECTRGN)) {
            if (clipBox != nullptr) {
                box = *clipBox;
                kind = SIMPLEREGION;
            } else {
                kind = GetRgnBox(clip, &box);
            }
        }
        if (kind == SIMPLEREGION || kind == NULLREGION) {
            visible.SetBox(Common(visible.Box(), box));
        } else {
            HRGN region = visible.Region();
            CombineRgn(region, region, clip, (flags & DCX_INTERSECTRGN) ? RGN_AND : RGN_DIFF);
        }
    }
    visible.Simplify();
    std::shared_ptr<WindowPixels> pixels = PixelsOf(*topLevel);
    if (window.context == nullptr)
        window.context.reset(new WindowContext);
    // Nobody knows the handle yet: its target is set before anything draws through it. Only
    // the window's own contexts (GetDC and BeginPaint) are kept ones, so ReleaseDC knows them
    // without the list.
    if (HDC dc = window.context->dc.Open()) {
        window.context->target->Use(std::move(pixels), origin, visible.Box(), visible.TakeRegion());
        return dc;
    }
    return Remember(
        CreateTargetDC(std::make_shared<WindowTarget>(std::move(pixels), origin, visible.Box(), visible.TakeRegion())));
}

} // namespace WindowTable

HDC GetDCEx(HWND handle, HRGN clip, DWORD flags)
{
    // Whoever reads pixels through the context sees them painted.
    WindowTable::PaintWhatWaits();
    if (handle == nullptr)
        return Remember(CreateDCW(u"DISPLAY", nullptr, nullptr, nullptr));
    std::lock_guard guard(Lock());
    Window* window = FindOrFail(handle);
    if (window == nullptr)
        return nullptr;
    return WindowTable::MakeWindowDC(handle, *window, clip, flags);
}

HDC GetDC(HWND handle)
{
    return GetDCEx(handle, nullptr, 0);
}

HDC GetWindowDC(HWND handle)
{
    return GetDCEx(handle, nullptr, DCX_WINDOW);
}

int ReleaseDC(HWND, HDC dc)
{
    bool made = false;
    {
        GivenContexts& given = Given();
        std::lock_guard guard(given.lock);
        auto found = std::find(given.contexts.begin(), given.contexts.end(), dc);
        made = found != given.contexts.end();
        if (made)
            given.contexts.erase(found);
    }
    if (!made)
        return KeptTargetDC::GoHome(dc) ? 1 : 0; // a window's kept context, or nothing given
    DeleteDC(dc);
    return 1;
}
