// Documents and document classes over their host parts: what is answered here, what goes on
// to the host part and in which order, and how both behave without a framework service.
#include "MessagingFakes.h"

#include "base/String.h"
#include "host/api/IKymoDocumentView.h"
#include "hostclient/EventTableBuilder.h"
#include "hostclient/HOXDocument.h"
#include "hostclient/HOXDocumentClassBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace MessagingFakes;

namespace {

// The document, the class and the fake host parts write into this one log, so the order of its
// entries shows who was asked first. Its address also serves as the data pointer of
// TestDocumentClass.
std::vector<std::string> gLog;
// The table of TestDocument has an entry for the first id and none for the second, which separates
// messages handled by the document from those that go on to the host part.
constexpr DWORD kHandledMessage = 0x06660001;
constexpr DWORD kOtherMessage = 0x06660002;
constexpr DWORD kDocumentEvent = 0x80000000;
constexpr DWORD kClassCommand = 0x06660010;

// The host object of a data file: its container answers the view.
class FakeDataFile final : public IKymoDocumentContainer, public IKymoDocumentView {
public:
    // Has to be back at zero in TearDown, so a reference the document fails to give back shows up
    // there.
    LONG references = 0;
    // Both bases derive from IUnknown, so a cast has to choose one of them. IUnknown is answered
    // through the container each time, because COM identity requires the same pointer for every
    // such query.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        *object = nullptr;
        if (iid == IID_IUnknown || iid == IID_IKymoDocumentContainer)
            *object = static_cast<IKymoDocumentContainer*>(this);
        else if (iid == IID_IKymoDocumentView)
            *object = static_cast<IKymoDocumentView*>(this);
        else
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references); }
    // Does not delete, as the object is a member of the fixture.
    ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--references); }
    MESSAGING_FAKE_CONTAINER
};

// Takes over the constructors of HOXDocument and makes SetTitle callable from the tests. Its table
// has one observer entry and one message entry, whose handlers do no more than write to the log.
class TestDocument final : public HOXDocument {
public:
    using HOXDocument::HOXDocument;
    using HOXDocument::SetTitle;
    HOX_DECLARE_EVENT_TABLE();

    void OnDocumentEvent() { gLog.push_back("document notify"); }
    // The 0 returned here is not what the caller of HandleMessage sees: for this same message the
    // document answers 1.
    LONG OnMessage(IHOXMessage*)
    {
        gLog.push_back("document message");
        return 0;
    }
};

// clang-format off
HOX_BEGIN_EVENT_TABLE(TestDocument)
    ObserverEventEntry(FixedId<kDocumentEvent>, &TestDocument::OnDocumentEvent),
    MessageEventEntry(FixedId<kHandledMessage>, &TestDocument::OnMessage),
HOX_END_EVENT_TABLE();
// clang-format on

const GUID kClassGuid = {0x3E5C22A0, 0x61B4, 0x4F1A, {0x8B, 0x0D, 0x77, 0x12, 0xC4, 0x09, 0xEE, 0x31}};

class TestDocumentClass final : public HOXDocumentClassBase {
public:
    // The tests read these values back: the data pointer through GetData, the GUID through
    // GetCLSID, 0x01230000 through GetClassId and 1 through GetFlags. The final 7 arrives in the
    // framework's class request.
    explicit TestDocumentClass(const VYR::String& name)
        : HOXDocumentClassBase(name, &gLog, &kClassGuid, 0x01230000, 1, 7)
    {
    }
    HOX_DECLARE_EVENT_TABLE();

