// The input device of the host's one recording unit, which every data file records through:
// sixteen inputs, on each of which a test or scenario may plug a simulated receiver pod, and a
// stimulator output that a test or scenario may fit (StimulatorFaces.h). It
// logs every register transfer, and injects the faults a test asks for: every transfer failing
// with an HRESULT, every transfer raising an exception (a misbehaving driver: the host cannot
// raise the module's own exception type, so it raises one of its own, which the module must
// stop at its interface), and an input scan that fails.
#pragma once

#include "host/api/IKymoDeviceIO.h"
#include "host/app/SimulatedPod.h"
#include "host/app/SimulatedStimulator.h"
#include "host/app/StimulatorFaces.h"
#include "host/app/Timeline.h"

#include <atomic>
#include <map>
#include <optional>
#include <vector>

namespace Kymorex {

struct RegisterTransfer {
    bool write = false;
    LONG input = 0;
    BYTE registerNumber = 0;
    std::vector<BYTE> bytes; // written, or read (empty when the read failed)
    HRESULT result = S_OK;
};

class RecordingUnitDevice final : public IKymoDeviceIO {
public:
    static constexpr LONG kInputCount = 16;
    // Answered for a transfer with an input that has no pod.
    static constexpr HRESULT kNoDeviceOnInput = HRESULT(0x8007048FL); // device not connected

    // With one reference, the creator's.
    static RecordingUnitDevice* Create() { return new RecordingUnitDevice; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return ++mReferences; }
    ULONG STDMETHODCALLTYPE Release() override;

    // Device type 24 on an input with a pod, 0 on an empty one.
    HRESULT STDMETHODCALLTYPE GetInputInfo(LONG input, LONG reserved, KymoInputInfo* info) override;
    HRESULT STDMETHODCALLTYPE WriteRegisters(LONG input, LONG reserved, BYTE registerNumber, WORD count,
                                             const BYTE* bytes) override;
    HRESULT STDMETHODCALLTYPE ReadRegisters(LONG input, LONG reserved, BYTE registerNumber, WORD count,
                                            BYTE* bytes) override;

    // Where the pods note what they see; none by default.
    void SetTimeline(Timeline* timeline) { mTimeline = timeline; }
    // False when the input is outside 0 to 15 or already has a pod.
    bool Plug(LONG input);
    // False when the input has no pod.
    bool Unplug(LONG input);
    // The pod on the input, or null.
    SimulatedPod* PodAt(LONG input);

    // False when a stimulator is fitted already.
    bool FitStimulator();
    // False when none is fitted. Interfaces handed out before answer E_FAIL from then on.
    bool RemoveStimulator();
    // The fitted stimulator, or null.
    SimulatedStimulator* Stimulator() { return mStimulator ? &*mStimulator : nullptr; }

    // Every transfer answers `failure` from now on; empty: transfers work again.
    void FailTransfers(std::optional<HRESULT> failure) { mTransferFailure = failure; }
    // Every transfer raises from now on, or no longer.
    void RaiseOnTransfers(bool raise) { mRaise = raise; }
    // Every GetInputInfo fails from now on, or no longer.
    void FailScans(bool fail) { mScanFails = fail; }

    const std::vector<RegisterTransfer>& Transfers() const { return mTransfers; }
    void ClearTransfers() { mTransfers.clear(); }

private:
    RecordingUnitDevice() = default;
    ~RecordingUnitDevice() = default;

    // The answer of a transfer before the pod sees it: a fault, a bad input, or S_OK.
    HRESULT Admit(LONG input);

    std::atomic<ULONG> mReferences{1};
    Timeline* mTimeline = nullptr;
    std::map<LONG, SimulatedPod> mPods;
    std::optional<HRESULT> mTransferFailure;
    bool mRaise = false;
    bool mScanFails = false;
    std::vector<RegisterTransfer> mTransfers;
    std::optional<SimulatedStimulator> mStimulator;
    StimulatorOutputFace mStimulatorOutput{*this};
    StimulatorStateFace mStimulatorState{*this};
};

} // namespace Kymorex
