#include "controls/TBalloonCheckBox.h"

#include "controls/BalloonHelp.h"
#include "platform/gdi/Icons.h"
#include "platform/win32/Window.h"

namespace VYRControls {

namespace {

constexpr UINT kHoverTimer = 1;
// Moves of no more than this many pixels neither restart the delay nor open a balloon.
constexpr int kMoveSlack = 3;
constexpr POINT kAnchorInset{7, 7};
// Delete itself, show and vanish without fading, close when the mouse moves away.
constexpr DWORD kForcedOptions = 0x7200;

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TBalloonCheckBox, owl::TCheckBox)
    EV_MESSAGE(WM_MOUSEMOVE, EvMouseMove),
    EV_MESSAGE(WM_LBUTTONDOWN, EvButtonOrKeyDown),
    EV_MESSAGE(WM_RBUTTONDOWN, EvButtonOrKeyDown),
    EV_MESSAGE(WM_MBUTTONDOWN, EvButtonOrKeyDown),
    EV_MESSAGE(WM_KEYDOWN, EvButtonOrKeyDown),
    EV_WM_TIMER,
END_RESPONSE_TABLE;
// clang-format on

TBalloonCheckBox::TBalloonCheckBox(owl::TWindow* parent, int resourceId, owl::TModule* module)
    : TCheckBox(parent, resourceId, module), mIconResource(IDI_INFORMATION)
{
}

LRESULT TBalloonCheckBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The leave comes before the response table, so that a derived table cannot lose it.
    if (message == WM_MOUSELEAVE) {
        mTrackingMouse = mHoverElapsed = mSuppressed = false;
        KillTimer(kHoverTimer);
    }
    return TCheckBox::WindowProc(message, wParam, lParam);
}

LRESULT TBalloonCheckBox::EvMouseMove(WPARAM, LPARAM lParam)
{
    if (!mTrackingMouse) {
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, GetHandle(), 0};
        ::TrackMouseEvent(&track);
        mTrackingMouse = true;
        mSuppressed = false;
    }
    const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    const long long dx = point.x - mLastMousePos.x;
    const long long dy = point.y - mLastMousePos.y;
    if (dx * dx + dy * dy > kMoveSlack * kMoveSlack) {
        mLastMousePos = point;
        if (mBalloonEnabled && !mSuppressed) {
            if (!mHoverElapsed)
                SetTimer(kHoverTimer, static_cast<UINT>(mHoverDelayMs > 0 ? mHoverDelayMs : 0));
            else
                OpenBalloon();
        }
    }
    return DefaultProcessing();
}

LRESULT TBalloonCheckBox::EvButtonOrKeyDown(WPARAM, LPARAM)
{
    KillTimer(kHoverTimer);
    mHoverElapsed = false;
    mSuppressed = true;
    return DefaultProcessing(); // the check box still toggles
}

void TBalloonCheckBox::EvTimer(UINT id)
{
    KillTimer(id);
    mHoverElapsed = true;
    OpenBalloon();
}

void TBalloonCheckBox::OpenBalloon()
{
    auto* balloon = new WTL::CBalloonHelp;
    const owl::TRect window = GetWindowRect();
    balloon->mAnchorPoint = {window.left + kAnchorInset.x, window.top + kAnchorInset.y};
    balloon->mAnchorOffset = {0, 0};
    balloon->mAnchorWindow = nullptr;
    balloon->UpdatePosition();
    balloon->mMouseTolerance = kMoveSlack;
    if (mIconResource != nullptr)
        balloon->SetIconResource(mIconResource);
    // A balloon that cannot be made deletes nothing by itself.
    if (!balloon->Create(GetHandle(), mTitle.c_str(), mContent.c_str(), nullptr, mBalloonOptions | kForcedOptions,
                         nullptr, 0, WTL::BalloonLayout::kStandard)) {
        delete balloon;
        return;
    }
    if (mAutoCloseMs != 0 && balloon->m_hWnd != nullptr)
        balloon->SetTimer(1, static_cast<UINT>(mAutoCloseMs));
}

} // namespace VYRControls
