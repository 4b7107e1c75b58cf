/*
 * Paints a bitmap over the dialog's face in place of the static's own drawing. Set-up records the
 * window's extent once; on each paint message the alignment picks the source part of the bitmap,
 * and the rectangle to repaint is mapped from the window into that part. Without a bitmap only the
 * face is filled.
 */
#include "controls/BitmapWindow.h"

#include "platform/gdi/SystemColours.h"
#include "platform/owl/MemoryDC.h"
#include "platform/owl/PaintDC.h"
#include "platform/win32/Window.h"

#include <algorithm>

namespace VYRControls {

BitmapWindow::BitmapWindow(owl::TWindow* parent, int resourceId, LONG alignment, HBITMAP bitmap, owl::TModule* module)
    : owl::TStatic(parent, resourceId, module), mAlignment(alignment),
      mBitmap(bitmap != nullptr ? std::make_unique<owl::TBitmap>(bitmap, true) : nullptr)
{
}

BitmapWindow::~BitmapWindow() = default;

void BitmapWindow::SetupWindow()
{
    owl::TStatic::SetupWindow();
    // Without SS_NOTIFY a static sends its parent no click notifications.
    SetWindowLongW(GetHandle(), GWL_STYLE, static_cast<LONG>(GetWindowLongW(GetHandle(), GWL_STYLE) | SS_NOTIFY));
    const owl::TRect window = GetWindowRect();
    if (mAlignment == kSizeToBitmap && mBitmap != nullptr) {
        SetWindowPos(nullptr, 0, 0, mBitmap->Width(), mBitmap->Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        // Sized to the bitmap, the window shows all of it one to one.
        mSourceRect = owl::TRect(0, 0, mBitmap->Width(), mBitmap->Height());
    } else {
        mSourceRect = owl::TRect(0, 0, window.Width(), window.Height());
    }
    // Both rectangles start at (0, 0) with the same size; painting relies on these recorded
    // values, not on the window's current size.
    mWindowRect = mSourceRect;
}

owl::TRect BitmapWindow::SourceRect() const
{
    if (mBitmap == nullptr)
        return mSourceRect;
    const int width = mBitmap->Width();
    const int height = mBitmap->Height();
    owl::TRect source = mSourceRect;
    switch (mAlignment) {
    case kWhole:
    case kSizeToBitmap:
        return owl::TRect(0, 0, width, height);
    // A bitmap 48 high in a window 32 high moves the source down by 16, to rows 16 to 48; one 20
    // high moves it by -12.
    case kBottom:
        // Moved by the excess height, or by the shortfall when the bitmap is shorter.
        source.Offset(0, height - mSourceRect.Height());
        return source;
    case kCentre:
        source.Offset((width - mSourceRect.Width()) / 2, (height - mSourceRect.Height()) / 2);
        return source;
    // Any other alignment shows the bitmap one to one from its top-left corner.
    default:
        return source;
    }
}

void BitmapWindow::Paint(owl::TDC& dc, bool, owl::TRect& rect)
{
    // Filled before the bitmap is drawn, since the face must show through its transparent pixels.
    dc.FillRect(rect, owl::TBrush(GetSysColorBrush(COLOR_3DFACE)));
    if (mBitmap == nullptr || mWindowRect.Width() <= 0 || mWindowRect.Height() <= 0)
        return;
    owl::TMemoryDC memory(dc);
    memory.SelectObject(*mBitmap);
    // Readable only once the bitmap is selected into the memory context.
    const owl::TColor transparent = memory.GetPixel(0, 0);
    // The picture maps the source onto the whole window; the paint rectangle takes the
    // matching part of the source, so that a partial repaint draws what a whole one would.
    const owl::TRect source = SourceRect();
    owl::TRect target = rect;
    target.left = std::max(target.left, mWindowRect.left);
    target.top = std::max(target.top, mWindowRect.top);
    target.right = std::min(target.right, mWindowRect.right);
    target.bottom = std::min(target.bottom, mWindowRect.bottom);
    if (target.Width() <= 0 || target.Height() <= 0)
        return;
    // Scales a window position to the source: with a source 48 wide from 0 and a window 32 wide,
    // 16 maps to 24. The product is taken in 64 bits so that it cannot overflow before the
    // division.
    auto mapX = [&](LONG x) {
        return source.left +
               static_cast<LONG>(static_cast<long long>(x - mWindowRect.left) * source.Width() / mWindowRect.Width());
    };
    auto mapY = [&](LONG y) {
        return source.top +
               static_cast<LONG>(static_cast<long long>(y - mWindowRect.top) * source.Height() / mWindowRect.Height());
    };
    const owl::TRect from(mapX(target.left), mapY(target.top), mapX(target.right), mapY(target.bottom));
    // When no transparent copy is possible, the bitmap is copied plain: unscaled, from its
    // top-left corner, the key colour included.
    if (from.Width() <= 0 || from.Height() <= 0 || !dc.TransparentBlt(target, memory, from, transparent))
        dc.BitBlt(owl::TRect(0, 0, mBitmap->Width(), mBitmap->Height()), memory, POINT{0, 0});
}

void BitmapWindow::EnableWindow(bool enable)
{
    ::EnableWindow(GetHandle(), enable ? TRUE : FALSE);
}

LRESULT BitmapWindow::EvPaint()
{
    owl::TPaintDC dc(GetHandle());
    owl::TRect rect = dc.Ps.rcPaint;
    Paint(dc, dc.Ps.fErase != FALSE, rect);
    return 0;
}

bool BitmapWindow::Find(owl::TEventInfo& info)
{
    // The static paints itself no more: this window paints the bitmap.
    if (info.message == WM_PAINT && !info.atChild) {
        info.result = EvPaint();
        return true;
    }
    return owl::TStatic::Find(info);
}

} // namespace VYRControls
