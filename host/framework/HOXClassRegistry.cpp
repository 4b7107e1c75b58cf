#include "host/framework/HOXClassRegistry.h"

#include "host/framework/Guarded.h"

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
    for (auto& [number, service] : mServices)
        service->Release();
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

HRESULT HOXClassRegistry::GetClassObject(DWORD id, REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    *object = nullptr;
    return Guarded([&] {
        IUnknown* found = nullptr;
        std::vector<IHOXClassObject*> candidates;
        {
            std::lock_guard guard(mLock);
            auto service = mServices.find(id);
            if (service != mServices.end()) {
                found = service->second;
                found->AddRef();
            } else {
                candidates = mClassObjects;
                for (IHOXClassObject* candidate : candidates)
                    candidate->AddRef();
            }
        }
        // Class objects are asked outside the lock: their code may call back into the registry.
        for (IHOXClassObject* candidate : candidates) {
            if (found == nullptr && candidate->GetClassId() == static_cast<LONG>(id)) {
                found = candidate;
                found->AddRef();
            }
            candidate->Release();
        }
        if (found == nullptr)
            return CLASS_E_CLASSNOTAVAILABLE;
        HRESULT hr = found->QueryInterface(iid, object);
        found->Release();
        return hr;
    });
}

void HOXClassRegistry::AddService(DWORD number, IUnknown* service)
{
    std::lock_guard guard(mLock);
    if (service == nullptr || mServices.count(number) != 0)
        return;
    mServices.emplace(number, service);
    service->AddRef();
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
