// OWL's device context: an HDC with the drawing calls as members. TDC itself neither makes
// nor frees the context; the classes derived from it do (WindowDC.h, PaintDC.h, MemoryDC.h).
// Objects selected through it are put back by the Restore calls and when it goes.
#pragma once

#include "platform/gdi/Blit.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Fonts.h"
#include "platform/gdi/FrameControl.h"
#include "platform/gdi/Regions.h"
#include "platform/gdi/Shapes.h"
#include "platform/gdi/Text.h"
#include "platform/owl/Bitmap.h"
#include "platform/owl/Brush.h"
#include "platform/owl/Color.h"
#include "platform/owl/Font.h"
#include "platform/owl/Geometry.h"
#include "platform/owl/Pen.h"
#include "platform/owl/Region.h"

namespace owl {

// Each kind of object (brush, pen, font, bitmap) has its own remembered original, null until the
// first SelectObject of that kind. Drawing calls are const because they change the device context
// and not this object.
class TDC {
public:
    explicit TDC(HDC handle) noexcept : mHandle(handle) {}
    // Runs after a derived class's destructor, so a class that frees the context there has to
    // restore the objects before that and set the handle to null, which makes this call do
    // nothing.
    virtual ~TDC() { RestoreObjects(); }
    // A copy would put the same originals back a second time.
    TDC(const TDC&) = delete;
    TDC& operator=(const TDC&) = delete;

    HDC GetHandle() const noexcept { return mHandle; }
    operator HDC() const noexcept { return mHandle; }

    // The first selection of each kind remembers what it replaced, for the Restore calls.
    void SelectObject(const TBrush& brush) { Select(brush.GetHandle(), mOriginalBrush); }
    // The context refers to the object and does not copy it, so the object must live until it is
    // restored or replaced.
    void SelectObject(const TPen& pen) { Select(pen.GetHandle(), mOriginalPen); }
    void SelectObject(const TFont& font) { Select(font.GetHandle(), mOriginalFont); }
    void SelectObject(const TBitmap& bitmap) { Select(bitmap.GetHandle(), mOriginalBitmap); }
    // Goes round the remembered originals: a stock pen selected before the first SelectObject of a
    // pen becomes the pen that RestorePen puts back.
    void SelectStockObject(int index) { ::SelectObject(mHandle, GetStockObject(index)); }
    void RestoreBrush() { Restore(mOriginalBrush); }
    void RestorePen() { Restore(mOriginalPen); }
    void RestoreFont() { Restore(mOriginalFont); }
    void RestoreBitmap() { Restore(mOriginalBitmap); }
    void RestoreObjects();

    int SaveDC() const { return ::SaveDC(mHandle); }
    // -1 goes back to the latest SaveDC. The context's objects go back too, but the remembered
    // originals here stay as they are.
    bool RestoreDC(int saved = -1) const { return ::RestoreDC(mHandle, saved) != FALSE; }
    int GetDeviceCaps(int index) const { return ::GetDeviceCaps(mHandle, index); }

    // The Set calls answer the previous value, so a caller can keep it and set it back afterwards.
    TColor SetTextColor(TColor colour) const { return ::SetTextColor(mHandle, colour); }
    TColor GetTextColor() const { return ::GetTextColor(mHandle); }
    TColor SetBkColor(TColor colour) const { return ::SetBkColor(mHandle, colour); }
    TColor GetBkColor() const { return ::GetBkColor(mHandle); }
    int SetBkMode(int mode) const { return ::SetBkMode(mHandle, mode); }
    UINT SetTextAlign(UINT align) const { return ::SetTextAlign(mHandle, align); }

    // The right and bottom edges are left out: a rectangle from 0,0 to 10,10 fills 10 by 10
    // pixels.
    bool FillRect(const TRect& rect, const TBrush& brush) const { return ::FillRect(mHandle, &rect, brush) != 0; }
    bool FrameRect(const TRect& rect, const TBrush& brush) const { return ::FrameRect(mHandle, &rect, brush) != 0; }
    bool FillRgn(const TRegion& region, const TBrush& brush) const { return ::FillRgn(mHandle, region, brush) != 0; }
    // The width is that of the vertical strokes, the height that of the horizontal ones.
    bool FrameRgn(const TRegion& region, const TBrush& brush, int width, int height) const
    {
        return ::FrameRgn(mHandle, region, brush, width, height) != 0;
    }
    // Outlined with the selected pen and filled with the selected brush, unlike FillRect, which
    // takes its brush as an argument.
    bool Rectangle(const TRect& rect) const
    {
        return ::Rectangle(mHandle, rect.left, rect.top, rect.right, rect.bottom) != 0;
    }
    bool RoundRect(const TRect& rect, int cornerWidth, int cornerHeight) const
    {
        return ::RoundRect(mHandle, rect.left, rect.top, rect.right, rect.bottom, cornerWidth, cornerHeight) != 0;
    }
    bool Ellipse(const TRect& rect) const
    {
        return ::Ellipse(mHandle, rect.left, rect.top, rect.right, rect.bottom) != 0;
    }
    // The figure is closed from the last point to the first, so the first need not be repeated.
    bool Polygon(const POINT* points, int count) const { return ::Polygon(mHandle, points, count) != 0; }
    bool MoveTo(int x, int y) const { return ::MoveToEx(mHandle, x, y, nullptr) != 0; }
    // Draws from the current position up to, but not including, the end point, which becomes the
    // new position.
    bool LineTo(int x, int y) const { return ::LineTo(mHandle, x, y) != 0; }
    bool DrawEdge(const TRect& rect, UINT edge, UINT flags) const
    {
        // A copy, because DrawEdge shrinks the rectangle it is given when the flags have
        // BF_ADJUST.
        RECT drawn = rect;
        return ::DrawEdge(mHandle, &drawn, edge, flags) != 0;
    }
    // Drawn by XOR: a second call with the same rectangle removes it.
    bool DrawFocusRect(const TRect& rect) const { return ::DrawFocusRect(mHandle, &rect) != 0; }
    bool DrawFrameControl(const TRect& rect, UINT type, UINT state) const
    {
        RECT drawn = rect;
        return ::DrawFrameControl(mHandle, &drawn, type, state) != 0;
    }

