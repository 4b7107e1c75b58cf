// Small stand-ins for the framework objects that messaging, event tables and documents talk
// to: a framework object for the COM class table (class registry, message factory,
// dispatcher, observer registry and the message and document services), messages, subjects,
// command states and the host parts of documents and document classes. Each records what it
// was asked, in one shared log where the order matters.
#pragma once

#include "host/api/HostIds.h"
#include "host/api/ICustomDocument.h"
#include "host/api/IDocumentClass.h"
#include "host/api/IHOXClassRegistry.h"
#include "host/api/IHOXCommandHandler.h"
#include "host/api/IHOXCommandState.h"
#include "host/api/IHOXDocumentClassService.h"
#include "host/api/IHOXDocumentService.h"
#include "host/api/IHOXMessageDispatcher.h"
#include "host/api/IHOXMessageService.h"
#include "host/api/IHOXObserverRegistry.h"
#include "host/api/IKymoDocumentContainer.h"
#include "host/api/IMessageFactory.h"
#include "host/api/IMessageHandler.h"
#include "host/api/IObserver.h"
#include "host/api/ISubject.h"
#include "hostclient/FrameworkAccessors.h"
#include "platform/com/ClassTable.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace MessagingFakes {

// clang-format off
#define MESSAGING_FAKE_SLOT(n)                                                                                         \
    HRESULT STDMETHODCALLTYPE Reserved##n() override { return E_NOTIMPL; }

// IUnknown for a fake that lives on the stack or in a fixture: counts, never deletes.
#define MESSAGING_FAKE_COUNTING                                                                                        \
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references); }                            \
    ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--references); }

// IKymoDocumentContainer for a fake whose folder and parts nobody asks for; usable after this
// header's own slot macros are gone.
#define MESSAGING_FAKE_CONTAINER_SLOT(n) HRESULT STDMETHODCALLTYPE Reserved##n() override { return E_NOTIMPL; }
// Both out pointers are nulled before the failure is returned, so a caller that ignores the result
// finds null and not a stale pointer.
#define MESSAGING_FAKE_CONTAINER \
    HRESULT STDMETHODCALLTYPE GetFolder(IUnknown** folder) override { *folder = nullptr; return E_NOTIMPL; } \
    HRESULT STDMETHODCALLTYPE FindPart(DWORD, LONG, IUnknown** part) override { *part = nullptr; return E_NOTIMPL; } \
    MESSAGING_FAKE_CONTAINER_SLOT(3) MESSAGING_FAKE_CONTAINER_SLOT(4) MESSAGING_FAKE_CONTAINER_SLOT(5) MESSAGING_FAKE_CONTAINER_SLOT(7) MESSAGING_FAKE_CONTAINER_SLOT(8) MESSAGING_FAKE_CONTAINER_SLOT(9) \
    MESSAGING_FAKE_CONTAINER_SLOT(10) MESSAGING_FAKE_CONTAINER_SLOT(11) MESSAGING_FAKE_CONTAINER_SLOT(12) MESSAGING_FAKE_CONTAINER_SLOT(13) MESSAGING_FAKE_CONTAINER_SLOT(14) MESSAGING_FAKE_CONTAINER_SLOT(15) \
    MESSAGING_FAKE_CONTAINER_SLOT(16) MESSAGING_FAKE_CONTAINER_SLOT(17) MESSAGING_FAKE_CONTAINER_SLOT(18) MESSAGING_FAKE_CONTAINER_SLOT(19) MESSAGING_FAKE_CONTAINER_SLOT(20) MESSAGING_FAKE_CONTAINER_SLOT(21) \
    MESSAGING_FAKE_CONTAINER_SLOT(22) MESSAGING_FAKE_CONTAINER_SLOT(23) MESSAGING_FAKE_CONTAINER_SLOT(24)
// clang-format on

inline bool Contains(const std::vector<IID>& iids, REFIID iid)
{
    return std::find(iids.begin(), iids.end(), iid) != iids.end();
}

