// Starting and stopping a schedule: the check of the recording time against the data files,
// the switch between idle and running, the first daily window with its questions, the host
// commands that a running schedule keeps from the user, and stopping the recordings.
#include "schedule/KymoSchedGlobal.h"

#include "base/StringOut.h"
#include "host/api/HostIds.h"
#include "host/api/IKymoChannelSettings.h"
#include "host/api/IKymoDataDocument.h"
#include "host/api/IKymoDataInput.h"
#include "host/api/IKymoDataPart.h"
#include "hostclient/FrameworkAccessors.h"
#include "hostclient/HResultFromException.h"
#include "hostclient/MessageBoxParent.h"
#include "hostclient/MessageId.h"
#include "hostclient/ModuleString.h"
#include "platform/com/ComPtr.h"
#include "platform/win32/MessageBox.h"
#include "ui/SchedMiniwinBase.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace KymoRecurra {

namespace {

// Moves the schedule between idle and running, and checks a recording length against the selected
// data files. StartSchedule and StopSchedule wrap StartStop and turn exceptions into results.
// StartStop winds down a run in progress, resets the counters, and for a start copies the current
// hardware type's record into the working members before it settles the first daily window.
// mStarted carries over between calls and decides whether the window questions are asked.
// StopRecording ends the recordings and refreshes the panel, while ValidateRecordingTime changes
// no engine state.
constexpr UINT kStartPassedText = 126;
constexpr UINT kStartCaption = 125;
constexpr UINT kDurationOverText = 226;
constexpr UINT kValidateCaption = 152;
constexpr UINT kNoSamplesText = 153;
constexpr UINT kNotMultipleText = 225;
constexpr UINT kMonitorModeCaption = 165;
constexpr UINT kMonitorModeText = 166;

constexpr double kSecondsPerDay = 86400.0;
// Taken for a sample interval that the host cannot tell.
constexpr double kFallbackInterval = 0.001;

int ShowMessage(const VYR::String& text, UINT captionId, UINT style)
{
    return MessageBoxW(GetMessageBoxParent(), text.c_str(), ModuleString(captionId).c_str(), style);
}

int ShowMessage(UINT textId, UINT captionId, UINT style)
{
    return ShowMessage(ModuleString(textId), captionId, style);
}

// Zero, negative, infinite and NaN intervals all turn into the fallback, so the division in
// ValidateRecordingTime has a usable divisor.
double UsableInterval(double seconds)
{
    return seconds > 0.0 && std::isfinite(seconds) ? seconds : kFallbackInterval;
}

// Later is positive. In UTC when both offsets are known, else by the seconds alone.
double Difference(const VYR::LocalTime& a, const VYR::LocalTime& b)
{
    // One unknown offset is enough to ignore both. With offsets, 36000 s at -3600 against 33000 s
    // at 0 gives 32400 - 33000 = -600, although the bare seconds would give +3000.
    if (VYR::IsMissingValue(a.mUtcOffset) || VYR::IsMissingValue(b.mUtcOffset))
        return a.mSeconds - b.mSeconds;
    return (a.mSeconds + a.mUtcOffset) - (b.mSeconds + b.mUtcOffset);
}

// The host commands that must not run while a schedule samples: starting the sampling, the
// sampling setup, monitor mode and the devices.
const IdSource kLockedCommands[] = {
    &MessageIdOf<GUID_HostSamplingService, kSamplingServiceStart>,
    &MessageIdOf<GUID_HostSamplingCommands, kSamplingCommandSetup>,
    &FixedId<kCommandMonitorMode>,
    &MessageIdOf<GUID_HostCommands, kHostCommandDevices>,
};

// Each command is changed only when the host has it.
void LockHostCommands(bool locked) noexcept
{
    try {
        IHOXCommandManager* manager = GetCommandManager();
        if (manager == nullptr)
            return;
        for (IdSource id : kLockedCommands) {
            ComPtr<IHOXCommand> command;
            // The inner handler keeps one command that cannot be found from leaving the rest
            // unchanged.
            try {
                if (FAILED(manager->FindCommand(id(), command.Out())) || !command)
                    continue;
            } catch (...) {
                continue; // the factory cannot number the command's class
            }
            if (locked)
                command->ChangeState(kCommandStateDisabled, 0);
            else
                command->ChangeState(0, kCommandStateDisabled);
        }
    } catch (...) {
        // No framework: no host commands to change.
    }
}

// The record of the current hardware type; null for a type that names none.
const SchedSettingsEntry* EntryOf(const std::vector<SchedSettingsEntry>& entries, std::int32_t hwType)
{
    // Callers must test for null: StartStop refuses the start, and StopRecording returns before it
    // touches the panel.
    if (hwType < 0 || static_cast<std::size_t>(hwType) >= entries.size())
        return nullptr;
    return &entries[static_cast<std::size_t>(hwType)];
}

} // namespace

