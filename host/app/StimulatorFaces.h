// The two interfaces through which modules reach the recording unit's stimulator: its output
// parameters and its readiness. The recording unit answers them only while a stimulator is
// fitted; they share its reference count and identity.
#pragma once

#include "host/api/IStimulatorOutput.h"
#include "host/api/IStimulatorState.h"
#include "host/app/ReservedSlot.h"
#include "host/app/TearOff.h"

namespace Kymorex {

class RecordingUnitDevice;

class StimulatorOutputFace final : public IStimulatorOutput, private TearOff<RecordingUnitDevice> {
public:
    explicit StimulatorOutputFace(RecordingUnitDevice& owner) : TearOff(owner) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return OwnerAddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return OwnerRelease(); }
    KYMOREX_RESERVED_SLOT(3)
    KYMOREX_RESERVED_SLOT(4)
    KYMOREX_RESERVED_SLOT(5)
    KYMOREX_RESERVED_SLOT(6)
    // E_FAIL once the stimulator is gone.
    HRESULT STDMETHODCALLTYPE GetParameter1(DOUBLE* value) override;
    HRESULT STDMETHODCALLTYPE GetParameter2(DOUBLE* value) override;
    HRESULT STDMETHODCALLTYPE SetParameter1(DOUBLE value) override;
    HRESULT STDMETHODCALLTYPE SetParameter2(DOUBLE value) override;
};

class StimulatorStateFace final : public IStimulatorState, private TearOff<RecordingUnitDevice> {
public:
    explicit StimulatorStateFace(RecordingUnitDevice& owner) : TearOff(owner) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return OwnerAddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return OwnerRelease(); }
    KYMOREX_RESERVED_SLOT(3)
    KYMOREX_RESERVED_SLOT(4)
    // E_FAIL once the stimulator is gone.
    HRESULT STDMETHODCALLTYPE GetState(LONG* state) override;
    KYMOREX_RESERVED_SLOT(6)
    KYMOREX_RESERVED_SLOT(7)
    KYMOREX_RESERVED_SLOT(8)
    KYMOREX_RESERVED_SLOT(9)
    KYMOREX_RESERVED_SLOT(10)
    KYMOREX_RESERVED_SLOT(11)
    KYMOREX_RESERVED_SLOT(12)
    KYMOREX_RESERVED_SLOT(13)
    KYMOREX_RESERVED_SLOT(14)
    KYMOREX_RESERVED_SLOT(15)
    KYMOREX_RESERVED_SLOT(16)
    KYMOREX_RESERVED_SLOT(17)
    KYMOREX_RESERVED_SLOT(18)
    HRESULT STDMETHODCALLTYPE GetCondition(LONG* condition) override;
};

} // namespace Kymorex
