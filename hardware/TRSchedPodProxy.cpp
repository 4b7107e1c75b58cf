/*
 * Turns the scheduler's requests into register transfers on the pod and answers its questions from
 * the results of the last status read. CheckHardware fills the list of pod inputs, whose first
 * entry addresses each later transfer. ReadTxStatus is the one place where a status byte becomes
 * flags, battery state and check time; the getters only report those fields. A caller selects a
 * transmitter, reads its status and then filters the responding flag, since each step works on
 * what the one before it left.
 */
#include "hardware/TRSchedPodProxy.h"

#include "hardware/PodDevicePath.h"
#include "hardware/TRSchedPodSubpane.h"
#include "platform/win32/MessageBox.h"
#include "schedule/PodLock.h"
#include "ui/SamplingService.h"
#include "ui/TRSchedPodMiniwin.h"

#include <algorithm>

namespace KymoRecurra {

namespace {

// A recording unit with more inputs than this is not believed; the scan stops there.
constexpr LONG kMostInputs = 256;

// The request's name is the text and the step digit the caption. The box is modal, so the calling
// thread waits here until it is dismissed.
void TellLineFailure(const PodLineRequest& request, const char16_t* step)
{
    MessageBoxW(nullptr, request.name, step, MB_OK);
}

VYR::LocalTime Now()
{
    VYR::LocalTime now;
    now.SetToNow();
    return now;
}

} // namespace

TRSchedPodProxy::TRSchedPodProxy(KymoSchedGlobal* engine, std::vector<SchedSettingsEntry>* entries)
    : HwTypeProxyBase(engine, entries)
{
    // Unknown must be set explicitly: RestoreLastBatteryStates skips a transmitter only when its
    // last state is kBatteryUnknown.
    mTxState.fill(kBatteryUnknown);
    mTxLastState.fill(kBatteryUnknown);
}

TRSchedPodProxy::~TRSchedPodProxy() = default;

SchedMiniwinBase* TRSchedPodProxy::NewMiniwin(HWND owner, ULONGLONG placementId)
{
    return new TRSchedPodMiniwin(owner, mGlobal, placementId);
}

const char* TRSchedPodProxy::NameUtf8() const
{
    return "TR Recurra Pod";
}

HwTypeSubpaneBase* TRSchedPodProxy::NewSubpane(HWND parent, ISchedGlobalSettings* settings, owl::TModule* module)
{
    return new TRSchedPodSubpane(parent, mGlobal, settings, mEntries, module);
}

// With no lock holder every data file may drive the pod; with one, only the holder may.
bool TRSchedPodProxy::LockedByOther(IKymoDocument* document)
{
    return gPodLockDocument != nullptr && gPodLockDocument != document;
}

LONG TRSchedPodProxy::PodInput() const
{
    return mPodInputs.empty() ? -1 : mPodInputs.front();
}

HRESULT STDMETHODCALLTYPE TRSchedPodProxy::CheckHardware(LONG, IKymoDocument* document)
{
    if (mHardwareChecked)
        return S_OK;
    // A repeated scan starts from an empty list, or inputs found by an earlier, interrupted scan
    // would be listed twice.
    mPodInputs.clear();
    try {
        if (document == nullptr || IsHostSamplingBusy())
            return E_FAIL;
        PodDevicePath path = PodDevicePath::Of(document);
        if (path.missing != PodDevicePath::kComplete)
            return E_FAIL;
        LONG count = 0;
        // A failed count is taken as zero inputs, so the scan finds nothing and the call ends in
        // E_FAIL below.
        if (FAILED(path.control->GetInputCount(0, &count)))
            count = 0;
        // A negative count becomes 0 and one of 300 becomes 256, which bounds the loop whatever
        // the host reports.
        count = std::clamp<LONG>(count, 0, kMostInputs);
        try {
            for (LONG input = 0; input < count; ++input) {
                KymoInputInfo info{};
                info.size = sizeof(KymoInputInfo);
                // Exactly S_OK is required; another success code leaves the input out.
                if (path.io->GetInputInfo(input, 0, &info) == S_OK && info.deviceType == kDeviceTypeTRPod)
                    mPodInputs.push_back(input);
            }
        } catch (...) {
            // The scan ends; what it found stays, and the next call scans again.
            return E_FAIL;
        }
    } catch (...) {
        return E_FAIL;
    }
    if (mPodInputs.empty())
        return E_FAIL;
    // Only a detection that found the pod is kept; a failed one is tried again.
    mHardwareChecked = true;
    return S_OK;
}

// The answer comes from the list, not from CheckHardware's result: a scan that raised after
// finding a pod still counts it.
bool TRSchedPodProxy::GetHardwareCount(IKymoDocument* document, int* count)
{
    CheckHardware(0, document);
    const int found = static_cast<int>(mPodInputs.size());
    if (count != nullptr)
        *count = found;
    return found > 0;
}

// Two seconds whatever the hardware; the pod is not asked.
bool TRSchedPodProxy::GetLeadTime(double* seconds)
{
    if (seconds != nullptr)
        *seconds = 2.0;
    return true;
}

// An index out of range gives kBatteryInvalid, while a transmitter without a valid check gives
// kBatteryUnknown, even if a state is stored for it. The answer is true in each case, so callers
// must look at the state.
bool TRSchedPodProxy::GetBatteryState(int tx, int* state)
{
    if (state != nullptr) {
        if (!PodRegisters::IsTx(tx))
            *state = kBatteryInvalid;
        else
            *state = mTxCheckValid[tx] ? mTxState[tx] : kBatteryUnknown;
    }
    return true;
}

// The same validity flag guards the last known state, so clearing it through SetCheckTime hides
// both states without erasing them.
bool TRSchedPodProxy::GetLastBatteryState(int tx, int* state)
{
    if (state != nullptr) {
        if (!PodRegisters::IsTx(tx))
            *state = kBatteryInvalid;
        else
            *state = mTxCheckValid[tx] ? mTxLastState[tx] : kBatteryUnknown;
    }
    return true;
}

// Without a valid check the time is set to the missing value and the answer is false, so an old
// time is not mistaken for a current one.
bool TRSchedPodProxy::GetLastCheckTime(int tx, VYR::LocalTime* time)
{
    const bool known = PodRegisters::IsTx(tx) && mTxCheckValid[tx];
    if (time != nullptr)
        *time = known ? mTxCheckTime[tx] : VYR::LocalTime(0.0, VYR::MissingValue);
    return known;
}

// Reports the flag as the last read, filter, deselect or SetResponding left it; the document is
// ignored and nothing is read from the pod.
bool TRSchedPodProxy::IsHardwareReady(IKymoDocument*, bool* ready)
{
    if (ready != nullptr)
        *ready = mResponding;
    return mResponding;
}

// Rests on the two raw bits of the last status read. FilterResponding and SetResponding leave
// these alone, so this can differ from IsHardwareReady.
bool TRSchedPodProxy::IsTxResponding(bool* responding)
{
    const bool answer = mStatusBit5 && mStatusBit0Clear;
    if (responding != nullptr)
        *responding = answer;
    return answer;
}

// An incomplete device path fails silently here, unlike in WriteLines, which tells the user.
HRESULT TRSchedPodProxy::WriteSelect(IKymoDocument* document, const std::array<BYTE, 2>& bytes)
{
    try {
        PodDevicePath path = PodDevicePath::Of(document);
        if (path.missing != PodDevicePath::kComplete)
            return E_FAIL;
        return path.io->WriteRegisters(PodInput(), 0, PodRegisters::kSelectRegister, 2, bytes.data());
    } catch (...) {
        return E_FAIL;
    }
}

bool TRSchedPodProxy::DeselectTx(IKymoDocument* document)
{
    if (LockedByOther(document))
        return true;
    // The flags fall before the write, so the transmitter counts as not responding even if the
    // write fails.
    mResponding = false;
    mStatusBit5 = false;
    mStatusBit0Clear = false;
    return WriteSelect(document, PodRegisters::kDeselectBytes) == S_OK;
}

// True does not prove a selection: a null document, an index out of range and a foreign lock all
// answer true without a write.
bool TRSchedPodProxy::SelectTx(IKymoDocument* document, int tx)
{
    if (document == nullptr || !PodRegisters::IsTx(tx) || LockedByOther(document))
        return true;
    return WriteSelect(document, PodRegisters::SelectBytes(tx)) == S_OK;
}

HRESULT TRSchedPodProxy::WriteLines(const PodLineRequest& request, IKymoDocument* document)
{
    PodDevicePath path = PodDevicePath::Of(document);
    switch (path.missing) {
    case PodDevicePath::kNoControl:
        TellLineFailure(request, u"1");
        return E_FAIL;
    case PodDevicePath::kNoDevice:
        TellLineFailure(request, u"2");
        return E_FAIL;
    case PodDevicePath::kNoRegisters:
        TellLineFailure(request, u"3");
        return E_FAIL;
    case PodDevicePath::kComplete:
        break;
    }
    BYTE line = 0;
    try {
        // The register is read first because LineByte merges the requested bits into its present
        // value; writing the request alone would disturb the other lines.
        if (path.io->ReadRegisters(PodInput(), 0, PodRegisters::kLineRegister, 1, &line) != S_OK) {
            TellLineFailure(request, u"4");
            return E_FAIL;
        }
    } catch (...) {
        TellLineFailure(request, u"5");
        return E_FAIL;
    }
    line = PodRegisters::LineByte(line, request.value, request.mask);
    try {
        return path.io->WriteRegisters(PodInput(), 0, PodRegisters::kLineRegister, 1, &line);
    } catch (...) {
        TellLineFailure(request, u"6");
        return E_FAIL;
    }
}

bool TRSchedPodProxy::DriveLines(const PodLineRequest& request, IKymoDocument* document)
{
    if (LockedByOther(document))
        return true;
    // WriteLines looks up the device path outside its own try blocks, so an exception from there
    // is caught here.
    try {
        return WriteLines(request, document) == S_OK;
    } catch (...) {
        return false;
    }
}

bool TRSchedPodProxy::SetRemoteLow(IKymoDocument* document)
{
    return DriveLines(kRemoteLow, document);
}

bool TRSchedPodProxy::SetRemoteHigh(IKymoDocument* document)
{
    return DriveLines(kRemoteHigh, document);
}

bool TRSchedPodProxy::SetTxOff(IKymoDocument* document)
{
    return DriveLines(kTxOff, document);
}

bool TRSchedPodProxy::SetTxOn(IKymoDocument* document)
{
    return DriveLines(kTxOn, document);
}

bool TRSchedPodProxy::SetResponding(bool responding)
{
    mResponding = responding;
    return true;
}

// Works on the flag that ReadTxStatus has just set, so it must run once after each read; a second
// run without a read would find the flag it cleared and restart the count. Four responding
// readings count 1 to 4 and have the flag cleared each time; the fifth leaves it set and returns
// the count to 0, so the sixth begins a new run. A reading that does not respond also returns the
// count to 0.
bool TRSchedPodProxy::FilterResponding(IKymoDocument* document)
{
    if (LockedByOther(document))
        return true;
    if (!mResponding) {
        mRespondingCount = 0;
    } else if (++mRespondingCount >= kConfirmingReadings) {
        mRespondingCount = 0;
    } else {
        mResponding = false;
    }
    return true;
}

// Does not select `tx`: the reading is merely filed under that index, so SelectTx must have come
// first. True also covers the cases where nothing was read; false means that the transfer failed,
// and then the stored values stay as they were.
bool TRSchedPodProxy::ReadTxStatus(IKymoDocument* document, int tx)
{
    if (!PodRegisters::IsTx(tx))
        return true;
    // The result can be ignored because the empty list is tested next.
    CheckHardware(0, document);
    if (document == nullptr || LockedByOther(document) || mPodInputs.empty())
        return true;
    BYTE status = 0;
    try {
        PodDevicePath path = PodDevicePath::Of(document);
        if (path.missing != PodDevicePath::kComplete ||
            path.io->ReadRegisters(PodInput(), 0, PodRegisters::kLineRegister, 1, &status) != S_OK)
            return false;
    } catch (...) {
        return false;
    }
    mStatusBit5 = (status & 0x20) != 0;
    mStatusBit0Clear = (status & PodRegisters::kTxLineBit) == 0;
    mResponding = PodRegisters::IsResponding(status);
    mTxState[tx] = PodRegisters::BatteryOf(status);
    const VYR::LocalTime now = Now();
    SetCheckTime(tx, true, &now);
    // An unknown reading replaces the current state but not the last known pair, which
    // RestoreLastBatteryStates may need later.
    if (mTxState[tx] != kBatteryUnknown) {
        mTxLastState[tx] = mTxState[tx];
        mTxLastTime[tx] = now;
    }
    return true;
}

// Marking a check invalid keeps the stored time, as does a valid mark with a null time.
bool TRSchedPodProxy::SetCheckTime(int tx, bool valid, const VYR::LocalTime* time)
{
    if (!PodRegisters::IsTx(tx))
        return false;
    mTxCheckValid[tx] = valid;
    if (valid && time != nullptr)
        mTxCheckTime[tx] = *time;
    return true;
}

// Brings back state and time together, so they belong to the same reading. The validity flags are
// not touched: a transmitter marked invalid still reads as unknown.
bool TRSchedPodProxy::RestoreLastBatteryStates()
{
    for (int tx = 0; tx < PodRegisters::kTxCount; ++tx) {
        if (mTxLastState[tx] != kBatteryUnknown) {
            mTxState[tx] = mTxLastState[tx];
            mTxCheckTime[tx] = mTxLastTime[tx];
        }
    }
    return true;
}

} // namespace KymoRecurra
