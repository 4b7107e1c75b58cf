// The framework object, one per process: the class object that CLSID_HOXFrameWork names. It
// answers the class registry, the message factory, the message dispatcher and the observer
// registry, and owns the services that the registry hands out by number.
#pragma once

#include "host/api/IHOXClassRegistry.h"
#include "host/api/IHOXMessageDispatcher.h"
#include "host/api/IHOXObserverRegistry.h"
#include "host/api/IMessageFactory.h"
#include "host/framework/CommandManager.h"
#include "host/framework/DocumentClassService.h"
#include "host/framework/DocumentService.h"
#include "host/framework/HOXClassRegistry.h"
#include "host/framework/MessageDispatcher.h"
#include "host/framework/MessageFactory.h"
#include "host/framework/MessageObjectFactory.h"
#include "host/framework/MessageService.h"
#include "host/framework/ObserverRegistry.h"

#include <atomic>

namespace Hox {

class HOXFrameWork final : public IHOXClassRegistry,
                           public IMessageFactory,
                           public IHOXMessageDispatcher,
                           public IHOXObserverRegistry {
public:
    // Made on first use and kept for the life of the process, whatever its reference count says.
    static HOXFrameWork& Instance();
    // The framework object when it has been made, else null; makes nothing.
    static HOXFrameWork* IfMade();

    HOXClassRegistry& ClassRegistry() { return *mRegistry; }
    MessageFactory& Messages() { return *mMessages; }
    MessageDispatcher& Dispatcher() { return *mDispatcher; }
    ObserverRegistry& Observers() { return *mObservers; }
    CommandManager& Commands() { return *mCommands; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // IHOXClassRegistry
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, DWORD classId, REFIID iid, void** object) override;
    HRESULT STDMETHODCALLTYPE GetClassObject(DWORD id, REFIID iid, void** object) override;
    HRESULT STDMETHODCALLTYPE RegisterClassObject(IHOXClassObject* classObject) override;

    // IMessageFactory
    HRESULT STDMETHODCALLTYPE GetClassNumber(REFGUID messageClass, WORD* number) override;
    HRESULT STDMETHODCALLTYPE GetMessageName(LONG reserved, DWORD id, IVYRString** name) override;
    HRESULT STDMETHODCALLTYPE GetMessageId(LONG reserved, IVYRString* name, DWORD* id) override;
    HRESULT STDMETHODCALLTYPE RegisterMessageClass(LONG reserved, IMsgIdMessageClassObject* object) override;

    // IHOXMessageDispatcher
    HRESULT STDMETHODCALLTYPE Deliver(IHOXMessage* message, IMessageHandler* target) override;

    // IHOXObserverRegistry
    HRESULT STDMETHODCALLTYPE RemoveObserver(IObserver* observer) override;

    // The placeholder slots of all four interfaces.
    HRESULT STDMETHODCALLTYPE Reserved3() override;
    HRESULT STDMETHODCALLTYPE Reserved4() override;
    HRESULT STDMETHODCALLTYPE Reserved5() override;
    HRESULT STDMETHODCALLTYPE Reserved6() override;
    HRESULT STDMETHODCALLTYPE Reserved7() override;
    HRESULT STDMETHODCALLTYPE Reserved8() override;
    HRESULT STDMETHODCALLTYPE Reserved9() override;

    HOXFrameWork(const HOXFrameWork&) = delete;
    HOXFrameWork& operator=(const HOXFrameWork&) = delete;

private:
    HOXFrameWork();
    ~HOXFrameWork() = delete;

    std::atomic<ULONG> mReferences{1};
    HOXClassRegistry* mRegistry;
    MessageFactory* mMessages;
    MessageDispatcher* mDispatcher;
    ObserverRegistry* mObservers;
    CommandManager* mCommands;
};

} // namespace Hox

// The library's class objects: CLSID_HOXFrameWork, asked for any interface the framework
// object answers. CLASS_E_CLASSNOTAVAILABLE for any other class.
extern "C" __attribute__((visibility("default"))) HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** object);
