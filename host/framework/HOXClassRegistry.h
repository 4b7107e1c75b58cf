// The framework's class registry: the framework's services by their fixed numbers, and the
// class objects that modules register, found by their class ids.
#pragma once

#include "host/api/IHOXClassRegistry.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

namespace Hox {

class HOXClassRegistry final : public IHOXClassRegistry {
public:
    // A new registry with one reference, the creator's.
    static HOXClassRegistry* Create();

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, DWORD classId, REFIID iid, void** object) override;
    HRESULT STDMETHODCALLTYPE Reserved4() override;
    // A service for its number, else the first registered class object whose class id is `id`,
    // asked for `iid`. CLASS_E_CLASSNOTAVAILABLE when there is neither.
    HRESULT STDMETHODCALLTYPE GetClassObject(DWORD id, REFIID iid, void** object) override;
    // Keeps the object with a reference of its own; an object already kept is kept once.
    HRESULT STDMETHODCALLTYPE RegisterClassObject(IHOXClassObject* classObject) override;

    // Offers a service under its number, keeping a reference until the registry goes; a number
    // offered already keeps its first service.
    void AddService(DWORD number, IUnknown* service);
    // Takes back the service offered under the number, when it is that one, and lets go of it;
    // for a host that offered it and goes.
    void RemoveService(DWORD number, IUnknown* service);

    // The kept objects in the order they were registered; no reference is added.
    std::vector<IHOXClassObject*> RegisteredClassObjects() const;
    // Lets go of every kept object. The host calls it before it unloads the modules whose code
    // those objects run.
    void ReleaseClassObjects();
    // Stands for the registrations made so far.
    std::uint64_t RegistrationMark() const;
    // Lets go of the objects registered after the mark, in the order they were registered.
    // Throws std::bad_alloc only for a mark above 0.
    void ReleaseClassObjectsAfter(std::uint64_t mark);

private:
    struct Kept {
        std::uint64_t serial;
        IHOXClassObject* object;
    };

    HOXClassRegistry() = default;
    ~HOXClassRegistry();

    std::atomic<ULONG> mReferences{1};
    mutable std::mutex mLock;
    std::vector<Kept> mClassObjects;
    std::uint64_t mLastSerial = 0;
    std::map<DWORD, IUnknown*> mServices;
};

} // namespace Hox
