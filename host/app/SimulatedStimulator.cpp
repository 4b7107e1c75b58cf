/*
 * Keeps two stimulator parameters that are read and written by number, and can be told to refuse
 * writes.
 */
#include "host/app/SimulatedStimulator.h"

#include <sstream>

namespace Kymorex {

HRESULT SimulatedStimulator::Read(int which, double* value) const
{
    if (value == nullptr)
        return E_POINTER;
    if (which != 1 && which != 2)
        return E_INVALIDARG;
    *value = Parameter(which);
    return S_OK;
}

HRESULT SimulatedStimulator::Write(int which, double value)
{
    if (which != 1 && which != 2)
        return E_INVALIDARG;
    // Checked after the number, so a wrong parameter still answers E_INVALIDARG; a refused write
    // is neither stored, counted nor noted.
    if (failWrites)
        return *failWrites;
    (which == 1 ? mParameter1 : mParameter2) = value;
    ++mWrites;
    if (note) {
        std::ostringstream text;
        text << (which == 1 ? "baseline voltage set to " : "parameter 2 set to ") << value;
        note(text.str());
    }
    return S_OK;
}

} // namespace Kymorex
