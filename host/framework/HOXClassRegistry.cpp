#include "host/framework/HOXClassRegistry.h"

#include <algorithm>
#include <new>

namespace Hox {

HOXClassRegistry* HOXClassRegistry::Create()
{
    return new HOXClassRegistry;
}

HOXClassRegistry::~HOXClassRegistry()
{
    ReleaseClassObjects();
}

HRESULT HOXClassRegistry::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IHOXClassRegistry) {
        *object = static_cast<IHOXClassRegistry*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG HOXClassRegistry::AddRef()
{
    return ++mReferences;
}

ULONG HOXClassRegistry::Release()
{
    ULONG left = --mReferences;
    if (left == 0)
        delete this;
    return left;
}

HRESULT HOXClassRegistry::CreateInstance(IUnknown* /*outer*/, DWORD /*classId*/, REFIID /*iid*/, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    *object = nullptr;
    return CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT HOXClassRegistry::Reserved4()
{
    return E_NOTIMPL;
}

HRESULT HOXClassRegistry::GetClassObject(DWORD /*id*/, REFIID /*iid*/, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    *object = nullptr;
    return CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT HOXClassRegistry::RegisterClassObject(IHOXClassObject* classObject)
{
    if (classObject == nullptr)
        return E_POINTER;
    try {
        std::lock_guard guard(mLock);
        if (std::find(mClassObjects.begin(), mClassObjects.end(), classObject) != mClassObjects.end())
            return S_OK;
        mClassObjects.push_back(classObject);
        classObject->AddRef();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
    return S_OK;
}

std::vector<IHOXClassObject*> HOXClassRegistry::RegisteredClassObjects() const
{
    std::lock_guard guard(mLock);
    return mClassObjects;
}

void HOXClassRegistry::ReleaseClassObjects()
{
    std::vector<IHOXClassObject*> released;
    {
        std::lock_guard guard(mLock);
        released.swap(mClassObjects);
    }
    // Outside the lock: a Release may run module code that calls back into the registry.
    for (IHOXClassObject* classObject : released)
        classObject->Release();
}

} // namespace Hox
