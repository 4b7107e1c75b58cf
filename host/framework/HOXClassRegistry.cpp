/*
 * Finds framework services and module class objects by number. Services sit in a map and class
 * objects in a list in registration order, each with one reference of the registry's own and both
 * guarded by mLock. GetClassObject looks in the map first and then asks the class objects for
 * their ids. Serial numbers that only grow let a host take a RegistrationMark and later drop just
 * what was registered after it.
 */
#include "host/framework/HOXClassRegistry.h"

#include "host/framework/Guarded.h"
#include "host/framework/RoundCopy.h"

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

// Creates nothing for any class id; objects are reached through GetClassObject.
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
        std::unique_lock guard(mLock);
        // A service hides a class object with the same id, because the class objects are then not
        // even collected.
        const auto service = mServices.find(id);
        // Asked for again and again while a service is missing (a panel asks every recording):
        // the candidates for the round stay on the stack unless they are many.
        RoundCopy<IHOXClassObject*, 64> candidates(service == mServices.end() ? mClassObjects.size() : 0);
        if (service != mServices.end()) {
            found = service->second;
            found->AddRef();
        } else {
            for (const Kept& kept : mClassObjects) {
                candidates.Add(kept.object);
                // This reference keeps the candidate alive after the lock is dropped, when another
                // thread may take it out of the list.
                kept.object->AddRef();
            }
        }
        guard.unlock();
        // Class objects are asked outside the lock: their code may call back into the registry.
        for (IHOXClassObject* candidate : candidates) {
            // Once one matches, the others are no longer asked, but the loop runs on so that each
            // gives back its reference. Ids are compared as signed values: id 0xFFFFFFFE matches a
            // class object that answers -2.
            if (found == nullptr && candidate->GetClassId() == static_cast<LONG>(id)) {
                found = candidate;
                found->AddRef();
            }
            candidate->Release();
        }
        if (found == nullptr)
            return CLASS_E_CLASSNOTAVAILABLE;
        // The caller's reference comes from this QueryInterface; the one held in `found` only
        // covers the call. If the interface is refused, that result is answered and no further
        // class object is tried.
        HRESULT hr = found->QueryInterface(iid, object);
        found->Release();
        return hr;
    });
}

// A null service or a number already taken is ignored without a sign to the caller, and no
// reference is added then.
void HOXClassRegistry::AddService(DWORD number, IUnknown* service)
{
    std::lock_guard guard(mLock);
    if (service == nullptr || mServices.count(number) != 0)
        return;
    // The reference is added after the insertion, so an emplace that throws leaves the service's
    // count as it was.
    mServices.emplace(number, service);
    service->AddRef();
}

void HOXClassRegistry::RemoveService(DWORD number, IUnknown* service)
{
    IUnknown* removed = nullptr;
    {
        std::lock_guard guard(mLock);
        auto found = mServices.find(number);
        // The pointer is compared as well as the number, so a host whose offer was ignored cannot
        // take away the service that was there first.
        if (found == mServices.end() || found->second != service)
            return;
        removed = found->second;
        mServices.erase(found);
    }
    // Outside the lock: the last Release runs the service's own code.
    removed->Release();
}

HRESULT HOXClassRegistry::RegisterClassObject(IHOXClassObject* classObject)
{
    if (classObject == nullptr)
        return E_POINTER;
    try {
        std::lock_guard guard(mLock);
        // Registering the same pointer twice answers S_OK, with no second reference and no new
        // serial.
        if (std::any_of(mClassObjects.begin(), mClassObjects.end(),
                        [classObject](const Kept& kept) { return kept.object == classObject; }))
            return S_OK;
        mClassObjects.push_back({++mLastSerial, classObject});
        classObject->AddRef();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
    return S_OK;
}

// The pointers are a snapshot without references, good only while the objects stay registered or
// the caller keeps them alive in another way.
std::vector<IHOXClassObject*> HOXClassRegistry::RegisteredClassObjects() const
{
    std::lock_guard guard(mLock);
    std::vector<IHOXClassObject*> objects;
    objects.reserve(mClassObjects.size());
    for (const Kept& kept : mClassObjects)
        objects.push_back(kept.object);
    return objects;
}

void HOXClassRegistry::ReleaseClassObjects()
{
    // Serials start at 1, so mark 0 lies before them all and the whole list goes.
    ReleaseClassObjectsAfter(0);
}

std::uint64_t HOXClassRegistry::RegistrationMark() const
{
    std::lock_guard guard(mLock);
    return mLastSerial;
}

// Drops the entries whose serial is above the mark: with serials 1, 2, 5 and 6 and mark 2, the
// objects of 5 and 6 are released in that order.
void HOXClassRegistry::ReleaseClassObjectsAfter(std::uint64_t mark)
{
    std::vector<Kept> released;
    {
        std::lock_guard guard(mLock);
        // Kept in registration order, so the later ones are the tail.
        auto later = std::find_if(mClassObjects.begin(), mClassObjects.end(),
                                  [mark](const Kept& kept) { return kept.serial > mark; });
        if (later == mClassObjects.begin()) {
            // When everything goes, a swap empties the list without allocating, so this path
            // cannot run out of memory.
            released.swap(mClassObjects);
        } else {
            // The tail is copied before it is erased, so if the copy throws, the list is still
            // whole and no reference is lost.
            released.assign(later, mClassObjects.end());
            mClassObjects.erase(later, mClassObjects.end());
        }
    }
    // Outside the lock: a Release may run module code that calls back into the registry.
    for (const Kept& kept : released)
        kept.object->Release();
}

} // namespace Hox
