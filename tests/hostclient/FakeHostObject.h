// A stand-in for the host's class objects in the COM class table: one object that can play
// the framework (with its services), the host application or the unit-test registry. It
// answers only the interfaces it is told to, and counts what it is asked.
#pragma once

#include "host/api/HostIds.h"
#include "host/api/IHOXClassRegistry.h"
#include "host/api/IHOXCommandManager.h"
#include "host/api/IHOXMessageDispatcher.h"
#include "host/api/IHOXMessageObjectFactory.h"
#include "host/api/IHOXMessageService.h"
#include "host/api/IHOXObserverRegistry.h"
#include "host/api/IKymoApplication.h"
#include "host/api/IMessageFactory.h"
#include "host/api/IUnitTestRegistry.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

// Stubs out one numbered slot of the host interfaces. A single override serves every base that
// declares a function of that name and signature, so a number needs to be listed only once even if
// several interfaces have it.
#define FAKE_SLOT(n)                                                                                                   \
    HRESULT STDMETHODCALLTYPE Reserved##n() override { return E_NOTIMPL; }

// The test that creates the object owns it, and reference counts are only recorded. QueryInterface
// answers by the list in answers, while the services are reached through GetClassObject alone.
// Both hand out pointers made by As, which the tests also use to learn the address they should
// expect.
class FakeHostObject final : public IHOXClassRegistry,
                             public IMessageFactory,
                             public IHOXMessageDispatcher,
                             public IHOXObserverRegistry,
                             public IHOXMessageService,
                             public IHOXMessageObjectFactory,
                             public IHOXCommandManager,
                             public IKymoApplication,
                             public IUnitTestRegistry {
public:
    // Returning by value works without a copy or move constructor because the result is built
    // directly in the caller's variable. The mutex and the atomics could not be copied anyway.
    static FakeHostObject Framework()
    {
        // The message service, the message object factory and the command manager are left out, so
        // QueryInterface refuses them and they can be had only by their service numbers.
        return FakeHostObject({IID_IHOXClassRegistry, IID_IMessageFactory, IID_IHOXMessageDispatcher,
                               IID_IHOXObserverRegistry});
    }
    static FakeHostObject Application() { return FakeHostObject({IID_IKymoApplication}); }
    static FakeHostObject UnitTests() { return FakeHostObject({IID_IUnitTestRegistry}); }

    FakeHostObject(const FakeHostObject&) = delete;
    FakeHostObject& operator=(const FakeHostObject&) = delete;
    ~FakeHostObject() = default;

    // What it answers and what it was asked.
    std::vector<IID> answers;
    // When false, GetClassObject refuses every service but still notes the request in
    // servicesAsked. QueryInterface is not affected.
    bool servicesAvailable = true;
    HRESULT classNumberResult = S_OK;
    // Handed out as a 16-bit number; shifted left by 16 it gives the class id 0x01230000.
    WORD recurraClassNumber = 0x0123;
    // Atomic, as is the reference count, because the racing test calls in from several threads at
    // once.
    std::atomic<int> queries{0};
    std::atomic<LONG> references{0};
    // The service ids in the order they were asked for, refused requests included.
    std::vector<DWORD> servicesAsked;
    int classNumberQueries = 0;
    // Plain pointers without a reference, so the registered objects have to outlive whoever reads
    // the list.
    std::vector<IHOXClassObject*> registered;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        // Counted before the check, so a refused interface counts as a query too.
        ++queries;
        *object = nullptr;
        // IUnknown is granted whatever the list says. As gives it the same pointer each time, as
        // COM requires of an object's identity.
        if (std::find(answers.begin(), answers.end(), iid) == answers.end() && iid != IID_IUnknown)
            return E_NOINTERFACE;
        *object = As(iid);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references); }
    // Reaching zero deletes nothing, since the object is a member of a test fixture and not a heap
    // object.
    ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--references); }

    // IHOXClassRegistry: the three services by their numbers, each for its own interface.
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown*, DWORD, REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetClassObject(DWORD id, REFIID iid, void** object) override
    {
        {
            // Covers just the recording; the settings below are read without the lock, so a test
            // sets them before it lets threads in.
            std::lock_guard guard(mLock);
            servicesAsked.push_back(id);
        }
        *object = nullptr;
        // The service number and the interface must fit together: kServiceCommandManager asked for
        // IID_IHOXMessageService is refused even while the services are available.
        const bool match = (id == kServiceMessageService && iid == IID_IHOXMessageService) ||
                           (id == kServiceMessageObjectFactory && iid == IID_IHOXMessageObjectFactory) ||
                           (id == kServiceCommandManager && iid == IID_IHOXCommandManager);
        if (!servicesAvailable || !match)
            return CLASS_E_CLASSNOTAVAILABLE;
        *object = As(iid);
        // The caller gets a counted reference here as from QueryInterface and has to release it.
        AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE RegisterClassObject(IHOXClassObject* classObject) override
    {
        registered.push_back(classObject);
        return S_OK;
    }

    // IMessageFactory
    HRESULT STDMETHODCALLTYPE GetClassNumber(REFGUID, WORD* number) override
    {
        // Failures are counted as well, which lets a test see that a failed query is repeated. The
        // number is written on success only; otherwise the caller's variable keeps its value.
        ++classNumberQueries;
        if (SUCCEEDED(classNumberResult))
            *number = recurraClassNumber;
        return classNumberResult;
    }
    HRESULT STDMETHODCALLTYPE RegisterMessageClass(LONG, IMsgIdMessageClassObject*) override { return E_NOTIMPL; }
    // A method that could hand out a pointer sets it to null before failing, so the caller is not
    // left with an old value.
    HRESULT STDMETHODCALLTYPE GetMessageName(LONG, DWORD, IVYRString** name) override
    {
        *name = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetMessageId(LONG, IVYRString*, DWORD*) override { return E_NOTIMPL; }

    // From here on the methods exist to make the class concrete. They fail with E_NOTIMPL and
    // record nothing.
    HRESULT STDMETHODCALLTYPE Deliver(IHOXMessage*, IMessageHandler*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE RemoveObserver(IObserver*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE CreateMessage(DWORD, DWORD, DWORD, IHOXMessage*, const void*, ULONG, IHOXMessage**) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE CreateBaseMessage(DWORD, DWORD, DWORD, REFGUID, IHOXMessage**) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE CreateCommand(DWORD, IVYRString*, IVYRString*, IVYRString*, LONG, LONG, IVYRString*,
                                            IVYRString*, IVYRString*, DWORD, IHOXCommandHandler*, LONG, LONG,
                                            IHOXCommand**) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE FindCommand(DWORD, IHOXCommand**) override { return E_NOTIMPL; }

    HRESULT STDMETHODCALLTYPE GetMainWindow(HWND*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetDocumentManager(IKymoDocumentManager**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetPreferenceStore(IKymoPreferenceStore**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ShowHelp(IVYRString*, IVYRString*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetUILanguage(LANGID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE BeginModal(HWND) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EndModal() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE QueryVersionReport(LONG, LONG*, LONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE AddVersionReport(LONG, IVYRString*) override { return E_NOTIMPL; }

    HRESULT STDMETHODCALLTYPE AddSuite(IUnitTest*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetSettingsObject(IKymoSettings** settings) override
    {
        *settings = nullptr;
        return E_NOTIMPL;
    }

    // clang-format off
    FAKE_SLOT(3) FAKE_SLOT(4) FAKE_SLOT(5) FAKE_SLOT(6) FAKE_SLOT(7) FAKE_SLOT(8) FAKE_SLOT(9) FAKE_SLOT(10)
    FAKE_SLOT(11) FAKE_SLOT(12) FAKE_SLOT(13) FAKE_SLOT(14) FAKE_SLOT(15) FAKE_SLOT(16) FAKE_SLOT(17)
    FAKE_SLOT(19) FAKE_SLOT(20) FAKE_SLOT(22) FAKE_SLOT(23) FAKE_SLOT(24) FAKE_SLOT(25) FAKE_SLOT(26)
    FAKE_SLOT(27) FAKE_SLOT(28) FAKE_SLOT(29)  FAKE_SLOT(31) FAKE_SLOT(32)
    FAKE_SLOT(35)  FAKE_SLOT(39) FAKE_SLOT(40) FAKE_SLOT(41) FAKE_SLOT(42) FAKE_SLOT(43)
    HRESULT STDMETHODCALLTYPE IsBusy(VARIANT_BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE QueryState(LONG, LONG, VARIANT_BOOL*) override { return E_NOTIMPL; }
    FAKE_SLOT(44) FAKE_SLOT(45) FAKE_SLOT(46) FAKE_SLOT(47) FAKE_SLOT(48) FAKE_SLOT(49) FAKE_SLOT(50)
    FAKE_SLOT(52) FAKE_SLOT(53) FAKE_SLOT(54) FAKE_SLOT(55) FAKE_SLOT(56)
    // clang-format on

    // The interface pointer that this object hands out for `iid`.
    void* As(REFIID iid)
    {
        // Each cast moves the address to the part of the object that implements the interface. A
        // void pointer no longer knows its type, so the result may be used only as the interface
        // that was asked for. As neither checks answers nor adds a reference; that is left to its
        // callers.
        if (iid == IID_IMessageFactory)
            return static_cast<IMessageFactory*>(this);
        if (iid == IID_IHOXMessageDispatcher)
            return static_cast<IHOXMessageDispatcher*>(this);
        if (iid == IID_IHOXObserverRegistry)
            return static_cast<IHOXObserverRegistry*>(this);
        if (iid == IID_IHOXMessageService)
            return static_cast<IHOXMessageService*>(this);
        if (iid == IID_IHOXMessageObjectFactory)
            return static_cast<IHOXMessageObjectFactory*>(this);
        if (iid == IID_IHOXCommandManager)
            return static_cast<IHOXCommandManager*>(this);
        if (iid == IID_IKymoApplication)
            return static_cast<IKymoApplication*>(this);
        if (iid == IID_IUnitTestRegistry)
            return static_cast<IUnitTestRegistry*>(this);
        // Serves the class registry, IUnknown and any id not named above. A direct cast to
        // IUnknown would be ambiguous, since several bases bring one along, so one fixed base
        // stands for it.
        return static_cast<IHOXClassRegistry*>(this);
    }

private:
    // Private, so that outside code gets its objects from the three factory functions, each with a
    // fitting list of interfaces.
    explicit FakeHostObject(std::vector<IID> interfaces) : answers(std::move(interfaces)) {}

    // Held only while servicesAsked grows; the other vectors and the plain counters are not
    // covered by it.
    std::mutex mLock;
};

#undef FAKE_SLOT
