// One telemetry transmitter behind the simulated receiver pod. It sees the pod's lines as
// written: once it is selected with the REMOTE line high it is awake and reports its battery;
// from `answerDelay` after it woke it responds while the TX line is on. Deselecting it or
// REMOTE low puts it back to sleep, and the delay starts again when it wakes next.
#pragma once

#include "platform/win32/Clock.h"

#include <optional>

namespace Kymorex {

enum class TransmitterBattery { kGood, kLow, kCritical, kUnknown };

class SimulatedTransmitter {
public:
    TransmitterBattery battery = TransmitterBattery::kGood;
    // Seconds from waking to responding; empty: never answers at all.
    std::optional<double> answerDelay = 0.0;

    // The lines as the pod now holds them for this transmitter, at `now`.
    void See(bool selected, bool remoteHigh, bool txOn, PlatformClock::Microseconds now);
    // The status bits 5 to 7 it gives at `now` (0 while asleep or when it never answers).
    unsigned StatusBits(PlatformClock::Microseconds now) const;

private:
    std::optional<PlatformClock::Microseconds> mAwakeSince;
    bool mTxOn = false;
};

} // namespace Kymorex
