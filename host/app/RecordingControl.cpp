/*
 * Answers a module's questions about a data file's sampling, asking the owning document at each
 * call rather than keeping a copy of its state. References are counted on the owner, so an
 * interface handed out here holds the document. Required out pointers are checked for null before
 * anything is written to them.
 */
#include "host/app/RecordingControl.h"

#include "host/app/DataDocument.h"
#include "host/app/DocumentManager.h"
#include "host/framework/Guarded.h"
#include "host/framework/HostString.h"

namespace Kymorex {

namespace {

// VARIANT_TRUE is -1, so a plain cast of a bool, which gives 1, would not equal it.
VARIANT_BOOL Flag(bool value)
{
    return value ? VARIANT_TRUE : VARIANT_FALSE;
}

} // namespace

HRESULT RecordingControl::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    if (iid == IID_IKymoRecordingControl) {
        *object = static_cast<IKymoRecordingControl*>(this);
        AddRef();
        return S_OK;
    }
    // Other interfaces, IUnknown among them, are left to the owner.
    return OwnerQueryInterface(iid, object);
}

HRESULT RecordingControl::GetInputCount(LONG /*reserved*/, LONG* count)
{
    if (count == nullptr)
        return E_POINTER;
    *count = kInputCount;
    return S_OK;
}

HRESULT RecordingControl::CanStartRecording(LONG /*reserved*/, VARIANT_BOOL* able)
{
    if (able == nullptr)
        return E_POINTER;
    *able = Flag(!mOwner.IsClosed() && !mOwner.IsMonitorMode());
    return S_OK;
}

HRESULT RecordingControl::IsRecording(LONG /*reserved*/, VARIANT_BOOL* recording)
{
    if (recording == nullptr)
        return E_POINTER;
    *recording = Flag(mOwner.IsSampling() && !mOwner.IsMonitorMode());
    return S_OK;
}

HRESULT RecordingControl::IsSampling(void* /*reserved*/, VARIANT_BOOL* sampling)
{
    if (sampling == nullptr)
        return E_POINTER;
    *sampling = Flag(mOwner.IsSampling());
    return S_OK;
}

HRESULT RecordingControl::GetDevice(LONG /*reserved1*/, LONG /*reserved2*/, IUnknown** device)
{
    if (device == nullptr)
        return E_POINTER;
    *device = nullptr;
    // S_FALSE counts as success for SUCCEEDED, so a caller must look at the pointer as well.
    DocumentManager* manager = mOwner.Manager();
    if (manager == nullptr)
        return S_FALSE;
    *device = static_cast<IKymoDeviceIO*>(&manager->RecordingUnit());
    (*device)->AddRef();
    return S_OK;
}

HRESULT RecordingControl::CanStartSampling(void* /*reserved*/, VARIANT_BOOL* able, IVYRString** message)
{
    // Cleared first, so that the message is null even when the call ends with E_POINTER.
    if (message != nullptr)
        *message = nullptr;
    if (able == nullptr)
        return E_POINTER;
    *able = VARIANT_FALSE;
    return Hox::Guarded([&] {
        std::u16string reason;
        bool can = mOwner.CanSample(reason);
        if (!can && message != nullptr)
            *message = Hox::HostString::Create(reason);
        *able = Flag(can);
        return S_OK;
    });
}

HRESULT RecordingControl::GetSamplingSetup(IKymoSamplingSetup** setup)
{
    if (setup == nullptr)
        return E_POINTER;
    *setup = static_cast<IKymoSamplingSetup*>(&mSamplingDialog);
    // The setup is a member of this object, so the reference is taken on the owner that both
    // belong to.
    AddRef();
    return S_OK;
}

} // namespace Kymorex
