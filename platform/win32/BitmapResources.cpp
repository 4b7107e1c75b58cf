/*
 * Turns an RT_BITMAP resource into a GDI bitmap that the caller owns. LoadBitmapW and LoadImageW
 * both lead to LoadBitmapImage, which checks its arguments, has ReadResource decode the data into
 * one plain layout, builds the bitmap with Make and, if another size is wanted, replaces it by a
 * copy from Stretched. The resource is outside data, so its header is checked against its real
 * size before any row is read.
 */
#include "platform/win32/BitmapResources.h"

#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/Blit.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Icons.h"
#include "platform/win32/LastError.h"
#include "platform/win32/Resource.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr DWORD kErrorInvalidData = 13; // ERROR_INVALID_DATA
constexpr UINT kLrDefaultSize = 0x0040;

// The one layout that the steps here pass along, whatever the resource's depth and row order:
// width x height values without padding.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rows; // 0x00RRGGBB, top row first
};

// The resource's pixels; false with the last error set when it is missing or malformed.
bool ReadResource(HINSTANCE instance, LPCWSTR name, Pixels& pixels)
{
    HRSRC found = FindResourceW(instance, name, RT_BITMAP);
    if (found == nullptr)
        return false;
    const auto* data = static_cast<const unsigned char*>(LockResource(LoadResource(instance, found)));
    const DWORD size = SizeofResource(instance, found);
    if (data == nullptr || size < sizeof(BITMAPINFOHEADER)) {
        SetLastError(kErrorInvalidData);
        return false;
    }
    BITMAPINFOHEADER header;
    // Copied out, so that the header is read properly however the resource is aligned.
    std::memcpy(&header, data, sizeof header);
    const bool topDown = header.biHeight < 0;
    // Widened before the sign changes, because the lowest 32-bit value has no positive
    // counterpart.
    const std::int64_t height = topDown ? -static_cast<std::int64_t>(header.biHeight) : header.biHeight;
    const unsigned bytesPerPixel = header.biBitCount / 8;
    if (header.biSize < sizeof(BITMAPINFOHEADER) || header.biSize > size || header.biPlanes != 1 ||
        (header.biBitCount != 24 && header.biBitCount != 32) || header.biCompression != BI_RGB || header.biWidth <= 0 ||
        header.biWidth > kMaxBitmapSide || height == 0 || height > kMaxBitmapSide) {
        SetLastError(kErrorInvalidData);
        return false;
    }
    // A colour table may stand before the rows even where no pixel needs one.
    const std::uint64_t rowsStart = header.biSize + static_cast<std::uint64_t>(header.biClrUsed) * sizeof(RGBQUAD);
    // Rounds a row up to four bytes: 5 pixels of 24 bits are 15 bytes, and (15 + 3) / 4 * 4 gives
    // 16.
    const std::size_t stride = (static_cast<std::size_t>(header.biWidth) * bytesPerPixel + 3) / 4 * 4;
    // The first test must come first, as the unsigned subtraction would wrap otherwise. Dividing
    // gives the number of whole rows present; the stride is at least 4, since the width is at
    // least 1.
    if (rowsStart > size || (size - rowsStart) / stride < static_cast<std::size_t>(height)) {
        SetLastError(kErrorInvalidData);
        return false;
    }
    pixels.width = header.biWidth;
    pixels.height = static_cast<int>(height);
    pixels.rows.resize(static_cast<std::size_t>(pixels.width) * pixels.height);
    for (int y = 0; y < pixels.height; ++y) {
        // Rows are stored bottom up unless the height is negative: with 3 rows, y = 0 reads stored
        // row 2.
        const unsigned char* row = data + rowsStart + stride * (topDown ? y : pixels.height - 1 - y);
        for (int x = 0; x < pixels.width; ++x) {
            // The fourth byte of a 32-bit pixel is skipped, so the top byte of the result is 0 at
            // both depths.
            const unsigned char* pixel = row + static_cast<std::size_t>(x) * bytesPerPixel; // blue, green, red
            pixels.rows[static_cast<std::size_t>(y) * pixels.width + x] =
                pixel[0] | (static_cast<std::uint32_t>(pixel[1]) << 8) | (static_cast<std::uint32_t>(pixel[2]) << 16);
        }
    }
    return true;
}

