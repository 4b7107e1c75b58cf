// OWL's rectangle: a RECT with the arithmetic that window placement needs.
#pragma once

#include "platform/win32/WinTypes.h"

namespace owl {

class TRect : public RECT {
public:
    constexpr TRect() noexcept : RECT{0, 0, 0, 0} {}
    constexpr TRect(LONG left, LONG top, LONG right, LONG bottom) noexcept : RECT{left, top, right, bottom} {}
    constexpr TRect(const RECT& rect) noexcept : RECT(rect) {}

    constexpr LONG Width() const noexcept { return right - left; }
    constexpr LONG Height() const noexcept { return bottom - top; }

    // Moves the rectangle by (dx, dy), keeping its size.
    constexpr TRect& Offset(LONG dx, LONG dy) noexcept
    {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
        return *this;
    }
    // Moves the top-left corner to (x, y), keeping the size.
    constexpr TRect& MoveTo(LONG x, LONG y) noexcept { return Offset(x - left, y - top); }

    friend constexpr bool operator==(const TRect& a, const TRect& b) noexcept
    {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }
};

} // namespace owl
