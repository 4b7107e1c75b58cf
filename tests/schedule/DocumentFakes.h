// Small stand-ins for what a schedule document talks to: the framework (message factory,
// message service and dispatcher, command targets), the host application's help, and one host
// data file with its data part, recording control, folder, comments and settings stream.
// They live in a fixture: reference counts are kept, nothing in a fixture deletes itself.
// Enumerators and comment items are made per call and go with their last reference.
#pragma once

#include "DataDocumentFakeSlots.h"
#include "SharedFakes.h"
#include "host/api/HostIds.h"
#include "host/api/IHOXClassRegistry.h"
#include "host/api/IHOXCommandTargetService.h"
#include "host/api/IHOXMessageDispatcher.h"
#include "host/api/IHOXMessageService.h"
#include "host/api/IKymoApplication.h"
#include "host/api/IKymoCommentSource.h"
#include "host/api/IKymoDataDocument.h"
#include "host/api/IKymoDocument.h"
#include "host/api/IKymoDocumentContainer.h"
#include "host/api/IKymoDocumentFile.h"
#include "host/api/IKymoDocumentLocation.h"
#include "host/api/IKymoDocumentSecurity.h"
#include "host/api/IKymoRecordingControl.h"
#include "host/api/IKymoSecurityState.h"
#include "host/api/IKymoSignedState.h"
#include "host/api/IKymoStreamStore.h"
#include "host/api/IMessageFactory.h"
#include "host/api/IMessageHookRegistry.h"
#include "host/api/IOnlineDataSource.h"
#include "host/api/ISubject.h"
#include "hostclient/FrameworkAccessors.h"
#include "platform/com/ClassTable.h"

#include "base/String.h"

#include <string>
#include <vector>

namespace DocumentFakes {

// The result is a copy of its own, so what a test records stays readable after the caller has
// released its text.
inline std::u16string TextOf(IVYRString* text)
{
    VYR::String copy;
    copy.CopyFrom(text);
    return std::u16string(copy.View());
}

// Returns a text with one reference that belongs to the caller, in the way COM out parameters hand
// over ownership.
inline IVYRString* NewString(const std::u16string& text)
{
    VYR::String copy(text.c_str());
    IVYRString* rep = copy.Interface();
    // Taken while the local still holds the text; the reference is what lets the text outlive the
    // local when the function returns.
    rep->AddRef();
    return rep;
}

// Counts the objects made per call that are still alive.
inline int& LiveObjects()
{
    // As a local static of an inline function this is a single counter for the whole program,
    // however many test files include the header. It is a plain int, so the objects it counts must
    // be made and released on one thread at a time.
    static int live = 0;
    return live;
}

// A message that carries nothing but its id. Unlike the fixture objects it is made with new and
// deletes itself, so it must never live on the stack or as a member.
class FakeMessage final : public IHOXMessage {
public:
    // The count goes up here and comes down in Release, not in a destructor, so only the last
    // Release balances it.
    explicit FakeMessage(DWORD id) : id(id) { ++LiveObjects(); }
    DWORD id;
    // Starts at one: that reference belongs to whoever asked for the message, and no further
    // AddRef is needed when it is handed out.
    LONG references = 1;

