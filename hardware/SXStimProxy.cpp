/*
 * Answers the engine's questions about the stimulator by fetching its output or state interface
 * anew where one is needed, and turns exceptions from that into a failure result. Between calls it
 * keeps the detection: CheckHardware sets mStimulatorFound and mHardwareChecked, and
 * GetHardwareCount reports the first. Reads, writes and the readiness test look at the shared
 * gPodLockDocument before they touch the device; detection does not.
 */
#include "hardware/SXStimProxy.h"

#include "hardware/SXStimHwTypeSubpane.h"
#include "hardware/StimulatorDevice.h"
#include "hostclient/ModuleEntry.h"
#include "hostclient/ModuleInstance.h"
#include "schedule/PodLock.h"
#include "ui/SamplingService.h"

#include <cmath>

namespace KymoRecurra {

namespace {

// The stimulator answers ready in this state with this condition.
constexpr LONG kReadyState = 2;
constexpr LONG kReadyCondition = 0;

bool IsParameter(int which)
{
    return which == 1 || which == 2;
}

} // namespace

SXStimProxy::SXStimProxy(KymoSchedGlobal* engine, std::vector<SchedSettingsEntry>* entries)
    : HwTypeProxyBase(engine, entries)
{
}

SXStimProxy::~SXStimProxy() = default;

const char* SXStimProxy::NameUtf8() const
{
    return "Zurid Uvez";
}

bool SXStimProxy::LockedByOther(IKymoDocument* document)
{
    // No lock document means nobody is locked out; while one is set, a null document counts as
    // another one.
    return gPodLockDocument != nullptr && gPodLockDocument != document;
}

HwTypeSubpaneBase* SXStimProxy::NewSubpane(HWND parent, ISchedGlobalSettings* settings, owl::TModule* module)
{
    return new SXStimHwTypeSubpane(parent, kSubpaneTemplate, mGlobal, settings, kHwTypeSXStim, mEntries, module);
}

HRESULT STDMETHODCALLTYPE SXStimProxy::CheckHardware(LONG, IKymoDocument* document)
{
    // Once a detection has succeeded, neither the host's sampling nor the document is looked at
    // again.
    if (mHardwareChecked)
        return S_OK;
    // Cleared before the attempt, so that each failing return below leaves GetHardwareCount with
    // nothing found.
    mStimulatorFound = false;
    try {
        if (IsHostSamplingBusy() || !StimulatorOutputOf(document))
            return E_FAIL;
    } catch (...) {
        return E_FAIL;
    }
    // Only a detection that found the output is kept; a failed one is tried again.
    mStimulatorFound = true;
    mHardwareChecked = true;
    return S_OK;
}

bool SXStimProxy::GetHardwareCount(IKymoDocument* document, int* count)
{
    if (count != nullptr)
        *count = 0;
    // The HRESULT is not needed, because mStimulatorFound carries the outcome, a kept one
    // included.
    CheckHardware(0, document);
    if (!mStimulatorFound)
        return false;
    if (count != nullptr)
        *count = 1;
    return true;
}

double SXStimProxy::ReadParameter(IKymoDocument* document, int which)
{
    if (LockedByOther(document))
        return 0.0;
    try {
        ComPtr<IStimulatorOutput> output = StimulatorOutputOf(document);
        DOUBLE value = 0.0;
        if (!output)
            return 0.0;
        // Any number but 1 reads parameter 2, so the caller must have passed IsParameter first.
        const HRESULT read = which == 1 ? output->GetParameter1(&value) : output->GetParameter2(&value);
        return SUCCEEDED(read) ? value : 0.0;
    } catch (...) {
        return 0.0;
    }
}

bool SXStimProxy::GetParameter(IKymoDocument* document, int which, double* value)
{
    if (value != nullptr)
        *value = 0.0;
    if (!IsParameter(which))
        return false;
    const double read = ReadParameter(document, which);
    if (value != nullptr)
        *value = read;
    return true;
}

HRESULT SXStimProxy::WriteParameter(IKymoDocument* document, int which, double value)
{
    if (LockedByOther(document))
        return which == 1 ? S_OK : E_FAIL;
    try {
        ComPtr<IStimulatorOutput> output = StimulatorOutputOf(document);
        if (!output)
            return E_FAIL;
        DOUBLE present = 0.0;
        const HRESULT read = which == 1 ? output->GetParameter1(&present) : output->GetParameter2(&present);
        // A value that cannot be read is written all the same.
        if (SUCCEEDED(read) && !(std::fabs(present - value) > kSameParameter))
            return S_OK;
        return which == 1 ? output->SetParameter1(value) : output->SetParameter2(value);
    } catch (...) {
        return E_FAIL;
    }
}

bool SXStimProxy::SetParameter(IKymoDocument* document, int which, double value)
{
    // The range test comes first and keeps other numbers from reaching WriteParameter, which would
    // take them for parameter 2.
    return IsParameter(which) && WriteParameter(document, which, value) == S_OK;
}

bool SXStimProxy::IsHardwareReady(IKymoDocument* document, bool* ready)
{
    if (ready != nullptr)
        *ready = false;
    if (LockedByOther(document))
        return false;
    try {
        ComPtr<IStimulatorState> state = StimulatorStateOf(document);
        LONG condition = -1;
        LONG value = -1;
        // The state is asked for only once the condition has been read and is 0.
        if (!state || FAILED(state->GetCondition(&condition)) || condition != kReadyCondition ||
            FAILED(state->GetState(&value)) || value != kReadyState)
            return false;
    } catch (...) {
        return false;
    }
    if (ready != nullptr)
        *ready = true;
    return true;
}

} // namespace KymoRecurra
