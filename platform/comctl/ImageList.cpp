/*
 * Keeps lists of equally sized images and draws them through GDI. Bitmaps and icons are first
 * brought into a PixelBuffer, whose pixels are then cut into Image vectors; drawing goes the other
 * way, from a copied Image through a PixelBuffer to the caller's context. A handle is the list's
 * own pointer and counts only while it is in the Lists set. One mutex guards that set and the
 * contents of the lists; it is not recursive, so code that holds it must not call the public
 * functions or AddImages.
 */
#include "platform/comctl/ImageList.h"

#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/Blit.h"
#include "platform/gdi/Brushes.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Icons.h"
#include "platform/gdi/Shapes.h"
#include "platform/win32/LastError.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

namespace {

// One image: premultiplied 0xAARRGGBB pixels, alpha 0 where the image is transparent.
using Image = std::vector<std::uint32_t>;

} // namespace

// Each image holds cx * cy pixels, row by row from the top. An image's position in the vector is
// the index callers use.
struct HIMAGELIST__ {
    int cx = 0;
    int cy = 0;
    UINT flags = 0;
    COLORREF background = CLR_NONE;
    std::vector<Image> images;
};

namespace {

constexpr int kMaxSide = 256;

// Allocated once and not deleted, so the lock still works for calls made while static objects are
// being destroyed at exit. The set below is kept the same way.
std::mutex& ListLock()
{
    static auto* lock = new std::mutex;
    return *lock;
}

std::set<HIMAGELIST__*>& Lists()
{
    static auto* lists = new std::set<HIMAGELIST__*>;
    return *lists;
}

// Call with ListLock held, and keep it for as long as the result is used. The handle is only
// compared with the set, not dereferenced, so a destroyed list is turned down without touching its
// freed memory.
HIMAGELIST__* Live(HIMAGELIST list)
{
    if (list != nullptr && Lists().count(list) != 0)
        return list;
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
}

// A memory context over a fresh top-down 32-bit section, its pixels at hand.
class PixelBuffer {
public:
    PixelBuffer(int width, int height) : mWidth(width), mHeight(height)
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        // A negative height puts the top row first. With 32 bits a pixel the rows have no padding,
        // so At can index by y * width + x.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        mBitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        mBits = static_cast<std::uint32_t*>(bits);
        dc = CreateCompatibleDC(nullptr);
        mPrevious = SelectObject(dc, mBitmap);
    }
    ~PixelBuffer()
    {
        // GDI does not delete a bitmap that is still selected into a context, so the old one goes
        // back in first.
        SelectObject(dc, mPrevious);
        DeleteDC(dc);
        DeleteObject(mBitmap);
    }
    PixelBuffer(const PixelBuffer&) = delete;
    PixelBuffer& operator=(const PixelBuffer&) = delete;

    // Must be checked before At or dc is used, since the constructor has no other way to report a
    // failure.
    bool Valid() const { return mBits != nullptr && mPrevious != nullptr; }
    std::uint32_t& At(int x, int y) { return mBits[static_cast<std::size_t>(y) * mWidth + x]; }
    HBITMAP Bitmap() const { return mBitmap; }

    HDC dc = nullptr;

private:
    int mWidth;
    int mHeight;
    HBITMAP mBitmap = nullptr;
    HGDIOBJ mPrevious = nullptr;
    std::uint32_t* mBits = nullptr;
};

// Copies the bitmap's pixels into the buffer as they are (a monochrome one as black and white).
bool ReadInto(HBITMAP bitmap, PixelBuffer& buffer, int width, int height)
{
    HDC source = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(source, bitmap);
    // previous is null when the bitmap could not be selected; there is then nothing to copy or
    // restore.
    const bool read = previous != nullptr && BitBlt(buffer.dc, 0, 0, width, height, source, 0, 0, SRCCOPY);
    if (previous != nullptr)
        SelectObject(source, previous);
    DeleteDC(source);
    return read;
}

