/*
 * Turns the events of an inner stage into cycles, each reported at its opening event with the
 * highest sample before the next one. An event is therefore held open until its successor arrives,
 * while the samples from its time on stay queued. Ticks must be taken in ascending order, as both
 * the scan and the trimming stop at the first sample that is late enough.
 */
#include "host/app/calc/CycleMaximum.h"

#include <cmath>
#include <limits>

namespace Kymorex::Calc {

CycleMaximum::CycleMaximum(std::size_t source, std::unique_ptr<EventStage> events)
    : mSource(source), mEvents(std::move(events))
{
}

// The inner stage is cloned too, so original and copy advance separately.
CycleMaximum::CycleMaximum(const CycleMaximum& other)
    : EventStage(other), mSource(other.mSource), mEvents(other.mEvents->Clone()), mOpen(other.mOpen),
      mSamples(other.mSamples)
{
}

std::unique_ptr<EventStage> CycleMaximum::Clone() const
{
    return std::unique_ptr<EventStage>(new CycleMaximum(*this));
}

void CycleMaximum::Take(std::int64_t tick, const std::vector<float>& samples)
{
    mEvents->Take(tick, samples);
    // Queued before the events are drained, since a cycle closed in this call may include it.
    mSamples.emplace_back(tick, samples[mSource]);
    TakeInnerEvents();
    DropOldSamples();
}

void CycleMaximum::TakeInnerEvents()
{
    std::deque<DetectedEvent>& inner = mEvents->Ready();
    while (!inner.empty()) {
        const DetectedEvent next = inner.front();
        inner.pop_front();
        if (mOpen) {
            const double from = mOpen->Time();
            const double to = next.Time();
            double highest = std::numeric_limits<double>::quiet_NaN();
            for (const auto& [tick, sample] : mSamples) {
                const auto at = static_cast<double>(tick);
                if (at >= to)
                    break;
                // The negated comparison is true while `highest` is NaN, so the first number is
                // taken: 3, NaN, 7, 5 gives 7, and a cycle without numbers gives NaN.
                if (at >= from && !std::isnan(sample) && !(sample <= highest))
                    highest = sample;
            }
            mReady.push_back({mOpen->tick, mOpen->offset, highest});
        }
        mOpen = next;
        DropOldSamples();
    }
}

void CycleMaximum::DropOldSamples()
{
    // With no cycle open, samples from the inner stage's horizon on are kept, as an event still to
    // come may open there.
    const double keepFrom = mOpen ? mOpen->Time() : mEvents->Horizon();
    while (!mSamples.empty() && static_cast<double>(mSamples.front().first) < keepFrom)
        mSamples.pop_front();
}

void CycleMaximum::Finish()
{
    mEvents->Finish();
    TakeInnerEvents();
    // The last cycle has no end in this record.
    if (mOpen)
        mReady.push_back({mOpen->tick, mOpen->offset, std::numeric_limits<double>::quiet_NaN()});
    mOpen.reset();
    mSamples.clear();
}

// Held at the open event, because that one is still to be reported with its own time.
double CycleMaximum::Horizon() const
{
    return mOpen ? mOpen->Time() : mEvents->Horizon();
}

} // namespace Kymorex::Calc
