/*
 * Forwards the calls on two COM interfaces to the stimulator of the recording unit that owns both
 * faces. Each parameter or state call asks the owner for its stimulator again and keeps no pointer
 * to it, so a face that a module still holds answers E_FAIL after the stimulator has gone.
 */
#include "host/app/StimulatorFaces.h"

#include "host/app/RecordingUnitDevice.h"

namespace Kymorex {

namespace {

// On E_FAIL the caller's value is left untouched.
HRESULT ReadFrom(SimulatedStimulator* stimulator, int which, DOUBLE* value)
{
    return stimulator != nullptr ? stimulator->Read(which, value) : E_FAIL;
}

HRESULT WriteTo(SimulatedStimulator* stimulator, int which, DOUBLE value)
{
    return stimulator != nullptr ? stimulator->Write(which, value) : E_FAIL;
}

} // namespace

HRESULT StimulatorOutputFace::QueryInterface(REFIID iid, void** object)
{
    // The owner answers for its own interfaces too, which keeps one COM identity across the object
    // and its faces.
    return OwnerQueryInterface(iid, object);
}

HRESULT StimulatorOutputFace::GetParameter1(DOUBLE* value)
{
    return ReadFrom(mOwner.Stimulator(), 1, value);
}

HRESULT StimulatorOutputFace::GetParameter2(DOUBLE* value)
{
    return ReadFrom(mOwner.Stimulator(), 2, value);
}

HRESULT StimulatorOutputFace::SetParameter1(DOUBLE value)
{
    return WriteTo(mOwner.Stimulator(), 1, value);
}

HRESULT StimulatorOutputFace::SetParameter2(DOUBLE value)
{
    return WriteTo(mOwner.Stimulator(), 2, value);
}

HRESULT StimulatorStateFace::QueryInterface(REFIID iid, void** object)
{
    return OwnerQueryInterface(iid, object);
}

HRESULT StimulatorStateFace::GetState(LONG* state)
{
    if (state == nullptr)
        return E_POINTER;
    // The pointer check comes first, so a null argument gives E_POINTER even with no stimulator
    // fitted.
    const SimulatedStimulator* stimulator = mOwner.Stimulator();
    if (stimulator == nullptr)
        return E_FAIL;
    *state = stimulator->state;
    return S_OK;
}

HRESULT StimulatorStateFace::GetCondition(LONG* condition)
{
    if (condition == nullptr)
        return E_POINTER;
    const SimulatedStimulator* stimulator = mOwner.Stimulator();
    if (stimulator == nullptr)
        return E_FAIL;
    *condition = stimulator->condition;
    return S_OK;
}

} // namespace Kymorex
