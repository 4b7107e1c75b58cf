// A region as GDI keeps one: a list of rectangles in bands, here a pixman 32-bit region.
// Not for use outside platform/gdi: the rest of the platform speaks HRGN.
#pragma once

#include "platform/win32/WinTypes.h"

#include <pixman.h>

#include <utility>
#include <vector>

class PixelRegion {
public:
    // Coordinates reach this far from the origin at most; beyond it they are taken as the limit.
    static constexpr LONG kCoordinateLimit = 1 << 28;

    PixelRegion() { pixman_region32_init(&mRegion); }
    explicit PixelRegion(const RECT& rect);
    // A region of one rectangle, as most are (every drawing call copies one), is its extents
    // with no list: copied here without pixman's calls.
    PixelRegion(const PixelRegion& other)
    {
        if (other.mRegion.data == nullptr)
            mRegion = other.mRegion;
        else
            CopyList(other);
    }
    PixelRegion& operator=(const PixelRegion& other)
    {
        if (this == &other)
            return *this;
        if (other.mRegion.data != nullptr) {
            pixman_region32_copy(&mRegion, const_cast<pixman_region32_t*>(&other.mRegion));
            return *this;
        }
        if (mRegion.data != nullptr)
            pixman_region32_fini(&mRegion);
        mRegion = other.mRegion;
        return *this;
    }
    // Moves hand pixman's fields over: a region moved from is left empty, or, when moved into
    // another, with what that one held, for its destructor to free.
    PixelRegion(PixelRegion&& other) noexcept : mRegion(other.mRegion) { pixman_region32_init(&other.mRegion); }
    PixelRegion& operator=(PixelRegion&& other) noexcept
    {
        std::swap(mRegion, other.mRegion);
        return *this;
    }
    // A region of one rectangle has no list to free.
    ~PixelRegion()
    {
        if (mRegion.data != nullptr)
            pixman_region32_fini(&mRegion);
    }

    // Replaces the region by the union of the rectangles (empty ones are left out).
    void SetRects(const std::vector<RECT>& rects);
    void Intersect(const PixelRegion& other);
    void Unite(const PixelRegion& other);
    void Subtract(const PixelRegion& other);
    void Xor(const PixelRegion& other);
    void Offset(int dx, int dy);

    // Asked for every drawing call, so read off pixman's fields here rather than through its
    // functions: no list means one rectangle, the extents; a list may be empty.
    std::size_t RectCount() const
    {
        return mRegion.data == nullptr ? 1 : static_cast<std::size_t>(mRegion.data->numRects);
    }
    bool Empty() const { return RectCount() == 0; }
    bool Contains(int x, int y) const;
    bool Equals(const PixelRegion& other) const;
    // The bounding box; all zero when empty.
    RECT Box() const
    {
        if (Empty())
            return {0, 0, 0, 0};
        return {mRegion.extents.x1, mRegion.extents.y1, mRegion.extents.x2, mRegion.extents.y2};
    }
    std::vector<RECT> Rects() const;
    // Calls `visit` with each rectangle in band order, without a copy of the list.
    template <typename Visit> void ForEachRect(Visit&& visit) const
    {
        int count = 0;
        const pixman_box32_t* boxes = pixman_region32_rectangles(const_cast<pixman_region32_t*>(&mRegion), &count);
        for (int i = 0; i < count; ++i)
            visit(RECT{boxes[i].x1, boxes[i].y1, boxes[i].x2, boxes[i].y2});
    }

private:
    // Makes this region, not yet made, a copy of one with a list.
    void CopyList(const PixelRegion& other);

    pixman_region32_t mRegion;
};
