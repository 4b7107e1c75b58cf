// Small stand-ins for what the engine object talks to: the framework's message factory (and on
// request its message service, dispatcher and command manager), the host application with its
// document manager, host data files with their subject, file and title, and a hardware type
// that builds recording panels (FakeMiniwin). They live in a fixture or on the stack: reference
// counts are kept, nothing deletes itself but the messages the fake service builds.
#pragma once

#include "SharedFakes.h"
#include "hardware/HwTypeProxyBase.h"
#include "host/api/HostIds.h"
#include "host/api/ICustomDocument.h"
#include "host/api/IHOXClassRegistry.h"
#include "host/api/IHOXCommandManager.h"
#include "host/api/IHOXMessageDispatcher.h"
#include "host/api/IHOXMessageService.h"
#include "host/api/IMessageHandler.h"
#include "host/api/IKymoApplication.h"
#include "host/api/IKymoDocument.h"
#include "host/api/IKymoDocumentFile.h"
#include "host/api/IKymoDocumentManager.h"
#include "host/api/IKymoPreferenceStore.h"
#include "host/api/IKymoRecordingControl.h"
#include "host/api/IMessageFactory.h"
#include "host/api/ISubject.h"
#include "hostclient/FrameworkAccessors.h"
#include "platform/com/Bstr.h"
#include "platform/com/ClassTable.h"
#include "schedule/FakeMiniwin.h"

#include "base/String.h"

#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace EngineFakes {


// Makes a counted string from plain text and hands the caller one reference to release. The text
// goes in as a bare pointer without its length, so characters after an embedded zero are not
// carried over.
inline IVYRString* NewString(const std::u16string& text)
{
    VYR::String copy(text.c_str());
    IVYRString* rep = copy.Interface();
    // Taken while the local copy still holds the string. The copy goes out of scope on return, and
    // this reference is the one that the caller receives.
    rep->AddRef();
    return rep;
}

// A message as the fake message service builds it; deleted with its last reference.
class FakeMessage final : public IHOXMessage {
public:
    FakeMessage(DWORD id, DWORD flags, DWORD targetId) : id(id), flags(flags), targetId(targetId) {}
    FakeMessage(const FakeMessage&) = delete;
    FakeMessage& operator=(const FakeMessage&) = delete;

    DWORD id;
    DWORD flags;
    DWORD targetId;
    // An opaque mark, compared by address in IsSentBy and not dereferenced.
    void* sender = nullptr;
    // Starts at one, unlike the other fakes here: the builder's reference passes to whoever called
    // CreateMessage, so a single Release without further AddRef calls deletes the message.
    LONG references = 1;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        *object = nullptr;
        if (iid != IID_IUnknown && iid != IID_IHOXMessage)
            return E_NOINTERFACE;
        *object = static_cast<IHOXMessage*>(this);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // The count is kept in a local because the member is gone once the object has deleted
        // itself, and the return value is still needed after that.
        const LONG left = --references;
        if (left == 0)
            delete this;
        return static_cast<ULONG>(left);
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
    // No payload is kept. CreateMessage ignores the pointer and size it is given, so a handler
    // under test sees null here with a success code.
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
    // A message that nobody marked has a null sender, so a null mark must be refused explicitly;
    // comparing alone would report that null had sent it.
    HRESULT STDMETHODCALLTYPE IsSentBy(void* mark, BOOL* sentBy) override
    {
        *sentBy = mark != nullptr && mark == sender ? TRUE : FALSE;
        return S_OK;
    }
    // clang-format off
    SCHEDULE_FAKE_SLOT(3) SCHEDULE_FAKE_SLOT(4) SCHEDULE_FAKE_SLOT(5) SCHEDULE_FAKE_SLOT(8)
    // clang-format on

private:
    // Private, so that a FakeMessage cannot live on the stack or as a member and Release stays the
    // way to end it.
    ~FakeMessage() = default;
};

