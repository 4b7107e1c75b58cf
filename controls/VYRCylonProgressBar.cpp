/*
 * Draws a segment that moves along a bar, driven by a timer. StartAnimation sets the timer,
 * EvTimer advances mMotion and invalidates the window, and the WM_PAINT that follows reaches Paint
 * through EvPaint. Paint draws the frame and then the segment where mMotion puts it: with theme
 * data if there is some, else from mClassicPicture, else in bands of colour. A disabled bar leaves
 * its inside to owl::TGauge.
 */
#include "controls/VYRCylonProgressBar.h"

#include "controls/CylonGradient.h"
#include "controls/SystemVersionInfo.h"
#include "controls/UxThemeDLL.h"
#include "platform/owl/PaintDC.h"
#include "platform/win32/Window.h"

namespace VYRControls {

namespace {

constexpr UINT kTimer = 1;
constexpr UINT kFlatFrame = BDR_RAISEDINNER;
// BF_ADJUST makes DrawEdge shrink the rectangle to what lies inside the edge; Paint needs that to
// keep the segment and the fills off the frame.
constexpr UINT kFlatFrameFlags = BF_RECT | BF_FLAT | BF_ADJUST; // 0x600F

// Theme data for this paint only; none where the theming gate does not hold.
class PaintTheme {
public:
    explicit PaintTheme(HWND window)
        : mTheme(VYR::ThemingGateHolds() ? VYRLinkingUtils::UxThemeDLL::OpenThemeData(window, u"PROGRESS") : nullptr)
    {
    }
    ~PaintTheme()
    {
        if (mTheme != nullptr)
            VYRLinkingUtils::UxThemeDLL::CloseThemeData(mTheme);
    }
    PaintTheme(const PaintTheme&) = delete;
    PaintTheme& operator=(const PaintTheme&) = delete;

    HTHEME Get() const noexcept { return mTheme; }

private:
    HTHEME mTheme;
};

void Fill(owl::TDC& dc, const RECT& rect, COLORREF colour)
{
    // Empty strips occur when the segment touches an end of the bar.
    if (rect.right > rect.left && rect.bottom > rect.top)
        dc.FillRect(rect, owl::TBrush(colour));
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(VYRCylonProgressBar, owl::TGauge)
    EV_WM_TIMER, // a hundred times a second while the bar runs: looked up first
    EV_MESSAGE(WM_PAINT, EvPaint),
    EV_MESSAGE(WM_ERASEBKGND, EvEraseBackground),
END_RESPONSE_TABLE;
// clang-format on

VYRCylonProgressBar::VYRCylonProgressBar(owl::TWindow* parent, int, int, int, int, int, int, COLORREF backColor)
    : VYRCylonProgressBar(parent, backColor)
{
}

VYRCylonProgressBar::VYRCylonProgressBar(owl::TWindow* parent, COLORREF backColor)
    : owl::TGauge(parent, kControlId), mBackColor(backColor)
{
}

void VYRCylonProgressBar::StartAnimation()
{
    // Starting twice leaves one timer, because Windows replaces a window's timer that has the same
    // id.
    mTimerId = static_cast<std::uint32_t>(SetTimer(kTimer, static_cast<UINT>(mIntervalMs)));
    mRunning = true;
}

void VYRCylonProgressBar::StopAnimation()
{
    KillTimer(mTimerId);
    mRunning = false;
}

// Stops the animation when enabling as well as when disabling, so StartAnimation has to be called
// again to set the bar moving.
bool VYRCylonProgressBar::EnableWindow(bool enable)
{
    KillTimer(mTimerId);
    mRunning = false;
    mMotion.Reset();
    Invalidate(false);
    return ::EnableWindow(GetHandle(), enable ? TRUE : FALSE) != FALSE;
}

void VYRCylonProgressBar::EvTimer(UINT /*id*/)
{
    if (!IsWindowEnabled())
        return;
    mMotion.Tick();
    Invalidate(false);
}

LRESULT VYRCylonProgressBar::EvPaint(WPARAM, LPARAM)
{
    owl::TPaintDC dc(GetHandle());
    owl::TRect rect = dc.Ps.rcPaint;
    Paint(dc, dc.Ps.fErase != FALSE, rect);
    return 0;
}

LRESULT VYRCylonProgressBar::EvEraseBackground(WPARAM, LPARAM)
{
    return 1; // Paint covers the bar
}

void VYRCylonProgressBar::Paint(owl::TDC& dc, bool erase, owl::TRect& rect)
{
    const PaintTheme theme(GetHandle());
    RECT bar = GetClientRect();
    if (theme.Get() != nullptr)
        VYRLinkingUtils::UxThemeDLL::DrawThemeBackground(theme.Get(), dc, PP_BAR, 1, &bar, nullptr);
    else
        ::DrawEdge(dc, &bar, kFlatFrame, kFlatFrameFlags);

    if (!IsWindowEnabled()) {
        owl::TGauge::Paint(dc, erase, rect);
        return;
    }

    // Taken after the frame is drawn, because DrawEdge may have shrunk bar.
    RECT segment = mMotion.SegmentRect(bar);
    if (theme.Get() != nullptr) {
        if (VYR::GetSystemVersionInfo().majorVersion >= 6) {
            // Leaves one pixel free on each side: 10 to 30 becomes 11 to 29. A segment 2 pixels
            // wide becomes empty, which the size test below catches.
            segment = RECT{segment.left + 1, segment.top + 1, segment.right - 1, segment.bottom - 1};
        }
        // On the way forward the chunk stays hidden until mHead passes 2; in reverse mHead does
        // not matter.
        if ((mMotion.mHead > 2 || mMotion.mReversed) && segment.right > segment.left && segment.bottom > segment.top)
            VYRLinkingUtils::UxThemeDLL::DrawThemeBackground(theme.Get(), dc, PP_CHUNK, 1, &segment, nullptr);
        return;
    }
    if (mClassicPicture.Paint(dc, bar, segment, mMotion.mStartColor, mMotion.mEndColor, mBackColor))
        return;
    ForEachCylonGradientBand(segment, mMotion.mStartColor, mMotion.mEndColor,
                             [&](const GradientBand& band) { Fill(dc, band.rect, band.colour); });
    // The strips beside the segment must be filled here, as EvEraseBackground clears nothing. With
    // a bar from 2 to 102 and a segment from 30 to 50, they run from 2 to 30 and from 50 to 102.
    Fill(dc, RECT{bar.left, bar.top, segment.left, bar.bottom}, mBackColor);
    Fill(dc, RECT{segment.right, bar.top, bar.right, bar.bottom}, mBackColor);
}

} // namespace VYRControls