    bool TextOut(int x, int y, LPCWSTR text, int count = -1) const;
    bool ExtTextOut(int x, int y, UINT options, const TRect* rect, LPCWSTR text, int count = -1,
                    const INT* dx = nullptr) const;
    // With DT_CALCRECT `rect` receives the measured box.
    int DrawText(LPCWSTR text, int count, TRect& rect, UINT format) const
    {
        return ::DrawTextW(mHandle, text, count, &rect, format);
    }
    // For a rectangle that must not change: the box measured with DT_CALCRECT goes to the copy and
    // is lost, leaving the height as the answer.
    int DrawText(LPCWSTR text, int count, const TRect& rect, UINT format) const
    {
        RECT drawn = rect;
        return ::DrawTextW(mHandle, text, count, &drawn, format);
    }
    SIZE GetTextExtent(LPCWSTR text, int count = -1) const;
    bool GetTextMetrics(TEXTMETRICW& metrics) const { return ::GetTextMetricsW(mHandle, &metrics) != 0; }

    // No scaling: the area read from the source starts at `from` and has the destination's size.
    bool BitBlt(const TRect& destination, const TDC& source, POINT from, DWORD rop = SRCCOPY) const
    {
        return ::BitBlt(mHandle, destination.left, destination.top, destination.Width(), destination.Height(), source,
                        from.x, from.y, rop) != 0;
    }
    // Scales when the sizes differ: a 10 by 10 source drawn to 20 by 20 doubles.
    bool StretchBlt(const TRect& destination, const TDC& source, const TRect& from, DWORD rop = SRCCOPY) const
    {
        return ::StretchBlt(mHandle, destination.left, destination.top, destination.Width(), destination.Height(),
                            source, from.left, from.top, from.Width(), from.Height(), rop) != 0;
    }
    // Source pixels of the transparent colour leave the destination as it was.
    bool TransparentBlt(const TRect& destination, const TDC& source, const TRect& from, TColor transparent) const
    {
        return ::TransparentBlt(mHandle, destination.left, destination.top, destination.Width(), destination.Height(),
                                source, from.left, from.top, from.Width(), from.Height(), transparent) != 0;
    }
    // Combines the selected brush with the destination by the raster operation; there is no source
    // context.
    bool PatBlt(const TRect& rect, DWORD rop = PATCOPY) const
    {
        return ::PatBlt(mHandle, rect.left, rect.top, rect.Width(), rect.Height(), rop) != 0;
    }
    // CLR_INVALID for a point outside the clipping region.
    TColor GetPixel(int x, int y) const { return ::GetPixel(mHandle, x, y); }
    // Answers the colour really set, which can differ from the one asked for when the device lacks
    // it.
    TColor SetPixel(int x, int y, TColor colour) const { return ::SetPixel(mHandle, x, y, colour); }

    TRect GetClipBox() const
    {
        // Zeroed so that a failed call answers an empty rectangle.
        RECT box{};
        ::GetClipBox(mHandle, &box);
        return box;
    }
    // The context uses a copy of the region, so the caller's may go afterwards. The region is in
    // device units, while the rectangles of the next two calls are in logical units.
    int SelectClipRgn(const TRegion& region) const { return ::SelectClipRgn(mHandle, region); }
    int IntersectClipRect(const TRect& rect) const
    {
        return ::IntersectClipRect(mHandle, rect.left, rect.top, rect.right, rect.bottom);
    }
    int ExcludeClipRect(const TRect& rect) const
    {
        return ::ExcludeClipRect(mHandle, rect.left, rect.top, rect.right, rect.bottom);
    }

protected:
    // For a derived class that makes its context after the base is built.
    void SetHandle(HDC handle) noexcept { mHandle = handle; }

private:
    void Select(HGDIOBJ object, HGDIOBJ& original);
    void Restore(HGDIOBJ& original);

    HDC mHandle;
    HGDIOBJ mOriginalBrush = nullptr;
    HGDIOBJ mOriginalPen = nullptr;
    HGDIOBJ mOriginalFont = nullptr;
    HGDIOBJ mOriginalBitmap = nullptr;
};

} // namespace owl
