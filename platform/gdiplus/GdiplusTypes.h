// The plain types of GDI+: status codes, colours, rectangles, units and pixel formats.
#pragma once

#include "platform/win32/WinTypes.h"

namespace Gdiplus {

using REAL = float;
using ARGB = DWORD; // 0xAARRGGBB, alpha not premultiplied
using PixelFormat = INT;

// The numbers are those of GDI+ itself, hence the gaps between them.
enum Status {
    Ok = 0,
    GenericError = 1,
    InvalidParameter = 2,
    OutOfMemory = 3,
    NotImplemented = 6,
    Win32Error = 7,
};

// Graphics::DrawImage accepts UnitPixel alone and answers the others with NotImplemented.
enum Unit {
    UnitWorld = 0,
    UnitDisplay = 1,
    UnitPixel = 2,
};

// As GDI+ defines these values, the second-lowest byte is the number of bits per pixel: 0x20 is 32
// and 0x18 is 24.
inline constexpr PixelFormat PixelFormat1bppIndexed = 0x00030101;
inline constexpr PixelFormat PixelFormat24bppRGB = 0x00021808;
inline constexpr PixelFormat PixelFormat32bppRGB = 0x00022009;
inline constexpr PixelFormat PixelFormat32bppARGB = 0x0026200A;
inline constexpr PixelFormat PixelFormat32bppPARGB = 0x000E200B;

class Color {
public:
    constexpr Color() noexcept = default;
    // Explicit, so that a plain number does not turn into a colour unnoticed. A COLORREF has red
    // in its lowest byte and would come out with red and blue swapped.
    constexpr explicit Color(ARGB value) noexcept : mArgb(value) {}
    constexpr Color(BYTE alpha, BYTE red, BYTE green, BYTE blue) noexcept : mArgb(MakeARGB(alpha, red, green, blue)) {}

    constexpr ARGB GetValue() const noexcept { return mArgb; }
    constexpr BYTE GetA() const noexcept { return static_cast<BYTE>(mArgb >> 24); }
    // The cast to BYTE drops the alpha bits that remain above red after the shift.
    constexpr BYTE GetR() const noexcept { return static_cast<BYTE>(mArgb >> 16); }
    constexpr BYTE GetG() const noexcept { return static_cast<BYTE>(mArgb >> 8); }
    constexpr BYTE GetB() const noexcept { return static_cast<BYTE>(mArgb); }

    static constexpr ARGB MakeARGB(BYTE alpha, BYTE red, BYTE green, BYTE blue) noexcept
    {
        // Each channel is widened before its shift, since a BYTE would promote to signed int and
        // alpha would reach the sign bit. (255, 51, 102, 153) gives 0xFF336699.
        return (static_cast<ARGB>(alpha) << 24) | (static_cast<ARGB>(red) << 16) | (static_cast<ARGB>(green) << 8) |
               blue;
    }

private:
    ARGB mArgb = 0xFF000000; // opaque black, as a fresh Color is
};

struct Rect {
    INT X = 0;
    INT Y = 0;
    INT Width = 0;
    INT Height = 0;

    constexpr Rect() noexcept = default;
    constexpr Rect(INT x, INT y, INT width, INT height) noexcept : X(x), Y(y), Width(width), Height(height) {}
};

} // namespace Gdiplus
