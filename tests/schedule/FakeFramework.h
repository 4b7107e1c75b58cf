// The framework as the schedule tests meet it: the class registry with the message factory,
// registered in the COM class table while installed; on request the message service and
// dispatcher (messages are built and delivered at once), the command manager with the commands
// the module makes and the host's own, and the command targets.
// The framework and its services live in a fixture: reference counts are kept, nothing
// deletes itself but the messages it builds.
#pragma once

#include "FakeComBasics.h"
#include "host/api/HostIds.h"
#include "host/api/IHOXClassRegistry.h"
#include "host/api/IHOXCommand.h"
#include "host/api/IHOXCommandManager.h"
#include "host/api/IHOXCommandState.h"
#include "host/api/IHOXCommandTargetService.h"
#include "host/api/IHOXMessageDispatcher.h"
#include "host/api/IHOXMessageService.h"
#include "host/api/IKymoProgressFactory.h"
#include "host/api/IMessageFactory.h"
#include "host/api/IMessageHandler.h"
#include "host/api/ISubject.h"
#include "hostclient/FrameworkAccessors.h"
#include "hostclient/IHOXViewMessage.h"
#include "hostclient/MessageId.h"
#include "platform/com/ClassTable.h"

#include <cstddef>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ScheduleFakes {

// A message as the framework builds it, aimed at a kind of view when it has a `viewType`;
// deleted with its last reference.
class FakeMessage final : public MadePerCall<IHOXMessage>, public IHOXViewMessage {
public:
    explicit FakeMessage(DWORD id, DWORD flags = 0, DWORD targetId = 0) : id(id), flags(flags), targetId(targetId) {}