bool SizeOf(HBITMAP bitmap, int& width, int& height)
{
    BITMAP info{};
    if (bitmap == nullptr || GetObjectW(bitmap, sizeof(info), &info) == 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    width = info.bmWidth;
    height = info.bmHeight;
    return width > 0 && height > 0;
}

// Where transparency comes from: nowhere, the white pixels of a second bitmap, or one colour of
// the image itself.
enum class MaskFrom { None, Bitmap, Colour };

// Cuts a bitmap into as many images as fit side by side and returns the index of the first, or -1.
// The steps that report failure come before the first push_back, so a -1 leaves the list as it
// was.
int AddImages(HIMAGELIST list, HBITMAP image, MaskFrom maskFrom, HBITMAP mask, COLORREF maskColour)
{
    std::lock_guard guard(ListLock());
    HIMAGELIST__* found = Live(list);
    int width = 0, height = 0;
    if (found == nullptr || !SizeOf(image, width, height))
        return -1;
    // With cx 16, a bitmap 50 wide gives 3 images and its last 2 columns are dropped; one 10 wide
    // still gives 1 image, whose columns 10 to 15 are transparent. The buffer is made large enough
    // for both cases.
    const int count = std::max(1, width / found->cx);
    const int bufferWidth = std::max(width, count * found->cx);
    const int bufferHeight = std::max(height, found->cy);
    PixelBuffer colour(bufferWidth, bufferHeight);
    if (!colour.Valid() || !ReadInto(image, colour, width, height))
        return -1;
    // In a list created without ILC_MASK, a mask bitmap or mask colour has no effect.
    const bool masked = (found->flags & ILC_MASK) != 0;
    PixelBuffer maskPixels(bufferWidth, bufferHeight);
    if (masked && maskFrom == MaskFrom::Bitmap) {
        int maskWidth = 0, maskHeight = 0;
        if (!maskPixels.Valid() || !SizeOf(mask, maskWidth, maskHeight) ||
            !ReadInto(mask, maskPixels, std::min(maskWidth, width), std::min(maskHeight, height)))
            return -1;
    }
    const bool keepAlpha = (found->flags & 0xFE) == ILC_COLOR32;
    // Many 32-bit bitmaps leave the alpha byte at 0 throughout, and taking that literally would
    // make them invisible. Alpha therefore counts only if some pixel has it. The decision covers
    // the whole bitmap, so one such pixel makes alpha count in all images cut from it.
    bool hasAlpha = false;
    if (keepAlpha) {
        for (int y = 0; y < height && !hasAlpha; ++y)
            for (int x = 0; x < width && !hasAlpha; ++x)
                hasAlpha = (colour.At(x, y) >> 24) != 0;
    }
    for (int i = 0; i < count; ++i) {
        Image pixels(static_cast<std::size_t>(found->cx) * found->cy, 0);
        for (int y = 0; y < found->cy; ++y) {
            for (int x = 0; x < found->cx; ++x) {
                const int sx = i * found->cx + x;
                if (sx >= width || y >= height)
                    continue; // past the bitmap: transparent
                const std::uint32_t pixel = colour.At(sx, y);
                // A COLORREF keeps red in its low byte while a pixel keeps blue there, so the
                // colour test swaps the two: RGB(255, 0, 0) is 0x0000FF and is compared as
                // 0xFF0000.
                bool transparent = false;
                if (masked && maskFrom == MaskFrom::Bitmap)
                    transparent = (maskPixels.At(sx, y) & 0xFFFFFF) == 0xFFFFFF;
                else if (masked && maskFrom == MaskFrom::Colour)
                    transparent = (pixel & 0xFFFFFF) == (RGB(GetBValue(maskColour), GetGValue(maskColour), GetRValue(maskColour)));
                // A pixel with alpha is stored unchanged, so the bitmap must already be
                // premultiplied, as AlphaBlend expects later.
                std::uint32_t& out = pixels[static_cast<std::size_t>(y) * found->cx + x];
                if (transparent)
                    out = 0;
                else if (hasAlpha)
                    out = pixel;
                else
                    out = (pixel & 0xFFFFFF) | 0xFF000000u;
            }
        }
        found->images.push_back(std::move(pixels));
    }
    // With 5 images before and 3 added, this is 8 - 3 = 5, the first new index.
    return static_cast<int>(found->images.size()) - count;
}

} // namespace

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int)
{
    if (cx < 1 || cy < 1 || cx > kMaxSide || cy > kMaxSide || initial < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto* list = new HIMAGELIST__;
    list->cx = cx;
    list->cy = cy;
    list->flags = flags;
    // initial is only a hint: the list starts empty, and the cap of 1024 limits the memory
    // reserved up front, not the number of images.
    list->images.reserve(static_cast<std::size_t>(std::min(initial, 1024)));
    std::lock_guard guard(ListLock());
    Lists().insert(list);
    return list;
}

BOOL ImageList_Destroy(HIMAGELIST list)
{
    std::lock_guard guard(ListLock());
    HIMAGELIST__* found = Live(list);
    if (found == nullptr)
        return FALSE;
    // Removed from the set and freed under one lock, so no other call can find the list in
    // between.
    Lists().erase(found);
    delete found;
    return TRUE;
}

int ImageList_GetImageCount(HIMAGELIST list)
{
    std::lock_guard guard(ListLock());
    HIMAGELIST__* found = Live(list);
    // An empty list gives 0, which differs from the -1 of a bad handle.
    return found ? static_cast<int>(found->images.size()) : -1;
}

BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy)
{
    std::lock_guard guard(ListLock());
    HIMAGELIST__* found = Live(list);
    if (found == nullptr || cx == nullptr || cy == nullptr)
        return FALSE;
    *cx = found->cx;
    *cy = found->cy;
    return TRUE;
}