    void OnOwnCommand() { gLog.push_back("own command"); }
    // The tests create documents directly, so this clears the out pointer and refuses.
    HRESULT STDMETHODCALLTYPE CreateDocument(LONG, IUnknown*, DWORD, IUnknown** document) override
    {
        *document = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Reserved10() override { return E_NOTIMPL; }
    // Keeps what AttachCommands passes on for the test to compare. It takes no reference on the
    // handler, which is the class object itself.
    HRESULT STDMETHODCALLTYPE RegisterCommandTarget(IHOXCommandHandler* handler, LONG_PTR argument) override
    {
        registeredHandler = handler;
        registeredArgument = argument;
        return S_OK;
    }

    IHOXCommandHandler* registeredHandler = nullptr;
    LONG_PTR registeredArgument = 0;
};

// clang-format off
HOX_BEGIN_EVENT_TABLE(TestDocumentClass)
    CommandEntry(FixedId<kClassCommand>, &TestDocumentClass::OnOwnCommand),
HOX_END_EVENT_TABLE();
// clang-format on

class DocumentTest : public testing::Test {
protected:
    // The log is global and may still hold entries from an earlier test. The host parts are set
    // before Install, so that documents and classes made in a test find them.
    void SetUp() override
    {
        gLog.clear();
        framework.documentPart = &documentPart;
        framework.classPart = &classPart;
        framework.Install();
    }
    // A test must have released its documents, classes and messages by now: the fakes' counts have
    // to balance and no FakeMessage may be left alive.
    void TearDown() override
    {
        framework.Revoke();
        EXPECT_EQ(documentPart.references, 0);
        EXPECT_EQ(classPart.references, 0);
        EXPECT_EQ(dataFile.references, 0);
        EXPECT_EQ(FakeMessage::Live(), 0);
    }

    // A new document starts without a reference. The AddRef gives the caller the one it owns, and
    // the matching Release destroys the document.
    TestDocument* NewDocument(DWORD flags = 0)
    {
        // The casts pick the interface whose IUnknown is handed over, and the first test compares
        // the framework's request with exactly these pointers.
        auto* document = new TestDocument(static_cast<IKymoDocumentContainer*>(&dataFile),
                                          static_cast<IDocumentClass*>(&classPart), flags);
        document->AddRef();
        return document;
    }