HRESULT KymoSchedGlobal::StartSchedule(LONG)
{
    try {
        mSavedSinceRecording = true;
        // StartStop still sees the mStarted of earlier calls here; when it is already true, the
        // window questions are skipped.
        const HRESULT result = StartStop(true);
        if (result == S_OK)
            mStarted = true;
        return result;
    } catch (...) {
        return HResultFromException();
    }
}

HRESULT KymoSchedGlobal::StopSchedule(LONG)
{
    try {
        mSavedSinceRecording = true;
        const HRESULT result = StartStop(false);
        // Overrides the value that StartStop has just set, so that the next start asks its window
        // questions again.
        mStarted = false;
        return result;
    } catch (...) {
        mStarted = false;
        return HResultFromException();
    }
}

HRESULT KymoSchedGlobal::StartStop(bool start)
{
    // A pod that fails while the running schedule is wound down has stopped it and said that
    // it cannot continue: a start is then refused and a stop reports the failure.
    bool hardwareFailed = false;
    // A run that starts or stops asks its data files' recording controls afresh.
    mRunner->ForgetControl();
    // A start during a run passes through here too. The loop works on the old run's rows, because
    // mFiles is replaced only further down.
    if (mRunning) {
        if (!PodTxOff(mCurrentDocument, false))
            hardwareFailed = true;
        // A failure is noted but does not end the loop, so the remaining pods are still deselected
        // and set low.
        for (SchedFileSlot& row : mFiles) {
            if (!row.mSelected || row.mDocumentIface == nullptr)
                continue;
            if (!PodDeselectTx(row.mDocumentIface))
                hardwareFailed = true;
            if (!PodRemoteLow(row.mDocumentIface))
                hardwareFailed = true;
        }
        // Has to run while mRecordingActive still holds its value, since StopRecording stops no
        // file once the flag is false.
        StopRecording();
        if (SchedMiniwinBase* panel = OpenMiniwin())
            panel->ResetDisplay();
    }
    if (hardwareFailed)
        start = false;

    mRecordingActive = false;
    mProxy->SetResponding(false);
    mRunner->mWaitTime = 0.0;
    mRunner->mPassWaitTime = 0.0;
    mRunner->mDayCount = 0;
    mRunning = start;
    if (SchedMiniwinBase* panel = OpenMiniwin())
        panel->ResetDisplay();

    // Comes after a failed wind-down has turned start to false, so a refused start unlocks the
    // commands.
    LockHostCommands(start);

    if (!start) {
        // StopSchedule resets this to false afterwards. A direct StartStop(false) without a
        // failure leaves it true, and a following start then asks nothing.
        mStarted = !hardwareFailed;
        return hardwareFailed ? E_FAIL : S_OK;
    }

    const SchedSettingsEntry* current = EntryOf(mEntries, mHwType);
    if (current == nullptr) {
        // The engine already counts as running and the host commands are locked, so the way out is
        // a full stop and not a bare return.
        StopSchedule(0);
        return E_FAIL;
    }
    const SchedSettingsEntry& entry = *current;
    mRecordTime = entry.mRecordTime.mSeconds;
    mElapsed = 0.0;
    mGap = entry.mGap;
    // A restart keeps the countdown it had reached.
    if (!mRestarting)
        mCountdown = 0.0;
    mBaselineOn = entry.mBaselineOn;
    mBaselineVolts = entry.mBaselineVolts;
    mFromOn = entry.mFromOn;
    mFromTime = entry.mFromTime;
    mToTime = entry.mToTime;
    mForceEndTime = entry.mForceEndTime;
    mAddComments = entry.mAddComments;
    mTxAlwaysActive = entry.mTxAlwaysActive;
    // The every-day setting wins over a stored number of days.
    mForDays = entry.mEveryDay ? kEveryDay : entry.mForDays;
    mEvery = mEveryRemaining = entry.mEveryTime.mSeconds;
    mFiles = entry.mFiles;
    mActiveIndex = -1;
    mReadyForNext = true;

    VYR::LocalTime now;
    now.SetToNow();
    mStartTime = mRecordingEnd = mLastTick = mLastStatus = now;

    if (mFromOn) {
        VYR::LocalTime windowStart;
        VYR::LocalTime windowEnd;
        SchedCycleRunner::DailyWindow(mScheduleDay, mFromTime, mToTime, windowStart, windowEnd);

        // True when the schedule day lies inside the window, its start included and its end not.
        // For a window from 09:00 to 17:00 and a schedule day at 10:00 the differences are -3600
        // and -25200 seconds, so the user is asked.
        if (Difference(windowStart, mScheduleDay) <= 0.0 && Difference(mScheduleDay, windowEnd) < 0.0 && !mStarted) {
            switch (ShowMessage(kStartPassedText, kStartCaption, MB_YESNOCANCEL | MB_ICONQUESTION)) {
            case IDYES:
                mStarted = true;
                break;
            // Moves the first window to the next day. windowEnd stays where it was, but mStarted
            // is now true and keeps the test below from using it.
            case IDNO:
                mScheduleDay.mSeconds += kSecondsPerDay;
                windowStart.mSeconds += kSecondsPerDay;
                mStarted = true;
                break;
            case IDCANCEL:
                if (SchedMiniwinBase* panel = OpenMiniwin())
                    panel->ResetDisplay();
                StopSchedule(0);
                mStarted = false;
                return E_FAIL;
            default:
                break;
            }
        }
        // The window is already over: for 09:00 to 17:00 at 18:00 the differences are -3600 and
        // -32400 seconds, and its length of 28800 is under a day. A window of a full day or longer
        // never raises this question.
        if (Difference(windowEnd, now) <= 0.0 && Difference(windowStart, now) < 0.0 &&
            windowEnd.mSeconds - windowStart.mSeconds < kSecondsPerDay && !mStarted) {
            if (ShowMessage(kDurationOverText, kStartCaption, MB_YESNO | MB_ICONQUESTION) == IDYES) {
                mScheduleDay.mSeconds += kSecondsPerDay;
                windowStart.mSeconds += kSecondsPerDay;
                mStarted = true;
            } else {
                if (SchedMiniwinBase* panel = OpenMiniwin())
                    panel->ResetDisplay();
                StopSchedule(0);
                mStarted = false;
                return E_FAIL;
            }
        }
        mRecordingEnd = windowStart;
    }
    // Counts from the window's start when there is a window, else from now. A window start of
    // 32400 and a recording of 600 seconds give 32400 + 600 = 33000.
    mRecordingEnd.mSeconds += mRecordTime;

    if (SchedMiniwinBase* panel = OpenMiniwin()) {
        panel->SetProgress(0);
        panel->StartTimer(1000);
    }
    mStarted = true;
    return S_OK;
}