    DWORD id;
    DWORD flags;
    DWORD targetId;
    std::optional<DWORD> viewType;
    void* sender = nullptr;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        IHOXMessage* message = this;
        return AnswerFaces(iid, object, message,
                           {{IID_IHOXMessage, message},
                            {IID_IHOXViewMessage, static_cast<IHOXViewMessage*>(this), viewType.has_value()}});
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return MadePerCall::AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return MadePerCall::Release(); }
    HRESULT STDMETHODCALLTYPE GetId(DWORD* out) override
    {
        *out = id;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetFlags(DWORD* out) override
    {
        *out = flags;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetPayload(void** out) override
    {
        *out = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetSender(void* mark) override
    {
        sender = mark;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE IsSentBy(void* mark, BOOL* sentBy) override
    {
        *sentBy = mark != nullptr && mark == sender ? TRUE : FALSE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetViewType(DWORD* out) override
    {
        *out = viewType.value_or(0);
        return S_OK;
    }

private:
    ~FakeMessage() override = default;
    // clang-format off
    SCHEDULE_FAKE_SLOT(3) SCHEDULE_FAKE_SLOT(4) SCHEDULE_FAKE_SLOT(5) SCHEDULE_FAKE_SLOT(8)
    // clang-format on
};

// A command: what the module made it with, and the state changes it was given.
class FakeCommand final : public IHOXCommand {
public:
    DWORD id = 0;
    std::u16string menuPath;
    std::u16string name;
    std::vector<std::u16string> texts; // the four further texts
    DWORD flags = 0;
    IHOXCommandHandler* handler = nullptr;
    DWORD state = 0;
    std::vector<std::pair<DWORD, DWORD>> changes; // {set, clear}
    LONG references = 0;

    bool IsDisabled() const { return (state & kCommandStateDisabled) != 0; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        return AnswerFaces(iid, object, this, {{IID_IHOXCommand, this}});
    }
    SCHEDULE_FAKE_COUNTING
    HRESULT STDMETHODCALLTYPE ChangeState(DWORD flagsToSet, DWORD flagsToClear) override
    {
        changes.emplace_back(flagsToSet, flagsToClear);
        state = (state & ~flagsToClear) | flagsToSet;
        return S_OK;
    }
    // clang-format off
    SCHEDULE_FAKE_SLOTS_3_TO_9
    SCHEDULE_FAKE_SLOT(10) SCHEDULE_FAKE_SLOT(11) SCHEDULE_FAKE_SLOT(12) SCHEDULE_FAKE_SLOT(13) SCHEDULE_FAKE_SLOT(14)
    SCHEDULE_FAKE_SLOT(15) SCHEDULE_FAKE_SLOT(16) SCHEDULE_FAKE_SLOT(17)
    // clang-format on
};

// Notes what a command's state handler answered.
class FakeCommandState final : public IHOXCommandState {
public:
    std::vector<LONG> answers;
    LONG references = 0;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        return AnswerFaces(iid, object, this, {{IID_IHOXCommandState, this}});
    }
    SCHEDULE_FAKE_COUNTING
    HRESULT STDMETHODCALLTYPE SetEnabled(LONG enabled) override
    {
        answers.push_back(enabled);
        return S_OK;
    }
    // clang-format off
    SCHEDULE_FAKE_SLOT(3)
    // clang-format on
};

// The four host commands that a running schedule keeps from the user. Class numbers are kept
// for the whole process by whoever asked first, so the ids come from the same caches.
inline std::vector<DWORD> LockedCommandIds()
{
    return {MessageIdOf<GUID_HostSamplingService, kSamplingServiceStart>(),
            MessageIdOf<GUID_HostSamplingCommands, kSamplingCommandSetup>(), kCommandMonitorMode,
            MessageIdOf<GUID_HostCommands, kHostCommandDevices>()};
}

// The command manager and its subject: the commands the module makes, in order, the host's
// own that it finds, and the events asked of it.
class FakeCommandManager final : public IHOXCommandManager, public ISubject {
public:
    std::list<FakeCommand> made;
    std::map<DWORD, std::unique_ptr<FakeCommand>> hostCommands;
    std::vector<DWORD> askedEvents;
    LONG references = 0;

    FakeCommand* HostCommand(DWORD id)
    {
        auto found = hostCommands.find(id);
        return found != hostCommands.end() ? found->second.get() : nullptr;
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        IHOXCommandManager* manager = this;
        return AnswerFaces(iid, object, manager,
                           {{IID_IHOXCommandManager, manager}, {IID_ISubject, static_cast<ISubject*>(this)}});
    }
    SCHEDULE_FAKE_COUNTING
    HRESULT STDMETHODCALLTYPE CreateCommand(DWORD id, IVYRString* menuPath, IVYRString* name, IVYRString* text, LONG,
                                            LONG, IVYRString* text2, IVYRString* text3, IVYRString* text4, DWORD flags,
                                            IHOXCommandHandler* handler, LONG, LONG, IHOXCommand** command) override
    {
        FakeCommand& fresh = made.emplace_back();
        fresh.id = id;
        fresh.menuPath = TextOf(menuPath);
        fresh.name = TextOf(name);
        fresh.texts = {TextOf(text), TextOf(text2), TextOf(text3), TextOf(text4)};
        fresh.flags = flags;
        fresh.handler = handler;
        fresh.AddRef();
        *command = &fresh;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE FindCommand(DWORD id, IHOXCommand** command) override
    {
        *command = HostCommand(id);
        if (*command == nullptr)
            return E_FAIL;
        (*command)->AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE QueryEvent(DWORD eventId) override
    {
        askedEvents.push_back(eventId);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Attach(IObserver*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Detach(IObserver*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE AttachForEvent(IObserver*, DWORD, LONG) override { return E_NOTIMPL; }
    // clang-format off
    SCHEDULE_FAKE_SLOT(3) SCHEDULE_FAKE_SLOT(4) SCHEDULE_FAKE_SLOT(5) SCHEDULE_FAKE_SLOT(6) SCHEDULE_FAKE_SLOT(8)
    SCHEDULE_FAKE_SLOT(9) SCHEDULE_FAKE_SLOT(10) SCHEDULE_FAKE_SLOT(11) SCHEDULE_FAKE_SLOT(12) SCHEDULE_FAKE_SLOT(13)
    SCHEDULE_FAKE_SLOT(14) SCHEDULE_FAKE_SLOT(15)
    // clang-format on
};

// The framework's command targets: records what a document class registers.
class FakeCommandTargets final : public IHOXCommandTargetService {
public:
    std::vector<IHOXCommandHandler*> handlers;
    IUnknown* holder = nullptr; // handed out with a reference
    LONG references = 0;

    SCHEDULE_FAKE_NO_INTERFACES
    SCHEDULE_FAKE_COUNTING
    HRESULT STDMETHODCALLTYPE RegisterTarget(REFGUID, IHOXCommandHandler* handler, LONG_PTR, IUnknown** out) override
    {
        handlers.push_back(handler);
        *out = holder;
        if (holder != nullptr)
            holder->AddRef();
        return S_OK;
    }
    // clang-format off
    SCHEDULE_FAKE_SLOT(3) SCHEDULE_FAKE_SLOT(4) SCHEDULE_FAKE_SLOT(5) SCHEDULE_FAKE_SLOT(6)
    // clang-format on
};

// Offers its message service and dispatcher, and its command manager, when a test sets
// `offersMessaging` and `offersCommands` before the module first asks; its command targets
// while `commandTargets` is set. The host's commands that a schedule locks are there from
// Install on.
class FakeFramework final : public IHOXClassRegistry,
                            public IMessageFactory,
                            public IHOXMessageService,
                            public IHOXMessageDispatcher {
public:
    FakeFramework() = default;
    FakeFramework(const FakeFramework&) = delete;
    FakeFramework& operator=(const FakeFramework&) = delete;
    ~FakeFramework() { Revoke(); }

    // The number of a message class. The process keeps the numbers it was given, so every
    // test gets them from this one rule; a few classes have numbers of their own, so that no
    // two classes the module asks about share one.
    static WORD NumberOf(REFGUID messageClass)
    {
        if (messageClass == GUID_HostSamplingService)
            return 0x0101;
        if (messageClass == GUID_HostSamplingCommands)
            return 0x0102;
        if (messageClass == GUID_HostCommands)
            return 0x0103;
        if (messageClass == GUID_HostGlpPart)
            return 0x0104;
        return static_cast<WORD>(0x0200 + (messageClass.Data1 & 0xFF));
    }
    template <const GUID& MessageClass> static DWORD Id(WORD code)
    {
        return (DWORD{NumberOf(MessageClass)} << 16) | code;
    }

    void Install()
    {
        FrameworkAccessTesting::Reset();
        CoRegisterClassObject(CLSID_HOXFrameWork, static_cast<IHOXClassRegistry*>(this), CLSCTX_INPROC_SERVER,
                              REGCLS_MULTIPLEUSE, &mCookie);
        for (DWORD id : LockedCommandIds())
            commandManager.hostCommands[id] = std::make_unique<FakeCommand>();
    }
    void Revoke()
    {
        if (mCookie != 0) {
            CoRevokeClassObject(mCookie);
            mCookie = 0;
            FrameworkAccessTesting::Reset();
        }
    }

    bool offersMessaging = false;
    bool offersCommands = false;
    FakeCommandManager commandManager;
    FakeCommandTargets* commandTargets = nullptr;
    // The host's progress windows, when set.
    IKymoProgressFactory* progressFactory = nullptr;
    std::map<std::u16string, DWORD> messageIds; // the messages the factory can name
    struct Delivery {
        DWORD id;
        DWORD flags;
        IMessageHandler* target;
    };
    std::vector<Delivery> deliveries;
    LONG references = 0;

    // The deliveries of one message id.
    std::size_t DeliveriesOf(DWORD id) const
    {
        std::size_t count = 0;
        for (const Delivery& delivery : deliveries)
            count += delivery.id == id ? 1 : 0;
        return count;
    }
    // The ids delivered, in order.
    std::vector<DWORD> DeliveredIds() const
    {
        std::vector<DWORD> ids;
        for (const Delivery& delivery : deliveries)
            ids.push_back(delivery.id);
        return ids;
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        IHOXClassRegistry* registry = this;
        return AnswerFaces(iid, object, registry,
                           {{IID_IHOXClassRegistry, registry},
                            {IID_IMessageFactory, static_cast<IMessageFactory*>(this)},
                            {IID_IHOXMessageDispatcher, static_cast<IHOXMessageDispatcher*>(this), offersMessaging}});
    }
    SCHEDULE_FAKE_COUNTING

    // IHOXClassRegistry
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown*, DWORD, REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetClassObject(DWORD id, REFIID iid, void** object) override
    {
        if (progressFactory != nullptr && id == Id<GUID_HostProgressClass>(kProgressFactoryIndex))
            return AnswerFaces(iid, object, nullptr, {{IID_IKymoProgressFactory, progressFactory}}) == S_OK
                       ? S_OK
                       : CLASS_E_CLASSNOTAVAILABLE;
        const HRESULT answer = AnswerFaces(iid, object, nullptr,
                                           {{IID_IHOXMessageService, static_cast<IHOXMessageService*>(this),
                                             offersMessaging && id == kServiceMessageService},
                                            {IID_IHOXCommandManager, static_cast<IHOXCommandManager*>(&commandManager),
                                             offersCommands && id == kServiceCommandManager},
                                            {IID_IHOXCommandTargetService, commandTargets,
                                             commandTargets != nullptr && id == kServiceCommandTargets}});
        return answer == S_OK ? S_OK : CLASS_E_CLASSNOTAVAILABLE;
    }
    HRESULT STDMETHODCALLTYPE RegisterClassObject(IHOXClassObject*) override { return E_NOTIMPL; }

    // IMessageFactory
    HRESULT STDMETHODCALLTYPE GetClassNumber(REFGUID messageClass, WORD* number) override
    {
        *number = NumberOf(messageClass);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetMessageName(LONG, DWORD id, IVYRString** name) override
    {
        *name = nullptr;
        for (const auto& [known, knownId] : messageIds) {
            if (knownId == id) {
                *name = NewString(known);
                return S_OK;
            }
        }
        return E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE GetMessageId(LONG, IVYRString* name, DWORD* id) override
    {
        auto found = messageIds.find(TextOf(name));
        if (found == messageIds.end())
            return E_INVALIDARG;
        *id = found->second;
        return S_OK;
    }

    // IHOXMessageService
    HRESULT STDMETHODCALLTYPE CreateMessage(DWORD id, DWORD flags, DWORD targetId, IHOXMessage*, const void*, ULONG,
                                            IHOXMessage** message) override
    {
        *message = new FakeMessage(id, flags, targetId);
        return S_OK;
    }
    // The target handles the message before Deliver returns.
    HRESULT STDMETHODCALLTYPE Deliver(IHOXMessage* message, IMessageHandler* target) override
    {
        DWORD id = 0;
        DWORD flags = 0;
        message->GetId(&id);
        message->GetFlags(&flags);
        deliveries.push_back({id, flags, target});
        if (target == nullptr)
            return E_FAIL;
        return target->HandleMessage(message) != 0 ? S_OK : S_FALSE;
    }

private:
    DWORD mCookie = 0;
    // clang-format off
    SCHEDULE_FAKE_SLOT(3) SCHEDULE_FAKE_SLOT(4) SCHEDULE_FAKE_SLOT(5) SCHEDULE_FAKE_SLOT(6) SCHEDULE_FAKE_SLOT(7)
    SCHEDULE_FAKE_SLOT(8)
    // clang-format on
};

} // namespace ScheduleFakes
