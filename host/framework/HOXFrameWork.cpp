/*
 * Joins the class registry, message factory, dispatcher and observer registry behind one object
 * that lives as long as the process. DllGetClassObject is the way in: the first request for the
 * framework's class id builds it through Instance, and QueryInterface picks the interface. The
 * interface methods with work to do pass their arguments on to the matching part. The numbered
 * services are offered to the registry in the constructor and reached through GetClassObject.
 */
#include "host/framework/HOXFrameWork.h"

#include "host/api/HostIds.h"
#include "host/framework/CommandTargetService.h"

namespace Hox {

namespace {

// Set once the constructor has finished, so IfMade sees either null or a complete framework.
std::atomic<HOXFrameWork*> gMade{nullptr};

} // namespace

HOXFrameWork& HOXFrameWork::Instance()
{
    // Never destroyed: registrations in the class table may be revoked by static destructors
    // that run after this library's own.
    static HOXFrameWork* framework = [] {
        // Initialising a function's static lets one thread build while others wait. If the
        // constructor throws, nothing is stored, and the next call tries again.
        HOXFrameWork* made = new HOXFrameWork;
        gMade.store(made, std::memory_order_release);
        return made;
    }();
    return *framework;
}

// Looks without building: a caller that only has something to undo need not bring the framework
// into being. The acquire load pairs with the release store in Instance, so the object's contents
// are visible along with the pointer.
HOXFrameWork* HOXFrameWork::IfMade()
{
    return gMade.load(std::memory_order_acquire);
}

// The command manager is made from mObservers, so that member must be declared before mCommands:
// members are initialised in declaration order, whatever the order written here.
HOXFrameWork::HOXFrameWork()
    : mRegistry(HOXClassRegistry::Create()), mMessages(MessageFactory::Create()),
      mDispatcher(MessageDispatcher::Create()), mObservers(ObserverRegistry::Create()),
      mCommands(CommandManager::Create(mObservers))
{
    // The registry keeps its own reference on each service; the framework keeps the ones that
    // it hands out itself.
    auto offer = [this](DWORD number, IUnknown* service) {
        mRegistry->AddService(number, service);
        // Drops the creator's reference, so the registry's is the one that keeps the service
        // alive.
        service->Release();
    };
    offer(kServiceMessageService, static_cast<IHOXMessageService*>(MessageService::Create()));
    offer(kServiceMessageObjectFactory, static_cast<IHOXMessageObjectFactory*>(MessageObjectFactory::Create()));
    offer(kServiceDocumentService, static_cast<IHOXDocumentService*>(DocumentService::Create()));
    offer(kServiceDocumentClassService, static_cast<IHOXDocumentClassService*>(DocumentClassService::Create()));
    offer(kServiceCommandTargets, static_cast<IHOXCommandTargetService*>(CommandTargetService::Create()));
    // Offered without the Release that the lambda does, because the framework goes on using
    // mCommands itself.
    mRegistry->AddService(kServiceCommandManager, static_cast<IHOXCommandManager*>(mCommands));
}

HRESULT HOXFrameWork::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    // IUnknown is answered through the same base as IHOXClassRegistry, so each request for it
    // gives the same pointer, which COM uses to tell whether two interfaces belong to one object.
    // Each cast matters, since the bases lie at different addresses within the object.
    if (iid == IID_IUnknown || iid == IID_IHOXClassRegistry)
        *object = static_cast<IHOXClassRegistry*>(this);
    else if (iid == IID_IMessageFactory)
        *object = static_cast<IMessageFactory*>(this);
    else if (iid == IID_IHOXMessageDispatcher)
        *object = static_cast<IHOXMessageDispatcher*>(this);
    else if (iid == IID_IHOXObserverRegistry)
        *object = static_cast<IHOXObserverRegistry*>(this);
    else {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

// Counted so that a leak shows, but the object is static and never deleted.
ULONG HOXFrameWork::AddRef()
{
    return ++mReferences;
}

ULONG HOXFrameWork::Release()
{
    // Reaching 0 has no effect here; the count is only reported.
    return --mReferences;
}

HRESULT HOXFrameWork::CreateInstance(IUnknown* outer, DWORD classId, REFIID iid, void** object)
{
    // Like the other forwards below, this answers the part's result unchanged; null checks and
    // locking are left to the part.
    return mRegistry->CreateInstance(outer, classId, iid, object);
}

HRESULT HOXFrameWork::GetClassObject(DWORD id, REFIID iid, void** object)
{
    return mRegistry->GetClassObject(id, iid, object);
}

HRESULT HOXFrameWork::RegisterClassObject(IHOXClassObject* classObject)
{
    return mRegistry->RegisterClassObject(classObject);
}

HRESULT HOXFrameWork::GetClassNumber(REFGUID messageClass, WORD* number)
{
    return mMessages->GetClassNumber(messageClass, number);
}

HRESULT HOXFrameWork::GetMessageName(LONG reserved, DWORD id, IVYRString** name)
{
    return mMessages->GetMessageName(reserved, id, name);
}

HRESULT HOXFrameWork::GetMessageId(LONG reserved, IVYRString* name, DWORD* id)
{
    return mMessages->GetMessageId(reserved, name, id);
}

HRESULT HOXFrameWork::RegisterMessageClass(LONG reserved, IMsgIdMessageClassObject* object)
{
    return mMessages->RegisterMessageClass(reserved, object);
}

HRESULT HOXFrameWork::Deliver(IHOXMessage* message, IMessageHandler* target)
{
    return mDispatcher->Deliver(message, target);
}

HRESULT HOXFrameWork::RemoveObserver(IObserver* observer)
{
    return mObservers->RemoveObserver(observer);
}

HRESULT HOXFrameWork::Reserved3()
{
    return E_NOTIMPL;
}

HRESULT HOXFrameWork::Reserved4()
{
    return E_NOTIMPL;
}

HRESULT HOXFrameWork::Reserved5()
{
    return E_NOTIMPL;
}

HRESULT HOXFrameWork::Reserved6()
{
    return E_NOTIMPL;
}

HRESULT HOXFrameWork::Reserved7()
{
    return E_NOTIMPL;
}

HRESULT HOXFrameWork::Reserved8()
{
    return E_NOTIMPL;
}

HRESULT HOXFrameWork::Reserved9()
{
    return E_NOTIMPL;
}

} // namespace Hox

// Hands out the framework itself, not a class factory: `iid` is asked of the one shared object,
// and each success adds a reference to it. Any other class id is refused before the framework is
// built.
HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    *object = nullptr;
    if (clsid != CLSID_HOXFrameWork)
        return CLASS_E_CLASSNOTAVAILABLE;
    try {
        return Hox::HOXFrameWork::Instance().QueryInterface(iid, object);
    } catch (...) {
        // The framework could not be made; nothing may cross into the caller.
        return E_OUTOFMEMORY;
    }
}