// Lives on the heap only: the count starts at the creator's 1, Release deletes at 0, and the
// private destructor rules out stack objects and outside deletes.
class FakeMessage final : public IHOXMessage {
public:
    FakeMessage(DWORD id, DWORD flags, std::vector<unsigned char> payload = {})
        : id(id), flags(flags), payload(std::move(payload))
    {
        // Paired with the decrement in the destructor, so a test can compare Live() before and
        // after to find a message that was not released.
        ++Live();
    }
    // An implicit copy would skip the increment of Live() while its destructor still decremented
    // it, and it would take over the reference count of the source.
    FakeMessage(const FakeMessage&) = delete;
    FakeMessage& operator=(const FakeMessage&) = delete;

    // Messages that exist right now.
    static int& Live()
    {
        // A static inside an inline member function is one object for the whole program, so test
        // files that include this header share the counter.
        static int live = 0;
        return live;
    }

    DWORD id;
    DWORD flags;
    std::vector<unsigned char> payload;
    // An opaque mark that is only compared, so it holds no reference on whatever it points to.
    void* sender = nullptr;
    LONG references = 1;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        *object = nullptr;
        // Both accepted interfaces give the same pointer, because the class has a single interface
        // base. The caller owns the reference added below.
        if (iid != IID_IUnknown && iid != IID_IHOXMessage)
            return E_NOINTERFACE;
        *object = this;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // The new count is kept in a local because the member is gone once the object has deleted
        // itself.
        LONG count = --references;
        if (count == 0)
            delete this;
        return static_cast<ULONG>(count);
    }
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
    // The pointer is borrowed from the message's own vector and is valid only while the message
    // lives. An empty payload gives null, still with S_OK.
    HRESULT STDMETHODCALLTYPE GetPayload(void** out) override
    {
        *out = payload.empty() ? nullptr : payload.data();
        return S_OK;
    }
    // Passing null takes the mark away again, after which IsSentBy answers FALSE for every mark.
    HRESULT STDMETHODCALLTYPE SetSender(void* mark) override
    {
        sender = mark;
        return S_OK;
    }
    // A null mark does not match even when the sender is null too; without that test, an unmarked
    // message would count as sent by null.
    HRESULT STDMETHODCALLTYPE IsSentBy(void* mark, BOOL* sentBy) override
    {
        *sentBy = mark != nullptr && mark == sender ? TRUE : FALSE;
        return S_OK;
    }
    // clang-format off
    MESSAGING_FAKE_SLOT(3); MESSAGING_FAKE_SLOT(4); MESSAGING_FAKE_SLOT(5); MESSAGING_FAKE_SLOT(8);
    // clang-format on

private:
    ~FakeMessage() { --Live(); }
};

// The payload bytes of a value.
template <class Value> std::vector<unsigned char> BytesOf(const Value& value)
{
    // Copies the object's memory as it stands, padding included, so Value must be trivially
    // copyable. A DWORD gives 4 bytes in the machine's own byte order.
    std::vector<unsigned char> bytes(sizeof value);
    std::memcpy(bytes.data(), &value, sizeof value);
    return bytes;
}

class FakeCommandState final : public IHOXCommandState {
public:
    // One entry for each SetEnabled call, in call order, so a test sees repeated calls as well as
    // the last state.
    std::vector<LONG> states;
    // Starts at 0 because the test owns the object itself. If it is 0 again at the end, the code
    // under test has released what it added.
    LONG references = 0;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        *object = nullptr;
        if (iid != IID_IUnknown && iid != IID_IHOXCommandState)
            return E_NOINTERFACE;
        *object = this;
        AddRef();
        return S_OK;
    }
    MESSAGING_FAKE_COUNTING;
    HRESULT STDMETHODCALLTYPE SetEnabled(LONG enabled) override
    {
        states.push_back(enabled);
        return S_OK;
    }
    MESSAGING_FAKE_SLOT(3);
};

class FakeSubject final : public ISubject {
public:
    // The observers are kept as bare pointers without AddRef, so they serve for comparison, and
    // the observer's own count shows only what others did.
    std::vector<std::pair<IObserver*, DWORD>> attachedForEvent;
    std::vector<IObserver*> attached;
    LONG references = 0;

