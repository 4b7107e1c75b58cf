/*
 * Simulates a timed recording with the clock and one queued event. Starting fills in the block,
 * schedules its end and tells the listener. The end comes from the queued item or from an earlier
 * stop, which cancels that item; both pass through EndBlock, which tells the listener again. Until
 * then a second start is refused.
 */
#include "host/app/Recorder.h"

#include <algorithm>
#include <cmath>

namespace Kymorex {

namespace {

constexpr double kMicrosecondsPerSecond = 1e6;

} // namespace

HRESULT Recorder::RecordFor(double seconds, bool monitor, std::vector<double> intervals)
{
    if (!std::isfinite(seconds) || seconds <= 0.0 || seconds > kLongestBlockSeconds)
        return E_INVALIDARG;
    if (mSampling)
        return E_FAIL;
    RecordedBlock block;
    block.startUtc = PlatformClock::NowUtc();
    block.startOffset = PlatformClock::CurrentOffset();
    block.requestedSeconds = seconds;
    block.intervals = std::move(intervals);
    auto length = static_cast<PlatformClock::Microseconds>(std::llround(seconds * kMicrosecondsPerSecond));
    std::weak_ptr<int> alive = mAlive;
    // Queued before anything changes, so that a failure leaves the recorder as it was.
    mEndItem = EventQueue::ScheduleAt(block.startUtc + length + mEndDelay, [this, alive, seconds] {
        if (alive.expired())
            return;
        try {
            EndBlock(seconds, false);
        } catch (...) {
            // The block has ended whatever its listener made of it; the host's loop goes on.
        }
    });
    mBlock = std::move(block);
    mSampling = true;
    mMonitor = monitor;
    mListener.OnSamplingStarted(mBlock, mMonitor);
    return S_OK;
}

bool Recorder::Stop()
{
    if (!mSampling)
        return false;
    EventQueue::Cancel(mEndItem);
    // With 2 s asked for and the end delayed, a stop at 2.3 s is not early and records 2 s; the
    // clamp also turns a clock set back into 0 s.
    double elapsed = static_cast<double>(PlatformClock::NowUtc() - mBlock.startUtc) / kMicrosecondsPerSecond;
    bool early = elapsed < mBlock.requestedSeconds;
    EndBlock(std::clamp(elapsed, 0.0, mBlock.requestedSeconds), early);
    return true;
}

void Recorder::Abandon()
{
    mAlive.reset();
    mSampling = false;
}

void Recorder::SetEndOfBlockDelay(PlatformClock::Microseconds delay)
{
    mEndDelay = std::clamp<PlatformClock::Microseconds>(delay, 0, kLongestEndDelay);
}

void Recorder::EndBlock(double recordedSeconds, bool early)
{
    // Cleared before the listener is told, so that a listener asking back finds sampling over.
    mSampling = false;
    mEndItem = 0;
    mBlock.seconds = recordedSeconds;
    mBlock.stoppedEarly = early;
    mListener.OnBlockEnded(mBlock, mMonitor);
}

} // namespace Kymorex
