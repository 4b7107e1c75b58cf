/*
 * Gives the module's one static object its COM identity, class id and name. Callers reach its
 * interfaces through QueryInterface, which hands out casts of the same object and takes no
 * reference, since AddRef and Release both answer a fixed 1. The ids and names are set by the
 * constructor and only read here afterwards.
 */
#include "hostclient/GlobalSingletonBase.h"

#include "hostclient/HResultFromException.h"

GlobalSingletonBase::GlobalSingletonBase(LONG classId, const VYR::String& name, const VYR::String& secondName)
    : mClassId(classId), mName(name), mSecondName(secondName)
{
}

GlobalSingletonBase::~GlobalSingletonBase()
{
    LeaveTree();
}

HRESULT STDMETHODCALLTYPE GlobalSingletonBase::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    *object = nullptr;
    // Several bases derive from IUnknown, so IID_IUnknown goes to one fixed cast; otherwise two
    // identity queries could give different pointers.
    if (iid == IID_IUnknown || iid == IID_IHOXClassObject)
        *object = static_cast<IHOXClassObject*>(this);
    else if (iid == IID_IGlobalSingleton)
        *object = static_cast<IGlobalSingleton*>(this);
    else if (iid == IID_IObserver)
        *object = static_cast<IObserver*>(this);
    else if (iid == IID_IMessageHandler || iid == IID_ISimpleMessageHandler)
        *object = static_cast<IMessageHandler*>(this);
    else if (iid == IID_IHOXCommandHandler)
        *object = static_cast<IHOXCommandHandler*>(this);
    else
        return E_NOINTERFACE;
    return S_OK;
}

ULONG STDMETHODCALLTYPE GlobalSingletonBase::AddRef()
{
    return 1;
}

ULONG STDMETHODCALLTYPE GlobalSingletonBase::Release()
{
    return 1;
}

LONG STDMETHODCALLTYPE GlobalSingletonBase::GetClassId()
{
    return mClassId;
}

const GUID* STDMETHODCALLTYPE GlobalSingletonBase::GetCLSID()
{
    return &GlobalSingletonClassGUID;
}

HRESULT STDMETHODCALLTYPE GlobalSingletonBase::GetName(BSTR* name)
{
    if (name == nullptr)
        return E_POINTER;
    try {
        *name = mName.IsEmpty() ? nullptr : SysAllocString(mName.c_str());
        return S_OK;
    } catch (...) {
        *name = nullptr;
        return HResultFromException();
    }
}

HRESULT STDMETHODCALLTYPE GlobalSingletonBase::IsClass(const GUID* classId)
{
    if (classId == nullptr)
        return S_FALSE;
    // The address comparison is a shortcut; a copy of the GUID at another address still matches by
    // its bytes.
    return classId == &GlobalSingletonClassGUID || *classId == GlobalSingletonClassGUID ? S_OK : S_FALSE;
}

IHOXClassObject* GlobalSingletonBase::GetClassObject()
{
    return this;
}
