/*
 * Derives a transmitter's status from the moment it woke, without a timer: See records the lines
 * and the wake time, StatusBits compares that time with the clock.
 */
#include "host/app/SimulatedTransmitter.h"

namespace Kymorex {

void SimulatedTransmitter::See(bool selected, bool remoteHigh, bool txOn, PlatformClock::Microseconds now)
{
    mTxOn = txOn;
    // A wake time already set is kept, so repeated writes do not restart the delay.
    if (!selected || !remoteHigh)
        mAwakeSince.reset();
    else if (!mAwakeSince)
        mAwakeSince = now;
}

unsigned SimulatedTransmitter::StatusBits(PlatformClock::Microseconds now) const
{
    if (!mAwakeSince || !answerDelay)
        return 0;
    unsigned bits = 0;
    switch (battery) {
    case TransmitterBattery::kGood:
        bits = 0x80;
        break;
    case TransmitterBattery::kLow:
        bits = 0xC0;
        break;
    case TransmitterBattery::kCritical:
        bits = 0x40;
        break;
    case TransmitterBattery::kUnknown:
        break;
    }
    // Microseconds against seconds: a delay of 0.5 is reached at 500000.
    if (mTxOn && static_cast<double>(now - *mAwakeSince) >= *answerDelay * 1e6)
        bits |= 0x20;
    return bits;
}

} // namespace Kymorex
