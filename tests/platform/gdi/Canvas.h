// A memory context over a top-down 32-bit section for the drawing tests, with its pixels at hand.
#pragma once

#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"

#include <algorithm>
#include <cstdint>

// Puts a 32-bit DIB section into a memory context, so that what GDI draws through dc and what the
// tests read through mBits is the same memory. The constructor builds both and fills the
// background; the destructor takes them apart in the opposite order. A test draws through dc and
// then asks At, Count or InkBox, which read the memory directly and need no GDI call. Copying is
// deleted because each canvas owns its context and its bitmap.
class TestCanvas {
public:
    TestCanvas(int width, int height, COLORREF background = RGB(255, 255, 255)) : mWidth(width), mHeight(height)
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        // A negative height makes the first row in memory the top one, so (x, y) is found at y *
        // mWidth + x.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        mBitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        mBits = static_cast<std::uint32_t*>(bits);
        dc = CreateCompatibleDC(nullptr);
        mPrevious = SelectObject(dc, mBitmap);
        Fill(background);
    }
    ~TestCanvas()
    {
        // The earlier bitmap goes back first, so that mBitmap is no longer selected when it is
        // deleted.
        SelectObject(dc, mPrevious);
        DeleteDC(dc);
        DeleteObject(mBitmap);
    }
    TestCanvas(const TestCanvas&) = delete;
    TestCanvas& operator=(const TestCanvas&) = delete;

    // The colour at (x, y), as COLORREF.
    COLORREF At(int x, int y) const
    {
        const std::uint32_t pixel = mBits[y * mWidth + x];
        // The section keeps red in bits 16 to 23, COLORREF keeps it in the lowest byte: 0x00FF0000
        // here becomes 0x000000FF. The top byte is dropped, so alpha never affects a comparison.
        return RGB(static_cast<BYTE>(pixel >> 16), static_cast<BYTE>(pixel >> 8), static_cast<BYTE>(pixel));
    }
    void Fill(COLORREF colour)
    {
        for (int i = 0; i < mWidth * mHeight; ++i)
            mBits[i] = (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
    }
    // How many pixels have the colour.
    int Count(COLORREF colour) const
    {
        int count = 0;
        for (int y = 0; y < mHeight; ++y)
            for (int x = 0; x < mWidth; ++x)
                count += At(x, y) == colour ? 1 : 0;
        return count;
    }
    // The smallest rectangle holding every pixel not of the colour; empty when there is none.
    RECT InkBox(COLORREF background) const
    {
        // The box starts inside out, so the first ink pixel sets all four sides: (2, 3) alone
        // gives {2, 3, 3, 4}, right and bottom exclusive.
        RECT box{mWidth, mHeight, 0, 0};
        for (int y = 0; y < mHeight; ++y)
            for (int x = 0; x < mWidth; ++x)
                if (At(x, y) != background) {
                    box.left = std::min<LONG>(box.left, x);
                    box.top = std::min<LONG>(box.top, y);
                    box.right = std::max<LONG>(box.right, x + 1);
                    box.bottom = std::max<LONG>(box.bottom, y + 1);
                }
        return box.left < box.right ? box : RECT{0, 0, 0, 0};
    }
    HBITMAP Bitmap() const { return mBitmap; }
    const std::uint32_t* Bits() const { return mBits; }

    HDC dc = nullptr;

private:
    int mWidth;
    int mHeight;
    HBITMAP mBitmap = nullptr;
    HGDIOBJ mPrevious = nullptr;
    std::uint32_t* mBits = nullptr;
};

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
