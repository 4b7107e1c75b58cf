// PeakCyc(channel, hysteresis, shortest cycle, longest cycle): the peaks of a cyclic signal, one
// per cycle, such as the systolic peaks of a pressure trace.
//
// A cycle peak is the highest sample between a trough and the next fall of the signal by the
// hysteresis. The detector alternates between two states:
// - Seeking a rise: it keeps the lowest sample since the last peak (the trough). A sample that
//   lies the hysteresis or more above the trough arms it, and that sample is the first
//   candidate peak.
// - Armed: it keeps the highest sample since it was armed (the first of equal ones). A sample
//   that lies the hysteresis or more below the candidate confirms the candidate as a peak; the
//   detector then seeks a rise again, with that sample as its trough.
// So a bump that rises less than the hysteresis above its trough is no cycle of its own, and a
// signal must rise by the hysteresis from the record's first sample before its first peak.
//
// The shortest cycle (seconds, 0 for none) keeps the detector from arming again within that time
// after a peak, so that ripple on a falling edge makes no cycle. The longest cycle (seconds, 0 for
// none) bounds how long the detector waits: when that long has passed since the last peak (or
// since the first sample) without a new one, it starts over, taking its trough afresh from the
// current sample and dropping any candidate.
//
// An event's tick is the peak sample; its offset is the vertex of the parabola through the peak
// and its two neighbours (0 when a neighbour is missing), so a peak between two equal samples
// lies half a tick after the first. Its value is the peak sample's. Samples that are NaN are
// passed over. At the record's end a candidate that no fall has confirmed is dropped: a peak
// needs the fall after it.
#pragma once

#include "host/app/calc/EventStage.h"

#include <cstddef>
#include <cstdint>

namespace Kymorex::Calc {

class CyclePeakDetector final : public EventStage {
public:
    // `source` is the index of the channel among the source samples; the cycle limits are in
    // ticks (0 for none).
    CyclePeakDetector(std::size_t source, double hysteresis, std::int64_t shortestCycle, std::int64_t longestCycle);

    std::unique_ptr<EventStage> Clone() const override;
    void Take(std::int64_t tick, const std::vector<float>& samples) override;
    void Finish() override;
    double Horizon() const override;

private:
    void Restart(std::int64_t tick, double sample);
    void Confirm();

    std::size_t mSource;
    double mHysteresis;
    std::int64_t mShortestCycle;
    std::int64_t mLongestCycle;

    bool mArmed = false;
    bool mHaveTrough = false;
    double mTrough = 0.0;
    std::int64_t mCycleStart = 0; // the last peak's tick, or where the detector started over
    bool mHavePeak = false;       // a peak has been confirmed, at mLastPeakTick
    std::int64_t mLastPeakTick = 0;
    // The candidate while armed, with its neighbours for the offset.
    double mHigh = 0.0;
    std::int64_t mHighTick = 0;
    bool mHaveBefore = false;
    double mBefore = 0.0;
    bool mHaveAfter = false;
    double mAfter = 0.0;
    // The previous sample taken, for the neighbour before a new candidate.
    bool mHavePrevious = false;
    double mPrevious = 0.0;
    std::int64_t mPreviousTick = 0;
    std::int64_t mNextTick = 0;
};

} // namespace Kymorex::Calc