void KymoSchedGlobal::StopRecording()
{
    if (mCurrentDocument != nullptr)
        ReleasePodLock(mCurrentDocument);
    if (SchedMiniwinBase* panel = OpenMiniwin())
        panel->StopTimer();

    // A data file without a recording control has nothing to stop; the others still do.
    for (SchedFileSlot& row : mFiles) {
        if (!row.mSelected || row.mDocumentIface == nullptr)
            continue;
        ComPtr<IKymoRecordingControl> control;
        if (FAILED(row.mDocumentIface->GetRecordingControl(control.Out())) || !control)
            continue;
        VARIANT_BOOL recording = VARIANT_FALSE;
        // Both the control and the engine must say that a recording runs; sampling outside an
        // active schedule recording is left alone.
        if (SUCCEEDED(control->IsRecording(0, &recording)) && recording != VARIANT_FALSE && mRecordingActive)
            row.mDocumentIface->StopSampling();
    }
    mRecordingActive = false;

    // The two lists are filled in parallel, so the same index names a slot and its transmitter.
    // They come from the record's rows, as in ShowPanel.
    mActiveSlots.clear();
    mActiveTxNumbers.clear();
    const SchedSettingsEntry* entry = EntryOf(mEntries, mHwType);
    if (entry == nullptr)
        return;
    for (std::size_t i = 0; i < SchedSettings::kFileCount; ++i) {
        const SchedFileSlot& row = entry->mFiles[i];
        if (!row.mSelected || row.mDocument == nullptr)
            continue;
        mActiveSlots.push_back(static_cast<std::int32_t>(i));
        mActiveTxNumbers.push_back(row.mTxNumber);
    }

    if (SchedMiniwinBase* panel = OpenMiniwin()) {
        panel->SetScheduleText(entry->mSummary.Interface());
        if (mHwType == kHwTypeTRPod)
            panel->ShowActiveTransmitters(static_cast<int>(mActiveTxNumbers.size()), mActiveTxNumbers.data());
    }
}