// Without a mask the images are opaque, unless the list keeps alpha and the bitmap has some.
int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask)
{
    return AddImages(list, image, mask != nullptr ? MaskFrom::Bitmap : MaskFrom::None, mask, 0);
}

int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF maskColour)
{
    return AddImages(list, image, MaskFrom::Colour, nullptr, maskColour);
}

int ImageList_ReplaceIcon(HIMAGELIST list, int index, HICON icon)
{
    std::lock_guard guard(ListLock());
    HIMAGELIST__* found = Live(list);
    if (found == nullptr)
        return -1;
    // -1 asks for a new image at the end. With 3 images, -1 to 2 are accepted and 3 is not.
    if (index < -1 || index >= static_cast<int>(found->images.size())) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    // The icon is drawn at the list's image size before the list is changed, so a failed draw
    // alters nothing.
    PixelBuffer buffer(found->cx, found->cy);
    if (!buffer.Valid() || !DrawIconEx(buffer.dc, 0, 0, icon, found->cx, found->cy, 0, nullptr, DI_NORMAL))
        return -1;
    Image pixels(static_cast<std::size_t>(found->cx) * found->cy);
    for (int y = 0; y < found->cy; ++y)
        for (int x = 0; x < found->cx; ++x)
            pixels[static_cast<std::size_t>(y) * found->cx + x] = buffer.At(x, y);
    if (index == -1) {
        found->images.push_back(std::move(pixels));
        return static_cast<int>(found->images.size()) - 1;
    }
    found->images[static_cast<std::size_t>(index)] = std::move(pixels);
    return index;
}

BOOL ImageList_Remove(HIMAGELIST list, int index)
{
    std::lock_guard guard(ListLock());
    HIMAGELIST__* found = Live(list);
    if (found == nullptr)
        return FALSE;
    // -1 empties the list but keeps the handle valid.
    if (index == -1) {
        found->images.clear();
        return TRUE;
    }
    if (index < 0 || index >= static_cast<int>(found->images.size())) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Later images move down by one: after removing 1 of 4, the former 2 and 3 are found at 1 and
    // 2, so indices held by callers must be adjusted.
    found->images.erase(found->images.begin() + index);
    return TRUE;
}