// A device bitmap, or a DIB section when `section` is set; null when GDI cannot make it.
HBITMAP Make(const Pixels& pixels, bool section)
{
    if (!section)
        return CreateBitmap(pixels.width, pixels.height, 1, 32, pixels.rows.data());
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = pixels.width;
    // A negative height makes the section top down, the order of `rows`. At 32 bits a row has no
    // padding either, so one copy fills it all.
    info.bmiHeader.biHeight = -pixels.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap != nullptr)
        std::memcpy(bits, pixels.rows.data(), pixels.rows.size() * sizeof(std::uint32_t));
    return bitmap;
}

// A copy of the bitmap at another size, of the same kind.
HBITMAP Stretched(HBITMAP original, const Pixels& pixels, int width, int height, bool section)
{
    // A blank bitmap of the wanted size is made first, through Make so that its kind matches, and
    // then drawn over.
    Pixels empty;
    empty.width = width;
    empty.height = height;
    empty.rows.assign(static_cast<std::size_t>(width) * height, 0);
    HBITMAP result = Make(empty, section);
    HDC from = CreateCompatibleDC(nullptr);
    HDC to = CreateCompatibleDC(nullptr);
    HGDIOBJ oldFrom = SelectObject(from, original);
    HGDIOBJ oldTo = SelectObject(to, result);
    // COLORONCOLOR drops or repeats pixels instead of blending them, so no colours arise that the
    // resource does not have.
    SetStretchBltMode(to, COLORONCOLOR);
    const BOOL drawn =
        result != nullptr && StretchBlt(to, 0, 0, width, height, from, 0, 0, pixels.width, pixels.height, SRCCOPY);
    // Both bitmaps must leave their contexts before anything is deleted: the caller deletes the
    // original next, and GDI does not delete a selected bitmap.
    SelectObject(from, oldFrom);
    SelectObject(to, oldTo);
    DeleteDC(from);
    DeleteDC(to);
    if (!drawn && result != nullptr) {
        DeleteObject(result);
        return nullptr;
    }
    return result;
}

} // namespace

// LoadImageW, in the drawing library, comes here for bitmaps.
[[maybe_unused]] const bool kAnswersLoadImage = (SetBitmapImageLoader(LoadBitmapImage), true);

HBITMAP LoadBitmapW(HINSTANCE instance, LPCWSTR name)
{
    return LoadBitmapImage(instance, name, 0, 0, 0);
}

HBITMAP LoadBitmapImage(HINSTANCE instance, LPCWSTR name, int width, int height, UINT flags)
{
    // LR_DEFAULTCOLOR is 0 and so passes this mask. LR_DEFAULTSIZE is accepted but changes
    // nothing: a side of 0 means the resource's own either way.
    if ((flags & ~(LR_CREATEDIBSECTION | kLrDefaultSize)) != 0) {
        SetLastError(ERROR_INVALID_FLAGS);
        return nullptr;
    }
    if (width < 0 || height < 0 || width > kMaxBitmapSide || height > kMaxBitmapSide) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    Pixels pixels;
    if (!ReadResource(instance, name, pixels))
        return nullptr;
    const bool section = (flags & LR_CREATEDIBSECTION) != 0;
    HBITMAP bitmap = Make(pixels, section);
    // Each side is settled on its own, without keeping proportions: a 32 x 16 resource asked for
    // at 64 x 0 becomes 64 x 16.
    const int wantedWidth = width == 0 ? pixels.width : width;
    const int wantedHeight = height == 0 ? pixels.height : height;
    if (bitmap == nullptr || (wantedWidth == pixels.width && wantedHeight == pixels.height))
        return bitmap;
    HBITMAP stretched = Stretched(bitmap, pixels, wantedWidth, wantedHeight, section);
    // The first bitmap goes whether or not the stretching worked; on failure the caller gets null
    // and nothing is left behind.
    DeleteObject(bitmap);
    return stretched;
}
