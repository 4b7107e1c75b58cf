/*
 * Keeps icons as heap records, each holding premultiplied colour pixels and a mask of the same
 * size, and draws them through a temporary memory device context. New records, whether drawn from
 * the standard art, built from bitmaps or copied, are entered in one set of live icons, and a
 * handle is looked up there before its record is read. The functions that touch the set take the
 * drawing layer's lock first. Shared standard icons are also held in a map by name and size, and
 * outlive calls to DestroyIcon.
 */
#include "platform/gdi/Icons.h"

#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/Blit.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiInternals.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Shapes.h"
#include "platform/gdi/StandardIconArt.h"
#include "platform/win32/LastError.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <vector>

// What an HICON names: the image with its alpha, and the mask.
struct HICON__ {
    int width = 0;
    int height = 0;
    BOOL isIcon = TRUE;
    // Pixels from the top left corner. Icons get their centre, while CreateIconIndirect keeps the
    // caller's point when fIcon is FALSE.
    DWORD hotX = 0;
    DWORD hotY = 0;
    std::vector<std::uint32_t> colour;  // premultiplied 0xAARRGGBB, top row first
    std::vector<std::uint8_t> transparent; // the mask: 1 where the icon lets the background show
    // Set only for LR_SHARED icons; it makes DestroyIcon leave the record alone, since the shared
    // map still hands out the handle.
    bool shared = false;
};

using namespace GdiInternals;

