// The two status lines of the receiver pod's panel for one moment of the cycle: which
// transmitter records and for how long, which one starts next and when, and the one after it.
// The time parts are those of the standard panel's lines (SchedStatusText).
#pragma once

#include "base/String.h"
#include "ui/SchedStatusText.h"

#include <cstdint>

namespace KymoRecurra {

struct PodStatusText {
    // The transmitters the lines name, 1-based, as the engine counts the turn.
    struct Turn {
        std::int32_t current = 0;
        std::int32_t next = 0;
        std::int32_t nextButOne = 0;
    };

    // The lines for `secondsToNext` until the next start, `elapsed` seconds of a recording of
    // `duration` seconds. `valid` is false for negative seconds to the next start (the cycle
    // checks whether sampling can start).
    static PodStatusText Compose(double secondsToNext, double elapsed, double duration, const Turn& turn);

    VYR::String thisLine;
    VYR::String nextLine;
    SchedStatusText::BusyBar busyBar = SchedStatusText::BusyBar::kHidden;
    bool valid = true;
};

} // namespace KymoRecurra