// Passes only when every selected open file passes and monitor mode is off. A length of zero or
// less skips the length checks but not the others. A missing interface fails without a message.
bool KymoSchedGlobal::ValidateRecordingTime(double seconds)
{
    for (SchedFileSlot& row : mFiles) {
        if (!row.mSelected || row.mDocumentIface == nullptr)
            continue;

        ComPtr<IUnknown> data;
        if (FAILED(row.mDocumentIface->GetDataDocument(data.Out())) || !data)
            return false;

        {
            ComPtr<IKymoDataInput> input = QueryAs<IKymoDataInput>(data.Get(), IID_IKymoDataInput);
            VYR::String message;
            VARIANT_BOOL canSample = VARIANT_FALSE;
            HRESULT result = E_NOINTERFACE;
            if (input)
                result = input->CheckSampling(VYR::RepOut(message), &canSample);
            // Any message counts as a refusal, even when the call succeeded and canSample is true.
            if (FAILED(result) || canSample == VARIANT_FALSE || !message.IsEmpty()) {
                if (!message.IsEmpty())
                    ShowMessage(message, kValidateCaption, MB_OK | MB_ICONHAND);
                return false;
            }
        }

        double interval = 0.0;
        if (ComPtr<IKymoDataPart> part = QueryAs<IKymoDataPart>(data.Get(), IID_IKymoDataPart))
            part->GetSampleInterval(kSampleIntervalOfFile, &interval);
        interval = UsableInterval(interval);
        if (seconds > 0.0) {
            // The recording must be long enough for at least one sample.
            if (seconds < interval) {
                ShowMessage(kNoSamplesText, kValidateCaption, MB_OK | MB_ICONHAND);
                return false;
            }
            // Measured against the nearest whole number of samples, so that a quotient that
            // rounding leaves a hair below a whole number still counts as exact.
            const double samples = seconds / interval;
            // Checked only for intervals above one second. At an interval of 2, 7 seconds make 3.5
            // samples and are refused, while 8 seconds make 4 and pass.
            if (interval > 1.0 && std::fabs(samples - std::round(samples)) > 1e-9) {
                ShowMessage(kNotMultipleText, kValidateCaption, MB_OK | MB_ICONHAND);
                return false;
            }
        }

        ComPtr<IKymoChannelSettings> channels;
        if (FAILED(row.mDocumentIface->GetChannelSettings(channels.Out())) || !channels)
            return false;
        ComPtr<IKymoDataDocument> document = QueryAs<IKymoDataDocument>(data.Get(), IID_IKymoDataDocument);
        if (!document)
            return false;
        LONG count = 0;
        if (FAILED(channels->GetChannelCount(&count)))
            count = 0;
        // A channel can be slower than the file: 5 seconds pass a file interval of 0.001 but fail
        // for a channel that samples every 10 seconds. Channels that are off, or whose state
        // cannot be read, are skipped.
        for (LONG channel = 0; channel < count; ++channel) {
            VARIANT_BOOL on = VARIANT_FALSE;
            if (FAILED(channels->IsChannelOn(channel, &on)) || on == VARIANT_FALSE)
                continue;
            double channelInterval = 0.0;
            document->GetChannelSampleInterval(kChannelKindSamples, kRecordNext, channel, &channelInterval);
            channelInterval = UsableInterval(channelInterval);
            if (seconds > 0.0 && seconds < channelInterval) {
                ShowMessage(kNoSamplesText, kValidateCaption, MB_OK | MB_ICONHAND);
                return false;
            }
        }
    }

    if (mMonitorMode) {
        ShowMessage(kMonitorModeText, kMonitorModeCaption, MB_OK | MB_ICONHAND);
        return false;
    }
    return true;
}

} // namespace KymoRecurra
