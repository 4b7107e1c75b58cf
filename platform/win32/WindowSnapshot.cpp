/*
 * Takes a picture of a window by making it paint at once and then reading its part of the
 * top-level window's pixels. The region that shows is turned into a mask of one byte per pixel,
 * and pixels outside it keep the desktop's colour. Painting runs without the table's lock, because
 * window procedures are called, while the reading holds it throughout. The PNG writer builds on
 * the same snapshot.
 */
#include "platform/win32/WindowSnapshot.h"

#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/PngFile.h"
#include "platform/gdi/Regions.h"
#include "platform/gdi/Shapes.h"
#include "platform/gdi/SystemColours.h"
#include "platform/win32/Window.h"
#include "platform/win32/WindowTable.h"

#include <algorithm>
#include <mutex>

using WindowTable::Find;
using WindowTable::Lock;

namespace {

// Which pixels of a `width` x `height` box the region covers: filled into a bitmap, as the
// region's rectangles are the drawing layer's own.
std::vector<std::uint8_t> MaskOf(HRGN region, int width, int height)
{
    // An empty mask stands for failure or an empty box, and the caller must test for it before
    // indexing.
    std::vector<std::uint8_t> mask;
    if (width <= 0 || height <= 0)
        return mask;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A negative height makes the rows run top first, so pixel x, y is at y * width + x, as in the
    // picture.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr)
        return mask;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    const RECT all{0, 0, width, height};
    // Black everywhere first, then white where the region lies, so that any colour other than
    // black means covered. The top byte is masked off below, as it is not part of the colour.
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    FillRgn(dc, region, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    mask.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (std::size_t i = 0; i < mask.size(); ++i)
        mask[i] = (pixels[i] & 0xFFFFFF) != 0 ? 1 : 0;
    // The bitmap leaves the context before either is deleted. `bits` belongs to the bitmap, so the
    // mask must be finished by now.
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(bitmap);
    return mask;
}

} // namespace

namespace PlatformWindows {

bool SnapshotWindow(HWND handle, WindowPicture& picture, std::string& error)
{
    if (!IsWindow(handle)) {
        error = "there is no such window";
        return false;
    }
    if (!IsWindowVisible(handle)) {
        error = "the window does not show (it or a window above it is hidden): show it first";
        return false;
    }
    // Paints before returning, and must stay ahead of the lock, since the procedures it runs take
    // the lock themselves.
    RedrawWindow(handle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);

    std::lock_guard guard(Lock());
    // Looked up only now, as a procedure may have destroyed the window while painting.
    WindowTable::Record* window = Find(handle);
    WindowTable::Record* topLevel = Find(WindowTable::TopLevelOf(handle));
    if (window == nullptr || topLevel == nullptr || topLevel->pixels == nullptr) {
        error = "the window went away while it painted";
        return false;
    }
    HRGN shows = CreateRectRgn(0, 0, 0, 0);
    POINT origin{};
    WindowTable::VisibleRegion(handle, *window, false, false, shows, origin);
    const WindowTable::WindowPixels& pixels = *topLevel->pixels;
    picture.width = std::max<int>(0, window->rect.right - window->rect.left);
    picture.height = std::max<int>(0, window->rect.bottom - window->rect.top);
    // GetSysColor keeps red in the lowest byte and the picture has blue there, so the two change
    // places: 0x123456 becomes 0xFF563412.
    const std::uint32_t desktop = 0xFF000000 | ((GetSysColor(COLOR_BACKGROUND) & 0xFF) << 16) |
                                  (GetSysColor(COLOR_BACKGROUND) & 0xFF00) |
                                  ((GetSysColor(COLOR_BACKGROUND) >> 16) & 0xFF);
    picture.pixels.assign(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height), desktop);
    const std::vector<std::uint8_t> mask = MaskOf(shows, picture.width, picture.height);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const int sx = origin.x + x;
            const int sy = origin.y + y;
            const std::size_t at = static_cast<std::size_t>(y) * picture.width + x;
            // A window can reach past its top-level window's pixels, so the source position is
            // checked on all sides; such pixels stay the desktop's colour.
            if (sx < 0 || sy < 0 || sx >= pixels.width || sy >= pixels.height || mask.empty() || mask[at] == 0)
                continue;
            picture.pixels[static_cast<std::size_t>(y) * picture.width + x] =
                pixels.bits[static_cast<std::size_t>(sy) * pixels.width + sx] | 0xFF000000;
        }
    }
    DeleteObject(shows);
    return true;
}

bool WriteWindowPng(HWND window, const std::string& path, std::string& error)
{
    WindowPicture picture;
    if (!SnapshotWindow(window, picture, error))
        return false;
    // A window without size passes the snapshot with an empty picture, so it is turned away here.
    if (picture.width == 0 || picture.height == 0) {
        error = "the window has no size to show";
        return false;
    }
    return WriteSurfacePng(picture.View(), path, error);
}

} // namespace PlatformWindows
