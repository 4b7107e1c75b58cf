/*
 * Plays a receiver pod at register level: writes change the line byte or the selection, and both
 * are then passed on to the twelve transmitters, which keep their own wake times. A read joins the
 * two line bits with what the selected transmitter reports at that moment.
 */
#include "host/app/SimulatedPod.h"

#include <cmath>

namespace Kymorex {

namespace {

constexpr double kSelectStep = 162.8;

int TransmitterOfValue(int value)
{
    // 326 / 162.8 rounds to 2 and lies 0.4 from 325.6, so it selects Tx 2; 81 rounds to 0 and 2036
    // to 13, which both deselect.
    const int n = static_cast<int>(std::lround(value / kSelectStep));
    if (n < 1 || n > SimulatedPod::kTransmitterCount || std::fabs(value - n * kSelectStep) > kSelectStep / 2)
        return 0;
    return n;
}

} // namespace

void SimulatedPod::Note(const std::string& text) const
{
    if (note)
        note(text);
}

void SimulatedPod::LetTransmittersSee()
{
    const PlatformClock::Microseconds now = PlatformClock::NowUtc();
    // The lines are active low: a clear bit means REMOTE high or TX on.
    const bool remoteHigh = (mLines & 0x02) == 0;
    const bool txOn = (mLines & 0x01) == 0;
    for (int i = 0; i < kTransmitterCount; ++i)
        mTransmitters[static_cast<std::size_t>(i)].See(mSelected == i + 1, remoteHigh, txOn, now);
}

HRESULT SimulatedPod::Read(BYTE registerNumber, WORD count, BYTE* bytes)
{
    if (registerNumber != kLineRegister || count != 1 || bytes == nullptr)
        return E_INVALIDARG;
    unsigned status = mLines & 0x03;
    if (mSelected != 0)
        status |= Transmitter(mSelected - 1).StatusBits(PlatformClock::NowUtc());
    // Noted on the change to responding as seen by reads, so polling does not repeat the note.
    const bool responding = (status & 0x20) != 0 && (status & 0x01) == 0;
    if (responding && !mNotedResponding)
        Note("Tx " + std::to_string(mSelected) + " responding");
    mNotedResponding = responding;
    bytes[0] = static_cast<BYTE>(status);
    return S_OK;
}

HRESULT SimulatedPod::Write(BYTE registerNumber, WORD count, const BYTE* bytes)
{
    if (bytes == nullptr)
        return E_INVALIDARG;
    if (registerNumber == kLineRegister && count == 1) {
        // From 0xFF to 0xFD only bit 1 differs, so just "REMOTE high" is noted.
        const BYTE changed = static_cast<BYTE>(mLines ^ bytes[0]);
        mLines = bytes[0];
        if ((changed & 0x02) != 0)
            Note((mLines & 0x02) != 0 ? "REMOTE low" : "REMOTE high");
        if ((changed & 0x01) != 0)
            Note((mLines & 0x01) != 0 ? "TX off" : "TX on");
    } else if (registerNumber == kSelectRegister && count == 2) {
        const int selected = TransmitterOfValue((int{bytes[0]} << 8) | bytes[1]);
        if (selected != mSelected)
            Note(selected != 0 ? "Tx " + std::to_string(selected) + " selected" : "deselected");
        mSelected = selected;
    } else {
        return E_INVALIDARG;
    }
    LetTransmittersSee();
    return S_OK;
}

} // namespace Kymorex
