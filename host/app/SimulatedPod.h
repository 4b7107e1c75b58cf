// The telemetry receiver pod on one input of the recording unit: its line register (1) and its
// transmitter select register (152, two bytes, high first), and the twelve transmitters that
// listen. Register 1 reads back the lines as last written (bits 0 and 1) with the selected
// transmitter's status in bits 5 to 7. A select value picks the transmitter whose value
// (n x 162.8, rounded) it is nearest to within half a step; 0 deselects.
#pragma once

#include "host/app/SimulatedTransmitter.h"
#include "platform/win32/HResult.h"
#include "platform/win32/WinTypes.h"

#include <array>
#include <functional>
#include <string>

namespace Kymorex {

class SimulatedPod {
public:
    static constexpr int kTransmitterCount = 12;
    static constexpr BYTE kLineRegister = 1;
    static constexpr BYTE kSelectRegister = 152;

    // Told of each change of the selection and of the lines, and of the selected transmitter
    // starting to respond, for people to follow a run.
    std::function<void(const std::string&)> note;

    // S_OK, or E_INVALIDARG for a register or byte count the pod does not have.
    HRESULT Read(BYTE registerNumber, WORD count, BYTE* bytes);
    HRESULT Write(BYTE registerNumber, WORD count, const BYTE* bytes);

    // 1 to 12, or 0 when none is selected.
    int Selected() const { return mSelected; }
    BYTE Lines() const { return mLines; }
    // Tx 1 to 12 at index 0 to 11.
    SimulatedTransmitter& Transmitter(int index) { return mTransmitters[static_cast<std::size_t>(index)]; }

private:
    void LetTransmittersSee();
    void Note(const std::string& text) const;

    // At rest: TX off, REMOTE low.
    BYTE mLines = 0xFF;
    int mSelected = 0;
    bool mNotedResponding = false;
    std::array<SimulatedTransmitter, kTransmitterCount> mTransmitters{};
};

} // namespace Kymorex