// A command that the fake command manager made, with what it was made with.
class FakeCommand final : public IHOXCommand {
public:
    DWORD id = 0;
    std::u16string menuPath;
    std::u16string name;
    std::vector<std::u16string> texts; // the four further texts
    DWORD flags = 0;
    // Recorded as a bare pointer without taking a reference. It serves for comparison, or for
    // calls while the test knows that the handler is still alive.
    IHOXCommandHandler* handler = nullptr;
    // Starts at zero because the list in FakeCommandManager owns the object; CreateCommand adds
    // the caller's reference. A balanced caller brings it back to zero, which a test can check.
    LONG references = 0;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        *object = nullptr;
        if (iid != IID_IUnknown && iid != IID_IHOXCommand)
            return E_NOINTERFACE;
        *object = static_cast<IHOXCommand*>(this);
        AddRef();
        return S_OK;
    }
    // Supplies AddRef and Release over the references field. Reaching zero does not delete the
    // command, which is an element of a list.
    SCHEDULE_FAKE_COUNTING
    HRESULT STDMETHODCALLTYPE ChangeState(DWORD, DWORD) override { return S_OK; }
    // clang-format off
    SCHEDULE_FAKE_SLOT(3) SCHEDULE_FAKE_SLOT(4) SCHEDULE_FAKE_SLOT(5) SCHEDULE_FAKE_SLOT(6) SCHEDULE_FAKE_SLOT(7)
    SCHEDULE_FAKE_SLOT(8) SCHEDULE_FAKE_SLOT(9) SCHEDULE_FAKE_SLOT(10) SCHEDULE_FAKE_SLOT(11) SCHEDULE_FAKE_SLOT(12)
    SCHEDULE_FAKE_SLOT(13) SCHEDULE_FAKE_SLOT(14) SCHEDULE_FAKE_SLOT(15) SCHEDULE_FAKE_SLOT(16) SCHEDULE_FAKE_SLOT(17)
    // clang-format on
};

// Turns a counted string into one that tests can compare. Null becomes the visible text "(null)",
// so a record tells an absent string from an empty one.
inline std::u16string TextOf(IVYRString* string)
{
    if (string == nullptr)
        return u"(null)";
    VYR::String text;
    text.CopyFrom(string);
    // Returns an own copy of the characters, since the view belongs to the local string that ends
    // here.
    return std::u16string(text.View());
}

// The command manager and its subject: records the commands made and the events asked.
class FakeCommandManager final : public IHOXCommandManager, public ISubject {
public:
    // A list and not a vector, because CreateCommand hands out the addresses of its elements.
    // Adding a second command must not move the first one, which the engine may still hold.
    std::list<FakeCommand> commands;
    std::vector<DWORD> askedEvents;
    LONG references = 0;

