#include "schedule/SchedCycleRunner.h"

#include "base/Calendar.h"
#include "base/OFormatStringStream.h"
#include "base/OnDemand.h"
#include "hardware/BatteryState.h"
#include "hostclient/LoadResourceString.h"
#include "hostclient/ModuleInstance.h"
#include "platform/win32/Clock.h"
#include "schedule/KymoSchedGlobal.h"
#include "schedule/PodLock.h"
#include "ui/SchedMiniwinBase.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <optional>

using KymoRecurra::KymoSchedGlobal;
using KymoRecurra::SchedMiniwinBase;

namespace {

constexpr double kDay = 86400.0;
constexpr std::int32_t kEveryDay = KymoSchedGlobal::kEveryDay;
constexpr int kTxCount = 12;

constexpr unsigned kHwErrorComment = 194;
constexpr unsigned kBatteryCriticalComment = 197;
constexpr unsigned kNoResponseComment = 198;
constexpr unsigned kCannotSampleComment = 217;
constexpr unsigned kStartTimeoutComment = 243;

// The longest wait for a transmitter to answer before its turn is skipped.
constexpr double kWakeTimeout = 120.0;
// A transmitter that stays silent is powered again this often.
constexpr double kRepowerPeriod = 20.0;
// The least jump of the clock against the steady counter that counts as a change of the clock
// rather than the jitter of two readings.
constexpr double kLeastClockChange = 1.0;

// Local seconds with the small bias that keeps a time stored a hair below midnight on its own
// day.
double Biased(double seconds)
{
    return seconds + 0.51e-6;
}

std::optional<VYR::CalendarDate> DateOf(double seconds)
{
    return VYR::DateOfSeconds(Biased(seconds));
}

// Local midnight at the start of the date of `seconds`.
double MidnightOf(double seconds)
{
    return VYR::MidnightOf(Biased(seconds));
}

bool SameDate(double a, double b)
{
    return VYR::WholeDays(Biased(a)) == VYR::WholeDays(Biased(b));
}

VYR::LocalTime Now()
{
    VYR::LocalTime now;
    now.SetToNowUncounted();
    return now;
}

// a - b: in UTC when both offsets are known, else on the local seconds.
double Compare(const VYR::LocalTime& a, const VYR::LocalTime& b)
{
    if (VYR::IsMissingValue(a.mUtcOffset) || VYR::IsMissingValue(b.mUtcOffset))
        return a.mSeconds - b.mSeconds;
    return (a.mSeconds + a.mUtcOffset) - (b.mSeconds + b.mUtcOffset);
}

bool SameBits(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

bool SameTime(const VYR::LocalTime& a, const VYR::LocalTime& b)
{
    return SameBits(a.mSeconds, b.mSeconds) && SameBits(a.mUtcOffset, b.mUtcOffset);
}

// The steady performance counter and its counts a second; false without one.
bool ReadCounter(LONGLONG& count, double& frequency)
{
    // The frequency is fixed while the system runs: asked once rather than every tick, and
    // kept as the double that the tick divides by.
    static const double counts = [] {
        LARGE_INTEGER value{};
        return QueryPerformanceFrequency(&value) && value.QuadPart > 0 ? static_cast<double>(value.QuadPart) : 0.0;
    }();
    if (counts == 0.0)
        return false;
    frequency = counts;
    LARGE_INTEGER value{};
    if (!QueryPerformanceCounter(&value))
        return false;
    count = value.QuadPart;
    return true;
}

bool ValidTx(int tx)
{
    return tx >= 0 && tx < kTxCount;
}

// Progress bars take whole percents; out-of-range ratios would not convert.
int Percent(double ratio)
{
    if (!(ratio > 0.0))
        return 0;
    // The conversion truncates.
    return static_cast<int>(std::min(ratio * 100.0, 100.0));
}

VYR::String TimeAndDate(const VYR::LocalTime& time)
{
    VYR::String text = time.TimeText();
    text.Append(u" ");
    text.Append(time.DateText(0));
    return text;
}

} // namespace

void SchedCycleRunner::DailyWindow(const VYR::LocalTime& day, const VYR::LocalTime& from, const VYR::LocalTime& to,
                                   VYR::LocalTime& start, VYR::LocalTime& end)
{
    const double f = from.mSeconds;
    const double opening = MidnightOf(day.mSeconds) + std::trunc(std::fmod(f / 3600.0, 24.0)) * 3600.0 +
                           std::trunc(std::fmod(f / 60.0, 60.0)) * 60.0;
    const VYR::LocalTime now = Now();
    start = VYR::LocalTime(opening, now.mUtcOffset);
    end = VYR::LocalTime(opening + (to.mSeconds - from.mSeconds), now.mUtcOffset);
}

namespace {

// The panel linked to the current hardware type, open or not.
SchedMiniwinBase* LinkedPanel(KymoSchedGlobal& engine)
{
    return engine.mProxy != nullptr ? engine.mProxy->Miniwin() : nullptr;
}

double LeadTime(KymoSchedGlobal& engine)
{
    return engine.mProxy->LeadTime();
}

// kBatteryInvalid for an index that the hardware's tables do not have.
int BatteryStateOf(KymoSchedGlobal& engine, int tx)
{
    int state = kBatteryInvalid;
    if (ValidTx(tx) && !engine.mProxy->GetBatteryState(tx, &state))
        state = kBatteryInvalid;
    return state;
}

bool HardwareReady(KymoSchedGlobal& engine, IKymoDocument* document)
{
    bool ready = false;
    return engine.mProxy->IsHardwareReady(document, &ready) && ready;
}

// The input device of the data file's recording control, not held.
IUnknown* RecordingDevice(IKymoDocument* document)
{
    IKymoRecordingControl* control = nullptr;
    if (FAILED(document->GetRecordingControl(&control)) || control == nullptr)
        return nullptr;
    IUnknown* device = nullptr;
    if (FAILED(control->GetDevice(0, 0, &device)))
        device = nullptr;
    control->Release();
    if (device != nullptr)
        device->Release();
    return device;
}

} // namespace

void SchedCycleRunner::NoteRun(const VYR::LocalTime& now)
{
    mRunStamp = mEngine->mLastDayStamp;
    // The start's own stamp, unless nobody stamped it.
    const bool stamped = !VYR::IsMissingValue(mRunStamp.mUtcOffset) || mRunStamp.mSeconds != 0.0;
    mRunStart = stamped ? mRunStamp : now;
    mWindowsDone = 0;
    mCountedWindowStart = std::numeric_limits<double>::quiet_NaN();
    mPassDue = std::numeric_limits<double>::quiet_NaN();
}

// Inlined into the tick, which runs it every second; what a change of the clock needs is
// apart in FollowJump.
[[gnu::always_inline]] inline void SchedCycleRunner::FollowClockChange(const VYR::LocalTime& now)
{
    KymoSchedGlobal& e = *mEngine;
    // The counter first: what the tick keeps of the last reading is loaded after the call.
    LONGLONG count = 0;
    double frequency = 0.0;
    const bool counted = ReadCounter(count, frequency);
    const double seen = now.mSeconds - mLastReading.mSeconds;
    // Only a reading taken at the engine's last tick tells what happened within this one.
    if (counted && std::fabs(seen - e.mTickDelta) < 0.5) {
        const double passed = static_cast<double>(count - mLastCount) / frequency;
        const double jump = seen - passed;
        // FollowJump leaves the last reading alone: it is replaced below.
        if (std::fabs(jump) >= kLeastClockChange)
            FollowJump(now, mLastReading, passed, jump);
    }
    mLastReading = counted ? now : VYR::LocalTime(std::numeric_limits<double>::quiet_NaN(), VYR::MissingValue);
    mLastCount = count;
    // Time that went back, by a change that no reading caught, counts as none.
    if (!(e.mTickDelta >= 0.0))
        e.mTickDelta = 0.0;
}

void SchedCycleRunner::FollowJump(const VYR::LocalTime& now, const VYR::LocalTime& before, double passed,
                                  double jump)
{
    KymoSchedGlobal& e = *mEngine;
    // A daylight-saving switch moves the local clock only; a user who sets the clock moves UTC
    // with it. The tick counts the time that passed, and what happened keeps its place in time.
    e.mTickDelta = passed;
    e.mLastStatus.mSeconds += jump;
    e.mStartTime.mSeconds += jump;
    e.mRecordingEnd.mSeconds += jump;
    const bool inUtc = !VYR::IsMissingValue(mRunStart.mUtcOffset) && !VYR::IsMissingValue(now.mUtcOffset);
    mRunStart.mSeconds += inUtc ? Compare(now, before) - passed : jump;
    // A pass keeps to its interval in time; a wait for a window's opening keeps to the clock,
    // which opens the window.
    bool forOpening = false;
    if (e.mFromOn) {
        VYR::LocalTime windowStart;
        VYR::LocalTime windowEnd;
        DailyWindow(e.mScheduleDay, e.mFromTime, e.mToTime, windowStart, windowEnd);
        forOpening = before.mSeconds < windowStart.mSeconds || mPassDue >= windowEnd.mSeconds;
    }
    if (forOpening)
        e.mCountdown -= jump;
    else
        mPassDue += jump;
}

// Inlined into the tick: in most seconds there is nothing to wake. Whether the data file
// samples is asked last, only when the rest would wake.
template <class Sampling>
[[gnu::always_inline]] inline bool SchedCycleRunner::WakeNextTx(Sampling&& sampling, IKymoDocument* document,
                                                                double lead)
{
    const KymoSchedGlobal& e = *mEngine;
    // Neither the lead interval nor the wake has begun: asked first, as in most seconds.
    if (!(e.mCountdown < 0.0 || e.mCountdown < -lead))
        return true;
    const bool idle = !e.mRecordingActive && e.mReadyForNext && !e.mMonitorMode;
    if (!idle || sampling())
        return true;
    return WakeIdleTx(document, lead);
}

HRESULT SchedCycleRunner::Tick()
{
    KymoSchedGlobal& e = *mEngine;
    // One reading serves the whole tick: the time since the last tick and the cycle's now.
    VYR::LocalTime now;
    now.SetToNowUncounted(e.mTickMinute);
    e.mTickDelta = now.mSeconds - e.mLastTick.mSeconds;
    e.mLastTick = now;

    SchedMiniwinBase* panel = LinkedPanel(e);
    if (panel == nullptr)
        return E_FAIL;

    // The turn after the current one, which stays until a start or a skip: its data file
    // records next, and the checks for the first turn of a pass below ask it.
    const int next = e.NextActiveIndex();
    const int slot = e.NextActiveSlot();
    if (slot < 0 || slot >= static_cast<int>(e.mFiles.size()))
        return E_FAIL;
    SchedFileSlot& row = e.mFiles[static_cast<std::size_t>(slot)];
    IKymoDocument* document = row.mDocumentIface;
    if (!row.mSelected || document == nullptr)
        return E_FAIL;
    IKymoRecordingControl* const control = ControlOf(document);
    if (control == nullptr)
        return E_FAIL;
    // The control stays for the next tick, unless this one ends the run or something within
    // it forgot the control.
    struct TickUnderWay {
        SchedCycleRunner& runner;
        explicit TickUnderWay(SchedCycleRunner& ticking) : runner(ticking)
        {
            // Nothing within a tick runs the message loop, which dispatches the next.
            assert(!runner.mTicking && "ticks do not nest");
            runner.mTicking = true;
        }
        ~TickUnderWay()
        {
            runner.mTicking = false;
            if (runner.mControlDocument == nullptr || !runner.mEngine->mRunning)
                runner.ReleaseControl();
        }
    } underWay(*this);
    auto isSampling = [control] {
        VARIANT_BOOL sampling = VARIANT_FALSE;
        return SUCCEEDED(control->IsSampling(nullptr, &sampling)) && sampling != VARIANT_FALSE;
    };
    // Asked once, when first needed: an idle second, with nothing to stop, wake or start,
    // needs no answer. Before the first use the tick only reads the clock, the run state and
    // the hardware's state, which leave the sampling as it was.
    VYR::OnDemand sampling(isSampling);

    FollowClockChange(now);
    e.mSinceStatus = now.mSeconds - e.mLastStatus.mSeconds;
    if (e.mSinceStatus > 0.5)
        e.mLastStatus = now;
    const bool statusDue = e.mSinceStatus > 0.5;

    if (!SameTime(e.mLastDayStamp, mRunStamp))
        NoteRun(now);
    // Without a window, "for N days" is N times 24 hours from the start; a recording under
    // way runs to its end.
    if (!e.mFromOn && e.mForDays != kEveryDay && !e.mRecordingActive &&
        Compare(now, mRunStart) >= static_cast<double>(std::max(e.mForDays, std::int32_t{1})) * kDay) {
        e.StopSchedule(0);
        return E_FAIL;
    }

    VYR::LocalTime windowStart;
    VYR::LocalTime windowEnd;
    if (e.mFromOn) {
        DailyWindow(e.mScheduleDay, e.mFromTime, e.mToTime, windowStart, windowEnd);
        if (!e.mRecordingActive) {
            if (Compare(now, windowStart) < 0.0) {
                const double toStart = windowStart.mSeconds - now.mSeconds;
                // A pass due in this window keeps to its time through the wait.
                if (next == 0 && mPassDue >= windowStart.mSeconds)
                    e.mCountdown = std::min(e.mCountdown, mPassDue - now.mSeconds);
                double shown = toStart;
                if (e.mCountdown > toStart) {
                    e.mCountdown -= e.mTickDelta;
                    shown = e.mCountdown;
                }
                const double span = windowStart.mSeconds - e.mStartTime.mSeconds;
                const int progress = span > 0.0 ? std::max(1, Percent((span - shown) / span)) : 1;
                panel->SetProgress(progress);
                if (statusDue)
                    panel->UpdateStatus(std::ceil(shown), e.mElapsed, e.mRecordTime, true, true);
                if (shown < 2.0) {
                    // Let the next ticks fall on the window's opening.
                    panel->StopTimer();
                    panel->StartTimer(1000);
                }
                return E_FAIL;
            }
            if (Compare(now, windowEnd) >= 0.0)
                return CloseWindow(now, windowStart, windowEnd);
        } else if (Compare(now, windowEnd) >= 0.0) {
            if (sampling()) {
                document->StopSampling();
                panel->SetProgress(0);
                if (statusDue)
                    panel->UpdateStatus(-1.0, 0.0, 0.0, true, false);
                CountDay(now);
                e.StartSchedule(0); // re-armed for the next window
            }
            e.PodTxOff(document, false);
            e.PodDeselectTx(document);
            e.mRecordingActive = false;
            return E_FAIL;
        }
    }

    const double countdownBefore = e.mCountdown;
    e.mCountdown -= e.mTickDelta;
    if (next == 0 && !e.mRecordingActive) {
        // The run's first pass is due when its countdown runs out; each later one is due an
        // interval after the one before.
        if (std::isnan(mPassDue) && countdownBefore >= 0.0 && e.mCountdown < 0.0)
            mPassDue = now.mSeconds + e.mCountdown;
        // A pass that is due is not due before its window opened.
        if (e.mFromOn && e.mCountdown < 0.0 && !(mPassDue >= windowStart.mSeconds))
            mPassDue = windowStart.mSeconds;
    }

    if (e.mRecordingActive) {
        e.mElapsed += e.mTickDelta;
        const int tx = e.CurrentTxNumber() - 1;
        if (!e.PodReadTxStatus(document, tx)) {
            CommentHwError(document, 1);
            return E_FAIL;
        }
        if (ValidTx(tx))
            panel->RefreshBatteryButton(tx);
    }

    // The hardware type's lead time is fixed: asked once for the whole tick, and of the type
    // only once.
    const double lead = LeadTime(e);
    if (!WakeNextTx(sampling, document, lead))
        return E_FAIL;
    if (!e.mRunning)
        return E_FAIL;

    // The countdown first: in most seconds no start is due.
    const bool startDue = e.mCountdown < -lead && e.mReadyForNext && !(e.mAutosave && !e.mSavedSinceRecording) &&
                          !e.mMonitorMode;
    // The battery is asked only when a start is due, not in every idle second.
    const int nextState = startDue ? BatteryStateOf(e, e.NextTxNumber() - 1) : kBatteryUnknown;
    if (startDue && nextState != kBatteryUnknown) {
        const bool critical = nextState == kBatteryCritical;
        if (HardwareReady(e, document) || critical) {
            HRESULT result = E_FAIL;
            double length = 0.0;
            if (!critical && !sampling()) {
                // Asked again: the checks since may have started it.
                const bool samplingNow = isSampling();
                VARIANT_BOOL canSample = VARIANT_FALSE;
                VARIANT_BOOL canRecord = VARIANT_FALSE;
                IVYRString* message = nullptr;
                const bool mayStart = !samplingNow && !mCannotSample &&
                                      control->CanStartSampling(nullptr, &canSample, &message) == S_OK &&
                                      canSample != VARIANT_FALSE;
                if (message != nullptr)
                    message->Release();
                if (mayStart && control->CanStartRecording(0, &canRecord) == S_OK && canRecord != VARIANT_FALSE) {
                    length = RecordingLength(now, windowEnd);
                    result = document->RecordFor(length);
                    e.mCurrentDocument = document;
                    // Bringing the data file's window forward waits for the host to offer the
                    // window of its view.
                }
            }
            HandleSkippedRecording(document);
            if (result == S_OK) {
                e.mCountdown = length;
                // Counted from zero, so that a block of full length ends near its length.
                e.mElapsed = 0.0;
                e.mRequestedTime = length;
                AdvanceCycle(length);
                mWaitTime = 0.0;
                e.mRecordingActive = true;
                e.mSavedSinceRecording = false;
            }
        }
    }

    if (e.mFromOn && e.mCountdown > windowEnd.mSeconds - now.mSeconds) {
        // The next start cannot fall in this window: the countdown runs to the first window
        // moment at or after the time it is due.
        const bool passStarts = e.NextActiveIndex() == 0 && !std::isnan(mPassDue);
        const double due = passStarts ? mPassDue : now.mSeconds + e.mCountdown;
        const double opening = WindowOpeningAtOrAfter(std::max(due, windowEnd.mSeconds));
        e.mCountdown = opening - now.mSeconds;
        // What is left of a pass goes on at the opening and counts from there.
        mPassDue = opening;
    }

    if (SchedMiniwinBase* open = e.OpenMiniwin()) {
        double elapsedShown = e.mElapsed;
        double durationShown = e.mRecordTime;
        // A start that is due shows 1 %; else the recording's part done while it runs (at least
        // 1 % once begun), or the gap's. Each is worked out only when it is shown.
        int progress = 1;
        if (e.mRecordingActive || !(e.mCountdown < 0.0)) {
            if (e.mElapsed > 0.0 && e.mRecordTime > 0.0 && e.mElapsed < e.mRecordTime)
                progress = std::max(1, Percent(e.mElapsed / e.mRecordTime));
            else if (!(e.mGap < 1.0))
                progress = Percent((e.mGap - e.mCountdown) / e.mGap);
        }
        if (e.mActiveIndex >= 0 && BatteryStateOf(e, e.CurrentTxNumber() - 1) == kBatteryCritical) {
            progress = 0;
            elapsedShown = 0.0;
            durationShown = 0.0;
        }
        open->SetProgress(progress);
        if (statusDue)
            open->UpdateStatus(std::ceil(e.mCountdown), elapsedShown, durationShown, e.mFromOn, false);
    }
    return S_OK;
}

HRESULT SchedCycleRunner::CloseWindow(const VYR::LocalTime& now, const VYR::LocalTime& windowStart,
                                      const VYR::LocalTime& windowEnd)
{
    KymoSchedGlobal& e = *mEngine;
    CountDay(now);
    if (!SameBits(windowStart.mSeconds, mCountedWindowStart)) {
        mCountedWindowStart = windowStart.mSeconds;
        ++mWindowsDone;
    }
    // Every window closed since the user started counts, re-arms or not.
    if (e.mForDays != kEveryDay && mWindowsDone >= std::max(e.mForDays, std::int32_t{1})) {
        e.StopSchedule(0);
        return E_FAIL;
    }
    if (Compare(now, windowStart) > 0.0 && windowEnd.mSeconds - windowStart.mSeconds < kDay &&
        SameDate(windowStart.mSeconds, windowEnd.mSeconds)) {
        // Tomorrow's window is next. One that crosses midnight ends on the next date, whose own
        // window is then the next one.
        e.mScheduleDay.mSeconds += kDay;
    }
    if (SchedMiniwinBase* panel = LinkedPanel(e))
        panel->UpdateStatus(std::ceil(e.mCountdown), 0.0, 0.0, e.mFromOn, false);
    return E_FAIL;
}

void SchedCycleRunner::CountDay(const VYR::LocalTime& now)
{
    KymoSchedGlobal& e = *mEngine;
    e.mScheduleDay = now;
    const std::optional<VYR::CalendarDate> today = DateOf(e.mScheduleDay.mSeconds);
    const std::optional<VYR::CalendarDate> last = DateOf(e.mLastDayStamp.mSeconds);
    // A stamp without a date (not a number, beyond the calendar) lies before any day.
    if (today && (!last || today->year > last->year || today->month > last->month || today->day > last->day)) {
        ++mDayCount;
        e.mLastDayStamp = e.mScheduleDay;
        mRunStamp = e.mLastDayStamp;
        if (e.mEveryRemaining > kDay)
            e.mEveryRemaining -= kDay;
        else if (e.mEveryRemaining < kDay)
            e.mEveryRemaining = e.mEvery;
    }
}

double SchedCycleRunner::WindowOpeningAtOrAfter(double due) const
{
    const KymoSchedGlobal& e = *mEngine;
    for (int day = -1; day <= 1; ++day) {
        VYR::LocalTime start;
        VYR::LocalTime end;
        DailyWindow(VYR::LocalTime(due + day * kDay, VYR::MissingValue), e.mFromTime, e.mToTime, start, end);
        if (due < start.mSeconds)
            return start.mSeconds;
        if (due < end.mSeconds)
            return due;
    }
    return due;
}

double SchedCycleRunner::RecordingLength(const VYR::LocalTime& now, const VYR::LocalTime& windowEnd) const
{
    const KymoSchedGlobal& e = *mEngine;
    double m = e.mFromOn ? std::ceil(windowEnd.mSeconds - now.mSeconds) : e.mRecordTime;
    m = std::max(1.0, m);
    if (e.mForceEndTime) {
        double d = std::ceil(e.mRecordingEnd.mSeconds - now.mSeconds);
        if (d < 0.0)
            d = m;
        m = std::min(m, d);
    }
    m = std::min(m, e.mRecordTime);
    return m < 1.0 ? e.mRecordTime : m;
}

void SchedCycleRunner::AdvanceCycle(double seconds)
{
    KymoSchedGlobal& e = *mEngine;
    const VYR::LocalTime now = Now();
    if (e.NextTransmitter(0) == S_OK) {
        if (!std::isnan(mPassDue)) {
            // The next pass is due one interval after this one was, but not before this
            // recording is over; a pass that comes late sets the time for those after it.
            e.mCountdown = std::max(seconds, mPassDue + e.mEvery - now.mSeconds);
            mPassDue = now.mSeconds + e.mCountdown;
        } else {
            e.mCountdown = seconds + e.mGap;
            if (e.mGap <= mPassWaitTime)
                e.mCountdown = seconds;
            else
                e.mCountdown -= mPassWaitTime;
        }
        mPassWaitTime = 0.0;
    }
    e.mRecordingEnd = now;
    e.mRecordingEnd.mSeconds += e.mRecordTime;
}

IKymoRecordingControl* SchedCycleRunner::AskControl(IKymoDocument* document)
{
    ReleaseControl();
    IKymoRecordingControl* control = nullptr;
    if (FAILED(document->GetRecordingControl(&control)) || control == nullptr)
        return nullptr;
    mControl = control;
    mControlDocument = document;
    return control;
}

bool SchedCycleRunner::WakeNextTx(bool sampling, IKymoDocument* document)
{
    return WakeNextTx([sampling] { return sampling; }, document, LeadTime(*mEngine));
}

bool SchedCycleRunner::WakeIdleTx(IKymoDocument* document, double lead)
{
    KymoSchedGlobal& e = *mEngine;
    // The lead interval: the previous turn's transmitter goes off.
    if (-lead < e.mCountdown && e.mCountdown < 0.0) {
        if (!e.PodTxOff(document, e.mTxAlwaysActive)) {
            CommentHwError(document, 2);
            return false;
        }
    }

    if (!(e.mCountdown < -lead) || (gPodLockDocument != nullptr && gPodLockDocument != document))
        return true;

    // Waiting for the data files to be saved is no transmitter's fault: the time-out waits too.
    if (!(e.mAutosave && !e.mSavedSinceRecording)) {
        mWaitTime += e.mTickDelta;
        mPassWaitTime += e.mTickDelta;
    }
    if (document != nullptr && gPodLockDocument == nullptr) {
        gPodLockDevice = RecordingDevice(document);
        gPodLockDocument = document;
    }

    const int tx = e.NextTxNumber() - 1;
    if (e.mSinceStatus > 0.5) {
        if (!e.PodRemoteHigh(document)) {
            CommentHwError(document, 3);
            return false;
        }
        if (!e.PodSelectTx(document, tx)) {
            CommentHwError(document, 4);
            return false;
        }
        if (!e.PodReadTxStatus(document, tx)) {
            CommentHwError(document, 5);
            return false;
        }
        if (BatteryStateOf(e, tx) != kBatteryUnknown) {
            // The transmitter has answered.
            if (SchedMiniwinBase* panel = e.OpenMiniwin(); panel != nullptr && ValidTx(tx))
                panel->RefreshBatteryButton(tx);
            e.mProxy->FilterResponding(document);
            if (!e.PodReadTxStatus(document, tx)) {
                CommentHwError(document, 6);
                return false;
            }
            e.mProxy->FilterResponding(document);
            if (!e.PodReadTxStatus(document, tx)) {
                CommentHwError(document, 7);
                return false;
            }
            e.mProxy->FilterResponding(document);
            if (std::fmod(mWaitTime, kRepowerPeriod) < 1.0 && !HardwareReady(e, document)) {
                // Still silent: power it again.
                if (e.mTxAlwaysActive && !e.PodTxOff(document, false)) {
                    CommentHwError(document, 8);
                    return false;
                }
                if (!e.PodTxOn(document)) {
                    CommentHwError(document, 9);
                    return false;
                }
            }
        }
    }

    double limit = kWakeTimeout;
    if (e.mForceEndTime)
        limit = std::min(kWakeTimeout, e.mRecordTime - lead);
    if (mWaitTime > limit) {
        e.mCountdown = 0.0;
        e.mElapsed = 0.0;
        // Only the pod has a transmitter to name; with the other types the recording itself
        // did not start in time.
        if (e.mHwType == kHwTypeTRPod)
            AddTimedComment(document, kNoResponseComment, true, e.NextTxNumber());
        else
            AddTimedComment(document, kStartTimeoutComment, false, 0);
        if (ValidTx(tx)) {
            const VYR::LocalTime unset(0.0, VYR::MissingValue);
            e.mProxy->SetCheckTime(tx, false, &unset);
            if (SchedMiniwinBase* panel = e.OpenMiniwin())
                panel->RefreshBatteryButton(tx);
        }
        AdvanceCycle(0.0);
        mWaitTime = 0.0;
        e.ReleasePodLock(document);
    }
    return true;
}

void SchedCycleRunner::HandleSkippedRecording(IKymoDocument* document)
{
    KymoSchedGlobal& e = *mEngine;
    const bool critical = BatteryStateOf(e, e.NextTxNumber() - 1) == kBatteryCritical;
    if (!critical && !mCannotSample)
        return;
    e.mCountdown = 0.0;
    e.mElapsed = 0.0;
    if (mCannotSample)
        AddTimedComment(document, kCannotSampleComment, false, 0);
    if (e.mHwType == kHwTypeTRPod && critical)
        AddTimedComment(document, kBatteryCriticalComment, true, e.NextTxNumber());
    AdvanceCycle(0.0);
    mWaitTime = 0.0;
    e.ReleasePodLock(document);
}

void SchedCycleRunner::CommentHwError(IKymoDocument* document, int code)
{
    AddTimedComment(document, kHwErrorComment, true, code);
}

void SchedCycleRunner::AddTimedComment(IKymoDocument* document, unsigned stringId, bool withNumber, LONG number)
{
    VYR::String format;
    LoadResourceString(format, GetModuleInstance(), stringId, true);
    VYR::OFormatStringStream text(format);
    if (withNumber)
        text << number;
    text << TimeAndDate(Now());
    mEngine->AddComment(document, text.str());
}
