// One event found in a record: where it lies in ticks and its value. Its time is tick + offset;
// the tick is the sample at which the event was found, the offset (within -0.5 .. 0.5) moves it
// to where the event lies between samples. A value that cannot be known is NaN.
#pragma once

#include <cstdint>

namespace Kymorex::Calc {

struct DetectedEvent {
    std::int64_t tick = 0;
    float offset = 0.0f;
    double value = 0.0;

    double Time() const { return static_cast<double>(tick) + offset; }
    bool operator==(const DetectedEvent&) const = default;
};

} // namespace Kymorex::Calc
