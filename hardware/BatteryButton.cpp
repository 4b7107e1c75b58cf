#include "hardware/BatteryButton.h"

#include "controls/BalloonHelp.h"
#include "controls/BalloonOptions.h"
#include "hardware/BatteryGlyphs.h"
#include "hardware/BatteryStatusText.h"
#include "hardware/BatteryTestRows.h"
#include "hardware/BatteryTestSteps.h"
#include "hostclient/LoadResourceString.h"
#include "hostclient/ModuleInstance.h"
#include "platform/win32/BitmapResources.h"
#include "platform/win32/MouseInput.h"
#include "platform/win32/Resource.h"
#include "platform/win32/Window.h"
#include "schedule/KymoSchedGlobal.h"
#include "ui/SchedMiniwinBase.h"

#include <cmath>

namespace KymoRecurra {

namespace {

// The balloon closes when the mouse leaves it or a key is pressed, without fading, and
// deletes itself.
constexpr DWORD kBalloonOptions = 0x7E00;
constexpr int kHoverTolerance = 1;
constexpr int kClickTolerance = 0;

constexpr std::array<int, 5> kGlyphIds{BatteryGlyph::kGood, BatteryGlyph::kLow, BatteryGlyph::kCritical,
                                       BatteryGlyph::kUnknown, BatteryGlyph::kEmpty};

// The button whose own test runs: a stop from any button ends that test's timer too, so that
// no timer drives the pod after the test is over.
BatteryButton* gTestingButton = nullptr;

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(BatteryButton, VYRControls::TBmpTxtButton)
    EV_MESSAGE(WM_LBUTTONUP, EvLButtonUp),
    EV_MESSAGE(WM_MOUSEMOVE, EvMouseMove),
    EV_MESSAGE(WM_SETCURSOR, EvSetCursor),
    EV_WM_TIMER,
END_RESPONSE_TABLE;
// clang-format on

BatteryButton::BatteryButton(owl::TWindow* parent, KymoSchedGlobal* engine, int id, int x, int y, int width, int height)
    : TBmpTxtButton(parent, id, u"", x, y, width, height, 0, kToolbarKind, 0, false, VYR::String()), mEngine(engine)
{
    for (std::size_t i = 0; i < kGlyphIds.size(); ++i) {
        HBITMAP bitmap = ::LoadBitmapW(GetModuleInstance(), MAKEINTRESOURCEW(static_cast<WORD>(kGlyphIds[i])));
        if (bitmap != nullptr)
            mGlyphs[i] = std::make_unique<owl::TBitmap>(bitmap, true);
    }
}

BatteryButton::~BatteryButton()
{
    if (gTestingButton == this)
        gTestingButton = nullptr;
    CloseBalloon();
    if (mTestTimer != 0) {
        if (GetHandle() != nullptr)
            KillTimer(mTestTimer);
        mTestTimer = 0;
        // A strip or row that goes mid-test leaves no test behind: the pod rests, the lock is free.
        EndTest();
    }
}

SIZE BatteryButton::SizeForGlyph()
{
    SIZE size{0, 0};
    HBITMAP bitmap = ::LoadBitmapW(GetModuleInstance(), MAKEINTRESOURCEW(BatteryGlyph::kUnknown));
    if (bitmap != nullptr) {
        owl::TBitmap glyph(bitmap, true);
        size = {glyph.Width(), glyph.Height()};
    }
    return {size.cx + BatteryGlyph::kButtonExtraWidth, size.cy + BatteryGlyph::kButtonExtraHeight};
}

void BatteryButton::SetupWindow()
{
    TBmpTxtButton::SetupWindow();
    // The glyph of whatever the state is, so that a button never shows blank.
    ShowStateGlyph();
    // A button that comes up finds the pod at rest: no test runs past a rebuilt strip or row.
    if (mEngine->mCurrentDocument != nullptr) {
        mEngine->PodDeselectTx(mEngine->mCurrentDocument);
        mEngine->PodRemoteLow(mEngine->mCurrentDocument);
        mTestCounter = 0.0;
        mEngine->mBatteryTestRunning = false;
    }
}

void BatteryButton::ShowGlyph(int resourceId)
{
    for (std::size_t i = 0; i < kGlyphIds.size(); ++i)
        if (kGlyphIds[i] == resourceId && mGlyphs[i] != nullptr)
            SetGlyphBitmap(*mGlyphs[i]);
}

// Both keep mShownState true to the glyph: a later refresh compares with what is drawn, not
// with what was drawn before a blink or a test's restoring.
void BatteryButton::ShowStateGlyph()
{
    mShownState = BatteryTest::StateOf(*mEngine, mTx);
    ShowGlyph(BatteryGlyph::ForState(mShownState));
}

void BatteryButton::ShowLastStateGlyph()
{
    const int last = BatteryTest::LastStateOf(*mEngine, mTx);
    mShownState = last == kBatteryUnknown ? kNoStateShown : last;
    ShowGlyph(BatteryGlyph::ForLastState(last));
}

bool BatteryButton::RefreshGlyph()
{
    if (BatteryTest::StateOf(*mEngine, mTx) == mShownState)
        return false;
    ShowStateGlyph();
    return true;
}

void BatteryButton::CloseBalloon()
{
    if (mBalloon != nullptr && ::IsWindow(mBalloon))
        ::DestroyWindow(mBalloon);
    mBalloon = nullptr;
}

void BatteryButton::ShowBalloon(const VYR::String& text, int mouseTolerance)
{
    if (GetHandle() == nullptr)
        return;
    CloseBalloon();
    VYR::String title;
    LoadResourceString(title, GetModuleInstance(), BatteryTest::kBalloonTitle, true);
    VYR::String content = text;
    if (mEngine->mBatteryTestRunning)
        LoadResourceString(content, GetModuleInstance(), BatteryTest::kInProgressText, true);
    auto* balloon = new WTL::CBalloonHelp;
    balloon->SetAnchorWindow(GetHandle());
    balloon->mMouseTolerance = mouseTolerance;
    if (!balloon->Create(GetHandle(), title.c_str(), content.c_str(), nullptr, kBalloonOptions, nullptr, 0,
                         WTL::BalloonLayout::kStandard)) {
        delete balloon;
        return;
    }
    mBalloon = balloon->m_hWnd;
}

void BatteryButton::ShowStatusBalloon()
{
    VYR::LocalTime checked(0.0, VYR::MissingValue);
    int state = kBatteryInvalid;
    if (mEngine->mProxy != nullptr) {
        state = BatteryTest::StateOf(*mEngine, mTx);
        if (!mEngine->mProxy->GetLastCheckTime(mTx, &checked))
            checked = VYR::LocalTime(0.0, VYR::MissingValue);
    }
    mBalloonText = BatteryStatusText(GetModuleInstance(), mTx, state, checked);
    ShowBalloon(mBalloonText, kHoverTolerance);
}

void BatteryButton::StopTest()
{
    if (mTestTimer != 0) {
        KillTimer(mTestTimer);
        mTestTimer = 0;
    }
    if (gTestingButton == this)
        gTestingButton = nullptr;
    ShowStateGlyph();
    if (mEngine->mProxy != nullptr)
        mEngine->mProxy->RestoreLastBatteryStates();
    RefreshGlyph();
    if (mOwnerSubpane != nullptr)
        mOwnerSubpane->ShowRunButton();
}

void BatteryButton::RecordCheck()
{
    VYR::LocalTime now;
    now.SetToNow();
    if (mEngine->mProxy != nullptr && mEngine->mProxy->SetCheckTime(mTx, true, &now))
        if (SchedMiniwinBase* panel = mEngine->OpenMiniwin())
            panel->RefreshBatteryButton(mTx);
    RefreshGlyph();
}

void BatteryButton::EndTest()
{
    BatteryTest::Rest(*mEngine, mEngine->mCurrentDocument);
    mTestCounter = 0.0;
}

LRESULT BatteryButton::EvLButtonUp(WPARAM wParam, LPARAM lParam)
{
    // The click's own balloon replaces the hover balloon.
    mBalloonShown = true;
    mBalloonText = VYR::String();
    IKymoDocument* document = mEngine->mCurrentDocument;
    bool started = false;
    if (document != nullptr) {
        const BatteryTest::Refusal refusal = BatteryTest::WhyNotStart(*mEngine, document, true);
        if (refusal != BatteryTest::Refusal::kMayStart) {
            BatteryTest::ShowRefusal(GetHandle(), refusal, BatteryTest::kPodNotFoundCaption);
        } else if (mEngine->mBatteryTestRunning) {
            if (gTestingButton != nullptr && gTestingButton != this)
                gTestingButton->StopTest();
            StopTest();
            EndTest();
        } else {
            BatteryTest::TakeLockWhenFree(document);
            BatteryTest::Wake(*mEngine, document, mTx);
            mTestCounter = 0.0;
            mTestTimer = SetTimer(BatteryTest::kTimerId, BatteryTest::kTickMs);
            gTestingButton = this;
            started = true;
        }
    }
    const LRESULT result = TBmpTxtButton::EvLButtonUp(wParam, lParam);
    // After the click is done with the mouse: the balloon takes the capture while it shows.
    if (started)
        ShowBalloon(VYR::String(), kClickTolerance);
    return result;
}

void BatteryButton::EvTimer(UINT id)
{
    if (id != BatteryTest::kTimerId || mTestTimer == 0) {
        TBmpTxtButton::EvTimer(id);
        return;
    }
    IKymoDocument* document = mEngine->mCurrentDocument;
    if (document == nullptr || mEngine->mRunning) {
        // The data file went, or a schedule has started and drives the pod now: the test gives
        // way without touching the pod or the lock.
        StopTest();
        mTestCounter = 0.0;
        mEngine->mBatteryTestRunning = false;
        return;
    }
    if (!BatteryTest::Read(*mEngine, document, mTx, mTestCounter)) {
        StopTest();
        EndTest();
        return;
    }
    ShowLastStateGlyph();
    if (BatteryTest::BlinkShowsCurrent(mTestCounter))
        ShowStateGlyph();
    if (!BatteryTest::Finished(*mEngine, mTx, mTestCounter))
        return;
    RecordCheck();
    StopTest();
    EndTest();
}

LRESULT BatteryButton::EvMouseMove(WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = TBmpTxtButton::EvMouseMove(wParam, lParam);
    const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    const double dx = point.x - mLastMouse.x;
    const double dy = point.y - mLastMouse.y;
    if (std::sqrt(dx * dx + dy * dy) > 1.0) {
        mBalloonShown = false;
        mLastMouse = point;
        ShowStatusBalloon();
    }
    return result;
}

LRESULT BatteryButton::EvSetCursor(WPARAM, LPARAM)
{
    if (!mBalloonShown) {
        mBalloonShown = true;
        ShowStatusBalloon();
    }
    return DefaultProcessing();
}

} // namespace KymoRecurra
