/*
 * Creates bitmap records and reads or writes single pixels through a context. The creating
 * functions check their arguments, take the lock, fill a BitmapRecord with 32-bit pixels and hand
 * it to the object table, whose handle they return. CreateCompatibleBitmap only picks a depth and
 * leaves the rest to CreateBitmap. GetPixel and SetPixel map a logical point to the device, test
 * it against the canvas's reach, and only then address the surface.
 */
#include "platform/gdi/Bitmaps.h"

#include "platform/gdi/GdiInternals.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/win32/LastError.h"

#include <cstring>

using namespace GdiInternals;

namespace {

// Zero passes here, since the callers differ: CreateBitmap answers the stock bitmap for an empty
// size, CreateDIBSection refuses it.
bool SizeAllowed(int width, int height)
{
    if (width < 0 || height < 0 || width > kMaxBitmapSide || height > kMaxBitmapSide) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    return true;
}

HBITMAP Add(BitmapRecord bitmap)
{
    ObjectRecord record;
    record.data = std::move(bitmap);
    return reinterpret_cast<HBITMAP>(AddObject(OBJ_BITMAP, std::move(record)));
}

} // namespace

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
{
    if (!SizeAllowed(width, height))
        return nullptr;
    if (planes != 1 || (bitsPerPixel != 1 && bitsPerPixel != 32)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto lock = Lock();
    // No record is made for an empty size, so the handle is the shared stock bitmap and not one of
    // the caller's own.
    if (width == 0 || height == 0)
        return StockBitmap();
    BitmapRecord bitmap;
    bitmap.width = width;
    bitmap.height = height;
    bitmap.bitsPerPixel = static_cast<WORD>(bitsPerPixel);
    bitmap.pixels.assign(static_cast<std::size_t>(width) * height, 0);
    if (bits != nullptr && bitsPerPixel == 32) {
        std::memcpy(bitmap.pixels.data(), bits, bitmap.pixels.size() * 4);
    } else if (bits != nullptr) {
        const auto* bytes = static_cast<const std::uint8_t*>(bits);
        // Rows are padded to whole 16-bit words: a width of 10 gives 25 / 16 = 1 word, 2 bytes; a
        // width of 17 gives 32 / 16 = 2 words, 4 bytes.
        const int rowBytes = ((width + 15) / 16) * 2;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // The top bit is the left pixel: x = 10 reads byte 1, shifted right by 7 - 2 = 5.
                const bool white = (bytes[y * rowBytes + x / 8] >> (7 - x % 8)) & 1;
                bitmap.pixels[static_cast<std::size_t>(y) * width + x] = white ? 0xFFFFFF : 0;
            }
        }
    }
    return Add(std::move(bitmap));
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height)
{
    if (!SizeAllowed(width, height))
        return nullptr;
    auto lock = Lock();
    DcRecord* context = FindDc(dc);
    if (context == nullptr)
        return nullptr;
    bool monochrome = false;
    if (context->kind == DcRecord::Kind::Memory) {
        const BitmapRecord* held = FindBitmap(reinterpret_cast<HBITMAP>(context->state.bitmap));
        monochrome = held != nullptr && held->bitsPerPixel == 1;
    }
    // CreateBitmap takes the lock again while it is held here, so the lock must allow nesting on
    // one thread.
    return CreateBitmap(width, height, 1, monochrome ? 1 : 32, nullptr);
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD)
{
    // Cleared before the checks, so that a refused call leaves the caller a null pointer and not
    // an old one.
    if (bits != nullptr)
        *bits = nullptr;
    if (info == nullptr || usage != DIB_RGB_COLORS || section != nullptr ||
        info->bmiHeader.biSize < sizeof(BITMAPINFOHEADER) || info->bmiHeader.biBitCount != 32 ||
        info->bmiHeader.biCompression != BI_RGB || info->bmiHeader.biPlanes != 1) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const LONG width = info->bmiHeader.biWidth;
    const LONG height = info->bmiHeader.biHeight < 0 ? -info->bmiHeader.biHeight : info->bmiHeader.biHeight;
    if (!SizeAllowed(width, height) || width == 0 || height == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto lock = Lock();
    BitmapRecord bitmap;
    bitmap.width = width;
    bitmap.height = height;
    bitmap.section = true;
    bitmap.bottomUp = info->bmiHeader.biHeight > 0;
    bitmap.pixels.assign(static_cast<std::size_t>(width) * height, 0);
    // Taken before the record is moved away. Moving a vector passes its buffer on, so the address
    // holds as long as the record is moved and not copied on its way into the table.
    void* data = bitmap.pixels.data(); // stays put: the vector is never resized
    HBITMAP handle = Add(std::move(bitmap));
    if (handle != nullptr && bits != nullptr)
        *bits = data;
    return handle;
}

COLORREF GetPixel(HDC dc, int x, int y)
{
    auto lock = Lock();
    Canvas canvas;
    DcRecord* context = FindDc(dc);
    if (context == nullptr || !CanvasOf(dc, canvas))
        return CLR_INVALID;
    const POINT device = ToDevice(context->state, {x, y});
    // The reach is in device coordinates; the origin is added only afterwards, to get the row and
    // column on the surface.
    if (!canvas.reach.Contains(device.x, device.y))
        return CLR_INVALID;
    return ColourOf(canvas.surface.Row(device.y + canvas.origin.y)[device.x + canvas.origin.x]);
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour)
{
    auto lock = Lock();
    Canvas canvas;
    DcRecord* context = FindDc(dc);
    if (context == nullptr || !CanvasOf(dc, canvas))
        return CLR_INVALID;
    const POINT device = ToDevice(context->state, {x, y});
    if (!canvas.reach.Contains(device.x, device.y))
        return CLR_INVALID;
    const std::uint32_t pixel = canvas.Ink(PixelOf(colour));
    const RECT dot{device.x + canvas.origin.x, device.y + canvas.origin.y, device.x + canvas.origin.x + 1,
                   device.y + canvas.origin.y + 1};
    Raster::FillSolid(canvas.surface, dot, pixel);
    // The answer comes from the pixel as Ink gave it, which may differ from the colour asked for.
    return ColourOf(pixel);
}
