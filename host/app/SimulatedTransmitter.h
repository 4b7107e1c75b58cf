// One telemetry transmitter behind the simulated receiver pod. It sees the pod's lines as
// written: once it is selected with the REMOTE line high it is awake and reports its battery;
// from `answerDelay` after it is awake with the TX line on as well it responds. Any of the
// three ending puts it back to sleep, and the delay starts again the next time.
#pragma once

#include "platform/win32/Clock.h"

#include <optional>

namespace Kymorex {

enum class TransmitterBattery { kGood, kLow, kCritical, kUnknown };

class SimulatedTransmitter {
public:
    TransmitterBattery battery = TransmitterBattery::kGood;
    // Seconds from being awake with TX on to responding; empty: never answers at all.
    std::optional<double> answerDelay = 0.0;

    // The lines as the pod now holds them for this transmitter, at `now`.
    void See(bool selected, bool remoteHigh, bool txOn, PlatformClock::Microseconds now);
    // The status bits 5 to 7 it gives at `now` (0 while asleep or when it never answers).
    unsigned StatusBits(PlatformClock::Microseconds now) const;

private:
    bool mAwake = false;
    std::optional<PlatformClock::Microseconds> mOnSince; // awake with TX on since
};

} // namespace Kymorex
