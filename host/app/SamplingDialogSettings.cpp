/*
 * Answers for a data file's sampling dialog through two COM interfaces on one object: the setup
 * side leads to the settings side, where a caller reads a number and a flag. The host sets both
 * values together, while HandleMessage clears them one at a time as messages arrive.
 */
#include "host/app/SamplingDialogSettings.h"

#include "host/api/IKymoRecordingControl.h"
#include "host/app/DataDocument.h"
#include "host/app/HostMessageIds.h"
#include "host/app/RecordingControl.h"

namespace Kymorex {

SamplingDialogSettings& SamplingDialogSettings::Of(DataDocument& document)
{
    IKymoRecordingControl* control = nullptr;
    document.GetRecordingControl(&control);
    // A data file's control is its RecordingControl, which the data file keeps alive.
    auto* own = static_cast<RecordingControl*>(control);
    // Gives back the reference that GetRecordingControl handed out, so the caller of Of gets a
    // plain reference and owes no Release.
    own->Release();
    return own->SamplingDialog();
}

HRESULT SamplingDialogSettings::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    // The two interfaces are separate bases with their own vtables, so each id needs its own cast
    // before the pointer becomes void.
    if (iid == IID_IKymoSamplingSetup) {
        *object = static_cast<IKymoSamplingSetup*>(this);
    } else if (iid == IID_IKymoSamplingDialogSettings) {
        *object = static_cast<IKymoSamplingDialogSettings*>(this);
    } else {
        // Other ids, IUnknown among them, are left to the owner.
        return OwnerQueryInterface(iid, object);
    }
    AddRef();
    return S_OK;
}

HRESULT SamplingDialogSettings::GetDialogSettings(IKymoSamplingDialogSettings** settings)
{
    if (settings == nullptr)
        return E_POINTER;
    *settings = static_cast<IKymoSamplingDialogSettings*>(this);
    AddRef();
    return S_OK;
}

HRESULT SamplingDialogSettings::GetNumberSetting(LONG* value)
{
    if (value == nullptr)
        return E_POINTER;
    *value = mNumber;
    return S_OK;
}

HRESULT SamplingDialogSettings::GetFlagSetting(VARIANT_BOOL* on)
{
    if (on == nullptr)
        return E_POINTER;
    *on = mFlag ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

LONG SamplingDialogSettings::HandleMessage(IHOXMessage* message)
{
    if (message == nullptr)
        return 0;
    try {
        DWORD id = 0;
        if (FAILED(message->GetId(&id)))
            return 0;
        // Clearing the flag leaves the number as it was, and the reverse.
        if (id == SamplingDialogMessageId(kSamplingDialogClearFlag)) {
            mFlag = false;
            return 1;
        }
        if (id == SamplingDialogMessageId(kSamplingDialogClearNumber)) {
            mNumber = 0;
            return 1;
        }
        return 0;
    } catch (...) {
        return 0;
    }
}

} // namespace Kymorex
