#include "platform/gdi/PixelRegion.h"

#include <algorithm>

namespace {

pixman_region32_t* Mutable(const pixman_region32_t& region) { return const_cast<pixman_region32_t*>(&region); }

// Coordinates beyond this are taken as this, so that widths and offsets never overflow.
constexpr LONG kLimit = PixelRegion::kCoordinateLimit;

LONG Clamp(LONG value) { return std::min(std::max(value, -kLimit), kLimit); }

} // namespace

PixelRegion::PixelRegion(const RECT& given)
{
    const RECT rect{Clamp(given.left), Clamp(given.top), Clamp(given.right), Clamp(given.bottom)};
    // A region of one rectangle is its extents with no list, as pixman's own init_rect leaves it:
    // set here directly, as most drawing calls make one.
    if (rect.left < rect.right && rect.top < rect.bottom) {
        mRegion.extents = {rect.left, rect.top, rect.right, rect.bottom};
        mRegion.data = nullptr;
    } else {
        pixman_region32_init(&mRegion);
    }
}

void PixelRegion::CopyList(const PixelRegion& other)
{
    pixman_region32_init(&mRegion);
    pixman_region32_copy(&mRegion, Mutable(other.mRegion));
}

void PixelRegion::SetRects(const std::vector<RECT>& rects)
{
    std::vector<pixman_box32_t> boxes;
    boxes.reserve(rects.size());
    for (const RECT& given : rects) {
        const RECT rect{Clamp(given.left), Clamp(given.top), Clamp(given.right), Clamp(given.bottom)};
        if (rect.left < rect.right && rect.top < rect.bottom)
            boxes.push_back({rect.left, rect.top, rect.right, rect.bottom});
    }
    pixman_region32_fini(&mRegion);
    // Validates the boxes into bands, uniting any that overlap.
    pixman_region32_init_rects(&mRegion, boxes.data(), static_cast<int>(boxes.size()));
}

void PixelRegion::Offset(int dx, int dy)
{
    // Moved as far as the limit allows, so that no coordinate wraps.
    const RECT box = Box();
    if (Empty())
        return;
    const long long x = std::clamp<long long>(dx, -kLimit - static_cast<long long>(box.left), kLimit - static_cast<long long>(box.right));
    const long long y = std::clamp<long long>(dy, -kLimit - static_cast<long long>(box.top), kLimit - static_cast<long long>(box.bottom));
    pixman_region32_translate(&mRegion, static_cast<int>(x), static_cast<int>(y));
}

void PixelRegion::Intersect(const PixelRegion& other)
{
    pixman_region32_intersect(&mRegion, &mRegion, Mutable(other.mRegion));
}

void PixelRegion::Unite(const PixelRegion& other) { pixman_region32_union(&mRegion, &mRegion, Mutable(other.mRegion)); }

void PixelRegion::Subtract(const PixelRegion& other)
{
    pixman_region32_subtract(&mRegion, &mRegion, Mutable(other.mRegion));
}

void PixelRegion::Xor(const PixelRegion& other)
{
    PixelRegion both(*this);
    both.Intersect(other);
    Unite(other);
    Subtract(both);
}

bool PixelRegion::Contains(int x, int y) const
{
    return pixman_region32_contains_point(Mutable(mRegion), x, y, nullptr) != 0;
}

bool PixelRegion::Equals(const PixelRegion& other) const
{
    return pixman_region32_equal(Mutable(mRegion), Mutable(other.mRegion)) != 0;
}

std::vector<RECT> PixelRegion::Rects() const
{
    int count = 0;
    const pixman_box32_t* boxes = pixman_region32_rectangles(Mutable(mRegion), &count);
    std::vector<RECT> rects;
    rects.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        rects.push_back({boxes[i].x1, boxes[i].y1, boxes[i].x2, boxes[i].y2});
    return rects;
}
