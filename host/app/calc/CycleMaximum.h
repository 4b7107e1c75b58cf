// EventMax(channel, events): for each event of the inner expression, the highest sample of the
// channel in the event's cycle, which runs from the event's time up to the next event's time
// (samples at ticks t with time <= t < next time). The event keeps its tick and offset and takes
// that maximum as its value. An event is ready once the next one is known; at the record's end
// the last event's cycle is incomplete and its value is NaN, as is the value of a cycle that
// holds no sample. Samples that are NaN are passed over.
#pragma once

#include "host/app/calc/EventStage.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <utility>

namespace Kymorex::Calc {

class CycleMaximum final : public EventStage {
public:
    CycleMaximum(std::size_t source, std::unique_ptr<EventStage> events);

    std::unique_ptr<EventStage> Clone() const override;
    void Take(std::int64_t tick, const std::vector<float>& samples) override;
    void Finish() override;
    double Horizon() const override;

private:
    CycleMaximum(const CycleMaximum& other);

    void TakeInnerEvents();
    // Drops the samples that no cycle still to be closed can hold.
    void DropOldSamples();

    std::size_t mSource;
    std::unique_ptr<EventStage> mEvents;
    std::optional<DetectedEvent> mOpen; // the event whose cycle is not closed yet
    std::deque<std::pair<std::int64_t, float>> mSamples;
};

} // namespace Kymorex::Calc
