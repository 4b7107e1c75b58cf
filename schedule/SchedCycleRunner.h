// The recording cycle of a running schedule. The engine calls Tick once a second; the runner
// counts down to the next recording, keeps to the daily window, counts the days, wakes the
// next transmitter and starts the next data file's recording. The data files take turns in
// the order of the engine's active list; one round over the list is a pass.
#pragma once

#include "base/LocalTime.h"
#include "host/api/IKymoDocument.h"
#include "platform/win32/WinTypes.h"

#include <cstdint>
#include <limits>

namespace KymoRecurra {
class KymoSchedGlobal;
}

class SchedCycleRunner {
public:
    explicit SchedCycleRunner(KymoRecurra::KymoSchedGlobal* engine = nullptr) : mEngine(engine) {}
    SchedCycleRunner(const SchedCycleRunner&) = delete;
    SchedCycleRunner& operator=(const SchedCycleRunner&) = delete;
    ~SchedCycleRunner() { ReleaseControl(); }

    // One tick: reads the clock into the engine's last tick and the time since the one before,
    // then takes the step. S_OK when the step ran to its end; E_FAIL without a panel or a
    // usable data file, outside the window, after a hardware error or when the schedule
    // stopped.
    HRESULT Tick();
    // Gives the turn to the next data file. `seconds` is the length of the recording just
    // started, 0 for a skipped one; after the last file of a pass the gap follows.
    void AdvanceCycle(double seconds);
    // Wakes the transmitter whose turn is next; false after a hardware error (commented).
    bool WakeNextTx(bool sampling, IKymoDocument* document);
    // After a start attempt: skips the turn when the hardware cannot sample or the next
    // transmitter's battery is critical, with a comment.
    void HandleSkippedRecording(IKymoDocument* document);
    // "Hw Type communication error <code> at <time date>" into the data file.
    void CommentHwError(IKymoDocument* document, int code);
    // Lets go of the recording control kept from the last tick: the engine calls it whenever
    // a run starts or stops, a data file leaves the rows, the data files are let go, or the
    // hardware changes. Within a tick the control stays until the tick ends.
    void ForgetControl()
    {
        mControlDocument = nullptr;
        if (!mTicking)
            ReleaseControl();
    }

    // The daily window on the date of `day`: it opens at the hour and minute of `from` (its
    // seconds dropped) and lasts `to` - `from`. Both carry the UTC offset in force now.
    static void DailyWindow(const VYR::LocalTime& day, const VYR::LocalTime& from, const VYR::LocalTime& to,
                            VYR::LocalTime& start, VYR::LocalTime& end);

    double mWaitTime = 0.0;     // waiting for the next transmitter; reset by a start or a skip
    double mPassWaitTime = 0.0; // waiting time of the current pass
    std::int32_t mDayCount = 0; // days counted since the schedule was (re)started
    bool mCannotSample = false; // the host said the recording hardware cannot sample
    KymoRecurra::KymoSchedGlobal* mEngine = nullptr;

    // What must outlive the engine's re-arms. A start by the user stamps the engine's
    // mLastDayStamp afresh (the panels do so before starting); re-arms leave it alone and
    // the runner rewrites it only when it counts a day. So a stamp other than mRunStamp
    // marks a new run.
    VYR::LocalTime mRunStamp{std::numeric_limits<double>::quiet_NaN(), VYR::MissingValue};
    VYR::LocalTime mRunStart;      // when the run began: "for N days" without a window
    std::int32_t mWindowsDone = 0; // daily windows closed in this run
    double mCountedWindowStart = std::numeric_limits<double>::quiet_NaN(); // seconds of the last one counted
    // When the pass under way was due, or once its last file has started, when the next one
    // is (local seconds). Passes are due one interval apart.
    double mPassDue = std::numeric_limits<double>::quiet_NaN();
    // The clock as the last tick read it, with the steady counter then; NaN seconds before the
    // first reading.
    VYR::LocalTime mLastReading{std::numeric_limits<double>::quiet_NaN(), VYR::MissingValue};
    LONGLONG mLastCount = 0;

private:
    // The recording control of the data file whose turn it was at the last tick, held from one
    // tick to the next while a run goes on; null when none is held. A data file answers the
    // same control while it is open, so it is asked again only for another data file. What
    // keeps it sound: the tick asks again whenever the turn's data file is another one, lets
    // go as a tick ends the run, and every way a data file leaves the rows, or a run ends,
    // goes through ForgetControl, so it is never held past the data file's time in the rows.
    IKymoRecordingControl* mControl = nullptr;
    IKymoDocument* mControlDocument = nullptr; // whose control mControl is; null once forgotten
    bool mTicking = false;                     // a tick is under way and uses mControl

    // The recording control of `document`, held by the runner; null when it has none.
    // Inline: in most ticks it is the one kept.
    IKymoRecordingControl* ControlOf(IKymoDocument* document)
    {
        return document == mControlDocument ? mControl : AskControl(document);
    }
    // The control of another data file than the kept one's: asked of it and kept instead.
    IKymoRecordingControl* AskControl(IKymoDocument* document);
    void ReleaseControl() noexcept
    {
        if (mControl != nullptr)
            mControl->Release();
        mControl = nullptr;
        mControlDocument = nullptr;
    }
    // The same with the hardware type's lead time, read by the caller; sampling() answers
    // whether the data file samples.
    template <class Sampling> bool WakeNextTx(Sampling&& sampling, IKymoDocument* document, double lead);
    // Its work once the turn's data file is idle and the lead interval or the wake has begun.
    bool WakeIdleTx(IKymoDocument* document, double lead);
    // Tells a change of the clock (a daylight-saving switch, a user who sets the clock) from
    // time that passed, by the steady counter since the last tick. The tick delta becomes the
    // time that passed; a pass stays due one interval after the one before, and a wait for a
    // window's opening follows the clock. A tick delta below zero becomes zero.
    void FollowClockChange(const VYR::LocalTime& now);
    // A change of the clock by `jump` seconds, with `passed` seconds by the steady counter
    // since the reading `before`.
    void FollowJump(const VYR::LocalTime& now, const VYR::LocalTime& before, double passed, double jump);
    // Marks a new run: the engine's stamp is not the one this run counts from.
    void NoteRun(const VYR::LocalTime& now);
    // A daily window has closed with no recording under way: counts the day, stops the
    // schedule after its last day, else moves on to the next window. Always E_FAIL.
    HRESULT CloseWindow(const VYR::LocalTime& now, const VYR::LocalTime& windowStart, const VYR::LocalTime& windowEnd);
    void CountDay(const VYR::LocalTime& now);
    // The first moment at or after `due` (local seconds) that lies inside a daily window.
    double WindowOpeningAtOrAfter(double due) const;
    // The recording length for a start now: the recording time, cut to what is left of the
    // window and to the forced end time.
    double RecordingLength(const VYR::LocalTime& now, const VYR::LocalTime& windowEnd) const;
    void AddTimedComment(IKymoDocument* document, unsigned stringId, bool withNumber, LONG number);
};
