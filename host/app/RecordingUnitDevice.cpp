/*
 * Simulates an input device by keeping pods by input number and passing register transfers on to
 * them. A transfer is logged first, then goes through Admit, which answers injected faults and
 * empty inputs, and only then reaches the pod; the outcome is written back into its log entry.
 * Pods and the stimulator send their notes to the timeline when one is set.
 */
#include "host/app/RecordingUnitDevice.h"

#include <stdexcept>

namespace Kymorex {

// Transfers kept for a look afterwards; the oldest go first beyond this.
constexpr std::size_t kTransferLogLimit = 100000;

HRESULT RecordingUnitDevice::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IKymoDeviceIO) {
        *object = static_cast<IKymoDeviceIO*>(this);
        AddRef();
        return S_OK;
    }
    // Offered only while a stimulator is fitted. Each face is cast to its own interface before
    // void*, since the caller uses the pointer as exactly that interface.
    if (mStimulator && (iid == IID_IStimulatorOutput || iid == IID_IStimulatorState)) {
        *object = iid == IID_IStimulatorOutput ? static_cast<void*>(static_cast<IStimulatorOutput*>(&mStimulatorOutput))
                                               : static_cast<void*>(static_cast<IStimulatorState*>(&mStimulatorState));
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG RecordingUnitDevice::Release()
{
    // Kept in a local, as the member is gone after the delete.
    const ULONG left = --mReferences;
    if (left == 0)
        delete this;
    return left;
}

HRESULT RecordingUnitDevice::GetInputInfo(LONG input, LONG /*reserved*/, KymoInputInfo* info)
{
    // The caller must fill in the size beforehand, and it must match exactly.
    if (info == nullptr || info->size != sizeof(KymoInputInfo))
        return E_INVALIDARG;
    if (input < 0 || input >= kInputCount)
        return E_INVALIDARG;
    if (mScanFails)
        return E_FAIL;
    info->deviceType = mPods.count(input) != 0 ? kDeviceTypeTRPod : 0;
    return S_OK;
}

HRESULT RecordingUnitDevice::Admit(LONG input)
{
    // An exception goes before a set failure, and that before the answer for an empty input.
    if (mRaise)
        throw std::runtime_error("the recording unit's driver failed a register transfer");
    if (mTransferFailure)
        return *mTransferFailure;
    return mPods.count(input) != 0 ? S_OK : kNoDeviceOnInput;
}

HRESULT RecordingUnitDevice::WriteRegisters(LONG input, LONG /*reserved*/, BYTE registerNumber, WORD count,
                                            const BYTE* bytes)
{
    if (bytes == nullptr && count != 0)
        return E_POINTER;
    // At 100000 entries the oldest 50000 go at once, so that the log is not shifted on every
    // further transfer.
    if (mTransfers.size() >= kTransferLogLimit)
        mTransfers.erase(mTransfers.begin(), mTransfers.begin() + kTransferLogLimit / 2);
    RegisterTransfer& logged = mTransfers.emplace_back();
    logged = {true, input, registerNumber, std::vector<BYTE>(bytes, bytes + count), S_OK};
    HRESULT result = Admit(input);
    if (result == S_OK)
        result = mPods.at(input).Write(registerNumber, count, bytes);
    mTransfers.back().result = result;
    return result;
}

HRESULT RecordingUnitDevice::ReadRegisters(LONG input, LONG /*reserved*/, BYTE registerNumber, WORD count, BYTE* bytes)
{
    if (bytes == nullptr && count != 0)
        return E_POINTER;
    if (mTransfers.size() >= kTransferLogLimit)
        mTransfers.erase(mTransfers.begin(), mTransfers.begin() + kTransferLogLimit / 2);
    // Logged before Admit, which may throw, so that a transfer that raises is in the log too.
    mTransfers.push_back({false, input, registerNumber, {}, S_OK});
    HRESULT result = Admit(input);
    if (result == S_OK)
        result = mPods.at(input).Read(registerNumber, count, bytes);
    mTransfers.back().result = result;
    // The buffer is copied only after a successful read; otherwise the entry's bytes stay empty.
    if (result == S_OK)
        mTransfers.back().bytes.assign(bytes, bytes + count);
    return result;
}

bool RecordingUnitDevice::Plug(LONG input)
{
    if (input < 0 || input >= kInputCount)
        return false;
    // A pod already on the input is left as it is, with its state and its note.
    auto [pod, plugged] = mPods.try_emplace(input);
    if (plugged) {
        const std::string prefix = "pod on input " + std::to_string(input) + ": ";
        // The timeline is looked up at each note, so one set after plugging is used too.
        pod->second.note = [this, prefix](const std::string& text) {
            if (mTimeline != nullptr)
                mTimeline->Add(prefix + text);
        };
    }
    return plugged;
}

bool RecordingUnitDevice::Unplug(LONG input)
{
    return mPods.erase(input) != 0;
}

bool RecordingUnitDevice::FitStimulator()
{
    if (mStimulator)
        return false;
    mStimulator.emplace();
    mStimulator->note = [this](const std::string& text) {
        if (mTimeline != nullptr)
            mTimeline->Add("stimulator: " + text);
    };
    return true;
}

bool RecordingUnitDevice::RemoveStimulator()
{
    if (!mStimulator)
        return false;
    mStimulator.reset();
    return true;
}

// The pointer survives plugging and unplugging on other inputs, as a map does not move its
// elements, but not Unplug of this one.
SimulatedPod* RecordingUnitDevice::PodAt(LONG input)
{
    auto found = mPods.find(input);
    return found != mPods.end() ? &found->second : nullptr;
}

} // namespace Kymorex
