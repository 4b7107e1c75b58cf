// Bitmaps loaded from resources in the layout the resource compiler writes, and the malformed
// ones refused.
#include "platform/win32/BitmapResources.h"
#include "platform/gdi/Blit.h"
#include "platform/gdi/Canvas.h"
#include "platform/gdi/Icons.h"
#include "platform/win32/LastError.h"
#include "platform/win32/Library.h"
#include "platform/win32/Resource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// A bitmap resource: a BITMAPINFOHEADER of the size and depth, then `rest` (colours and rows).
std::vector<unsigned char> Dib(int width, int height, int bits, int colours, std::initializer_list<unsigned char> rest)
{
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = static_cast<WORD>(bits);
    header.biClrUsed = static_cast<DWORD>(colours);
    // Sized once: an insert after the header trips g++ 12's -Warray-bounds at -O2.
    std::vector<unsigned char> bytes(sizeof header + rest.size());
    std::memcpy(bytes.data(), &header, sizeof header);
    std::copy(rest.begin(), rest.end(), bytes.begin() + sizeof header);
    return bytes;
}

// 2 x 2, 24 bits, bottom up: top row red, green; bottom row blue, white.
const std::vector<unsigned char> kBottomUp =
    Dib(2, 2, 24, 0, {0xFF, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0xFF, 0, 0xFF, 0, 0, 0});
// 1 x 2, 32 bits, top down, behind a colour table of one entry that no pixel uses.
const std::vector<unsigned char> kTopDown = Dib(1, -2, 32, 1, {9, 9, 9, 0, 0x30, 0x20, 0x10, 0, 0x03, 0x02, 0x01, 0});
// Rows missing, an 8-bit bitmap, a header cut short.
const std::vector<unsigned char> kTruncated = Dib(2, 2, 24, 0, {0, 0, 0xFF, 0, 0xFF, 0, 0, 0});
const std::vector<unsigned char> kPaletted = Dib(1, 1, 8, 0, {0, 0, 0, 0});
const std::vector<unsigned char> kShort(kBottomUp.begin(), kBottomUp.begin() + 20);

ResourceEntry Entry(WORD id, const std::vector<unsigned char>& data)
{
    return {2, nullptr, id, nullptr, 0, data.data(), static_cast<DWORD>(data.size())};
}

const ResourceEntry kEntries[] = {Entry(1, kBottomUp), Entry(2, kTopDown), Entry(3, kTruncated), Entry(4, kPaletted),
                                  Entry(5, kShort)};

struct Registered {
    Registered() { RegisterResourceImage(kEntries, kEntries, std::size(kEntries)); }
} registered;

// Draws the bitmap at the canvas's origin.
void Draw(TestCanvas& canvas, HBITMAP bitmap)
{
    HDC source = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(source, bitmap);
    ASSERT_NE(previous, nullptr);
    BITMAP size{};
    GetObjectW(bitmap, sizeof size, &size);
    BitBlt(canvas.dc, 0, 0, size.bmWidth, size.bmHeight, source, 0, 0, SRCCOPY);
    SelectObject(source, previous);
    DeleteDC(source);
}

TEST(BitmapResources, LoadsRowsInEitherOrder)
{
    HINSTANCE self = GetModuleHandleW(nullptr);
    HBITMAP bottomUp = LoadBitmapW(self, MAKEINTRESOURCEW(1));
    ASSERT_NE(bottomUp, nullptr);
    BITMAP description{};
    ASSERT_NE(GetObjectW(bottomUp, sizeof description, &description), 0);
    EXPECT_EQ(description.bmWidth, 2);
    EXPECT_EQ(description.bmHeight, 2);
    EXPECT_EQ(description.bmBitsPixel, 32);
    TestCanvas canvas(2, 2);
    Draw(canvas, bottomUp);
    EXPECT_EQ(canvas.At(0, 0), kRed);
    EXPECT_EQ(canvas.At(1, 0), kGreen);
    EXPECT_EQ(canvas.At(0, 1), kBlue);
    EXPECT_EQ(canvas.At(1, 1), kWhite);
    DeleteObject(bottomUp);

    HBITMAP topDown = LoadBitmapW(self, MAKEINTRESOURCEW(2));
    ASSERT_NE(topDown, nullptr);
    Draw(canvas, topDown);
    EXPECT_EQ(canvas.At(0, 0), RGB(0x10, 0x20, 0x30)) << "the colour table is skipped";
    EXPECT_EQ(canvas.At(0, 1), RGB(0x01, 0x02, 0x03));
    DeleteObject(topDown);
}

TEST(BitmapResources, LoadImageStretchesOrMakesASection)
{
    HINSTANCE self = GetModuleHandleW(nullptr);
    auto* section =
        static_cast<HBITMAP>(LoadImageW(self, MAKEINTRESOURCEW(1), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    ASSERT_NE(section, nullptr);
    DIBSECTION dib{};
    EXPECT_EQ(GetObjectW(section, sizeof dib, &dib), static_cast<int>(sizeof dib));
    EXPECT_NE(dib.dsBm.bmBits, nullptr);
    DeleteObject(section);

    auto* doubled = static_cast<HBITMAP>(LoadImageW(self, MAKEINTRESOURCEW(1), IMAGE_BITMAP, 4, 4, 0));
    ASSERT_NE(doubled, nullptr);
    TestCanvas canvas(4, 4);
    Draw(canvas, doubled);
    EXPECT_EQ(canvas.At(1, 1), kRed);
    EXPECT_EQ(canvas.At(2, 1), kGreen);
    EXPECT_EQ(canvas.At(3, 3), kWhite);
    DeleteObject(doubled);
}

TEST(BitmapResources, RefusesMissingAndMalformedBitmaps)
{
    HINSTANCE self = GetModuleHandleW(nullptr);
    const struct {
        WORD id;
        UINT flags;
        DWORD error;
    } cases[] = {
        {9, 0, 1814},                     // no such bitmap
        {3, 0, 13},                       // rows missing
        {4, 0, 13},                       // 8 bits a pixel
        {5, 0, 13},                       // the header cut short
        {1, 0x0010, ERROR_INVALID_FLAGS}, // LR_LOADFROMFILE
    };
    for (const auto& c : cases) {
        SetLastError(0);
        EXPECT_EQ(LoadBitmapImage(self, MAKEINTRESOURCEW(c.id), 0, 0, c.flags), nullptr) << c.id;
        EXPECT_EQ(GetLastError(), c.error) << c.id;
    }
}

} // namespace
