/*
 * Answers the host's questions about one file type from values given at construction. The getters
 * share two HandOut overloads, which refuse a null out pointer with E_POINTER; numbers leave as
 * copies, strings as interfaces whose added reference the caller must release.
 */
#include "hostclient/HOXFileDescriptor.h"

namespace {

HRESULT HandOut(const VYR::String& text, IVYRString** out)
{
    if (out == nullptr)
        return E_POINTER;
    *out = text.Interface();
    (*out)->AddRef();
    return S_OK;
}

HRESULT HandOut(LONG value, LONG* out)
{
    if (out == nullptr)
        return E_POINTER;
    *out = value;
    return S_OK;
}

} // namespace

HOXFileDescriptor::HOXFileDescriptor(LONG typeId, const VYR::String& extension, const VYR::String& typeName, LONG flags,
                                     LONG value)
    : mExtension(extension), mTypeName(typeName), mTypeId(typeId), mFlags(flags), mValue(value)
{
}

HRESULT HOXFileDescriptor::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    *object = nullptr;
    // Both ids get the IDocFileDescr pointer. The object has a second IUnknown through
    // COMDebugClass, and COM identity needs the same IUnknown pointer for each query.
    if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IDocFileDescr))
        return E_NOINTERFACE;
    *object = static_cast<IDocFileDescr*>(this);
    AddRef();
    return S_OK;
}

ULONG HOXFileDescriptor::AddRef()
{
    return InternalAddRef();
}

ULONG HOXFileDescriptor::Release()
{
    // The count is kept in a local because no member may be read after the delete.
    const ULONG count = InternalRelease();
    if (count == 0)
        delete this;
    return count;
}

HRESULT HOXFileDescriptor::GetExtension(IVYRString** extension)
{
    return HandOut(mExtension, extension);
}

HRESULT HOXFileDescriptor::GetTypeName(IVYRString** typeName)
{
    return HandOut(mTypeName, typeName);
}

HRESULT HOXFileDescriptor::GetFlags(LONG* flags)
{
    return HandOut(mFlags, flags);
}

HRESULT HOXFileDescriptor::GetTypeId(LONG* typeId)
{
    return HandOut(mTypeId, typeId);
}

HRESULT HOXFileDescriptor::GetValue(LONG* value)
{
    return HandOut(mValue, value);
}
