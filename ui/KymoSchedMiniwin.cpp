// The panel's window, its controls and the operations through which the engine and the
// recording cycle drive it.
#include "ui/KymoSchedMiniwin.h"

#include "base/OFormatStringStream.h"
#include "host/api/HostIds.h"
#include "host/api/IKymoApplication.h"
#include "hostclient/LoadResourceString.h"
#include "hostclient/WindowPlacement.h"
#include "platform/win32/ExecutionState.h"
#include "platform/win32/Window.h"
#include "schedule/KymoSchedGlobal.h"
#include "ui/DocumentTitle.h"
#include "ui/PanelTemplate.h"
#include "ui/SamplingService.h"
#include "ui/SchedStatusText.h"

#include <algorithm>
#include <atomic>
#include <optional>

namespace KymoRecurra {

namespace {

constexpr UINT kCaptionFormat = 119;
constexpr UINT kStartText = 143;
constexpr UINT kStopText = 144;
// QueryState: whether the host lets the computer sleep again once the module lets go.
constexpr LONG kStateSleepAllowed = 2;

} // namespace

// clang-format off
HOX_BEGIN_EVENT_TABLE(KymoSchedMiniwin)
    ObserverEventEntry(FixedId<kEventDocumentTitleChanged>, &KymoSchedMiniwin::UpdateCaption),
HOX_END_EVENT_TABLE();
// clang-format on

KymoSchedMiniwin::KymoSchedMiniwin(HWND parent, KymoSchedGlobal* engine, ULONGLONG windowId, UINT resourceId,
                                   HINSTANCE module)
    : mEngine(engine), mParent(parent), mWindowId(windowId), mResourceId(resourceId), mModule(module),
      mTemplate(PanelTemplate::Lookup(resourceId))
{
}

KymoSchedMiniwin::~KymoSchedMiniwin()
{
    // Quietly: a window destroyed from here must not stop the schedule from a destructor.
    if (Handle() != nullptr)
        CleanupWindow();
    ReleaseWindow();
    StopTimer();
}

bool KymoSchedMiniwin::Create()
{
    if (mEngine == nullptr || mTemplate == nullptr || Handle() != nullptr)
        return false;
    if (!CreatePanelWindow(mModule, mParent, mTemplate->mCaption))
        return false;
    HWND window = Handle();
    const RECT size = PanelTemplate::Pixels(window, mTemplate->mBox);
    SetWindowPos(window, nullptr, 0, 0, size.right - size.left, size.bottom - size.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (!mTemplate->CreateControls(window, mModule)) {
        ReleaseWindow();
        return false;
    }
    mNowText.Attach(Control(kNowText));
    mStatusLabel.Attach(Control(kStatusLabel));
    mNextText.Attach(Control(kNextText));
    mScheduleText = Control(kScheduleText);
    mProgress.Attach(Control(kProgress));
    mStartStopButton = Control(kStartStopButton);
    mButtonPlace = Control(kButtonPlace);
    mBusyBar.Attach(Control(kBusyBar));
    mHelpButton = Control(kHelpButton);
    SetupWindow();
    return true;
}

void KymoSchedMiniwin::SetupWindow()
{
    SetWindowTextW(mScheduleText, u"");
    mScheduleTextShown = VYR::String();
    ResetDisplay();

    // The Start/Stop button takes the place kept for it; the busy bar lies over the progress bar.
    const RECT place = mTemplate->PixelRect(Handle(), kButtonPlace);
    SetWindowPos(mStartStopButton, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    InvalidateRect(mStartStopButton, nullptr, TRUE);
    const RECT progress = mTemplate->PixelRect(Handle(), kProgress);
    SetWindowPos(mBusyBar.Handle(), nullptr, progress.left, progress.top, progress.right - progress.left,
                 progress.bottom - progress.top, SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
    mBusyBar.Forget();

    PlaceWindow(mEngine->mPanelPlacement, Handle());
}

void KymoSchedMiniwin::CleanupWindow()
{
    StorePlacement();
}

void KymoSchedMiniwin::StorePlacement()
{
    RECT screen{};
    if (mEngine == nullptr || !GetWindowRect(Handle(), &screen))
        return;
    owl::TRect rect = screen;
    ClampRectToWorkArea(rect);
    mEngine->mPanelPlacement.mReserved = 0;
    mEngine->mPanelPlacement.mRect = rect;
    mEngine->mPanelPlacement.mPlaced = true;
}

void KymoSchedMiniwin::Show(int showCommand)
{
    if (Handle() != nullptr)
        ShowWindow(Handle(), showCommand);
}

void KymoSchedMiniwin::Destroy()
{
    if (Handle() == nullptr)
        return;
    mClosingByOwner = true;
    DestroyWindow(Handle());
}

HWND KymoSchedMiniwin::Control(int id) const
{
    return Handle() != nullptr ? GetDlgItem(Handle(), id) : nullptr;
}

void KymoSchedMiniwin::BringToTop()
{
    if (Handle() != nullptr)
        SetWindowPos(Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void KymoSchedMiniwin::Paint()
{
    bool enabled = true;
    if (!mEngine->mRunning && mEngine->IsSampling())
        enabled = false;
    else if (IsHostSamplingBusy())
        enabled = false;
    EnableWindow(mStartStopButton, enabled ? TRUE : FALSE);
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
        LoadResourceString(kept, mModule, id, true);
    return kept;
}

bool KymoSchedMiniwin::ShowStartState()
{
    SetWindowTextW(mStartStopButton, ButtonText(kStartText, mStartText).c_str());
    EnableWindow(Control(kSettingsButton), TRUE);
    BringToTop();
    mStartShown = true;
    Paint();
    return true;
}

bool KymoSchedMiniwin::ShowStopState()
{
    SetWindowTextW(mStartStopButton, ButtonText(kStopText, mStopText).c_str());
    EnableWindow(Control(kSettingsButton), FALSE);
    BringToTop();
    mStartShown = false;
    Paint();
    return true;
}

bool KymoSchedMiniwin::ResetDisplay()
{
    if (mEngine->mRunning)
        ShowStopState();
    else
        ShowStartState();
    SetProgress(0);
    mBusyBar.Show(false);
    // Emptied around the kept lines: the next status update sets them again.
    mNowText.Forget();
    mNextText.Forget();
    SetWindowTextW(mNowText.Handle(), u"");
    SetWindowTextW(mNextText.Handle(), u"");
    mStatusLabel.Show(false);
    return true;
}

bool KymoSchedMiniwin::UpdateStatus(double secondsToNext, double elapsed, double duration, bool, bool)
{
    mStatusLabel.Show(true);
    // Shown every second while a schedule runs: the panel keeps its lines, so that their
    // storage serves again. A call made while they are in use composes a set of its own.
    struct KeptUse {
        bool& inUse;
        bool taken = !inUse;
        explicit KeptUse(bool& flag) : inUse(flag) { inUse = true; }
        ~KeptUse()
        {
            if (taken)
                inUse = false;
        }
    } use(mStatusLinesInUse);
    std::optional<SchedStatusText> own;
    SchedStatusText& lines = use.taken ? mStatusLines : own.emplace();
    const SchedStatusText::Changes changes = lines.Update(secondsToNext, elapsed, duration);
    mNowText.SetText(lines.FirstLine().c_str(), changes.firstLine || !use.taken);
    mNextText.SetText(lines.SecondLine().c_str(), changes.secondLine || !use.taken);
    if (!use.taken) {
        // Lines of their own are shown now: the kept ones go up again next time.
        mNowText.Forget();
        mNextText.Forget();
    }
    mBusyBar.Show(lines.mBusyBar != SchedStatusText::BusyBar::kHidden);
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
    SetWindowTextW(mScheduleText, shown.c_str());
    mScheduleTextShown = shown;
    return true;
}

bool KymoSchedMiniwin::SetProgress(int percent)
{
    mProgress.Show(percent != 0);
    mProgress.SetPosition(std::clamp(percent, 0, 100));
    return true;
}

bool KymoSchedMiniwin::Repaint()
{
    InvalidateRect(Handle(), nullptr, TRUE);
    Paint();
    return true;
}

bool KymoSchedMiniwin::StartTimer(int periodMs)
{
    const UINT period =
        periodMs < static_cast<int>(USER_TIMER_MINIMUM) ? USER_TIMER_MINIMUM : static_cast<UINT>(periodMs);
    mTimerId = SetTimer(Handle(), kTimerId, period, nullptr);
    // While the schedule runs the computer must not sleep.
    SetThreadExecutionState(ES_CONTINUOUS | ES_SYSTEM_REQUIRED);
    return true;
}

bool KymoSchedMiniwin::StopTimer()
{
    if (mTimerId != 0)
        KillTimer(Handle(), mTimerId);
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
    LoadResourceString(format, mModule, kCaptionFormat, true);
    VYR::OFormatStringStream caption(format);
    caption << DocumentTitle(hostObject);
    SetWindowTextW(Handle(), caption.c_str());
    return true;
}

} // namespace KymoRecurra
