/*
 * Answers the process-wide host and framework interfaces, each through its own cache that fills on
 * first use. Some come from the class table, where a failed lookup starts the framework and tries
 * again; the others are asked by number from the class registry, which is itself cached here.
 * Callers must expect null, because a failed lookup leaves its cache empty, and must not release
 * what they get, because the cache holds no reference.
 */
#include "hostclient/FrameworkAccessors.h"

#include "host/api/HostIds.h"
#include "hostclient/CachedInterface.h"
#include "hostclient/HOXFrameworkBootstrap.h"
#include "hostclient/RecurraGuids.h"
#include "hostclient/RunOnce.h"
#include "platform/com/ClassTable.h"

namespace {

// A class-table lookup; a failure starts the framework and is followed by exactly one more.
template <typename Interface> IUnknown* FromClassTable(REFCLSID clsid, REFIID iid)
{
    void* object = nullptr;
    HRESULT hr = CoGetClassObject(clsid, CLSCTX_ALL, nullptr, iid, &object);
    if (FAILED(hr)) {
        EnsureHOXFramework();
        object = nullptr;
        hr = CoGetClassObject(clsid, CLSCTX_ALL, nullptr, iid, &object);
    }
    // Goes through Interface* before becoming IUnknown*, so that the cast back in
    // CachedInterface::Get reverses it exactly.
    return SUCCEEDED(hr) ? static_cast<Interface*>(object) : nullptr;
}

template <typename Interface> IUnknown* FromFrameworkService(DWORD number, REFIID iid)
{
    // Runs inside the service cache's critical section and may enter the registry's too, so the
    // lock order is service first, then registry.
    IHOXClassRegistry* registry = GetHOXClassRegistry();
    if (registry == nullptr)
        return nullptr;
    void* object = nullptr;
    if (FAILED(registry->GetClassObject(number, iid, &object)))
        return nullptr;
    return static_cast<Interface*>(object);
}

// constinit makes these ready before any code runs, so other static initializers can already call
// the accessors.
constinit CachedInterface gHostApplication;
constinit CachedInterface gClassRegistry;
constinit CachedInterface gMessageFactory;
constinit CachedInterface gMessageDispatcher;
constinit CachedInterface gObserverRegistry;
constinit CachedInterface gUnitTestRegistry;
constinit CachedInterface gMessageService;
constinit CachedInterface gMessageObjectFactory;
constinit CachedInterface gCommandManager;

constinit INIT_ONCE gRecurraClassIdOnce = INIT_ONCE_STATIC_INIT;
constinit DWORD gRecurraClassId = 0;

} // namespace

IKymoApplication* GetHostApplication()
{
    return gHostApplication.Get<IKymoApplication>(
        [] { return FromClassTable<IKymoApplication>(CLSID_KymoApplication, IID_IKymoApplication); });
}

IHOXClassRegistry* GetHOXClassRegistry()
{
    return gClassRegistry.Get<IHOXClassRegistry>(
        [] { return FromClassTable<IHOXClassRegistry>(CLSID_HOXFrameWork, IID_IHOXClassRegistry); });
}

IMessageFactory* GetMessageFactory()
{
    return gMessageFactory.Get<IMessageFactory>(
        [] { return FromClassTable<IMessageFactory>(CLSID_HOXFrameWork, IID_IMessageFactory); });
}

IHOXMessageDispatcher* GetMessageDispatcher()
{
    return gMessageDispatcher.Get<IHOXMessageDispatcher>(
        [] { return FromClassTable<IHOXMessageDispatcher>(CLSID_HOXFrameWork, IID_IHOXMessageDispatcher); });
}

IHOXObserverRegistry* GetObserverRegistry()
{
    return gObserverRegistry.Get<IHOXObserverRegistry>(
        [] { return FromClassTable<IHOXObserverRegistry>(CLSID_HOXFrameWork, IID_IHOXObserverRegistry); });
}

IUnitTestRegistry* GetUnitTestRegistry()
{
    return gUnitTestRegistry.Get<IUnitTestRegistry>(
        [] { return FromClassTable<IUnitTestRegistry>(CLSID_UnitTestRegistry, IID_IUnitTestRegistry); });
}

IHOXMessageService* GetMessageService()
{
    return gMessageService.Get<IHOXMessageService>(
        [] { return FromFrameworkService<IHOXMessageService>(kServiceMessageService, IID_IHOXMessageService); });
}

IHOXMessageObjectFactory* GetMessageObjectFactory()
{
    return gMessageObjectFactory.Get<IHOXMessageObjectFactory>([] {
        return FromFrameworkService<IHOXMessageObjectFactory>(kServiceMessageObjectFactory,
                                                              IID_IHOXMessageObjectFactory);
    });
}

IHOXCommandManager* GetCommandManager()
{
    return gCommandManager.Get<IHOXCommandManager>(
        [] { return FromFrameworkService<IHOXCommandManager>(kServiceCommandManager, IID_IHOXCommandManager); });
}

DWORD GetRecurraClassId()
{
    RunOnce(gRecurraClassIdOnce, [] {
        IMessageFactory* factory = GetMessageFactory();
        WORD number = 0;
        // On failure the id stays 0, and the caller gets that.
        if (factory == nullptr || FAILED(factory->GetClassNumber(KymoRecurra::RecurraGUID, &number)))
            return false;
        // The class number becomes the high half: 0x0012 gives 0x00120000.
        gRecurraClassId = DWORD{number} << 16;
        return true;
    });
    return gRecurraClassId;
}

namespace FrameworkAccessTesting {

void Reset()
{
    // A cache added above must be listed here too, or tests would keep seeing the previous host's
    // object.
    for (CachedInterface* cache :
         {&gHostApplication, &gClassRegistry, &gMessageFactory, &gMessageDispatcher, &gObserverRegistry,
          &gUnitTestRegistry, &gMessageService, &gMessageObjectFactory, &gCommandManager})
        cache->Forget();
    // The id came from the old factory, so the once-flag is set back with it. No other thread may
    // be using the flag at that moment.
    gRecurraClassIdOnce = INIT_ONCE_STATIC_INIT;
    gRecurraClassId = 0;
    ResetBootstrap();
}

} // namespace FrameworkAccessTesting
