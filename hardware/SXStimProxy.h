// The stimulator as a hardware type: it finds out whether a data file's recording unit has a
// stimulator output, whether that output is ready, and reads and writes its two output
// parameters. Its settings sub-pane keeps the baseline voltage of the type's record.
//
// Every operation reaches the stimulator afresh (StimulatorDevice.h). While the hardware lock
// (schedule/PodLock.h) names another data file, reads give 0.0, the readiness is "not ready",
// a write of parameter 1 is let pass as done and one of parameter 2 refused; nothing is
// written. No exception leaves an operation: a failure is false (or E_FAIL).
#pragma once

#include "hardware/HwTypeProxyBase.h"

namespace KymoRecurra {

class SXStimProxy : public HwTypeProxyBase {
public:
    static constexpr int kSubpaneTemplate = 168;

    SXStimProxy(KymoSchedGlobal* engine, std::vector<SchedSettingsEntry>* entries);
    ~SXStimProxy() override;

    // E_FAIL while the host samples or when the document's hardware has no stimulator output.
    // A detection that found it is kept until the engine clears mHardwareChecked; one that did
    // not is tried again next time, so an output that comes later is found.
    HRESULT STDMETHODCALLTYPE CheckHardware(LONG reserved, IKymoDocument* document) override;

    // One when the detection finds the output (true), else none (false).
    bool GetHardwareCount(IKymoDocument* document, int* count) override;
    // Parameter 1 or 2 (true; 0.0 when it cannot be read); any other is false with 0.0.
    bool GetParameter(IKymoDocument* document, int which, double* value) override;
    // Ready when the output's condition is 0 and its state 2; false otherwise.
    bool IsHardwareReady(IKymoDocument* document, bool* ready) override;
    // Parameter 1 or 2, written only when it changes by more than kSameParameter; true when
    // that worked or there was nothing to change. Any other is false, nothing written.
    bool SetParameter(IKymoDocument* document, int which, double value) override;

    // A new value this close to the present one is not written.
    static constexpr double kSameParameter = 1e-9;

    // The last detection found a stimulator output.
    bool mStimulatorFound = false;

protected:
    const char* NameUtf8() const override;
    // The stimulator sub-pane, built and placed by the base's CreateSubpane.
    HwTypeSubpaneBase* NewSubpane(HWND parent, ISchedGlobalSettings* settings, owl::TModule* module) override;

private:
    // The lock names a data file other than this one.
    static bool LockedByOther(IKymoDocument* document);
    double ReadParameter(IKymoDocument* document, int which);
    HRESULT WriteParameter(IKymoDocument* document, int which, double value);
};

} // namespace KymoRecurra