    FakeFramework framework;
    FakeDocumentPart documentPart{gLog};
    FakeClassPart classPart{gLog};
    FakeDataFile dataFile;
};

TEST_F(DocumentTest, TheDocumentAnswersItsOwnInterfacesAndPassesTheRestToItsHostPart)
{
    // The extra bits 0x5 show that the request receives a plain 1 for the host flag and not the
    // whole flags value.
    TestDocument* document = NewDocument(TestDocument::kHostFlagBit | 0x5);
    // Stops the test here if no request was made, since the next line takes a reference to the
    // first element.
    ASSERT_EQ(framework.documentRequests.size(), 1u);
    const DocumentRequest& request = framework.documentRequests[0];
    EXPECT_EQ(request.documentClass, static_cast<IUnknown*>(static_cast<IDocumentClass*>(&classPart)));
    EXPECT_EQ(request.hostObject, static_cast<IUnknown*>(static_cast<IKymoDocumentContainer*>(&dataFile)));
    EXPECT_EQ(request.document, static_cast<IUnknown*>(static_cast<ICustomDocument*>(document)));
    EXPECT_EQ(request.flag, 1);
    EXPECT_EQ(document->HostPart(), static_cast<IUnknown*>(static_cast<IMessageHandler*>(&documentPart)));

    // The first six rows must be answered by the document itself, and ICustomDocument2 and
    // IUnknown share the ICustomDocument pointer. The container query comes back with the host
    // part's own pointer. The last two rows fail, one without the host part being asked.
    const struct {
        const char* name;
        const IID* iid;
        HRESULT result;
        void* expected;
    } cases[] = {
        {"ICustomDocument", &IID_ICustomDocument, S_OK, static_cast<ICustomDocument*>(document)},
        {"ICustomDocument2", &IID_ICustomDocument2, S_OK, static_cast<ICustomDocument*>(document)},
        {"IUnknown", &IID_IUnknown, S_OK, static_cast<ICustomDocument*>(document)},
        {"IMessageHandler", &IID_IMessageHandler, S_OK, static_cast<IMessageHandler*>(document)},
        {"IHOXCommandHandler", &IID_IHOXCommandHandler, S_OK, static_cast<IHOXCommandHandler*>(document)},
        {"IObserver", &IID_IObserver, S_OK, static_cast<IObserver*>(document)},
        {"host part's", &IID_IKymoDocumentContainer, S_OK, static_cast<IKymoDocumentContainer*>(&documentPart)},
        {"refused", &IID_IHOXHostDocumentPart, E_NOINTERFACE, nullptr},
        {"unknown to both", &IID_IHOXCommandState, E_NOINTERFACE, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Forgets what the host part was asked for earlier rows, so the check at the end of the
        // loop concerns this row alone.
        documentPart.asked.clear();
        // The invalid start value makes sure that the failing rows really write null.
        void* object = reinterpret_cast<void*>(1);
        EXPECT_EQ(document->QueryInterface(*c.iid, &object), c.result);
        EXPECT_EQ(object, c.expected);
        // A successful query carries a reference, whether the document or the host part answered.
        // The cast from void* works because an interface pointer starts with the IUnknown methods.
        if (object != nullptr)
            static_cast<IUnknown*>(object)->Release();
        // The document has to refuse this interface by itself: passing the query on would let the
        // host part answer it with its own pointer.
        if (c.iid == &IID_IHOXHostDocumentPart) {
            EXPECT_TRUE(documentPart.asked.empty());
        }
    }
    EXPECT_GT(classPart.references, 0); // the document holds its class
    document->Release();
}

TEST_F(DocumentTest, TheDocumentsOwnSlotsAnswerAsTabled)
{
    TestDocument* document = NewDocument(0x11);

    // GetTitle treats its argument as in and out: it frees the text already there, so the variable
    // must hold null or a valid string before the call.
    BSTR title = SysAllocString(u"stale");
    EXPECT_EQ(document->GetTitle(&title), S_OK);
    EXPECT_EQ(title, nullptr); // empty title: null, the old text freed
    // A null out pointer is accepted here, unlike in many of the host's own methods.
    EXPECT_EQ(document->GetTitle(nullptr), S_OK);
    document->SetTitle(VYR::String(u"Sched"));
    EXPECT_EQ(document->GetTitle(&title), S_OK);
    EXPECT_EQ(std::u16string(title), u"Sched");
    SysFreeString(title);

    VYR::String name(u"Data 1");
    EXPECT_EQ(document->SetName(name.Interface()), S_OK);
    IVYRString* answered = nullptr;
    EXPECT_EQ(document->GetName(&answered), S_OK);
    EXPECT_EQ(answered, name.Interface()); // shared, not copied
    // The name was handed out with a reference of its own, separate from those of the document and
    // the local string.
    answered->Release();

    DWORD flags = 0;
    EXPECT_EQ(document->GetFlags(&flags), S_OK);
    EXPECT_EQ(flags, 0x11u);
    LONG value = -1;
    EXPECT_EQ(document->GetIntProperty(&value), S_OK);
    EXPECT_EQ(value, 0);
    document->SetIntProperty(9);
    document->GetIntProperty(&value);
    EXPECT_EQ(value, 9);
    VARIANT_BOOL yes = VARIANT_FALSE;
    EXPECT_EQ(document->GetBoolProperty(&yes), S_OK);
    EXPECT_EQ(yes, VARIANT_TRUE);
    // Methods that answer E_NOTIMPL still clear their out values. The pointer and the stream below
    // start with values that are not null to show it.
    void* pointer = &value;
    EXPECT_EQ(document->GetPointerProperty(&pointer), E_NOTIMPL);
    EXPECT_EQ(pointer, nullptr);
    LONG streamValue = 5;
    // This is not a real stream, just an address to be overwritten; nothing may be called through
    // it.
    IPersistStream* stream = reinterpret_cast<IPersistStream*>(&value);
    EXPECT_EQ(document->GetPersistStream(0, 2, &streamValue, &stream), E_NOTIMPL);
    EXPECT_EQ(streamValue, 0);
    EXPECT_EQ(stream, nullptr);

    // The view comes from the host object's container, with a reference for the caller.
    IUnknown* view = nullptr;
    EXPECT_EQ(document->GetView(&view), S_OK);
    // The data file has two IUnknown bases, and the expected one belongs to its view and not to
    // its container.
    EXPECT_EQ(view, static_cast<IUnknown*>(static_cast<IKymoDocumentView*>(&dataFile)));
    view->Release();

    EXPECT_EQ(document->Detach(), S_OK);
    // Detach lets go of the host object, so the document has no target from here on.
    EXPECT_EQ(document->Target(), nullptr);
    document->Release();
}

TEST_F(DocumentTest, WhatTheDocumentDoesNotHandleGoesToTheHostPart)
{
    TestDocument* document = NewDocument();
    // For messages the document's own table comes first, and the host part is asked when the table
    // does not take the message. The last row uses an id that the table has, but the flag excludes
    // the sender, so the message goes on to the host part. The result of the host part is passed
    // back unchanged, as the rows with 1 and 0 show.
    const struct {
        const char* name;
        DWORD id;
        DWORD flags;
        bool fromDocument;
        LONG hostAnswer;
        LONG result;
        std::vector<std::string> log;
    } cases[] = {
        {"handled here", kHandledMessage, 0, false, 1, 1, {"document message"}},
        {"not handled here", kOtherMessage, 0, false, 1, 1, {"host part message"}},
        {"the host part's answer", kOtherMessage, 0, false, 0, 0, {"host part message"}},
        {"sent by the document, not for it",
         kHandledMessage,
         MessageFlag::kNotForSender,
         true,
         1,
         1,
         {"host part message"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gLog.clear();
        documentPart.handleAnswer = c.hostAnswer;
        FakeMessage* message = new FakeMessage(c.id, c.flags);
        // The mark is the value by which the document recognises messages it sent itself.
        if (c.fromDocument)
            message->sender = document->SenderMark();
        EXPECT_EQ(document->HandleMessage(message), c.result);
        EXPECT_EQ(gLog, c.log);
        // A FakeMessage is created with one reference already, unlike a document, so there is no
        // AddRef to match this.
        message->Release();
    }

    // The host part sees notifications and registrations first.
    gLog.clear();
    FakeSubject subject;
    // For notifications the order is the reverse of that for messages: the host part hears of the
    // event and then the document's own table runs.
    EXPECT_EQ(document->Notify(nullptr, kDocumentEvent, 0, nullptr), S_OK);
    EXPECT_EQ(document->Register(&subject), S_OK);
    EXPECT_EQ(gLog, (std::vector<std::string>{"host part notify " + std::to_string(kDocumentEvent), "document notify",
                                              "host part register"}));
    // Register attaches the document for the observer event in its table; the message entry leads
    // to no attachment.
    EXPECT_EQ(subject.attachedForEvent,
              (std::vector<std::pair<IObserver*, DWORD>>{{static_cast<IObserver*>(document), kDocumentEvent}}));

    // Taken while the document is still alive. After the Release, which destroys the document, the
    // pointer is compared and not used otherwise.
    IObserver* observer = document;
    document->Release();
    // Gone from the observer registry, so that no subject notifies it any more.
    EXPECT_EQ(framework.removedObservers, (std::vector<IObserver*>{observer}));
}

TEST_F(DocumentTest, WithoutRegistryOrServiceBothStayUsableAndAnswerForThemselves)
{
    // Both rows leave the document and the class without a host part. In the first the framework
    // does not answer IHOXClassRegistry, and in the second it does but offers no services.
    const struct {
        const char* name;
        std::vector<IID> answers;
        std::vector<DWORD> services;
    } cases[] = {
        {"no class registry", {IID_IMessageFactory, IID_IHOXObserverRegistry}, {}},
        {"no services", {IID_IHOXClassRegistry, IID_IHOXObserverRegistry}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp has already installed the framework with its usual answers, so it is taken down
        // before they are changed and then installed again.
        framework.Revoke();
        framework.answers = c.answers;
        framework.services = c.services;
        framework.Install();
        gLog.clear();

        TestDocument* document = NewDocument();
        EXPECT_EQ(document->HostPart(), nullptr);
        void* object = nullptr;
        // With no host part to pass the query to, an interface the document lacks is simply
        // refused.
        EXPECT_EQ(document->QueryInterface(IID_IKymoDocumentContainer, &object), E_NOINTERFACE);
        FakeMessage* message = new FakeMessage(kOtherMessage, 0);
        // Neither the table nor a host part takes this id, so the answer is 0 and not an error.
        EXPECT_EQ(document->HandleMessage(message), 0);
        message->Release();
        EXPECT_EQ(document->Notify(nullptr, kDocumentEvent, 0, nullptr), S_OK);
        document->Release();

        auto* documentClass = new TestDocumentClass(VYR::String(u"Kymo Recurra Document"));
        documentClass->AddRef();
        // The class object is usable without a host part too: commands go straight to its own
        // table, and an id missing there gives S_FALSE.
        EXPECT_EQ(documentClass->HostPart(), nullptr);
        EXPECT_EQ(documentClass->OnCommand(kClassCommand), S_OK);
        EXPECT_EQ(documentClass->OnCommand(kClassCommand + 1), S_FALSE);
        documentClass->Release();
        // One entry from the document's table and one from the class's, with nothing from a host
        // part.
        EXPECT_EQ(gLog, (std::vector<std::string>{"document notify", "own command"}));
    }
}

TEST_F(DocumentTest, TheClassAsksItsHostPartFirstAndOnlyWhatItDoesNotTakeReachesTheTable)
{
    // The class asks in the opposite order to a document's messages: host part first, own table
    // second. S_OK from the host part ends the search, while S_FALSE and a failure such as
    // E_NOTIMPL both lead on to the table. Id 5 is in no table, so the last row ends in S_FALSE.
    const struct {
        const char* name;
        HRESULT hostAnswer;
        DWORD id;
        HRESULT result;
        std::vector<std::string> log;
    } cases[] = {
        {"taken by the host part", S_OK, kClassCommand, S_OK, {"host part command " + std::to_string(kClassCommand)}},
        {"declined",
         S_FALSE,
         kClassCommand,
         S_OK,
         {"host part command " + std::to_string(kClassCommand), "own command"}},
        {"failed",
         E_NOTIMPL,
         kClassCommand,
         S_OK,
         {"host part command " + std::to_string(kClassCommand), "own command"}},
        {"nobody's", S_FALSE, 5, S_FALSE, {"host part command 5"}},
    };
    auto* documentClass = new TestDocumentClass(VYR::String(u"Kymo Recurra Document"));
    documentClass->AddRef();
    ASSERT_EQ(framework.classRequests.size(), 1u);
    // The 7 is the last argument that TestDocumentClass passes to its base.
    EXPECT_EQ(framework.classRequests[0].second, 7);
    EXPECT_EQ(documentClass->HostPartDocumentClass(), static_cast<IDocumentClass*>(&classPart));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gLog.clear();
        classPart.commandAnswer = c.hostAnswer;
        EXPECT_EQ(documentClass->OnCommand(c.id), c.result);
        EXPECT_EQ(gLog, c.log);
    }
    // State queries take the same road: the own table's command makes the command enabled.
    classPart.commandAnswer = S_FALSE;
    FakeCommandState state;
    EXPECT_EQ(documentClass->QueryCommandState(kClassCommand, static_cast<IHOXCommandState*>(&state)), S_OK);
    // Exactly one state is expected, so the state must be set once even though two places are
    // asked.
    EXPECT_EQ(state.states, (std::vector<LONG>{0xFFFF}));
    documentClass->Release();
}

TEST_F(DocumentTest, TheClassAnswersItsNameGuidAndDataAndAttachesItsCommandHandler)
{
    auto* documentClass = new TestDocumentClass(VYR::String(u"Kymo Recurra Document"));
    documentClass->AddRef();
    // Must start as null, because the same variable is passed to two calls and the second one
    // frees the text it finds there.
    BSTR name = nullptr;
    EXPECT_EQ(documentClass->GetTypeName(&name), S_OK);
    EXPECT_EQ(std::u16string(name), u"Kymo Recurra Document");
    EXPECT_EQ(documentClass->GetName(&name), S_OK); // the earlier text is freed
    SysFreeString(name);
    EXPECT_EQ(documentClass->GetClassId(), 0x01230000);
    EXPECT_EQ(documentClass->GetFlags(), 1);
    EXPECT_EQ(documentClass->GetData(), &gLog);
    EXPECT_EQ(documentClass->GetCLSID(), &kClassGuid);

    // The copy has the same contents at another address, which shows that IsClass compares values
    // and not pointers. A null GUID is simply no match.
    const GUID copy = kClassGuid;
    const GUID other = IID_IUnknown;
    EXPECT_EQ(documentClass->IsClass(&kClassGuid), S_OK);
    EXPECT_EQ(documentClass->IsClass(&copy), S_OK);
    EXPECT_EQ(documentClass->IsClass(&other), S_FALSE);
    EXPECT_EQ(documentClass->IsClass(nullptr), S_FALSE);

    // The class hands itself over as the command handler, together with the argument 33, which
    // arrives unchanged.
    EXPECT_EQ(documentClass->AttachCommands(33), S_OK);
    EXPECT_EQ(documentClass->registeredHandler, static_cast<IHOXCommandHandler*>(documentClass));
    EXPECT_EQ(documentClass->registeredArgument, 33);
    documentClass->Release();

    auto* unnamed = new TestDocumentClass(VYR::String());
    unnamed->AddRef();
    // An unnamed class still answers S_OK, but it replaces the old text with null, as the document
    // does for an empty title.
    name = SysAllocString(u"stale");
    EXPECT_EQ(unnamed->GetTypeName(&name), S_OK);
    EXPECT_EQ(name, nullptr);
    unnamed->Release();
}

} // namespace
