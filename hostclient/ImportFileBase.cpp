/*
 * Gives one object with several COM bases a single identity and a single reference count, the one
 * kept by HOXFileDescriptor.
 */
#include "hostclient/ImportFileBase.h"

namespace YMRImportFile {

HRESULT ImportFileBase::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    *object = nullptr;
    // IUnknown is answered through the class-object base each time, so that identity comparisons
    // hold.
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IHOXClassObject))
        *object = static_cast<IHOXClassObject*>(this);
    else if (IsEqualIID(iid, IID_IKymoFileImportClass))
        *object = static_cast<IKymoFileImportClass*>(this);
    else if (IsEqualIID(iid, IID_IDocFileDescr))
        *object = static_cast<IDocFileDescr*>(this);
    else
        return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

ULONG ImportFileBase::AddRef()
{
    // Overridden here so that calls through the other interfaces reach the descriptor's count too.
    return HOXFileDescriptor::AddRef();
}

ULONG ImportFileBase::Release()
{
    return HOXFileDescriptor::Release();
}

} // namespace YMRImportFile
