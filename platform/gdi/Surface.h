// What the raster engine draws into: 32-bit pixels 0xAARRGGBB (blue first in memory), rows
// `stride` pixels apart. A negative stride walks a bottom-up bitmap from its top row.
#pragma once

#include "platform/win32/WinTypes.h"

#include <cstddef>
#include <cstdint>

struct Surface {
    std::uint32_t* bits = nullptr; // the top row
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0; // in pixels

    std::uint32_t* Row(int y) const { return bits + y * stride; }
    bool Empty() const { return bits == nullptr || width <= 0 || height <= 0; }
    // Whether the rectangle is non-empty and lies within the surface: what every raster routine expects.
    bool Holds(const RECT& rect) const
    {
        return rect.left >= 0 && rect.top >= 0 && rect.left < rect.right && rect.top < rect.bottom &&
               rect.right <= width && rect.bottom <= height;
    }
};
