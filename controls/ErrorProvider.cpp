/*
 * Draws a small stock icon and turns mouse messages on it into a balloon or a pop-up. The
 * constructor builds the image list, and SetupWindow settles mStyle, which Paint and the mouse
 * handlers read to choose the icon and the reaction. In balloon mode, movement or a press leads to
 * ShowBalloon; in tooltip mode they arm a timer, whose ticks in EvTimer open the pop-up and later
 * close it. mPopupShown, mHoverMs and mTrackingMouse carry the hover's state between messages.
 */
#include "controls/ErrorProvider.h"

#include "controls/BalloonHelp.h"
#include "controls/MonitorDpi.h"
#include "controls/Popup.h"
#include "platform/comctl/StockIcons.h"
#include "platform/gdi/Icons.h"
#include "platform/owl/DC.h"
#include "platform/win32/MouseInput.h"
#include "platform/win32/Window.h"

#include <cmath>

namespace VYRControls {

namespace {

constexpr UINT kHoverTimer = 1;
constexpr int kHoverTickMs = 50;
constexpr int kHoverLimitMs = 5000;
constexpr int kIconSize = 12; // pixels at 96 dpi
constexpr int kMoveTolerance = 3;
constexpr POINT kPopupOffset{-3, 19};
constexpr DWORD kBalloonOptions = 0x87E00;
constexpr DWORD kBalloonLinkOptions = 0xE7E00;
constexpr DWORD kBalloonLayout = WTL::BalloonLayout::kStandard;
constexpr DWORD WS_EX_TRANSPARENT = 0x00000020;

constexpr std::uint32_t kModes = kErrorProviderBalloon | kErrorProviderTooltip | kErrorProviderIconOnly;
constexpr std::uint32_t kIcons = kErrorProviderErrorIcon | kErrorProviderWarningIcon | kErrorProviderInfoIcon;

SIZE IconSize(HWND window)
{
    const VYR::DpiPair dpi = VYR::GetWindowMonitorDpi(window);
    // In whole pixels: at 144 dpi, 12 * 144 / 96 gives 18.
    return {kIconSize * dpi.horizontal / 96, kIconSize * dpi.vertical / 96};
}

// Error, warning and information in that order, or null when any of them cannot be had.
HIMAGELIST MakeIcons()
{
    // The list is made in the constructor, before the marker has a window, so there is no handle
    // to pass.
    const SIZE size = IconSize(nullptr);
    HIMAGELIST icons = ImageList_Create(size.cx, size.cy, ILC_COLOR32 | ILC_MASK, 3, 0);
    if (icons == nullptr)
        return nullptr;
    for (const SHSTOCKICONID id : {SIID_ERROR, SIID_WARNING, SIID_INFO}) {
        SHSTOCKICONINFO info{};
        info.cbSize = sizeof(info);
        const bool added = SUCCEEDED(SHGetStockIconInfo(id, SHGSI_ICON | SHGSI_SMALLICON, &info)) &&
                           info.hIcon != nullptr && ImageList_AddIcon(icons, info.hIcon) >= 0;
        // ImageList_AddIcon copies the icon, so the handle remains ours to destroy whether or not
        // the adding worked.
        if (info.hIcon != nullptr)
            DestroyIcon(info.hIcon);
        if (!added) {
            // Paint picks an icon by its fixed index, so a list with a gap would show the wrong
            // one.
            ImageList_Destroy(icons);
            return nullptr;
        }
    }
    return icons;
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(ErrorProvider, owl::TStatic)
    EV_MESSAGE(WM_MOUSEMOVE, EvMouseMove),
    EV_MESSAGE(WM_LBUTTONDOWN, EvLButtonDown),
    EV_MESSAGE(WM_MBUTTONDOWN, EvOtherButtonDown),
    EV_MESSAGE(WM_RBUTTONDOWN, EvOtherButtonDown),
    EV_MESSAGE(WM_MOUSELEAVE, EvMouseLeave),
    EV_WM_TIMER,
END_RESPONSE_TABLE;
// clang-format on

ErrorProvider::ErrorProvider(owl::TWindow* parent, int resourceId) : TStatic(parent, resourceId)
{
    Attr.Style &= ~WS_VISIBLE;
    Attr.ExStyle |= WS_EX_TRANSPARENT;
    if (mIcons == nullptr)
        mIcons = MakeIcons();
}

ErrorProvider::~ErrorProvider()
{
    // The pop-up was created with a pointer to this marker, so it goes while the marker is still
    // whole.
    mPopup.reset();
    if (mIcons != nullptr)
        ImageList_Destroy(mIcons);
}

// Takes the first match in each group and keeps bits outside both groups. For example 0x76 (link,
// tooltip, icon only, warning, information) becomes 0x52: link, warning, tooltip. Zero becomes
// 0x9, the error icon with a balloon.
std::uint32_t ErrorProvider::NormalisedStyle(std::uint32_t style)
{
    std::uint32_t icon = kErrorProviderErrorIcon;
    for (const std::uint32_t bit : {kErrorProviderWarningIcon, kErrorProviderErrorIcon, kErrorProviderInfoIcon}) {
        if (style & bit) {
            icon = bit;
            break;
        }
    }
    std::uint32_t mode = kErrorProviderBalloon;
    for (const std::uint32_t bit : {kErrorProviderBalloon, kErrorProviderTooltip, kErrorProviderIconOnly}) {
        if (style & bit) {
            mode = bit;
            break;
        }
    }
    return (style & ~(kModes | kIcons)) | icon | mode;
}

void ErrorProvider::SetupWindow()
{
    TStatic::SetupWindow();
    HWND window = GetHandle();
    // Without SS_NOTIFY a static control lets mouse messages pass through to the window beneath,
    // and the handlers here would not run.
    SetWindowLongW(window, GWL_STYLE, GetWindowLongW(window, GWL_STYLE) | static_cast<LONG>(SS_NOTIFY));
    mStyle = NormalisedStyle(mStyle);
    // The template's rectangle, which the balloon's keep-open rectangle takes its size from.
    RECT rect{};
    ::GetWindowRect(window, &rect);
    POINT corner{rect.left, rect.top};
    if (HWND parent = GetParentH())
        ::ScreenToClient(parent, &corner);
    Attr.X = corner.x;
    Attr.Y = corner.y;
    Attr.W = rect.right - rect.left;
    Attr.H = rect.bottom - rect.top;
    const SIZE size = IconSize(window);
    // Attr keeps the template's size while the window shrinks to the icon. A template at y 50 and
    // 20 high, with a 12-pixel icon, puts the window at 58, so both end at 70.
    SetWindowPos(nullptr, Attr.X, Attr.Y + Attr.H - size.cy, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

void ErrorProvider::Paint(owl::TDC& dc, bool /*erase*/, owl::TRect& /*rect*/)
{
    if (mIcons == nullptr || ImageList_GetImageCount(mIcons) < 3)
        return;
    const int index = (mStyle & kErrorProviderErrorIcon) ? 0 : (mStyle & kErrorProviderWarningIcon) ? 1 : 2;
    const SIZE size = IconSize(GetHandle());
    ImageList_DrawEx(mIcons, index, dc, 0, 0, size.cx, size.cy, CLR_NONE, CLR_NONE, ILD_NORMAL);
}

void ErrorProvider::ShowBalloon()
{
    auto* balloon = new WTL::CBalloonHelp;
    balloon->SetAnchorWindow(GetHandle());
    balloon->mMouseTolerance = kMoveTolerance;
    balloon->SetStockIcon((mStyle & kErrorProviderInfoIcon)    ? SIID_INFO
                          : (mStyle & kErrorProviderErrorIcon) ? SIID_ERROR
                                                               : SIID_WARNING);
    DWORD options = kBalloonOptions;
    // The link needs its style bit, a text and an action together; lacking one, the balloon opens
    // plain.
    if ((mStyle & kErrorProviderLink) && !mLinkText.IsEmpty() && !mOnLinkClick.empty()) {
        balloon->mLinkText = mLinkText;
        balloon->mOnLinkClick = mOnLinkClick;
        balloon->UpdatePosition();
        options = kBalloonLinkOptions;
    }
    if (!balloon->Create(GetHandle(), mTitle.c_str(), mContent.c_str(), nullptr, options, nullptr, 0, kBalloonLayout)) {
        delete balloon; // no window, so it cannot delete itself
        return;
    }
    POINT origin{0, 0};
    ::ClientToScreen(GetHandle(), &origin);
    balloon->mKeepOpenRect = {origin.x, origin.y, origin.x + Attr.W, origin.y + Attr.H};
}

// Setting a timer that is already running restarts it, so each mouse move puts the first tick off
// by another 50 ms, and the pop-up waits until the mouse rests.
void ErrorProvider::ArmHoverTimer()
{
    if (!mPopupShown && !mContent.IsEmpty())
        SetTimer(kHoverTimer, kHoverTickMs);
}

void ErrorProvider::PressOpens()
{
    if (mStyle & kErrorProviderBalloon)
        ShowBalloon();
    else if (mStyle & kErrorProviderTooltip)
        ArmHoverTimer();
}

LRESULT ErrorProvider::EvMouseMove(WPARAM, LPARAM lParam)
{
    // A TME_LEAVE request is used up by one WM_MOUSELEAVE, so it is made once per visit and
    // EvMouseLeave clears the flag.
    if (!mTrackingMouse) {
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, GetHandle(), 0};
        ::TrackMouseEvent(&track);
        mTrackingMouse = true;
    }
    const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (mStyle & kErrorProviderBalloon) {
        // Measured from where hovering last opened a balloon, so small jitters don't open another.
        // From (2, 2), a move to (4, 4) is about 2.8 pixels and does nothing; a move to (5, 6) is
        // 5 and opens one.
        const double distance = std::hypot(at.x - mLastMousePos.x, at.y - mLastMousePos.y);
        if (distance > kMoveTolerance) {
            mLastMousePos = at;
            ShowBalloon();
        }
    } else if (mStyle & kErrorProviderTooltip) {
        ArmHoverTimer();
    }
    return DefaultProcessing();
}

LRESULT ErrorProvider::EvLButtonDown(WPARAM, LPARAM)
{
    // The balloon or timer is started before the owner's action runs.
    PressOpens();
    if (!mOnClick.empty())
        mOnClick();
    return 0;
}

LRESULT ErrorProvider::EvOtherButtonDown(WPARAM, LPARAM)
{
    PressOpens();
    return 0;
}

LRESULT ErrorProvider::EvMouseLeave(WPARAM, LPARAM)
{
    if (mStyle & kErrorProviderTooltip) {
        KillTimer(kHoverTimer);
        mPopup.reset();
        // Lets the next visit arm the timer again, which ArmHoverTimer refuses while this is set.
        mPopupShown = false;
    }
    mTrackingMouse = false;
    return 0;
}

void ErrorProvider::EvTimer(UINT id)
{
    if (id != kHoverTimer || mContent.IsEmpty())
        return;
    mHoverMs += kHoverTickMs;
    // Counted from zero, 100 ticks make 5000 ms and the next one closes the pop-up. mPopupShown
    // stays set, so further movement does not bring it back until the mouse has left.
    if (mHoverMs > kHoverLimitMs) {
        KillTimer(kHoverTimer);
        mHoverMs = 0;
        mPopup.reset();
        return;
    }
    if (mPopupShown)
        return;
    // The timer is left running, since its later ticks measure how long the pop-up has been up.
    mPopupShown = true;
    POINT cursor{};
    ::GetCursorPos(&cursor);
    // A cursor at (100, 100) gives the pop-up the point (97, 119), just below it.
    cursor.x += kPopupOffset.x;
    cursor.y += kPopupOffset.y;
    mPopup.reset(); // the old pop-up goes before the new one comes
    mPopup = std::make_unique<VYR::Popup>(this, cursor, mContent);
}

} // namespace VYRControls