COLORREF ImageList_SetBkColor(HIMAGELIST list, COLORREF background)
{
    std::lock_guard guard(ListLock());
    HIMAGELIST__* found = Live(list);
    if (found == nullptr)
        return CLR_NONE;
    // Returns the previous colour. CLR_NONE may also mean a bad handle, which sets
    // ERROR_INVALID_HANDLE.
    return std::exchange(found->background, background);
}

COLORREF ImageList_GetBkColor(HIMAGELIST list)
{
    std::lock_guard guard(ListLock());
    HIMAGELIST__* found = Live(list);
    return found ? found->background : CLR_NONE;
}

BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style)
{
    // Zero for dx and dy draws the full image, and CLR_DEFAULT selects the list's own background.
    return ImageList_DrawEx(list, index, dc, x, y, 0, 0, CLR_DEFAULT, CLR_DEFAULT, style);
}

BOOL ImageList_DrawEx(HIMAGELIST list, int index, HDC dc, int x, int y, int dx, int dy, COLORREF background,
                      COLORREF, UINT style)
{
    Image pixels;
    int cx = 0, cy = 0;
    COLORREF fill = CLR_NONE;
    {
        std::lock_guard guard(ListLock());
        HIMAGELIST__* found = Live(list);
        if (found == nullptr)
            return FALSE;
        if (index < 0 || index >= static_cast<int>(found->images.size())) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        // The image is copied so that the drawing below runs without the lock; the list may even
        // be destroyed meanwhile.
        pixels = found->images[static_cast<std::size_t>(index)];
        cx = found->cx;
        cy = found->cy;
        // CLR_DEFAULT takes the list's colour, while an explicit CLR_NONE stays and means no fill.
        fill = background == CLR_DEFAULT ? found->background : background;
    }
    // dx and dy clip and do not stretch: for cx 16, a dx of 8 draws the left half, while 0 or 40
    // draws all 16 columns.
    const int width = dx > 0 ? std::min(dx, cx) : cx;
    const int height = dy > 0 ? std::min(dy, cy) : cy;
    PixelBuffer buffer(cx, cy);
    if (!buffer.Valid())
        return FALSE;
    // ILD_MASK wins when both style bits are set. Under ILD_IMAGE a transparent pixel, stored as
    // 0, comes out black.
    for (int py = 0; py < cy; ++py) {
        for (int px = 0; px < cx; ++px) {
            const std::uint32_t pixel = pixels[static_cast<std::size_t>(py) * cx + px];
            std::uint32_t& out = buffer.At(px, py);
            if (style & ILD_MASK)
                out = (pixel >> 24) == 0 ? 0xFFFFFFu : 0; // opaque where the image is at all
            else if (style & ILD_IMAGE)
                out = pixel | 0xFF000000u;
            else
                out = pixel;
        }
    }
    // Both styles overwrite the whole rectangle, so a background fill would not be seen.
    if (style & (ILD_MASK | ILD_IMAGE))
        return BitBlt(dc, x, y, width, height, buffer.dc, 0, 0, SRCCOPY);
    // The fill goes first because the blend below lets it show through wherever the image is not
    // opaque.
    if (!(style & ILD_TRANSPARENT) && fill != CLR_NONE) {
        HBRUSH brush = CreateSolidBrush(fill & 0xFFFFFF);
        const RECT box{x, y, x + width, y + height};
        FillRect(dc, &box, brush);
        DeleteObject(brush);
    }
    // AC_SRC_ALPHA needs premultiplied pixels, the form Image holds. The constant 255 adds no
    // fading of its own, and an all-zero pixel leaves the destination as it is.
    return AlphaBlend(dc, x, y, width, height, buffer.dc, 0, 0, width, height,
                      BLENDFUNCTION{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA});
}
