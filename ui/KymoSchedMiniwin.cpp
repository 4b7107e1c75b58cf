// The panel's window, its controls and the operations through which the engine and the
// recording cycle drive it.
#include "ui/KymoSchedMiniwin.h"

#include "base/OFormatStringStream.h"
#include "host/api/HostIds.h"
#include "host/api/IKymoApplication.h"
#include "host/api/IKymoDocumentContainer.h"
#include "hostclient/LoadResourceString.h"
#include "hostclient/WindowPlacement.h"
#include "platform/gdi/SystemColours.h"
#include "platform/win32/BitmapResources.h"
#include "platform/win32/ExecutionState.h"
#include "platform/win32/MessageBox.h"
#include "platform/win32/Window.h"
#include "schedule/KymoSchedGlobal.h"
#include "ui/DocumentTitle.h"
#include "ui/SamplingService.h"

#include <algorithm>

namespace KymoRecurra {

namespace {

constexpr UINT kCaptionFormat = 119;
constexpr UINT kStartText = 143;
constexpr UINT kStopText = 144;
constexpr UINT kStartStopTip = 170;
constexpr UINT kHelpTip = 238;
constexpr int kStartGlyph = 120;
constexpr int kStopGlyph = 125;
constexpr int kHelpGlyph = 202;
// How long the buttons' tooltips show.
constexpr std::int32_t kTooltipMs = 10000;
// QueryState: whether the host lets the computer sleep again once the module lets go.
constexpr LONG kStateSleepAllowed = 2;

} // namespace

// clang-format off
HOX_BEGIN_EVENT_TABLE_WITH_BASE(KymoSchedMiniwin, PersistantWnd)
    ObserverEventEntry(FixedId<kEventDocumentTitleChanged>, &KymoSchedMiniwin::UpdateCaption),
HOX_END_EVENT_TABLE();

// The timer ticks every second and paints follow it: they are looked up first. No two entries
// match the same message, so the order decides nothing else.
const owl::TResponseTableEntry<KymoSchedMiniwin> KymoSchedMiniwin::sResponseTable[] = {
    EV_WM_TIMER,
    EV_MESSAGE(WM_PAINT, EvPaint),
    EV_COMMAND(kStartStopButton, StartStopSchedule),
    EV_COMMAND(kSettingsButton, CmSettings),
    EV_COMMAND(kHelpButton, CmHelp),
    EV_COMMAND(IDCANCEL, CmCancel),
    EV_MESSAGE(WM_CLOSE, EvClose),
    EV_MESSAGE(WM_DESTROY, EvDestroy),
    END_RESPONSE_TABLE;
// clang-format on

KymoSchedMiniwin::KymoSchedMiniwin(HWND parent, KymoSchedGlobal* engine, ULONGLONG windowId, UINT resourceId,
                                   owl::TModule* module)
    : SchedMiniwinBase(parent, engine, static_cast<int>(resourceId), module), PersistantWnd(&mWindowId),
      mWindowId(windowId), mNowText(new TStatusLine(this, kNowText, mStatusLines, true)),
      mNextText(new TStatusLine(this, kNextText, mStatusLines, false)),
      mScheduleText(new owl::TStatic(this, kScheduleText)), mStatusLabel(new owl::TStatic(this, kStatusLabel)),
      mProgress(new owl::TGauge(this, kProgress)),
      mStartStopButton(new VYRControls::TBmpTxtButton(this, kStartStopButton, 0, 0, 0, VYR::String())),
      mButtonPlace(new owl::TStatic(this, kButtonPlace)),
      mBusyBar(new VYRControls::VYRCylonProgressBar(this, GetSysColor(COLOR_3DFACE))),
      mHelpButton(new VYRControls::TBmpTxtButton(this, kHelpButton, 0, 0, 0, VYR::String())),
      mSettingsButton(new owl::TButton(this, kSettingsButton))
{
    // The module's own glyphs; a missing one leaves the button with its text alone.
    if (HBITMAP start = LoadBitmapW(GetInstance(), MAKEINTRESOURCEW(kStartGlyph)))
        mStartGlyph = std::make_unique<owl::TBitmap>(start, true);
    if (HBITMAP stop = LoadBitmapW(GetInstance(), MAKEINTRESOURCEW(kStopGlyph)))
        mStopGlyph = std::make_unique<owl::TBitmap>(stop, true);
}

KymoSchedMiniwin::~KymoSchedMiniwin()
{
    // The lines go with the panel's members, before the dialog deletes the controls.
    mNowText->Detach();
    mNextText->Detach();
    CancelDeferred(mDeletion);
    // Quietly: a window destroyed from here must not stop the schedule from a destructor.
    if (GetHandle() != nullptr)
        StorePlacement();
    StopTimer();
    LeaveHostPlacements();
}

bool KymoSchedMiniwin::Find(owl::TEventInfo& info)
{
    return owl::FindInTable(*this, sResponseTable, info) || FindPersistent(info) || SchedMiniwinBase::Find(info);
}

namespace {

// A control's rectangle in its dialog's client coordinates.
owl::TRect ClientRectOf(const owl::TWindow& dialog, const owl::TWindow& control)
{
    owl::TRect rect = control.GetWindowRect();
    POINT origin{0, 0};
    ClientToScreen(dialog.GetHandle(), &origin);
    rect.Offset(-origin.x, -origin.y);
    return rect;
}

} // namespace

void KymoSchedMiniwin::SetupWindow()
{
    SchedMiniwinBase::SetupWindow();
    mKeptStatusLabel.Attach(mStatusLabel->GetHandle());
    mKeptNowText.Attach(mNowText->GetHandle());
    mKeptNextText.Attach(mNextText->GetHandle());
    mKeptProgress.Attach(mProgress->GetHandle());
    mProgressAsked.reset();
    mKeptBusyBar.Attach(mBusyBar->GetHandle());

    // Where the window goes first: centred, or where the host remembers it.
    IKymoWindowPlacementStore* placements = JoinHostPlacements();
    CenterWindow();
    if (RestorePlacement(placements))
        RestoreHostPlacement();

    ComPtr<IKymoDocumentContainer> document;
    if (IMessageHandler* host = Target();
        host != nullptr && host != static_cast<IMessageHandler*>(this) &&
        SUCCEEDED(host->QueryInterface(IID_IKymoDocumentContainer, reinterpret_cast<void**>(document.Out()))))
        UpdateCaption(document.Get());

    mScheduleText->Clear();
    mScheduleTextShown = VYR::String();
    ResetDisplay();

    // The Start/Stop button takes the place kept for it, and shows; the busy bar lies over the
    // progress bar.
    VYR::String tip;
    LoadResourceString(tip, GetInstance(), kStartStopTip, true);
    mStartStopButton->SetTooltipText(tip);
    mStartStopButton->mTooltipDurationMs = kTooltipMs;
    mStartStopButton->SetWindowPos(nullptr, ClientRectOf(*this, *mButtonPlace),
                                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    mStartStopButton->Invalidate(true);
    mBusyBar->SetWindowPos(nullptr, ClientRectOf(*this, *mProgress), SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
    mKeptBusyBar.Forget();

    mHelpButton->SetGlyphResource(kHelpGlyph);
    LoadResourceString(tip, GetInstance(), kHelpTip, true);
    mHelpButton->SetTooltipText(tip);
    mHelpButton->mTooltipDurationMs = kTooltipMs;

    PlaceWindow(mEngine->mPanelPlacement, GetHandle());
}

void KymoSchedMiniwin::RestoreHostPlacement()
{
    // The engine's record is this run's; the host's memory reaches across runs. A first
    // placement in a run keeps the place the host brought the window to.
    if (mEngine->mPanelPlacement.mPlaced)
        return;
    owl::TRect rect = GetWindowRect();
    ClampRectToWorkArea(rect);
    mEngine->mPanelPlacement.mReserved = 0;
    mEngine->mPanelPlacement.mRect = rect;
    mEngine->mPanelPlacement.mPlaced = true;
}

void KymoSchedMiniwin::CleanupWindow()
{
    StorePlacement();
    SchedMiniwinBase::CleanupWindow();
}

void KymoSchedMiniwin::StorePlacement()
{
    if (mEngine == nullptr || GetHandle() == nullptr)
        return;
    owl::TRect rect = GetWindowRect();
    ClampRectToWorkArea(rect);
    mEngine->mPanelPlacement.mReserved = 0;
    mEngine->mPanelPlacement.mRect = rect;
    mEngine->mPanelPlacement.mPlaced = true;
}

void KymoSchedMiniwin::BringToTop()
{
    if (GetHandle() != nullptr)
        SetWindowPos(HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

LRESULT KymoSchedMiniwin::EvPaint(WPARAM, LPARAM)
{
    DecideStartStopEnabled();
    return DefaultProcessing();
}

void KymoSchedMiniwin::DecideStartStopEnabled()
{
    if (mStartStopButton->GetHandle() == nullptr)
        return;
    bool enabled = true;
    if (!mEngine->mRunning && mEngine->IsSampling())
        enabled = false;
    else if (IsHostSamplingBusy())
        enabled = false;
    if (mStartStopButton->IsWindowEnabled() != enabled)
        mStartStopButton->EnableWindow(enabled);
}

bool KymoSchedMiniwin::IsStartShown(bool* startShown)
{
    if (startShown != nullptr)
        *startShown = mStartShown;
    return true;
}

const VYR::String& KymoSchedMiniwin::ButtonText(UINT id, VYR::String& kept)
{
    // Shown again at every start and end of a recording; loaded once.
    if (kept.IsEmpty())
        LoadResourceString(kept, GetInstance(), id, true);
    return kept;
}

void KymoSchedMiniwin::ShowStartStop(const std::unique_ptr<owl::TBitmap>& glyph, UINT textId, VYR::String& text)
{
    // The button shows this look already: its glyph copy and caption stay.
    const HWND button = mStartStopButton->GetHandle();
    if (button != nullptr && button == mStartStopShownOn && textId == mStartStopShown)
        return;
    if (glyph != nullptr)
        mStartStopButton->SetGlyphBitmap(*glyph);
    mStartStopButton->SetCaption(ButtonText(textId, text).c_str());
    mStartStopShown = textId;
    mStartStopShownOn = button;
}

bool KymoSchedMiniwin::ShowStartState()
{
    ShowStartStop(mStartGlyph, kStartText, mStartText);
    mSettingsButton->EnableWindow(true);
    BringToTop();
    mStartShown = true;
    DecideStartStopEnabled();
    return true;
}

bool KymoSchedMiniwin::ShowStopState()
{
    ShowStartStop(mStopGlyph, kStopText, mStopText);
    mSettingsButton->EnableWindow(false);
    BringToTop();
    mStartShown = false;
    DecideStartStopEnabled();
    return true;
}

bool KymoSchedMiniwin::ResetDisplay()
{
    mStartStopShown = 0;
    if (mEngine->mRunning)
        ShowStopState();
    else
        ShowStartState();
    SetProgress(0);
    ShowBusyBar(false, false);
    // Emptied around the kept lines: the next status update sets them again.
    mKeptNowText.Forget();
    mKeptNextText.Forget();
    mNowText->Clear();
    mNextText->Clear();
    mKeptStatusLabel.Show(false);
    return true;
}

bool KymoSchedMiniwin::UpdateStatus(double secondsToNext, double elapsed, double duration, bool, bool)
{
    mKeptStatusLabel.Show(true);
    // Shown every second while a schedule runs: the panel keeps its lines, so that their
    // storage serves again. A call made while they are in use composes a set of its own.
    if (mStatusLinesInUse)
        return ShowOwnStatusLines(secondsToNext, elapsed, duration);
    struct KeptUse {
        bool& inUse;
        explicit KeptUse(bool& flag) : inUse(flag) { inUse = true; }
        ~KeptUse() { inUse = false; }
    } use(mStatusLinesInUse);
    // The lines' text is made when somebody reads or paints them; mostly once a minute.
    const SchedStatusText::Changes changes = mStatusLines.Plan(secondsToNext, elapsed, duration);
    mNowText->Follow(changes.firstLine);
    mNextText->Follow(changes.secondLine);
    ShowBusyBar(mStatusLines.mBusyBar != SchedStatusText::BusyBar::kHidden,
                mStatusLines.mBusyBar == SchedStatusText::BusyBar::kAnimated);
    return mStatusLines.mValid;
}

bool KymoSchedMiniwin::ShowOwnStatusLines(double secondsToNext, double elapsed, double duration)
{
    const SchedStatusText lines = SchedStatusText::Compose(secondsToNext, elapsed, duration);
    mKeptNowText.SetText(lines.FirstLine().c_str(), true);
    mKeptNextText.SetText(lines.SecondLine().c_str(), true);
    // Lines of their own are shown now: the kept ones go up again next time.
    mKeptNowText.Forget();
    mKeptNextText.Forget();
    ShowBusyBar(lines.mBusyBar != SchedStatusText::BusyBar::kHidden,
                lines.mBusyBar == SchedStatusText::BusyBar::kAnimated);
    return lines.mValid;
}

bool KymoSchedMiniwin::SetScheduleText(IVYRString* text)
{
    // Set again at the end of every recording, mostly unchanged. A string of this layout is
    // shared rather than copied; a foreign one is copied.
    VYR::String shown;
    if (text != nullptr) {
        text->AddRef();
        shown.Attach(text);
    }
    if (shown == mScheduleTextShown)
        return true;
    mScheduleText->SetText(shown.c_str());
    mScheduleTextShown = shown;
    return true;
}

bool KymoSchedMiniwin::SetProgress(int percent)
{
    // Asked every second, mostly for what the gauge shows already: that case needs nothing of
    // the work apart in ShowProgress.
    if (percent == mProgressAsked)
        return true;
    ShowProgress(percent);
    return true;
}

void KymoSchedMiniwin::ShowProgress(int percent)
{
    mProgressAsked = percent;
    mKeptProgress.Show(percent != 0);
    const int value = std::clamp(percent, 0, 100);
    if (value != mProgressShown) {
        mProgress->SetValue(value);
        mProgressShown = value;
    }
}

bool KymoSchedMiniwin::Repaint()
{
    SchedMiniwinBase::Repaint();
    DecideStartStopEnabled();
    return true;
}

bool KymoSchedMiniwin::StartTimer(int periodMs)
{
    const UINT period =
        periodMs < static_cast<int>(USER_TIMER_MINIMUM) ? USER_TIMER_MINIMUM : static_cast<UINT>(periodMs);
    mTimerId = SetTimer(kTimerId, period);
    // While the schedule runs the computer must not sleep.
    SetThreadExecutionState(ES_CONTINUOUS | ES_SYSTEM_REQUIRED);
    return true;
}

bool KymoSchedMiniwin::StopTimer()
{
    if (mTimerId != 0 && GetHandle() != nullptr)
        KillTimer(mTimerId);
    mTimerId = 0;
    IKymoApplication* application = mEngine != nullptr ? mEngine->mHostApp : nullptr;
    VARIANT_BOOL sleepAllowed = VARIANT_FALSE;
    if (application != nullptr && SUCCEEDED(application->QueryState(0, kStateSleepAllowed, &sleepAllowed)) &&
        sleepAllowed != VARIANT_FALSE)
        SetThreadExecutionState(ES_CONTINUOUS);
    return true;
}

bool KymoSchedMiniwin::UpdateCaption(IUnknown* hostObject)
{
    VYR::String format;
    LoadResourceString(format, GetInstance(), kCaptionFormat, true);
    VYR::OFormatStringStream caption(format);
    caption << DocumentTitle(hostObject);
    SetCaption(caption.c_str());
    return true;
}

} // namespace KymoRecurra