namespace {

// Allocated once and not freed, so the set stays usable while static objects are being destroyed
// at exit.
std::set<HICON__*>& LiveIcons()
{
    static auto* icons = new std::set<HICON__*>;
    return *icons;
}

// Compares the handle's address with the set before anything reads through it, so a stale handle
// yields null and an error code instead of a read of freed memory. Callers hold the lock.
HICON__* Live(HICON icon)
{
    if (icon != nullptr && LiveIcons().count(icon) != 0)
        return icon;
    SetLastError(ERROR_INVALID_ICON_HANDLE);
    return nullptr;
}

// Ownership passes from the unique_ptr to the live set; from here only DestroyIcon deletes the
// record. Callers hold the lock.
HICON Keep(std::unique_ptr<HICON__> icon)
{
    HICON__* raw = icon.release();
    LiveIcons().insert(raw);
    return raw;
}

// Takes the pointer's value as a number and does not read through it, so the address of a real
// string simply matches no case. `picture` is untouched on false.
bool PictureOf(LPCWSTR name, StandardIconArt::Picture& picture)
{
    const auto id = reinterpret_cast<ULONG_PTR>(name);
    switch (id) {
    case 32512: picture = StandardIconArt::Picture::Application; return true;
    case 32513: picture = StandardIconArt::Picture::Error; return true;
    case 32514: picture = StandardIconArt::Picture::Question; return true;
    case 32515: picture = StandardIconArt::Picture::Warning; return true;
    case 32516: picture = StandardIconArt::Picture::Information; return true;
    default: return false;
    }
}

std::unique_ptr<HICON__> StandardIcon(StandardIconArt::Picture picture, int size)
{
    auto icon = std::make_unique<HICON__>();
    icon->width = size;
    icon->height = size;
    icon->hotX = icon->hotY = static_cast<DWORD>(size / 2);
    icon->colour = StandardIconArt::Draw(picture, size);
    icon->transparent.resize(icon->colour.size());
    // The one-bit mask is cut from the art's alpha at one half: alpha 127 counts as transparent,
    // 128 as opaque.
    for (std::size_t i = 0; i < icon->colour.size(); ++i)
        icon->transparent[i] = (icon->colour[i] >> 24) < 128 ? 1 : 0;
    return icon;
}

// The bitmap's pixels, top row first; false for a handle of no bitmap.
bool PixelsOf(HBITMAP bitmap, int& width, int& height, std::vector<std::uint32_t>& pixels)
{
    BitmapRecord* record = FindBitmap(bitmap);
    if (record == nullptr)
        return false;
    width = record->width;
    height = record->height;
    const Surface view = record->View();
    pixels.resize(static_cast<std::size_t>(width) * height);
    // Rows are packed without gaps, so pixel (x, y) lands at y * width + x, the same index the
    // icon's colour and mask use.
    for (int y = 0; y < height; ++y)
        std::copy_n(view.Row(y), width, pixels.begin() + static_cast<std::ptrdiff_t>(y) * width);
    return true;
}

HBITMAP MaskBitmap(const HICON__& icon)
{
    // CreateBitmap expects each row padded to 16 bits: a width of 17 gives (32 / 16) * 2 = 4
    // bytes, a width of 16 gives 2.
    const int rowBytes = ((icon.width + 15) / 16) * 2;
    std::vector<std::uint8_t> bits(static_cast<std::size_t>(rowBytes) * icon.height, 0);
    // The leftmost pixel is a byte's highest bit: x = 10 sets 0x80 >> 2 = 0x20 in byte 1. Set bits
    // are white, hence transparent.
    for (int y = 0; y < icon.height; ++y)
        for (int x = 0; x < icon.width; ++x)
            if (icon.transparent[static_cast<std::size_t>(y) * icon.width + x])
                bits[static_cast<std::size_t>(y) * rowBytes + x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    return CreateBitmap(icon.width, icon.height, 1, 1, bits.data());
}

// Draws `pixels` (w x h, 0xAARRGGBB) scaled into the rectangle, by alpha or copied.
BOOL PutPixels(HDC dc, int x, int y, int cx, int cy, const std::vector<std::uint32_t>& pixels, int w, int h,
               bool blend, DWORD rop)
{
    HBITMAP bitmap = CreateBitmap(w, h, 1, 32, pixels.data());
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    BOOL done;
    if (blend)
        done = AlphaBlend(dc, x, y, cx, cy, memory, 0, 0, w, h, BLENDFUNCTION{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA});
    else
        done = StretchBlt(dc, x, y, cx, cy, memory, 0, 0, w, h, rop);
    // The bitmap has to be selected out of the memory context before both are deleted, as GDI does
    // not delete a selected bitmap.
    SelectObject(memory, previous);
    DeleteDC(memory);
    DeleteObject(bitmap);
    return done;
}

} // namespace

// Multiplies before dividing to keep the fraction: at 144 pixels per inch 32 * 144 / 96 = 48,
// where 144 / 96 first would give 1.
int LargeIconSize() { return static_cast<int>(32 * PlatformDisplay::Dpi() / 96); }
int SmallIconSize() { return static_cast<int>(16 * PlatformDisplay::Dpi() / 96); }

namespace {

BitmapImageLoader gBitmapImageLoader = nullptr;

} // namespace

void SetBitmapImageLoader(BitmapImageLoader loader) { gBitmapImageLoader = loader; }

HANDLE LoadImageW(HINSTANCE instance, LPCWSTR name, UINT type, int cx, int cy, UINT flags)
{
    // Bitmaps leave here before the lock is taken, so the loader is called without this function
    // holding it.
    if (type == IMAGE_BITMAP && gBitmapImageLoader != nullptr)
        return gBitmapImageLoader(instance, name, cx, cy, flags);
    StandardIconArt::Picture picture{};
    if (type != IMAGE_ICON || instance != nullptr || !PictureOf(name, picture)) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    if (cx < 0 || cy < 0 || cx > 256 || cy > 256) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // The art is square, so the smaller of the two sides becomes the size below: 48 x 32 gives a
    // 32 x 32 icon.
    const int width = cx == 0 ? LargeIconSize() : cx;
    const int height = cy == 0 ? LargeIconSize() : cy;
    auto lock = Lock();
    if (!(flags & LR_SHARED)) {
        auto icon = StandardIcon(picture, std::min(width, height));
        return Keep(std::move(icon));
    }
    // Keyed by the name's number and the final square size, so requests for 32 x 48 and 48 x 32
    // return the same handle. Entries are not removed, which is sound only because DestroyIcon
    // keeps shared icons.
    static auto* shared = new std::map<std::pair<ULONG_PTR, int>, HICON>;
    const auto key = std::make_pair(reinterpret_cast<ULONG_PTR>(name), std::min(width, height));
    auto found = shared->find(key);
    if (found != shared->end())
        return found->second;
    auto icon = StandardIcon(picture, key.second);
    icon->shared = true;
    HICON handle = Keep(std::move(icon));
    shared->emplace(key, handle);
    return handle;
}

HICON LoadIconW(HINSTANCE instance, LPCWSTR name)
{
    return static_cast<HICON>(LoadImageW(instance, name, IMAGE_ICON, 0, 0, LR_SHARED));
}

HICON CreateIconIndirect(PICONINFO info)
{
    if (info == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto lock = Lock();
    int maskWidth = 0, maskHeight = 0;
    std::vector<std::uint32_t> mask;
    // The mask fixes the icon's size, so a handle that names no bitmap ends the call here.
    if (!PixelsOf(info->hbmMask, maskWidth, maskHeight, mask))
        return nullptr;
    auto icon = std::make_unique<HICON__>();
    icon->width = maskWidth;
    icon->height = maskHeight;
    icon->isIcon = info->fIcon;
    icon->hotX = info->fIcon ? static_cast<DWORD>(maskWidth / 2) : info->xHotspot;
    icon->hotY = info->fIcon ? static_cast<DWORD>(maskHeight / 2) : info->yHotspot;
    icon->transparent.resize(mask.size());
    // Only pure white, with the alpha byte ignored, counts as transparent; any other colour is
    // opaque.
    for (std::size_t i = 0; i < mask.size(); ++i)
        icon->transparent[i] = (mask[i] & 0xFFFFFF) == 0xFFFFFF ? 1 : 0;
    icon->colour.assign(mask.size(), 0);
    if (info->hbmColor != nullptr) {
        int width = 0, height = 0;
        std::vector<std::uint32_t> colour;
        if (!PixelsOf(info->hbmColor, width, height, colour))
            return nullptr;
        if (width != maskWidth || height != maskHeight) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
        // One pixel with alpha is enough to take the whole image as it is. With none, alpha comes
        // from the mask: opaque pixels get 0xFF and transparent ones become 0, or the blend would
        // draw nothing.
        const bool hasAlpha = std::any_of(colour.begin(), colour.end(), [](std::uint32_t p) { return (p >> 24) != 0; });
        for (std::size_t i = 0; i < colour.size(); ++i) {
            if (hasAlpha)
                icon->colour[i] = colour[i];
            else
                icon->colour[i] = icon->transparent[i] ? 0 : (colour[i] | 0xFF000000u);
        }
    } else {
        for (std::size_t i = 0; i < mask.size(); ++i)
            icon->colour[i] = icon->transparent[i] ? 0 : 0xFF000000u;
    }
    return Keep(std::move(icon));
}

// Both bitmaps are made anew, so an icon built from a mask alone still returns a colour bitmap. A
// null `info` returns FALSE without setting an error here.
BOOL GetIconInfo(HICON icon, PICONINFO info)
{
    auto lock = Lock();
    HICON__* found = Live(icon);
    if (found == nullptr || info == nullptr)
        return FALSE;
    info->fIcon = found->isIcon;
    info->xHotspot = found->hotX;
    info->yHotspot = found->hotY;
    info->hbmColor = CreateBitmap(found->width, found->height, 1, 32, found->colour.data());
    info->hbmMask = MaskBitmap(*found);
    return TRUE;
}

HICON CopyIcon(HICON icon)
{
    auto lock = Lock();
    HICON__* found = Live(icon);
    if (found == nullptr)
        return nullptr;
    auto copy = std::make_unique<HICON__>(*found);
    // A copy belongs to the caller even when its source is shared, so DestroyIcon must be able to
    // free it.
    copy->shared = false;
    return Keep(std::move(copy));
}

BOOL DestroyIcon(HICON icon)
{
    auto lock = Lock();
    HICON__* found = Live(icon);
    if (found == nullptr)
        return FALSE;
    if (found->shared)
        return TRUE;
    LiveIcons().erase(found);
    delete found;
    return TRUE;
}

BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int cx, int cy, UINT, HBRUSH background, UINT flags)
{
    auto lock = Lock();
    HICON__* found = Live(icon);
    if (found == nullptr || FindDc(dc) == nullptr || (flags & DI_NORMAL) == 0) {
        // Live has already set the error for a bad icon handle; this one covers a bad context or
        // flags without DI_MASK or DI_IMAGE.
        if (found != nullptr)
            SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // A given size wins, then the large size with DI_DEFAULTSIZE, then the icon's own; width and
    // height are settled separately.
    const int width = cx != 0 ? cx : (flags & DI_DEFAULTSIZE) ? LargeIconSize() : found->width;
    const int height = cy != 0 ? cy : (flags & DI_DEFAULTSIZE) ? LargeIconSize() : found->height;
    if (background != nullptr) {
        const RECT box{x, y, x + width, y + height};
        FillRect(dc, &box, background);
    }
    // DI_NORMAL is both bits together, so it is compared whole; testing for any bit would also
    // catch DI_MASK or DI_IMAGE alone.
    if ((flags & DI_NORMAL) == DI_NORMAL)
        return PutPixels(dc, x, y, width, height, found->colour, found->width, found->height, true, SRCCOPY);
    if (flags & DI_IMAGE)
        return PutPixels(dc, x, y, width, height, found->colour, found->width, found->height, false, SRCCOPY);
    // Under SRCAND white leaves the background as it is and black clears it, so the icon's opaque
    // shape is cut out in black.
    std::vector<std::uint32_t> mask(found->transparent.size());
    for (std::size_t i = 0; i < mask.size(); ++i)
        mask[i] = found->transparent[i] ? 0xFFFFFFu : 0;
    return PutPixels(dc, x, y, width, height, mask, found->width, found->height, false, SRCAND);
}

BOOL DrawIcon(HDC dc, int x, int y, HICON icon) { return DrawIconEx(dc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL | DI_DEFAULTSIZE); }