    // Refuses even IID_IUnknown, so code that is handed this subject has to work with the ISubject
    // pointer it got.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    MESSAGING_FAKE_COUNTING;
    HRESULT STDMETHODCALLTYPE QueryEvent(DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Attach(IObserver* observer) override
    {
        attached.push_back(observer);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Detach(IObserver*) override { return E_NOTIMPL; }
    // The last argument is dropped; only the observer and the event id can be checked afterwards.
    HRESULT STDMETHODCALLTYPE AttachForEvent(IObserver* observer, DWORD eventId, LONG) override
    {
        attachedForEvent.emplace_back(observer, eventId);
        return S_OK;
    }
};

// A host part of a document: it handles messages, observes, and answers one interface of its
// own (IKymoDocumentContainer) besides.
class FakeDocumentPart final : public IMessageHandler, public IObserver, public IKymoDocumentContainer {
public:
    explicit FakeDocumentPart(std::vector<std::string>& log) : log(log) {}

    // A reference to the test's own log, which must outlive this part. Parts given the same vector
    // write into one sequence, which shows their order relative to each other.
    std::vector<std::string>& log;
    // Returned by HandleMessage as it is; a test changes it to play a part that answers
    // differently.
    LONG handleAnswer = 1;
    std::vector<IID> asked;
    LONG references = 0;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        // Recorded before the answer is chosen, so refused interfaces appear in the list too.
        asked.push_back(iid);
        *object = nullptr;
        // The three bases sit at different addresses inside the object, and a void pointer loses
        // its type, so the cast must pick the base that was asked for. IUnknown goes through
        // IMessageHandler each time, which keeps the COM identity of the object stable.
        if (iid == IID_IUnknown || iid == IID_IMessageHandler)
            *object = static_cast<IMessageHandler*>(this);
        else if (iid == IID_IObserver)
            *object = static_cast<IObserver*>(this);
        else if (iid == IID_IKymoDocumentContainer)
            *object = static_cast<IKymoDocumentContainer*>(this);
        else
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    // One pair of overrides serves the three bases, so references taken through different
    // interfaces land in the same count.
    MESSAGING_FAKE_COUNTING;
    LONG STDMETHODCALLTYPE HandleMessage(IHOXMessage*) override
    {
        log.push_back("host part message");
        return handleAnswer;
    }
    HRESULT STDMETHODCALLTYPE AddHook(IMessageHandler*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE RemoveHook(IMessageHandler*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetParent(IMessageHandler*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetRoot(IMessageHandler**) override { return E_NOTIMPL; }
    BOOL STDMETHODCALLTYPE ShouldHandle(IHOXMessage*) override { return TRUE; }
    HRESULT STDMETHODCALLTYPE Register(ISubject*) override
    {
        log.push_back("host part register");
        return S_OK;
    }
    // Only the event id reaches the log: event 7 is written as "host part notify 7".
    HRESULT STDMETHODCALLTYPE Notify(IUnknown*, DWORD eventId, LONG, const void*) override
    {
        log.push_back("host part notify " + std::to_string(eventId));
        return S_OK;
    }
    MESSAGING_FAKE_CONTAINER
};

// A host part of a document class: its IDocumentClass answers IHOXCommandHandler.
class FakeClassPart final : public IDocumentClass, public IHOXCommandHandler {
public:
    explicit FakeClassPart(std::vector<std::string>& log) : log(log) {}

    std::vector<std::string>& log;
    // S_FALSE is a success code, so SUCCEEDED is true for it, and a caller must compare with S_OK
    // to tell the two apart. The three command calls share this answer.
    HRESULT commandAnswer = S_FALSE;
    LONG references = 0;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        *object = nullptr;
        // IUnknown is answered through IDocumentClass, the same base CreateHostClass uses, so both
        // ways lead to one identity pointer.
        if (iid == IID_IUnknown || iid == IID_IDocumentClass)
            *object = static_cast<IDocumentClass*>(this);
        else if (iid == IID_IHOXCommandHandler)
            *object = static_cast<IHOXCommandHandler*>(this);
        else
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    MESSAGING_FAKE_COUNTING;
    // The id is logged before the answer goes back, so a command that the part turns down is
    // visible too: id 12 gives "host part command 12".
    HRESULT STDMETHODCALLTYPE OnCommand(DWORD id) override
    {
        log.push_back("host part command " + std::to_string(id));
        return commandAnswer;
    }
    HRESULT STDMETHODCALLTYPE QueryCommandState(DWORD id, IUnknown*) override
    {
        log.push_back("host part state " + std::to_string(id));
        return commandAnswer;
    }
    HRESULT STDMETHODCALLTYPE InvokeCommand(DWORD id, DWORD, LONG_PTR, LONG_PTR) override
    {
        log.push_back("host part invoke " + std::to_string(id));
        return commandAnswer;
    }
    HRESULT STDMETHODCALLTYPE AddDocument(IUnknown*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE RemoveDocument(IUnknown*) override { return E_NOTIMPL; }
    // clang-format off
    MESSAGING_FAKE_SLOT(3); MESSAGING_FAKE_SLOT(4); MESSAGING_FAKE_SLOT(5); MESSAGING_FAKE_SLOT(6);
    MESSAGING_FAKE_SLOT(7); MESSAGING_FAKE_SLOT(8); MESSAGING_FAKE_SLOT(9); MESSAGING_FAKE_SLOT(10);
    // The run leaves out 14. Because the macro writes override, a number that neither base
    // declares would not compile.
    MESSAGING_FAKE_SLOT(11); MESSAGING_FAKE_SLOT(12); MESSAGING_FAKE_SLOT(13); MESSAGING_FAKE_SLOT(15);
    // clang-format on
};

// One entry per Deliver call. The target is a bare pointer for comparison and holds no reference.
struct Delivery {
    DWORD id;
    IMessageHandler* target;
    bool markedDuringDelivery; // the message carried a sender mark while it was delivered
};

// The payload is a copy, since the caller's buffer may be gone when the test looks. The base
// message is only the pointer that was passed, without a reference.
struct CreatedMessage {
    DWORD id;
    DWORD flags;
    DWORD targetId;
    IHOXMessage* baseMessage;
    std::vector<unsigned char> payload;
};

// The arguments of one CreateHostDocument call, with the three objects as bare pointers that are
// not kept alive by this record.
struct DocumentRequest {
    IUnknown* documentClass;
    IUnknown* hostObject;
    IUnknown* document;
    BYTE flag;
};

// The framework, registered in the COM class table for the time of a test.
class FakeFramework final : public IHOXClassRegistry,
                            public IMessageFactory,
                            public IHOXMessageDispatcher,
                            public IHOXObserverRegistry,
                            public IHOXMessageService,
                            public IHOXDocumentService,
                            public IHOXDocumentClassService {
public:
    // Everything is on offer at first. A test erases an entry from either list to play a framework
    // that lacks that interface or service.
    FakeFramework()
        : answers{IID_IHOXClassRegistry, IID_IMessageFactory, IID_IHOXMessageDispatcher, IID_IHOXObserverRegistry},
          services{kServiceMessageService, kServiceDocumentService, kServiceDocumentClassService}
    {
    }
    // A copy would carry the same cookie and revoke the registration a second time.
    FakeFramework(const FakeFramework&) = delete;
    FakeFramework& operator=(const FakeFramework&) = delete;
    // Takes the object out of the class table before its memory goes, so the table keeps no
    // pointer to a dead fake.
    ~FakeFramework() { Revoke(); }

    // Starts from empty accessor caches, with this object as the framework.
    void Install()
    {
        // Comes before the registration, so that the next access has to ask the class table and
        // finds this fake, not one cached earlier.
        FrameworkAccessTesting::Reset();
        // The cast picks one of the seven IUnknown bases. It is the same one that As returns for
        // IID_IUnknown, so the registered pointer and a queried one agree.
        CoRegisterClassObject(CLSID_HOXFrameWork, static_cast<IHOXClassRegistry*>(this), CLSCTX_INPROC_SERVER,
                              REGCLS_MULTIPLEUSE, &mCookie);
    }
    void Revoke()
    {
        // The cookie is 0 when nothing is registered, so a test may call Revoke itself and the
        // destructor then does nothing.
        if (mCookie != 0) {
            CoRevokeClassObject(mCookie);
            mCookie = 0;
            // Runs after the revocation, so that an accessor filled again from here on cannot
            // fetch this object from the table.
            FrameworkAccessTesting::Reset();
        }
    }

    // What it answers.
    std::vector<IID> answers;
    std::vector<DWORD> services;
    std::map<DWORD, WORD> classNumbers; // by the GUID's first word
    // A failure code here makes GetClassNumber fail for every message class, whatever the map
    // holds.
    HRESULT classNumberResult = S_OK;
    HRESULT createMessageResult = S_OK;
    std::vector<std::string>* log = nullptr;
    // Null makes CreateHostDocument fail with E_FAIL; the part belongs to the test and must
    // outlive its use here.
    FakeDocumentPart* documentPart = nullptr;
    FakeClassPart* classPart = nullptr;

    // What it was asked.
    std::map<DWORD, int> classNumberQueries;
    std::vector<Delivery> deliveries;
    std::vector<CreatedMessage> created;
    std::vector<IObserver*> removedObservers;
    std::vector<DocumentRequest> documentRequests;
    std::vector<std::pair<IUnknown*, BYTE>> classRequests;
    LONG references = 0;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        *object = nullptr;
        // IUnknown is answered even with an empty list. The three service interfaces are not in
        // the default list, so they are reached through GetClassObject instead.
        if (!Contains(answers, iid) && iid != IID_IUnknown)
            return E_NOINTERFACE;
        *object = As(iid);
        AddRef();
        return S_OK;
    }
    MESSAGING_FAKE_COUNTING;

    // IHOXClassRegistry
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown*, DWORD, REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetClassObject(DWORD id, REFIID iid, void** object) override
    {
        *object = nullptr;
        // The service id and the interface must belong together: the id of the message service
        // with the document service's interface is refused like an unknown id.
        const bool known = (id == kServiceMessageService && iid == IID_IHOXMessageService) ||
                           (id == kServiceDocumentService && iid == IID_IHOXDocumentService) ||
                           (id == kServiceDocumentClassService && iid == IID_IHOXDocumentClassService);
        if (!known || std::find(services.begin(), services.end(), id) == services.end())
            return CLASS_E_CLASSNOTAVAILABLE;
        *object = As(iid);
        AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE RegisterClassObject(IHOXClassObject*) override { return E_NOTIMPL; }

    // IMessageFactory
    HRESULT STDMETHODCALLTYPE GetClassNumber(REFGUID messageClass, WORD* number) override
    {
        // Counted before the result is decided, so failed queries count as well. A count of 1
        // after two uses shows that the caller kept the number.
        ++classNumberQueries[messageClass.Data1];
        if (FAILED(classNumberResult))
            return classNumberResult;
        // A class that is not in the map still succeeds, with 0x0777. If only Data1 5 is mapped to
        // 0x0012, that class gets 0x0012 and the others get 0x0777.
        auto found = classNumbers.find(messageClass.Data1);
        *number = found != classNumbers.end() ? found->second : 0x0777;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE RegisterMessageClass(LONG, IMsgIdMessageClassObject*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetMessageName(LONG, DWORD, IVYRString** name) override
    {
        *name = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetMessageId(LONG, IVYRString*, DWORD*) override { return E_NOTIMPL; }

    // IHOXMessageDispatcher: the target handles the message before Deliver returns.
    HRESULT STDMETHODCALLTYPE Deliver(IHOXMessage* message, IMessageHandler* target) override
    {
        DWORD id = 0;
        message->GetId(&id);
        // The cast is unchecked, so the message must be a FakeMessage, such as one made by
        // CreateMessage below.
        auto* fake = static_cast<FakeMessage*>(message);
        // Recorded before the target runs: the sender mark is read as it stands at delivery, and a
        // delivery made from inside HandleMessage is listed after the outer one.
        deliveries.push_back({id, target, fake->sender != nullptr});
        // The target's answer goes back unchanged as the result, so an answer of 1 reaches the
        // caller as S_FALSE.
        return target->HandleMessage(message);
    }

    // IHOXObserverRegistry
    HRESULT STDMETHODCALLTYPE RemoveObserver(IObserver* observer) override
    {
        removedObservers.push_back(observer);
        return S_OK;
    }

    // IHOXMessageService
    HRESULT STDMETHODCALLTYPE CreateMessage(DWORD id, DWORD flags, DWORD targetId, IHOXMessage* baseMessage,
                                            const void* payload, ULONG payloadSize, IHOXMessage** message) override
    {
        const auto* bytes = static_cast<const unsigned char*>(payload);
        // With a null payload the size is ignored: null with size 8 gives an empty vector, and the
        // message then reports a null payload.
        std::vector<unsigned char> copy(bytes, bytes + (bytes != nullptr ? payloadSize : 0));
        created.push_back({id, flags, targetId, baseMessage, copy});
        // The request is already in the list at this point, so a test can check what was asked
        // even when creation fails. On success the caller receives the new message's first
        // reference.
        if (FAILED(createMessageResult)) {
            *message = nullptr;
            return createMessageResult;
        }
        *message = new FakeMessage(id, flags, copy);
        return S_OK;
    }

    // IHOXDocumentService
    HRESULT STDMETHODCALLTYPE CreateHostDocument(IUnknown* documentClass, IUnknown* hostObject, IUnknown* document,
                                                 BYTE flag, IUnknown** hostPart) override
    {
        documentRequests.push_back({documentClass, hostObject, document, flag});
        // The host part may call the document back while it is made.
        document->AddRef();
        // If the caller held no reference yet, the count would go from 0 to 1 and back to 0 here,
        // and a document that deletes itself at zero would be gone during its own creation.
        document->Release();
        *hostPart = nullptr;
        if (documentPart == nullptr)
            return E_FAIL;
        *hostPart = static_cast<IMessageHandler*>(documentPart);
        // This reference belongs to the caller, which has to release the part; the part's count
        // shows whether it did.
        documentPart->AddRef();
        return S_OK;
    }

    // IHOXDocumentClassService
    HRESULT STDMETHODCALLTYPE CreateHostClass(IUnknown** hostPart, IUnknown* documentClass,
                                              BYTE registrationFlag) override
    {
        classRequests.emplace_back(documentClass, registrationFlag);
        *hostPart = nullptr;
        // The request is recorded first and the out pointer is null, so a failed creation leaves
        // evidence of the call and nothing to release.
        if (classPart == nullptr)
            return E_FAIL;
        *hostPart = static_cast<IDocumentClass*>(classPart);
        classPart->AddRef();
        return S_OK;
    }

    // clang-format off
    MESSAGING_FAKE_SLOT(3); MESSAGING_FAKE_SLOT(4); MESSAGING_FAKE_SLOT(5); MESSAGING_FAKE_SLOT(6);
    // One such method overrides the slot of that number in whichever of the seven bases declare
    // it, so the numbers are not repeated per interface.
    MESSAGING_FAKE_SLOT(7); MESSAGING_FAKE_SLOT(8); MESSAGING_FAKE_SLOT(9);
    // clang-format on

    void* As(REFIID iid)
    {
        // Each cast gives the address of a different base, which the void pointer cannot correct
        // later. An unknown IID falls through to the class registry, so callers check the IID
        // first, and they add the reference themselves.
        if (iid == IID_IMessageFactory)
            return static_cast<IMessageFactory*>(this);
        if (iid == IID_IHOXMessageDispatcher)
            return static_cast<IHOXMessageDispatcher*>(this);
        if (iid == IID_IHOXObserverRegistry)
            return static_cast<IHOXObserverRegistry*>(this);
        if (iid == IID_IHOXMessageService)
            return static_cast<IHOXMessageService*>(this);
        if (iid == IID_IHOXDocumentService)
            return static_cast<IHOXDocumentService*>(this);
        if (iid == IID_IHOXDocumentClassService)
            return static_cast<IHOXDocumentClassService*>(this);
        return static_cast<IHOXClassRegistry*>(this);
    }

private:
    DWORD mCookie = 0;
};

#undef MESSAGING_FAKE_COUNTING
#undef MESSAGING_FAKE_SLOT

} // namespace MessagingFakes
