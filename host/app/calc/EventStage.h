// One function of an event expression, evaluated as the data streams by. Every stage sees the
// record tick by tick, from its first tick on, with one sample of every source channel per tick
// (the sources sample at the record's tick rate). What a stage decides depends only on the
// samples it has taken, never on how they were handed over: a record taken in one piece or tick
// by tick while it grows gives the same events.
//
// An event becomes ready once nothing that can still come changes it. When the record ends
// (Finish), what was waiting for later data is settled: each stage says how in its own header.
// Ready events come in time order.
#pragma once

#include "host/app/calc/DetectedEvent.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace Kymorex::Calc {

class EventStage {
public:
    virtual ~EventStage() = default;

    // An independent copy in the same state.
    virtual std::unique_ptr<EventStage> Clone() const = 0;
    // The samples of the next tick, one per source channel in source order.
    virtual void Take(std::int64_t tick, const std::vector<float>& samples) = 0;
    // The record has ended after the ticks taken.
    virtual void Finish() = 0;
    // No event that is not ready yet can lie before this time (in ticks).
    virtual double Horizon() const = 0;

    // The ready events; the caller takes them off the front.
    std::deque<DetectedEvent>& Ready() { return mReady; }

protected:
    EventStage() = default;
    EventStage(const EventStage&) = default;
    EventStage& operator=(const EventStage&) = default;

    std::deque<DetectedEvent> mReady;
};

} // namespace Kymorex::Calc
