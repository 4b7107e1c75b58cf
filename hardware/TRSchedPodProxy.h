// The telemetry receiver pod as a hardware type: it finds the pod among the inputs of a data
// file's recording unit, drives its REMOTE and TX lines, selects one of twelve transmitters,
// reads its status, and keeps each transmitter's battery state and the time of its check.
//
// Every operation reaches the pod afresh (PodDevicePath); only the list of pod inputs is kept.
// While the hardware lock (schedule/PodLock.h) names another data file, the operations that
// drive the pod answer true and touch nothing. A transmitter index outside 0 to 11 is nothing
// to do. No exception leaves an operation: a failure is false (or E_FAIL).
#pragma once

#include "hardware/HwTypeProxyBase.h"
#include "hardware/PodLineRequest.h"
#include "hardware/PodRegisters.h"

#include <array>
#include <vector>

namespace KymoRecurra {

class TRSchedPodProxy : public HwTypeProxyBase {
public:
    TRSchedPodProxy(KymoSchedGlobal* engine, std::vector<SchedSettingsEntry>* entries);
    ~TRSchedPodProxy() override;

    // Scans the inputs for pods until one scan finds one; later calls touch nothing until the
    // engine clears mHardwareChecked. A scan that finds none is tried again next time, so a
    // pod plugged in later is found.
    HRESULT STDMETHODCALLTYPE CheckHardware(LONG reserved, IKymoDocument* document) override;

    bool GetHardwareCount(IKymoDocument* document, int* count) override;
    bool GetLeadTime(double* seconds) override;
    bool GetBatteryState(int tx, int* state) override;
    bool GetLastBatteryState(int tx, int* state) override;
    bool GetLastCheckTime(int tx, VYR::LocalTime* time) override;
    bool IsHardwareReady(IKymoDocument* document, bool* ready) override;
    bool IsTxResponding(bool* responding) override;
    bool DeselectTx(IKymoDocument* document) override;
    bool SetRemoteLow(IKymoDocument* document) override;
    bool SetRemoteHigh(IKymoDocument* document) override;
    bool SetTxOff(IKymoDocument* document) override;
    bool SetTxOn(IKymoDocument* document) override;
    bool SetResponding(bool responding) override;
    // Lets the responding flag stand only on the fifth responding reading in a row.
    bool FilterResponding(IKymoDocument* document) override;
    bool SelectTx(IKymoDocument* document, int tx) override;
    bool ReadTxStatus(IKymoDocument* document, int tx) override;
    bool SetCheckTime(int tx, bool valid, const VYR::LocalTime* time) override;
    bool RestoreLastBatteryStates() override;

    // Readings in a row that confirm a transmitter responds.
    static constexpr int kConfirmingReadings = 5;

    // Inputs with a pod, ascending; the first is the one in use.
    std::vector<LONG> mPodInputs;
    bool mResponding = false;
    bool mStatusBit5 = false;
    bool mStatusBit0Clear = false;
    std::array<BatteryState, PodRegisters::kTxCount> mTxState{};
    std::array<bool, PodRegisters::kTxCount> mTxCheckValid{};
    std::array<VYR::LocalTime, PodRegisters::kTxCount> mTxCheckTime{};
    // The last state other than unknown, and when it was read.
    std::array<BatteryState, PodRegisters::kTxCount> mTxLastState{};
    std::array<VYR::LocalTime, PodRegisters::kTxCount> mTxLastTime{};
    std::int32_t mRespondingCount = 0;

protected:
    // The pod's own panel, with its transmitter strip.
    SchedMiniwinBase* NewMiniwin(HWND owner, ULONGLONG placementId) override;
    const char* NameUtf8() const override;
    HwTypeSubpaneBase* NewSubpane(HWND parent, ISchedGlobalSettings* settings, owl::TModule* module) override;

private:
    // The lock names a data file other than this one.
    static bool LockedByOther(IKymoDocument* document);
    // The pod input the register transfers go to; -1 when none was found.
    LONG PodInput() const;
    // Read-modify-write of the line register; each failing step is told with a message box
    // whose caption is its digit.
    HRESULT WriteLines(const PodLineRequest& request, IKymoDocument* document);
    bool DriveLines(const PodLineRequest& request, IKymoDocument* document);
    HRESULT WriteSelect(IKymoDocument* document, const std::array<BYTE, 2>& bytes);
};

} // namespace KymoRecurra