    // Two bases each bring an IUnknown, so IUnknown is answered through IHOXCommandManager
    // whichever base was asked. That gives one stable pointer for identity comparisons, while
    // ISubject has a different address.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        *object = nullptr;
        if (iid == IID_IUnknown || iid == IID_IHOXCommandManager)
            *object = static_cast<IHOXCommandManager*>(this);
        else if (iid == IID_ISubject)
            *object = static_cast<ISubject*>(this);
        else
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    // One pair of counting methods overrides those of both bases, so references taken through the
    // subject and through the manager add up in the same count. The object is a member of
    // FakeFramework and is not deleted at zero.
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references); }
    ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--references); }
    // Records what the command was made with and answers success without checking for duplicates:
    // asking twice with the same id leaves two entries in commands, in call order. The LONG
    // arguments are not recorded.
    HRESULT STDMETHODCALLTYPE CreateCommand(DWORD id, IVYRString* menuPath, IVYRString* name, IVYRString* text,
                                            LONG, LONG, IVYRString* text2, IVYRString* text3, IVYRString* text4,
                                            DWORD flags, IHOXCommandHandler* handler, LONG, LONG,
                                            IHOXCommand** command) override
    {
        FakeCommand& made = commands.emplace_back();
        made.id = id;
        made.menuPath = TextOf(menuPath);
        made.name = TextOf(name);
        // The order is text, text2, text3, text4, so index 0 is the argument that follows the
        // name, and the menu path and name are not among them.
        made.texts = {TextOf(text), TextOf(text2), TextOf(text3), TextOf(text4)};
        made.flags = flags;
        made.handler = handler;
        // The reference that the caller receives with the returned pointer and has to release.
        made.AddRef();
        *command = &made;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE FindCommand(DWORD, IHOXCommand** command) override
    {
        *command = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE QueryEvent(DWORD eventId) override
    {
        // Logged in call order, with repeats kept, so a test can check how often an event was
        // asked for as well as which one.
        askedEvents.push_back(eventId);
        return S_OK;
    }
    // Observers are refused here and none are recorded; FakeSubject is the fake that keeps them.
    HRESULT STDMETHODCALLTYPE Attach(IObserver*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Detach(IObserver*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE AttachForEvent(IObserver*, DWORD, LONG) override { return E_NOTIMPL; }
    // clang-format off
    SCHEDULE_FAKE_SLOT(3) SCHEDULE_FAKE_SLOT(4) SCHEDULE_FAKE_SLOT(5) SCHEDULE_FAKE_SLOT(6) SCHEDULE_FAKE_SLOT(8)
    SCHEDULE_FAKE_SLOT(9) SCHEDULE_FAKE_SLOT(10) SCHEDULE_FAKE_SLOT(11) SCHEDULE_FAKE_SLOT(12) SCHEDULE_FAKE_SLOT(13)
    SCHEDULE_FAKE_SLOT(14) SCHEDULE_FAKE_SLOT(15)
    // clang-format on
};

// The framework's message factory, registered in the COM class table while installed; on
// request also the message service and dispatcher (messages are built and delivered at once)
// and the command manager. Class numbers follow one rule for every GUID, the rule of the other
// schedule fakes, so that the numbers that the process keeps agree whoever asked first.
class FakeFramework final : public IHOXClassRegistry,
                            public IMessageFactory,
                            public IHOXMessageService,
                            public IHOXMessageDispatcher {
public:
    FakeFramework() = default;
    // A copy would carry the same registration cookie, and both destructors would then revoke the
    // one registration.
    FakeFramework(const FakeFramework&) = delete;
    FakeFramework& operator=(const FakeFramework&) = delete;
    // The object usually ends with its fixture or stack frame, so the class table must let go of
    // its pointer before that.
    ~FakeFramework() { Revoke(); }

    // Keeps the lowest byte of Data1 and adds 0x0200, so results run from 0x0200 to 0x02FF. For
    // example, a Data1 of 0x12345678 gives 0x0278. Two GUIDs whose Data1 ends in the same byte
    // share a number, which matters when choosing GUIDs for a test.
    static WORD NumberOf(REFGUID messageClass) { return static_cast<WORD>(0x0200 + (messageClass.Data1 & 0xFF)); }

    // Registers this object as the class object of the framework. Pair each call with Revoke
    // before installing again, because mCookie has room for one registration.
    void Install()
    {
        // Comes before the registration, so that the accessors start afresh with this fake; Revoke
        // resets them again after the registration is gone.
        FrameworkAccessTesting::Reset();
        CoRegisterClassObject(CLSID_HOXFrameWork, static_cast<IHOXClassRegistry*>(this), CLSCTX_INPROC_SERVER,
                              REGCLS_MULTIPLEUSE, &mCookie);
    }
    void Revoke()
    {
        // Zero means that nothing is registered. A test may therefore revoke early, and the
        // destructor's second call does nothing.
        if (mCookie != 0) {
            CoRevokeClassObject(mCookie);
            mCookie = 0;
            FrameworkAccessTesting::Reset();
        }
    }

    // Offered when set, before the module first asks.
    bool offersMessaging = false;
    // Independent of offersMessaging: this one opens the command manager in GetClassObject, while
    // the other opens the message service there and the dispatcher in QueryInterface. With both
    // false, just the class registry and message factory can be had.
    bool offersCommands = false;
    // Lives inside the framework but counts its own references, so commands may be inspected and
    // leaks checked separately.
    FakeCommandManager commandManager;
    // Filled by the test and searched in both directions. Names are unique as keys, but ids need
    // not be: if two names share an id, GetMessageName answers with the name that sorts first.
    std::map<std::u16string, DWORD> messageIds; // the messages the factory can name
    struct Delivery {
        DWORD id;
        DWORD flags;
        IMessageHandler* target;
    };
    // Every call to Deliver, in the order the calls began. The targets are bare pointers, meant
    // for comparison, and may outlast the handlers they point to.
    std::vector<Delivery> deliveries;
    LONG references = 0;

    // Answers for the registry, the factory and, on request, the dispatcher. The message service
    // is not available this way although this object implements it; it has to be asked for through
    // GetClassObject with its service number.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        *object = nullptr;
        if (iid == IID_IUnknown || iid == IID_IHOXClassRegistry)
            *object = static_cast<IHOXClassRegistry*>(this);
        else if (iid == IID_IMessageFactory)
            *object = static_cast<IMessageFactory*>(this);
        else if (iid == IID_IHOXMessageDispatcher && offersMessaging)
            *object = static_cast<IHOXMessageDispatcher*>(this);
        else
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    SCHEDULE_FAKE_COUNTING
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown*, DWORD, REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOTIMPL;
    }
    // Both the service number and the interface must match, and the matching flag must be set; a
    // right number with another interface ends at the last line like an unknown service.
    HRESULT STDMETHODCALLTYPE GetClassObject(DWORD id, REFIID iid, void** object) override
    {
        *object = nullptr;
        if (offersMessaging && id == kServiceMessageService && iid == IID_IHOXMessageService) {
            *object = static_cast<IHOXMessageService*>(this);
            AddRef();
            return S_OK;
        }
        if (offersCommands && id == kServiceCommandManager && iid == IID_IHOXCommandManager) {
            *object = static_cast<IHOXCommandManager*>(&commandManager);
            // The reference goes to the command manager's own count, since that is the object
            // whose pointer was handed out.
            commandManager.AddRef();
            return S_OK;
        }
        return CLASS_E_CLASSNOTAVAILABLE;
    }
    HRESULT STDMETHODCALLTYPE RegisterClassObject(IHOXClassObject*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetClassNumber(REFGUID messageClass, WORD* number) override
    {
        *number = NumberOf(messageClass);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetMessageName(LONG, DWORD id, IVYRString** name) override
    {
        *name = nullptr;
        // The map is keyed by name, so finding an id means walking through it.
        for (const auto& [known, knownId] : messageIds) {
            if (knownId == id) {
                *name = NewString(known);
                // The caller owns the new string and must release it.
                return S_OK;
            }
        }
        return E_INVALIDARG;
    }
    // The lookup compares whole names, with case. On failure the id is left as the caller had it,
    // so the result code has to be checked before the id is used.
    HRESULT STDMETHODCALLTYPE GetMessageId(LONG, IVYRString* name, DWORD* id) override
    {
        auto found = messageIds.find(TextOf(name));
        if (found == messageIds.end())
            return E_INVALIDARG;
        *id = found->second;
        return S_OK;
    }
    // Keeps id, flags and target id and drops the related message and the payload. The new message
    // arrives with its one reference already counted for the caller, so no AddRef follows.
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
        // Logged before the handler runs. If the handler delivers another message in turn, the
        // outer one still stands first: A sending B while it is handled gives A, B.
        deliveries.push_back({id, flags, target});
        // A nonzero answer from the handler becomes S_OK and zero becomes S_FALSE. Both are
        // success codes, so a caller must compare with S_OK to learn whether the message was
        // handled. The message's reference count is not touched here.
        return target->HandleMessage(message) != 0 ? S_OK : S_FALSE;
    }
    // The deliveries of one message id.
    std::size_t DeliveriesOf(DWORD id) const
    {
        // Counts over all targets together. With ids 5, 7, 5 in the log, asking for 5 gives 2, and
        // asking for an id that was not delivered gives 0.
        std::size_t count = 0;
        for (const Delivery& delivery : deliveries)
            count += delivery.id == id ? 1 : 0;
        return count;
    }
    // clang-format off
    SCHEDULE_FAKE_SLOT(3) SCHEDULE_FAKE_SLOT(4) SCHEDULE_FAKE_SLOT(5) SCHEDULE_FAKE_SLOT(6)
    SCHEDULE_FAKE_SLOT(7) SCHEDULE_FAKE_SLOT(8)
        // clang-format on

        private : DWORD mCookie = 0;
};

// Counts who watches it.
class FakeSubject final : public ISubject {
public:
    // Holds an observer at most once, so the size is the number of distinct watchers. No
    // references are taken on them.
    std::vector<IObserver*> attached;
    std::vector<DWORD> events; // asked for one by one, in order
    // Counts calls to Detach, including those for an observer that was not attached, so a
    // superfluous detach shows up in a test.
    int detaches = 0;
    LONG references = 0;

    // Refuses every interface, IUnknown included. Code that holds just the subject cannot get back
    // to the file or manager that owns it.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    SCHEDULE_FAKE_COUNTING
    HRESULT STDMETHODCALLTYPE QueryEvent(DWORD) override { return S_FALSE; }
    // Attaching again succeeds without adding a second entry, so one Detach is enough however
    // often the observer was attached.
    HRESULT STDMETHODCALLTYPE Attach(IObserver* observer) override
    {
        for (IObserver* known : attached) {
            if (known == observer)
                return S_OK;
        }
        attached.push_back(observer);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Detach(IObserver* observer) override
    {
        ++detaches;
        for (auto at = attached.begin(); at != attached.end(); ++at) {
            if (*at == observer) {
                // The loop must end here, because erasing invalidates the iterator; Attach keeps
                // entries unique, so there is no further match to look for.
                attached.erase(at);
                return S_OK;
            }
        }
        return S_FALSE;
    }
    // Logs the event each time but adds the observer once: asking for three events leaves three
    // entries in events and one in attached. A later Detach removes the observer and leaves the
    // event log as it was.
    HRESULT STDMETHODCALLTYPE AttachForEvent(IObserver* observer, DWORD eventId, LONG) override
    {
        events.push_back(eventId);
        return Attach(observer);
    }
};

using ScheduleFakes::FakeRecordingControl;

// Declared ahead because the two interface objects below refer to the file, while the file
// contains them as members. Their methods that use the file are therefore defined after its class
// is complete.
class FakeDataFile;

// The file interface of a FakeDataFile, as a separate object. It has no count or interface table
// of its own: the IUnknown methods go to the file, so both behave as one COM object.
class FakeFileInterface final : public IKymoDocumentFile {
public:
    // May store the reference but not use it, since it runs while the file that contains this
    // object is still being constructed.
    explicit FakeFileInterface(FakeDataFile& file) : mFile(file) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE GetPath(IVYRString** path) override;
    HRESULT STDMETHODCALLTYPE SaveAs(IVYRString*, LONG, LONG, IDocFileDescr*) override { return E_NOTIMPL; }
    // clang-format off
    SCHEDULE_FAKE_SLOT(4) SCHEDULE_FAKE_SLOT(5) SCHEDULE_FAKE_SLOT(6)
        // clang-format on

        private : FakeDataFile& mFile;
};

// The title interface of a FakeDataFile, built on the same pattern as FakeFileInterface. Apart
// from the IUnknown methods, GetTitle is the one that gives a real answer; the named others
// decline with E_NOTIMPL.
class FakeTitleInterface final : public ICustomDocument {
public:
    explicit FakeTitleInterface(FakeDataFile& file) : mFile(file) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE GetTitle(BSTR* title) override;
    HRESULT STDMETHODCALLTYPE GetBoolProperty(VARIANT_BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Detach() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetPointerProperty(void**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetFlags(DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetView(IUnknown**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetPersistStream(LONG, LONG, LONG*, IPersistStream**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetName(IVYRString*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetName(IVYRString**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIntProperty(LONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetIntProperty(LONG) override { return E_NOTIMPL; }
    // clang-format off
    SCHEDULE_FAKE_SLOT(14) SCHEDULE_FAKE_SLOT(15) SCHEDULE_FAKE_SLOT(16) SCHEDULE_FAKE_SLOT(17)
        // clang-format on

        private : FakeDataFile& mFile;
};

// A host data file: its main interface, subject, file (path) and title. The identity that the
// host's events carry is the main interface.
class FakeDataFile final : public IKymoDocument {
public:
    explicit FakeDataFile(std::u16string path = {}, std::u16string title = u"Untitled")
        : path(std::move(path)), title(std::move(title))
    {
    }
    // The members file and custom refer back to the object that contains them. In a copy they
    // would still point to the original and report its path and count.
    FakeDataFile(const FakeDataFile&) = delete;
    FakeDataFile& operator=(const FakeDataFile&) = delete;

    // The same pointer that QueryInterface gives for IID_IUnknown, also when asked through the
    // file or title interface, so it can be compared with an identity the engine stored.
    IUnknown* Identity() { return static_cast<IKymoDocument*>(this); }

    std::u16string path;
    std::u16string title;
    // When false, QueryInterface refuses the file interface, which lets a test play a document
    // without a path. answersTitle does the same for the title.
    bool answersFile = true;
    bool answersTitle = true;
    // Counts its own references, apart from those of the file, so a forgotten subject pointer
    // shows here and not in the file's count.
    FakeSubject subject;
    FakeRecordingControl control;
    FakeFileInterface file{*this};
    FakeTitleInterface custom{*this};
    int stopSamplingCalls = 0;
    LONG references = 0;

    // The one interface table for the file and its parts. The file and title interfaces forward
    // here, so each can be reached from the other; the subject is handed out from here but does
    // not lead back.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        *object = nullptr;
        if (iid == IID_IUnknown || iid == IID_IKymoDocument)
            *object = static_cast<IKymoDocument*>(this);
        else if (iid == IID_ISubject)
            *object = static_cast<ISubject*>(&subject);
        else if (iid == IID_IKymoDocumentFile && answersFile)
            *object = static_cast<IKymoDocumentFile*>(&file);
        else if (iid == IID_ICustomDocument && answersTitle)
            *object = static_cast<ICustomDocument*>(&custom);
        else
            return E_NOINTERFACE;
        // Goes through the pointer just handed out, so the right count rises: the subject counts
        // itself, while the file and title interfaces pass the call on to this object.
        static_cast<IUnknown*>(*object)->AddRef();
        return S_OK;
    }
    SCHEDULE_FAKE_COUNTING
    HRESULT STDMETHODCALLTYPE GetDataDocument(IUnknown** out) override
    {
        *out = nullptr;
        return E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE RecordFor(DOUBLE) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE StopSampling() override
    {
        ++stopSamplingCalls;
        // Both flags fall together, so after this call the recording control reports neither
        // sampling nor recording, whatever a test had set before.
        control.sampling = control.recording = false;
        return S_OK;
    }
    LONG STDMETHODCALLTYPE AddComment(LONG, LONG, LONGLONG, IVYRString*, LONG) override { return 0; }
    HRESULT STDMETHODCALLTYPE GetRecordingControl(IKymoRecordingControl** out) override
    {
        *out = &control;
        // The control is a member, and the reference is counted on it and not on the file. Holding
        // it does not keep the file alive.
        control.AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetChannelSettings(IKymoChannelSettings** out) override
    {
        *out = nullptr;
        return E_FAIL;
    }
    // clang-format off
    SCHEDULE_FAKE_SLOT(3) SCHEDULE_FAKE_SLOT(4) SCHEDULE_FAKE_SLOT(5) SCHEDULE_FAKE_SLOT(6) SCHEDULE_FAKE_SLOT(7)
    SCHEDULE_FAKE_SLOT(8) SCHEDULE_FAKE_SLOT(9) SCHEDULE_FAKE_SLOT(10) SCHEDULE_FAKE_SLOT(11) SCHEDULE_FAKE_SLOT(12)
    SCHEDULE_FAKE_SLOT(13) SCHEDULE_FAKE_SLOT(14) SCHEDULE_FAKE_SLOT(15) SCHEDULE_FAKE_SLOT(17) SCHEDULE_FAKE_SLOT(18)
    SCHEDULE_FAKE_SLOT(19) SCHEDULE_FAKE_SLOT(20) SCHEDULE_FAKE_SLOT(21) SCHEDULE_FAKE_SLOT(22) SCHEDULE_FAKE_SLOT(23)
    SCHEDULE_FAKE_SLOT(24) SCHEDULE_FAKE_SLOT(25) SCHEDULE_FAKE_SLOT(26) SCHEDULE_FAKE_SLOT(29) SCHEDULE_FAKE_SLOT(30)
    SCHEDULE_FAKE_SLOT(31) SCHEDULE_FAKE_SLOT(32) SCHEDULE_FAKE_SLOT(33) SCHEDULE_FAKE_SLOT(34) SCHEDULE_FAKE_SLOT(35)
    SCHEDULE_FAKE_SLOT(36) SCHEDULE_FAKE_SLOT(37) SCHEDULE_FAKE_SLOT(38) SCHEDULE_FAKE_SLOT(39) SCHEDULE_FAKE_SLOT(40)
    SCHEDULE_FAKE_SLOT(41) SCHEDULE_FAKE_SLOT(42) SCHEDULE_FAKE_SLOT(43) SCHEDULE_FAKE_SLOT(44) SCHEDULE_FAKE_SLOT(45)
    SCHEDULE_FAKE_SLOT(46) SCHEDULE_FAKE_SLOT(47) SCHEDULE_FAKE_SLOT(49) SCHEDULE_FAKE_SLOT(51)
    // clang-format on
};

inline HRESULT STDMETHODCALLTYPE FakeFileInterface::QueryInterface(REFIID iid, void** object)
{
    // Asking for IUnknown here yields the file's main interface, as COM's identity rule demands of
    // interfaces that belong to one object.
    return mFile.QueryInterface(iid, object);
}
inline ULONG STDMETHODCALLTYPE FakeFileInterface::AddRef()
{
    // A reference through this interface counts on the file, so checking the file's count for
    // leaks covers the path and title interfaces too.
    return mFile.AddRef();
}
inline ULONG STDMETHODCALLTYPE FakeFileInterface::Release()
{
    return mFile.Release();
}
// Builds a fresh string for each call, which the caller releases. A path that a test changes later
// is seen by the next call, not in strings handed out before.
inline HRESULT STDMETHODCALLTYPE FakeFileInterface::GetPath(IVYRString** path)
{
    *path = NewString(mFile.path);
    return S_OK;
}
inline HRESULT STDMETHODCALLTYPE FakeTitleInterface::QueryInterface(REFIID iid, void** object)
{
    return mFile.QueryInterface(iid, object);
}
inline ULONG STDMETHODCALLTYPE FakeTitleInterface::AddRef()
{
    return mFile.AddRef();
}
inline ULONG STDMETHODCALLTYPE FakeTitleInterface::Release()
{
    return mFile.Release();
}
// The caller owns the returned BSTR and frees it with SysFreeString. An empty title gives an empty
// BSTR and not a null one.
inline HRESULT STDMETHODCALLTYPE FakeTitleInterface::GetTitle(BSTR* title)
{
    *title = SysAllocString(mFile.title.c_str());
    return S_OK;
}

// The host's open data files, counted by a test; a subject the engine detaches from.
class FakeDocumentManager final : public IKymoDocumentManager {
public:
    // Just a number that the test sets. No files stand behind it: GetDocumentCount reports it,
    // while EnumDocuments declines whatever its value.
    LONG openCount = 0;
    FakeSubject subject;
    LONG references = 0;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        *object = nullptr;
        if (iid == IID_IUnknown || iid == IID_IKymoDocumentManager)
            *object = static_cast<IKymoDocumentManager*>(this);
        else if (iid == IID_ISubject)
            *object = static_cast<ISubject*>(&subject);
        else
            return E_NOINTERFACE;
        // Counts on the object handed out, so a reference to the subject does not appear in the
        // manager's own count.
        static_cast<IUnknown*>(*object)->AddRef();
        return S_OK;
    }
    SCHEDULE_FAKE_COUNTING
    HRESULT STDMETHODCALLTYPE NewDocument(LONG, IUnknown** out) override
    {
        *out = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE OpenDocument(IVYRString*, IUnknown*, LONG, IUnknown** out) override
    {
        *out = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetDocumentCount(LONG* count) override
    {
        *count = openCount;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE EnumDocuments(IKymoDocumentEnum** out) override
    {
        *out = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE CloseDocument(IUnknown*, LONG) override { return E_NOTIMPL; }
    // clang-format off
    SCHEDULE_FAKE_SLOT(3) SCHEDULE_FAKE_SLOT(4) SCHEDULE_FAKE_SLOT(5) SCHEDULE_FAKE_SLOT(6) SCHEDULE_FAKE_SLOT(7)
    SCHEDULE_FAKE_SLOT(8) SCHEDULE_FAKE_SLOT(9) SCHEDULE_FAKE_SLOT(10) SCHEDULE_FAKE_SLOT(11) SCHEDULE_FAKE_SLOT(12)
    SCHEDULE_FAKE_SLOT(15) SCHEDULE_FAKE_SLOT(16) SCHEDULE_FAKE_SLOT(17) SCHEDULE_FAKE_SLOT(18) SCHEDULE_FAKE_SLOT(21)
    SCHEDULE_FAKE_SLOT(22) SCHEDULE_FAKE_SLOT(23) SCHEDULE_FAKE_SLOT(24)
    // clang-format on
};

// The host application; it is its own host object for Initialize.
class FakeHostApplication final : public IKymoApplication {
public:
    // One instance for the life of the application, so each successful GetDocumentManager call
    // gives the same pointer and its subject keeps the whole history of attaching and detaching.
    FakeDocumentManager documents;
    bool offersDocuments = true;
    // Not owned. The store that a test puts here has to outlive its use by the engine.
    IKymoPreferenceStore* store = nullptr; // none by default
    // Counts requests whether or not a store was there, so a test can see that the engine asked
    // once and did not keep asking after a refusal.
    int storeAsked = 0;
    // The result code of IsBusy, set apart from the busy flag, so a test can combine a failing
    // call with either value.
    HRESULT busyAnswer = S_OK;
    bool busy = false;
    HWND mainWindow = nullptr;
    LONG references = 0;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        *object = nullptr;
        if (iid != IID_IUnknown && iid != IID_IKymoApplication)
            return E_NOINTERFACE;
        *object = static_cast<IKymoApplication*>(this);
        AddRef();
        return S_OK;
    }
    SCHEDULE_FAKE_COUNTING
    HRESULT STDMETHODCALLTYPE GetMainWindow(HWND* window) override
    {
        *window = mainWindow;
        return S_OK;
    }
    // With offersDocuments false the caller gets null and E_NOINTERFACE, and the manager's count
    // stays as it was.
    HRESULT STDMETHODCALLTYPE GetDocumentManager(IKymoDocumentManager** manager) override
    {
        *manager = nullptr;
        if (!offersDocuments)
            return E_NOINTERFACE;
        *manager = &documents;
        documents.AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetPreferenceStore(IKymoPreferenceStore** out) override
    {
        ++storeAsked;
        *out = store;
        if (store == nullptr)
            return E_NOINTERFACE;
        // Reached with a store present; the caller has to release this reference.
        store->AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ShowHelp(IVYRString*, IVYRString*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetUILanguage(LANGID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetSettingsObject(IKymoSettings** settings) override
    {
        *settings = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE BeginModal(HWND) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE EndModal() override { return S_OK; }
    // Reports success with fixed answers, whatever the first argument is.
    HRESULT STDMETHODCALLTYPE QueryVersionReport(LONG, LONG* noReport, LONG* value) override
    {
        *noReport = 1;
        *value = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE AddVersionReport(LONG, IVYRString*) override { return S_OK; }
    // clang-format off
    SCHEDULE_FAKE_SLOT(3) SCHEDULE_FAKE_SLOT(4) SCHEDULE_FAKE_SLOT(5) SCHEDULE_FAKE_SLOT(6) SCHEDULE_FAKE_SLOT(7)
    SCHEDULE_FAKE_SLOT(8) SCHEDULE_FAKE_SLOT(9) SCHEDULE_FAKE_SLOT(11) SCHEDULE_FAKE_SLOT(12) SCHEDULE_FAKE_SLOT(13)
    SCHEDULE_FAKE_SLOT(15) SCHEDULE_FAKE_SLOT(16) SCHEDULE_FAKE_SLOT(17) SCHEDULE_FAKE_SLOT(19) SCHEDULE_FAKE_SLOT(20)
    SCHEDULE_FAKE_SLOT(22) SCHEDULE_FAKE_SLOT(23) SCHEDULE_FAKE_SLOT(24) SCHEDULE_FAKE_SLOT(25) SCHEDULE_FAKE_SLOT(26)
    SCHEDULE_FAKE_SLOT(27) SCHEDULE_FAKE_SLOT(28) SCHEDULE_FAKE_SLOT(29)  SCHEDULE_FAKE_SLOT(31)
    SCHEDULE_FAKE_SLOT(32) SCHEDULE_FAKE_SLOT(35)  SCHEDULE_FAKE_SLOT(39) SCHEDULE_FAKE_SLOT(40)
    HRESULT STDMETHODCALLTYPE IsBusy(VARIANT_BOOL* out) override
    {
        *out = busy ? VARIANT_TRUE : VARIANT_FALSE;
        // The value has been written even if this code is a failure, so code that reads it without
        // checking the result would be noticed by a test that sets both.
        return busyAnswer;
    }
    HRESULT STDMETHODCALLTYPE QueryState(LONG, LONG, VARIANT_BOOL*) override { return E_NOTIMPL; }
    SCHEDULE_FAKE_SLOT(41) SCHEDULE_FAKE_SLOT(42) SCHEDULE_FAKE_SLOT(43) SCHEDULE_FAKE_SLOT(44) SCHEDULE_FAKE_SLOT(45)
    SCHEDULE_FAKE_SLOT(46) SCHEDULE_FAKE_SLOT(47) SCHEDULE_FAKE_SLOT(48) SCHEDULE_FAKE_SLOT(49) SCHEDULE_FAKE_SLOT(50)
    SCHEDULE_FAKE_SLOT(52) SCHEDULE_FAKE_SLOT(53) SCHEDULE_FAKE_SLOT(54) SCHEDULE_FAKE_SLOT(55) SCHEDULE_FAKE_SLOT(56)
    // clang-format on
};

// A hardware type whose panel is a FakeMiniwin, and whose hardware check a test decides.
class PanelProxy final : public KymoRecurra::HwTypeProxyBase {
public:
    using HwTypeProxyBase::HwTypeProxyBase;

    // One flag per panel built, set when that panel is deleted, and the calls of all of them;
    // both outlive the proxy.
    std::shared_ptr<std::list<bool>> panelDeleted = std::make_shared<std::list<bool>>();
    // Shared so that a test can keep its own pointer and still read the log after the proxy has
    // gone. The calls of successive panels run on in one sequence.
    std::shared_ptr<std::vector<std::string>> panelCalls = std::make_shared<std::vector<std::string>>();
    // Keeps its value after the panel is deleted, so read it through Panel(), which checks the
    // flag first.
    KymoRecurra::FakeMiniwin* lastPanel = nullptr;
    int panelsBuilt = 0;
    HRESULT checkAnswer = S_OK;
    std::vector<IKymoDocument*> checked; // the documents CheckHardware was given
    // Describes the latest CheckHardware call: true if the proxy's flag was down when the call
    // came in.
    bool checkSawFlagCleared = false;
    // Optional and owned by the test. The destructor sets it after closing the panel, which lets a
    // test see when the proxy itself ends.
    bool* destroyed = nullptr;

    ~PanelProxy() override
    {
        // While the flags that the panel sets still exist.
        CloseMiniwin(0);
        if (destroyed != nullptr)
            *destroyed = true;
    }

    // The panel built last while it lives.
    KymoRecurra::FakeMiniwin* Panel() const
    {
        // The empty test must come first, as back() needs an element. The last flag belongs to
        // lastPanel because NewMiniwin sets both together; earlier flags concern panels built
        // before it.
        return panelDeleted->empty() || panelDeleted->back() ? nullptr : lastPanel;
    }

    HRESULT STDMETHODCALLTYPE CheckHardware(LONG, IKymoDocument* document) override
    {
        checked.push_back(document);
        // Read before the next line raises the flag, otherwise it would be false after every call.
        checkSawFlagCleared = !mHardwareChecked;
        // Raised whatever checkAnswer says, so a failing check also counts as made.
        mHardwareChecked = true;
        return checkAnswer;
    }

protected:
    // Builds the panel and returns it to the base class. This class keeps a bare pointer for the
    // tests and does not delete the panel itself.
    KymoRecurra::SchedMiniwinBase* NewMiniwin(HWND, ULONGLONG) override
    {
        ++panelsBuilt;
        // The flag has to exist before the panel, which receives its address.
        panelDeleted->push_back(false);
        // The address must stay valid while later panels add their flags, which a list guarantees.
        // A vector of bool could not give a pointer to an element at all.
        lastPanel = new KymoRecurra::FakeMiniwin(&panelDeleted->back());
        // A bare pointer into the shared log, so the log must exist for as long as the panel
        // writes to it; the destructor closes the panel before this proxy drops its share.
        lastPanel->alsoLog = panelCalls.get();
        return lastPanel;
    }
};

} // namespace EngineFakes