    // Refuses every interface id, IUnknown included, but still clears the out pointer as COM
    // expects of a failed query.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // The new count is kept in a local because the member is gone once the object has deleted
        // itself, and the return value is still needed after that.
        const LONG left = --references;
        if (left == 0) {
            --LiveObjects();
            delete this;
        }
        return static_cast<ULONG>(left);
    }
    HRESULT STDMETHODCALLTYPE GetId(DWORD* out) override
    {
        *out = id;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetFlags(DWORD* flags) override
    {
        *flags = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetPayload(void** payload) override
    {
        *payload = nullptr;
        return S_OK;
    }
    // The sender is accepted and dropped, which is why IsSentBy answers FALSE for every sender.
    HRESULT STDMETHODCALLTYPE SetSender(void*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE IsSentBy(void*, BOOL* sentBy) override
    {
        *sentBy = FALSE;
        return S_OK;
    }
    // clang-format off
    SCHEDULE_FAKE_SLOT(3) SCHEDULE_FAKE_SLOT(4) SCHEDULE_FAKE_SLOT(5) SCHEDULE_FAKE_SLOT(8)
    // clang-format on
};

// The framework's command targets: records what a document class registers.
class FakeCommandTargets final : public IHOXCommandTargetService {
public:
    // Plain pointers without a reference, in order of registration; a handler registered twice is
    // listed twice. A test may compare them at any time, but may call through them only while the
    // handler is alive.
    std::vector<IHOXCommandHandler*> handlers;
    IUnknown* holder = nullptr; // handed out with a reference
    LONG references = 0;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    SCHEDULE_FAKE_COUNTING
    HRESULT STDMETHODCALLTYPE RegisterTarget(REFGUID, IHOXCommandHandler* handler, LONG_PTR, IUnknown** out) override
    {
        // The target's GUID and the number passed with it are not kept. With no holder set, the
        // registration still succeeds and the caller receives a null pointer.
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

// The framework: class numbers by the rule of the other schedule fakes, so that numbers the
// process keeps agree whoever asked first; messages made and delivered as asked.
class FakeFramework final : public IHOXClassRegistry,
                            public IMessageFactory,
                            public IHOXMessageService,
                            public IHOXMessageDispatcher {
public:
    FakeFramework() = default;
    // COM holds the address of this very object and the cookie stands for one registration. A copy
    // would revoke the same cookie a second time.
    FakeFramework(const FakeFramework&) = delete;
    FakeFramework& operator=(const FakeFramework&) = delete;
    // Withdraws the registration before the object goes, so that COM is not left with a pointer to
    // a destroyed fixture.
    ~FakeFramework() { Revoke(); }

    // Three host classes have fixed numbers; any other gets 0x0200 plus the low byte of its GUID's
    // first field. A Data1 of 0x12345678 gives 0x0278. The derived numbers run from 0x0200 to
    // 0x02FF and so cannot meet the fixed ones, but two classes whose Data1 ends in the same byte
    // share a number.
    static WORD NumberOf(REFGUID messageClass)
    {
        if (messageClass == GUID_HostSamplingService)
            return 0x0101;
        if (messageClass == GUID_HostSamplingCommands)
            return 0x0102;
        if (messageClass == GUID_HostCommands)
            return 0x0103;
        return static_cast<WORD>(0x0200 + (messageClass.Data1 & 0xFF));
    }
    // Builds the full message id a test expects: class number in the high word, code in the low
    // word. For GUID_HostCommands and code 5 that is 0x01030005. GetClassNumber answers from the
    // same NumberOf, so ids composed by the code under test agree with these.
    template <const GUID& MessageClass> static DWORD Id(WORD code)
    {
        return (DWORD{NumberOf(MessageClass)} << 16) | code;
    }

    // COM must be initialised on the calling thread. Call Revoke before installing the same object
    // again, because there is room for one cookie only and a second would overwrite the first.
    void Install()
    {
        FrameworkAccessTesting::Reset();
        // The object registered is the framework itself, not a class factory: whoever asks COM for
        // this class object gets it through QueryInterface below. The cast picks one of the four
        // bases, as each brings its own IUnknown and a bare this would be ambiguous.
        CoRegisterClassObject(CLSID_HOXFrameWork, static_cast<IHOXClassRegistry*>(this), CLSCTX_INPROC_SERVER,
                              REGCLS_MULTIPLEUSE, &mCookie);
    }
    void Revoke()
    {
        // A zero cookie means nothing is registered. This makes Revoke repeatable, so a test may
        // call it early and the destructor's call then does nothing.
        if (mCookie != 0) {
            CoRevokeClassObject(mCookie);
            mCookie = 0;
            FrameworkAccessTesting::Reset();
        }
    }

    std::vector<DWORD> delivered; // message ids, in order
    // Not owned. While it is null, GetClassObject refuses the command target service, which lets a
    // test run without one.
    FakeCommandTargets* commandTargets = nullptr;
    LONG references = 0;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        *object = nullptr;
        // IUnknown is answered through the same base each time, since COM compares objects by that
        // pointer. IHOXMessageService is left out here on purpose of the lookup path: it is
        // reached through GetClassObject by its service number.
        if (iid == IID_IUnknown || iid == IID_IHOXClassRegistry)
            *object = static_cast<IHOXClassRegistry*>(this);
        else if (iid == IID_IMessageFactory)
            *object = static_cast<IMessageFactory*>(this);
        else if (iid == IID_IHOXMessageDispatcher)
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
    HRESULT STDMETHODCALLTYPE GetClassObject(DWORD id, REFIID iid, void** object) override
    {
        *object = nullptr;
        // Both the service number and the interface id must match. A right number with another
        // interface id falls through to CLASS_E_CLASSNOTAVAILABLE, not E_NOINTERFACE.
        if (id == kServiceMessageService && iid == IID_IHOXMessageService) {
            *object = static_cast<IHOXMessageService*>(this);
            AddRef();
            return S_OK;
        }
        if (id == kServiceCommandTargets && commandTargets != nullptr && iid == IID_IHOXCommandTargetService) {
            *object = static_cast<IHOXCommandTargetService*>(commandTargets);
            // The reference is counted on the command targets object, not on the framework,
            // because that is what the caller will release.
            commandTargets->AddRef();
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
    HRESULT STDMETHODCALLTYPE GetMessageName(LONG, DWORD, IVYRString** name) override
    {
        *name = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetMessageId(LONG, IVYRString*, DWORD*) override { return E_NOTIMPL; }
    // Only the id is kept; the flags, the original message and the payload bytes are ignored. The
    // new message already has its one reference, which passes to the caller.
    HRESULT STDMETHODCALLTYPE CreateMessage(DWORD id, DWORD, DWORD, IHOXMessage*, const void*, ULONG,
                                            IHOXMessage** message) override
    {
        *message = new FakeMessage(id);
        return S_OK;
    }
    // Calls the handler at once, on the caller's stack. A nonzero answer from the handler becomes
    // S_OK and zero becomes S_FALSE, so both count as success; a missing target gives E_FAIL.
    HRESULT STDMETHODCALLTYPE Deliver(IHOXMessage* message, IMessageHandler* target) override
    {
        DWORD id = 0;
        message->GetId(&id);
        // Recorded before the handler runs. Messages the handler delivers in turn therefore come
        // after this one in the list, and a message without a target is listed too.
        delivered.push_back(id);
        return target != nullptr ? (target->HandleMessage(message) != 0 ? S_OK : S_FALSE) : E_FAIL;
    }
    // clang-format off
    SCHEDULE_FAKE_SLOT(3) SCHEDULE_FAKE_SLOT(4) SCHEDULE_FAKE_SLOT(5) SCHEDULE_FAKE_SLOT(6) SCHEDULE_FAKE_SLOT(7) SCHEDULE_FAKE_SLOT(8)
        // clang-format on

        private : DWORD mCookie = 0;
};

// The host application, for its help.
class FakeApplication final : public IKymoApplication {
public:
    FakeApplication() = default;
    // Not copyable for the same reason as the framework: the registration belongs to one address
    // and one cookie.
    FakeApplication(const FakeApplication&) = delete;
    FakeApplication& operator=(const FakeApplication&) = delete;
    ~FakeApplication() { Revoke(); }

    void Install()
    {
        // Registers the application object itself as the class object. It has a single interface
        // base, so this converts to IUnknown without a cast.
        CoRegisterClassObject(CLSID_KymoApplication, this, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &mCookie);
        FrameworkAccessTesting::Reset();
    }
    void Revoke()
    {
        if (mCookie != 0) {
            CoRevokeClassObject(mCookie);
            mCookie = 0;
            FrameworkAccessTesting::Reset();
        }
    }

    std::vector<std::pair<std::u16string, std::u16string>> help; // topic, file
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
        *window = nullptr;
        return S_OK;
    }
    // Like the other getters that are not supported, it clears the out pointer before failing, so
    // a caller that looks at the pointer anyway finds null.
    HRESULT STDMETHODCALLTYPE GetDocumentManager(IKymoDocumentManager** manager) override
    {
        *manager = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetPreferenceStore(IKymoPreferenceStore** store) override
    {
        *store = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE ShowHelp(IVYRString* topic, IVYRString* helpFile) override
    {
        // Both texts are copied, so a test can check them after the caller's strings are gone.
        // Repeated requests are appended, not merged.
        help.emplace_back(TextOf(topic), TextOf(helpFile));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetUILanguage(LANGID* language) override
    {
        *language = 0;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetSettingsObject(IKymoSettings** settings) override
    {
        *settings = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE BeginModal(HWND) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE EndModal() override { return S_OK; }
    // The answer is fixed and does not depend on what was passed to AddVersionReport, which
    // accepts its text and drops it.
    HRESULT STDMETHODCALLTYPE QueryVersionReport(LONG, LONG* noReport, LONG* value) override
    {
        *noReport = 1;
        *value = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE AddVersionReport(LONG, IVYRString*) override { return S_OK; }
    // clang-format off
    SCHEDULE_FAKE_SLOT(3) SCHEDULE_FAKE_SLOT(4) SCHEDULE_FAKE_SLOT(5) SCHEDULE_FAKE_SLOT(6) SCHEDULE_FAKE_SLOT(7) SCHEDULE_FAKE_SLOT(8)
    SCHEDULE_FAKE_SLOT(9) SCHEDULE_FAKE_SLOT(11) SCHEDULE_FAKE_SLOT(12) SCHEDULE_FAKE_SLOT(13) SCHEDULE_FAKE_SLOT(15) SCHEDULE_FAKE_SLOT(16)
    SCHEDULE_FAKE_SLOT(17) SCHEDULE_FAKE_SLOT(19) SCHEDULE_FAKE_SLOT(20) SCHEDULE_FAKE_SLOT(22) SCHEDULE_FAKE_SLOT(23) SCHEDULE_FAKE_SLOT(24)
    SCHEDULE_FAKE_SLOT(25) SCHEDULE_FAKE_SLOT(26) SCHEDULE_FAKE_SLOT(27) SCHEDULE_FAKE_SLOT(28) SCHEDULE_FAKE_SLOT(29) 
    SCHEDULE_FAKE_SLOT(31) SCHEDULE_FAKE_SLOT(32) SCHEDULE_FAKE_SLOT(35)  SCHEDULE_FAKE_SLOT(39) SCHEDULE_FAKE_SLOT(40)
    HRESULT STDMETHODCALLTYPE IsBusy(VARIANT_BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE QueryState(LONG, LONG, VARIANT_BOOL*) override { return E_NOTIMPL; }
    SCHEDULE_FAKE_SLOT(41) SCHEDULE_FAKE_SLOT(42) SCHEDULE_FAKE_SLOT(43) SCHEDULE_FAKE_SLOT(44) SCHEDULE_FAKE_SLOT(45) SCHEDULE_FAKE_SLOT(46)
    SCHEDULE_FAKE_SLOT(47) SCHEDULE_FAKE_SLOT(48) SCHEDULE_FAKE_SLOT(49) SCHEDULE_FAKE_SLOT(50) SCHEDULE_FAKE_SLOT(52) SCHEDULE_FAKE_SLOT(53)
    SCHEDULE_FAKE_SLOT(54) SCHEDULE_FAKE_SLOT(55) SCHEDULE_FAKE_SLOT(56)
        // clang-format on

        private : DWORD mCookie = 0;
};

// One comment as the data file keeps it.
struct Comment {
    // Stored for tests to read; GetComment does not hand it out. The order of the fields matters,
    // because AddComment fills the struct by position.
    LONG flags;
    LONG channel;
    // Block and offset in a single number, block x 1000 + offset: block 4, offset 250 is 4250.
    LONGLONG position;
    std::u16string text;
    LONG kind;
};

class FakeCommentItem final : public IKymoCommentItem {
public:
    // Holds a copy of the comment, so the item stays valid when the data file's list grows or goes
    // away.
    explicit FakeCommentItem(const Comment& comment) : comment(comment) { ++LiveObjects(); }
    Comment comment;
    LONG references = 1;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const LONG left = --references;
        if (left == 0) {
            --LiveObjects();
            delete this;
        }
        return static_cast<ULONG>(left);
    }
    // Splits the single position again: 4250 gives the remainder 250 and the quotient 4. This
    // reverses the packing only for offsets below 1000; block 4 with offset 1250 packs to 5250 and
    // comes back as block 5, offset 250. The text is a new one that the caller must release.
    HRESULT STDMETHODCALLTYPE GetComment(LONG* kind, LONG* channel, KymoDataPosition* position,
                                         IVYRString** text) override
    {
        *kind = comment.kind;
        *channel = comment.channel;
        *position = {static_cast<LONG>(comment.position % 1000), static_cast<LONG>(comment.position / 1000)};
        *text = NewString(comment.text);
        return S_OK;
    }
};

class FakeCommentEnumerator final : public IKymoCommentEnumerator {
public:
    // Takes the list by value, so the enumeration runs over a snapshot; comments added to the file
    // later do not appear in it.
    explicit FakeCommentEnumerator(std::vector<Comment> comments) : comments(std::move(comments)) { ++LiveObjects(); }
    std::vector<Comment> comments;
    std::size_t next = 0;
    LONG references = 1;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const LONG left = --references;
        if (left == 0) {
            --LiveObjects();
            delete this;
        }
        return static_cast<ULONG>(left);
    }
    HRESULT STDMETHODCALLTYPE Next(ULONG count, IKymoCommentItem** items, ULONG* fetched) override
    {
        *fetched = 0;
        // Serves one item per call. A request for any other count gets S_FALSE with nothing
        // fetched, even if items are left, the same answer as at the end of the list. The fetched
        // pointer is written in every case and must not be null.
        if (count != 1 || next >= comments.size())
            return S_FALSE;
        // The item is born with one reference, which passes to the caller. Moving next along here
        // means each comment is handed out once.
        items[0] = new FakeCommentItem(comments[next++]);
        *fetched = 1;
        return S_OK;
    }
};

// The data part of a data file: records, channels, places (value = block x 1000 + offset) and
// the comments near a place.
class FakeDataPart final : public IKymoDataDocument, public IKymoCommentSource {
public:
    // With blockEnd below, the defaults place the end of the current block at 4 x 1000 + 250 =
    // 4250.
    LONG currentBlock = 4;
    LONG channels = 2;
    // Returned for any block, whatever its number. Zero until a test sets it.
    LONGLONG bytesPerChannel = 0;
    // One value for all channels and blocks, as GetBlockEnd ignores both.
    LONG blockEnd = 250;
    // Set by the FakeDataFile that contains this part. In a part used alone it stays null, and
    // FindComments then yields an empty enumerator.
    std::vector<Comment>* comments = nullptr; // the data file's
    LONG references = 0;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        *object = nullptr;
        if (iid == IID_IUnknown || iid == IID_IKymoDataDocument)
            *object = static_cast<IKymoDataDocument*>(this);
        else if (iid == IID_IKymoCommentSource)
            *object = static_cast<IKymoCommentSource*>(this);
        else
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    SCHEDULE_FAKE_COUNTING
    LONG STDMETHODCALLTYPE GetCurrentBlock() override { return currentBlock; }
    LONG STDMETHODCALLTYPE GetChannelCount() override { return channels; }
    HRESULT STDMETHODCALLTYPE GetBlockEnd(LONG, LONG, LONG* offset) override
    {
        *offset = blockEnd;
        return S_OK;
    }
    LONGLONG STDMETHODCALLTYPE ConvertPosition(KymoDataPosition* position) override
    {
        // Widened before the multiplication: in 32 bits the product would overflow from block
        // 2147484 on.
        return LONGLONG{position->block} * 1000 + position->offset;
    }
    LONGLONG STDMETHODCALLTYPE GetBlockBytes(LONG) override { return bytesPerChannel; }
    HRESULT STDMETHODCALLTYPE GetChannelSampleInterval(LONG, LONG, LONG, DOUBLE* seconds) override
    {
        *seconds = 0.001;
        return S_OK;
    }
    // Looks at the position only; the channel and the filter are ignored. Finding nothing is still
    // S_OK with an enumerator, so the caller learns of it from the first Next. The enumerator
    // comes with one reference for the caller to release.
    HRESULT STDMETHODCALLTYPE FindComments(IUnknown*, LONG, const KymoDataPosition* position, const KymoCommentFilter*,
                                           IKymoCommentEnumerator** out) override
    {
        std::vector<Comment> near;
        const LONGLONG value = LONGLONG{position->block} * 1000 + position->offset;
        if (comments != nullptr) {
            for (const Comment& comment : *comments) {
                // The match is exact: a comment at 4250 is found for block 4, offset 250, and not
                // for offset 251.
                if (comment.position == value)
                    near.push_back(comment);
            }
        }
        *out = new FakeCommentEnumerator(std::move(near));
        return S_OK;
    }
    // clang-format off
    SCHEDULE_FAKE_SLOT(3) SCHEDULE_FAKE_SLOT(6) SCHEDULE_FAKE_SLOT(7) SCHEDULE_FAKE_SLOT(8)
    SCHEDULE_FAKE_SLOT(10) SCHEDULE_FAKE_SLOT(11) SCHEDULE_FAKE_SLOT(12) SCHEDULE_FAKE_SLOT(13) SCHEDULE_FAKE_SLOT(14) SCHEDULE_FAKE_SLOT(15)
    SCHEDULE_FAKE_SLOT(16) SCHEDULE_FAKE_SLOT(17) SCHEDULE_FAKE_SLOT(18) SCHEDULE_FAKE_SLOT(19)
    SCHEDULE_FAKE_DATA_DOCUMENT_RESERVED
    // clang-format on
};

using ScheduleFakes::FakeRecordingControl;

// The folder a data file lies in: a subject that counts its observers, and its location.
class FakeFolder final : public ISubject, public IKymoDocumentLocation {
public:
    std::u16string folder;
    std::u16string defaultFolder;
    // A record of attachments, without references. Detach does not remove anything, so the size
    // tells how often observers were attached, not how many are attached now.
    std::vector<IObserver*> attached;
    LONG references = 0;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        *object = nullptr;
        if (iid == IID_IUnknown || iid == IID_ISubject)
            *object = static_cast<ISubject*>(this);
        else if (iid == IID_IKymoDocumentLocation)
            *object = static_cast<IKymoDocumentLocation*>(this);
        else
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    SCHEDULE_FAKE_COUNTING
    HRESULT STDMETHODCALLTYPE QueryEvent(DWORD) override { return S_FALSE; }
    HRESULT STDMETHODCALLTYPE Attach(IObserver* observer) override
    {
        attached.push_back(observer);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Detach(IObserver*) override { return S_OK; }
    // The event and the number with it are not kept, so in the list this looks the same as a plain
    // Attach.
    HRESULT STDMETHODCALLTYPE AttachForEvent(IObserver* observer, DWORD, LONG) override { return Attach(observer); }
    HRESULT STDMETHODCALLTYPE GetFolder(IVYRString** out) override
    {
        *out = NewString(folder);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetDefaultFolder(IVYRString** out) override
    {
        *out = NewString(defaultFolder);
        return S_OK;
    }
};

// An object that answers one interface id, for the parts and states a data file hands out.
class FakeMarker final : public IUnknown {
public:
    explicit FakeMarker(const IID& answers) : answers(answers) {}
    IID answers;
    // Not owned. Lets two or more markers be linked so that each one leads to the following one.
    FakeMarker* next = nullptr; // answers its own interface on this one's behalf
    LONG references = 0;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        *object = nullptr;
        // IUnknown is answered by this marker itself, never by the next one.
        if (iid == IID_IUnknown || iid == answers) {
            *object = this;
            AddRef();
            return S_OK;
        }
        // Looks one link ahead only. In a chain A, B, C, A answers for itself and for B's
        // interface; C's has to be asked of B. The pointer returned is the next marker's own, and
        // the reference is counted there.
        if (next != nullptr && iid == next->answers)
            return next->QueryInterface(iid, object);
        return E_NOINTERFACE;
    }
    SCHEDULE_FAKE_COUNTING
};

// The host object of one data file.
class FakeDataFile final : public IKymoDocument,
                           public IKymoDocumentFile,
                           public IKymoStreamStore,
                           public IMessageHookRegistry,
                           public IOnlineDataSource,
                           public IKymoDocumentContainer,
                           public IKymoDocumentSecurity {
public:
    // Ties the data part to this file's list, so what AddComment stores is what FindComments
    // searches. The pointer refers to this object's member, so a file must be used in place: a
    // copy's data part would still search the first file's list.
    FakeDataFile() { dataPart.comments = &comments; }

    std::u16string path = u"D:\\rats\\rat1.vyrkym";
    std::vector<Comment> comments;
    std::vector<IMessageHook*> hooks;
    std::vector<IOnlineDataSink*> sinks;
    // ReleaseStreams gives these references back. It is not called from a destructor here, so the
    // fixture has to call it.
    std::vector<IPersistStream*> streams; // attached, with a reference
    int stopSampling = 0;
    FakeDataPart dataPart;
    FakeRecordingControl recordingControl;
    FakeFolder folder;
    // When false, the query for the container interface is refused, and with it the way to the
    // folder and the parts.
    bool hasContainer = true;
    bool hasGlpPart = false;
    // Not owned. While it is null, QueryInterface also refuses the security interface, so the
    // chain cannot even be started.
    FakeMarker* signedState = nullptr; // what the signed-state chain starts from, or none
    // Answers nothing but IUnknown until a test changes its id or links a next marker.
    FakeMarker glpPart{IID_IUnknown};
    LONG references = 0;

    // The pointer that QueryInterface gives for IUnknown, for tests that compare or pass the file
    // as an object. With seven interface bases a direct conversion to IUnknown would be ambiguous.
    IKymoDocument* Identity() { return static_cast<IKymoDocument*>(this); }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        *object = nullptr;
        if (iid == IID_IUnknown || iid == IID_IKymoDocument)
            *object = static_cast<IKymoDocument*>(this);
        else if (iid == IID_IKymoDocumentFile)
            *object = static_cast<IKymoDocumentFile*>(this);
        else if (iid == IID_IKymoStreamStore)
            *object = static_cast<IKymoStreamStore*>(this);
        else if (iid == IID_IMessageHookRegistry)
            *object = static_cast<IMessageHookRegistry*>(this);
        else if (iid == IID_IOnlineDataSource)
            *object = static_cast<IOnlineDataSource*>(this);
        else if (hasContainer && iid == IID_IKymoDocumentContainer)
            *object = static_cast<IKymoDocumentContainer*>(this);
        else if (signedState != nullptr && iid == IID_IKymoDocumentSecurity)
            *object = static_cast<IKymoDocumentSecurity*>(this);
        else
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    SCHEDULE_FAKE_COUNTING

    // IKymoDocument
    HRESULT STDMETHODCALLTYPE GetDataDocument(IUnknown** out) override
    {
        *out = static_cast<IKymoDataDocument*>(&dataPart);
        // Counted on the part, not on the file: each contained object keeps its own count, and a
        // test can see which one was left unreleased.
        dataPart.AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE RecordFor(DOUBLE) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE StopSampling() override
    {
        ++stopSampling;
        return S_OK;
    }
    LONG STDMETHODCALLTYPE AddComment(LONG flags, LONG channel, LONGLONG position, IVYRString* text, LONG kind) override
    {
        // The text is copied, so the caller keeps ownership of its string.
        comments.push_back({flags, channel, position, TextOf(text), kind});
        // The new comment's index in the list: 0 for the first, 2 for the third. Nothing in this
        // class removes comments, so an index stays valid.
        return static_cast<LONG>(comments.size() - 1);
    }
    HRESULT STDMETHODCALLTYPE GetRecordingControl(IKymoRecordingControl** control) override
    {
        *control = &recordingControl;
        recordingControl.AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetChannelSettings(IKymoChannelSettings** settings) override
    {
        *settings = nullptr;
        return E_NOTIMPL;
    }

    // IKymoDocumentFile
    HRESULT STDMETHODCALLTYPE GetPath(IVYRString** out) override
    {
        *out = NewString(path);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SaveAs(IVYRString*, LONG, LONG, IDocFileDescr*) override { return E_NOTIMPL; }

    // IKymoStreamStore
    HRESULT STDMETHODCALLTYPE AttachStream(IUnknown*, LONG, IPersistStream* stream, LONG, LONG,
                                           IVYRString** name) override
    {
        // The file shares ownership of the stream, so it survives the caller's own Release. The
        // name handed back is the same for every stream.
        stream->AddRef();
        streams.push_back(stream);
        *name = NewString(u"Stream 1");
        return S_OK;
    }
    void ReleaseStreams()
    {
        for (IPersistStream* stream : streams)
            stream->Release();
        // Cleared so that a second call cannot release the same references again.
        streams.clear();
    }

    // IMessageHookRegistry
    HRESULT STDMETHODCALLTYPE RegisterHook(IMessageHook* hook) override
    {
        // Kept without a reference: the hook must unregister before it is destroyed, or the list
        // is left with a stale pointer.
        hooks.push_back(hook);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE UnregisterHook(IMessageHook* hook) override
    {
        // Removes every entry for this hook, even if it was registered more than once. An unknown
        // hook is not an error.
        std::erase(hooks, hook);
        return S_OK;
    }

    // IOnlineDataSource
    HRESULT STDMETHODCALLTYPE AddSink(IOnlineDataSink* sink) override
    {
        // No reference is taken here either, and no data is sent to the sinks by this class; a
        // test reaches them through the list.
        sinks.push_back(sink);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE RemoveSink(IOnlineDataSink* sink) override
    {
        std::erase(sinks, sink);
        return S_OK;
    }

    // The container's folder and parts
    HRESULT STDMETHODCALLTYPE GetFolder(IUnknown** out) override
    {
        *out = static_cast<ISubject*>(&folder);
        folder.AddRef();
        return S_OK;
    }
    // Which part is asked for does not matter; hasGlpPart alone decides. A missing part is
    // reported with S_FALSE, which passes a SUCCEEDED check, so a caller has to look at the result
    // code or the pointer.
    HRESULT STDMETHODCALLTYPE FindPart(DWORD, LONG, IUnknown** part) override
    {
        *part = nullptr;
        if (!hasGlpPart)
            return S_FALSE;
        *part = &glpPart;
        glpPart.AddRef();
        return S_OK;
    }

    // The signed-state chain
    HRESULT STDMETHODCALLTYPE GetSecurityState(IUnknown** state) override
    {
        *state = signedState;
        // With no state set the call succeeds and hands out null, so only a real state may be
        // counted.
        if (signedState != nullptr)
            signedState->AddRef();
        return S_OK;
    }

    // clang-format off
    SCHEDULE_FAKE_SLOT(3) SCHEDULE_FAKE_SLOT(4) SCHEDULE_FAKE_SLOT(5) SCHEDULE_FAKE_SLOT(6) SCHEDULE_FAKE_SLOT(7) SCHEDULE_FAKE_SLOT(8)
    SCHEDULE_FAKE_SLOT(9) SCHEDULE_FAKE_SLOT(10) SCHEDULE_FAKE_SLOT(11) SCHEDULE_FAKE_SLOT(12) SCHEDULE_FAKE_SLOT(13) SCHEDULE_FAKE_SLOT(14)
    SCHEDULE_FAKE_SLOT(15) SCHEDULE_FAKE_SLOT(16) SCHEDULE_FAKE_SLOT(17) SCHEDULE_FAKE_SLOT(18) SCHEDULE_FAKE_SLOT(19) SCHEDULE_FAKE_SLOT(20)
    SCHEDULE_FAKE_SLOT(21) SCHEDULE_FAKE_SLOT(22) SCHEDULE_FAKE_SLOT(23) SCHEDULE_FAKE_SLOT(24) SCHEDULE_FAKE_SLOT(25) SCHEDULE_FAKE_SLOT(26)
    SCHEDULE_FAKE_SLOT(29)
    SCHEDULE_FAKE_SLOT(30) SCHEDULE_FAKE_SLOT(31) SCHEDULE_FAKE_SLOT(32) SCHEDULE_FAKE_SLOT(33) SCHEDULE_FAKE_SLOT(34) SCHEDULE_FAKE_SLOT(35)
    SCHEDULE_FAKE_SLOT(36) SCHEDULE_FAKE_SLOT(37) SCHEDULE_FAKE_SLOT(38) SCHEDULE_FAKE_SLOT(39) SCHEDULE_FAKE_SLOT(40) SCHEDULE_FAKE_SLOT(41)
    SCHEDULE_FAKE_SLOT(42) SCHEDULE_FAKE_SLOT(43) SCHEDULE_FAKE_SLOT(44) SCHEDULE_FAKE_SLOT(45) SCHEDULE_FAKE_SLOT(46) SCHEDULE_FAKE_SLOT(47)
    SCHEDULE_FAKE_SLOT(49) SCHEDULE_FAKE_SLOT(51)
    // clang-format on
};

} // namespace DocumentFakes
