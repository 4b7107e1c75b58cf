// The document manager: new and opened data files, the count and the enumerator, closing, the
// events that tell observers of files opened and closed, and the documents that modules'
// document classes make for each file.
#include "HostAppTestSupport.h"

#include "host/api/HostIds.h"
#include "host/api/ICustomDocClass.h"
#include "host/api/IDocumentClass.h"
#include "host/app/DocumentManager.h"
#include "host/app/HostMessageIds.h"
#include "host/framework/HOXFrameWork.h"

namespace {

using Kymorex::DataDocument;
using Kymorex::DocumentManager;

// The observer writes into the list it is given, so the list is declared before it.
struct DocumentManagerTest : VirtualClockTest {
    ComPtr<DocumentManager> manager = ComPtr<DocumentManager>::Adopt(DocumentManager::Create());
    std::vector<Seen> seen;
    NotingObserver observer{"manager", seen};

    void SetUp() override
    {
        // The base fixture is set up first, before anything is attached to the manager.
        VirtualClockTest::SetUp();
        ASSERT_EQ(manager->Attach(&observer), S_OK);
        // The files these tests open are kept in the manager's store.
        std::string error;
        for (const char16_t* path : {u"C:\\data\\A.vyrkym", u"C:\\data\\Rat 7.vyrkym", u"A.vyrkym", u"B.vyrkym"})
            ASSERT_TRUE(manager->Store().Save(path, {}, error)) << error;
    }

    // Opens by the interface that modules use and takes over the reference. The expected result is
    // a parameter so that refusals go the same way.
    ComPtr<IUnknown> OpenThroughInterface(const std::u16string& path, HRESULT expected = S_OK)
    {
        // A non-null start value: a refused open must write null, or the adoption below would hold
        // a pointer to nothing. The HostText made in the call lives until the call has returned.
        IUnknown* document = reinterpret_cast<IUnknown*>(1);
        EXPECT_EQ(manager->OpenDocument(HostText(path).Get(), nullptr, 0, &document), expected);
        return ComPtr<IUnknown>::Adopt(document);
    }

    // Gives the open files in the enumerator's order, which the first test expects to be the order
    // in which they were made or opened.
    std::vector<IUnknown*> Enumerated()
    {
        IKymoDocumentEnum* raw = nullptr;
        EXPECT_EQ(manager->EnumDocuments(&raw), S_OK);
        auto all = ComPtr<IKymoDocumentEnum>::Adopt(raw);
        std::vector<IUnknown*> documents;
        IUnknown* next = nullptr;
        // A null count is allowed here because one item is asked for at a time; S_OK then means
        // that one came.
        while (all->Next(1, &next, nullptr) == S_OK) {
            documents.push_back(next);
            // Released at once, so the pointers returned are for comparing. The files stay alive
            // because the manager still has them open.
            next->Release();
        }
        return documents;
    }

    LONG Count()
    {
        // Starts at a count that cannot occur, so the answer must have been written by the call.
        LONG count = -1;
        EXPECT_EQ(manager->GetDocumentCount(&count), S_OK);
        return count;
    }
};

TEST_F(DocumentManagerTest, MakesOpensListsAndClosesDataFilesAndTellsItsObservers)
{
    IUnknown* raw = nullptr;
    ASSERT_EQ(manager->NewDocument(0, &raw), S_OK);
    auto fresh = ComPtr<IUnknown>::Adopt(raw);
    ComPtr<IUnknown> opened = OpenThroughInterface(u"C:\\data\\A.vyrkym");
    ASSERT_TRUE(opened);
    EXPECT_EQ(Count(), 2);
    EXPECT_EQ(Enumerated(), (std::vector<IUnknown*>{fresh.Get(), opened.Get()}));
    // A new file gets a numbered title, an opened one its file name without the folder.
    EXPECT_EQ(manager->Find(fresh.Get())->Title(), u"Data 1");
    EXPECT_EQ(manager->Find(opened.Get())->Title(), u"A.vyrkym");

    // The same path again is the file that is open: no second file, no second event.
    ComPtr<IUnknown> again = OpenThroughInterface(u"c:\\DATA\\a.VYRKYM");
    // Paths are compared without regard to case, and the answer is the very same object, not an
    // equal one.
    EXPECT_EQ(again.Get(), opened.Get());
    EXPECT_EQ(Count(), 2);

    EXPECT_TRUE(seen.empty()) << "events come with the host's loop";
    // Delivers both opened events before the close, so the closed event is posted on its own and
    // comes third.
    EventQueue::RunDue();
    ASSERT_EQ(manager->CloseDocument(fresh.Get(), 0), S_OK);
    // The test's own reference keeps the object valid, so the refusal is because the manager no
    // longer lists it.
    EXPECT_EQ(manager->CloseDocument(fresh.Get(), 0), E_INVALIDARG) << "closed already";
    EXPECT_EQ(Count(), 1);
    EventQueue::RunDue();

    // Events carry the objects as plain machine words, so the pointers are converted before they
    // are compared.
    const auto word = [](IUnknown* document) { return reinterpret_cast<std::uintptr_t>(document); };
    // Two opened and one closed: neither the repeated open nor the refused second close adds an
    // event.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].eventId, kEventDocumentOpened);
    EXPECT_EQ(seen[0].words[0], word(fresh.Get()));
    EXPECT_EQ(seen[0].words[1], word(fresh.Get())) << "both objects are the data file";
    EXPECT_EQ(seen[1].eventId, kEventDocumentOpened);
    EXPECT_EQ(seen[1].words[0], word(opened.Get()));
    EXPECT_EQ(seen[2].eventId, kEventDocumentClosed);
    EXPECT_EQ(seen[2].words[1], word(fresh.Get()));
}

TEST_F(DocumentManagerTest, RefusesWhatIsNoDataFilePathAndWhatIsNoOpenDataFile)
{
    // Empty, the wrong extension, an extension without a name, a NUL inside the path, and a path
    // over the limit. The fourth gives its length of 13 because a string made from the bare
    // literal would stop at the NUL.
    const std::u16string refused[] = {u"", u"C:\\data\\notes.txt", u".vyrkym", std::u16string(u"C:\\a\0b.vyrkym", 13),
                                      std::u16string(DocumentManager::kPathLimit, u'a') + u".vyrkym"};
    for (const std::u16string& path : refused) {
        // The trace gives the length, as the text itself may hold a NUL or run past the limit.
        SCOPED_TRACE(testing::Message() << path.size() << " characters");
        ComPtr<IUnknown> none = OpenThroughInterface(path, E_INVALIDARG);
        EXPECT_FALSE(none);
    }
    IUnknown* out = nullptr;
    // A missing path is E_POINTER, while the empty path above is E_INVALIDARG. CloseDocument draws
    // the same line between null and an object that is no open data file, here the manager itself.
    EXPECT_EQ(manager->OpenDocument(nullptr, nullptr, 0, &out), E_POINTER);
    EXPECT_EQ(manager->CloseDocument(static_cast<IKymoDocumentManager*>(manager.Get()), 0), E_INVALIDARG);
    EXPECT_EQ(manager->CloseDocument(nullptr, 0), E_POINTER);
    EXPECT_EQ(Count(), 0);
    // Events arrive with the loop, so the list would be empty at this point anyway. Running what
    // is due is what gives the next check its meaning.
    EventQueue::RunDue();
    EXPECT_TRUE(seen.empty());
}

TEST_F(DocumentManagerTest, FindsFilesByTitleWithOrWithoutTheExtension)
{
    ComPtr<IUnknown> a = OpenThroughInterface(u"C:\\data\\Rat 7.vyrkym");
    DataDocument* raw = nullptr;
    ASSERT_EQ(manager->New(u"Baseline", &raw), S_OK);
    auto created = ComPtr<DataDocument>::Adopt(raw);
    DataDocument* opened = manager->Find(a.Get());
    EXPECT_EQ(manager->FindByName(u"Rat 7.vyrkym"), opened);
    // The name matches without its extension and in another case. "Rat" below finds nothing, since
    // the beginning of a title is not enough.
    EXPECT_EQ(manager->FindByName(u"rat 7"), opened);
    EXPECT_EQ(manager->FindByName(u"BASELINE"), created.Get());
    EXPECT_EQ(manager->FindByName(u"Rat"), nullptr);
}

TEST_F(DocumentManagerTest, TellsEveryOpenFileThatTheRecordingHardwareChanged)
{
    ComPtr<IUnknown> a = OpenThroughInterface(u"A.vyrkym");
    ComPtr<IUnknown> b = OpenThroughInterface(u"B.vyrkym");
    std::vector<Seen> files;
    // Both observers write into one list, which therefore also shows the order across the two
    // files.
    NotingObserver onA("A", files), onB("B", files);
    EventQueue::RunDue(); // past the opened events
    manager->Find(a.Get())->Attach(&onA);
    manager->Find(b.Get())->Attach(&onB);
    manager->ReportHardwareChanged();
    // The manager's report reaches both files, this one just the file it is called on, with an
    // event id of its own.
    manager->Find(b.Get())->ReportOwnHardwareChanged();
    EventQueue::RunDue();

    std::vector<std::pair<std::string, DWORD>> told;
    for (const Seen& s : files)
        told.emplace_back(s.observer, s.eventId);
    const DWORD unit = Kymorex::DocumentMessageId(kDocHardwareChanged);
    const DWORD own = Kymorex::DocumentMessageId(kDocOwnHardwareChanged);
    EXPECT_EQ(told, (std::vector<std::pair<std::string, DWORD>>{{"A", unit}, {"B", unit}, {"B", own}}));
}

// A module's document class and the documents it makes: each notes what the host does.
std::vector<std::string> gParts;

// Stands for the document a module makes for a data file. It lives on the heap and is counted
// properly, so the test can see when the host gives up its last reference.
class FakePart final : public IObserver {
public:
    // Starts at 1, the reference that CreateDocument hands to its caller.
    ULONG references = 1;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        *object = nullptr;
        if (iid != IID_IUnknown && iid != IID_IObserver)
            return E_NOINTERFACE;
        *object = static_cast<IObserver*>(this);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // The note is written before the object deletes itself, and the 0 is returned as a
        // constant because the member is gone by then.
        if (--references == 0) {
            gParts.push_back("part released");
            delete this;
            return 0;
        }
        return references;
    }
    // As a module document's table walk does: only the event it handles.
    HRESULT STDMETHODCALLTYPE Register(ISubject* subject) override
    {
        gParts.push_back("part registered");
        // Attaches for a single event, so Notify can note the end of the block without looking at
        // the event id.
        return subject->AttachForEvent(this, Kymorex::DocumentMessageId(kDocSamplingStopped), 0);
    }
    HRESULT STDMETHODCALLTYPE Notify(IUnknown*, DWORD, LONG, const void*) override
    {
        gParts.push_back("part told the block ended");
        return S_OK;
    }
};

// One object with two interfaces: the registry knows it as a class object, and its second
// interface is told of each part kept and let go.
class FakeDocumentClass final : public ICustomDocClass, public IDocumentClass {
public:
    IUnknown* hostObjectGiven = nullptr;

    // The two bases have different addresses, so each interface needs its own cast, and IUnknown
    // has to come from the same base each time to keep COM identity. No reference is counted,
    // since the object lives on the test's stack.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (iid == IID_IUnknown || iid == IID_IHOXClassObject || iid == IID_ICustomDocClass)
            *object = static_cast<ICustomDocClass*>(this);
        else if (iid == IID_IDocumentClass)
            *object = static_cast<IDocumentClass*>(this);
        else {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    LONG STDMETHODCALLTYPE GetClassId() override { return 0x00770000; }
    const GUID* STDMETHODCALLTYPE GetCLSID() override { return &GUID_NULL; }
    HRESULT STDMETHODCALLTYPE GetName(BSTR* name) override { return GetTypeName(name); }
    HRESULT STDMETHODCALLTYPE IsClass(const GUID*) override { return S_FALSE; }
    HRESULT STDMETHODCALLTYPE GetTypeName(BSTR* name) override
    {
        *name = SysAllocString(u"Fake Document");
        return S_OK;
    }
    // The host hands this value on to CreateDocument, where it shows up as "made a part with flags
    // 5".
    LONG STDMETHODCALLTYPE GetFlags() override { return 5; }
    HRESULT STDMETHODCALLTYPE CreateDocument(LONG, IUnknown* hostObject, DWORD flags, IUnknown** document) override
    {
        // Kept so that the test can check that the part was given the data file's own identity
        // object.
        hostObjectGiven = hostObject;
        gParts.push_back("made a part with flags " + std::to_string(flags));
        *document = static_cast<IObserver*>(new FakePart);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Reserved10() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE AttachCommands(LONG_PTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Reserved12() override { return S_OK; }
    void* STDMETHODCALLTYPE GetData() override { return nullptr; }
    HRESULT STDMETHODCALLTYPE RegisterCommandTarget(IHOXCommandHandler*, LONG_PTR) override { return S_OK; }

    HRESULT STDMETHODCALLTYPE Reserved3() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved4() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved5() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved6() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved7() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved8() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved9() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved11() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved13() override { return E_NOTIMPL; }
    // Comes after the part has registered with the file; RemoveDocument is its counterpart when
    // the file closes.
    HRESULT STDMETHODCALLTYPE AddDocument(IUnknown*) override
    {
        gParts.push_back("class keeps the part");
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Reserved15() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE RemoveDocument(IUnknown*) override
    {
        gParts.push_back("class lets the part go");
        return S_OK;
    }
};

TEST_F(DocumentManagerTest, ModulesDocumentClassesMakeADocumentForEachFileThatLivesUntilTheFileCloses)
{
    FakeDocumentClass documentClass;
    Hox::HOXClassRegistry& registry = Hox::HOXFrameWork::Instance().ClassRegistry();
    ASSERT_EQ(registry.RegisterClassObject(&documentClass), S_OK);
    // The list is global and would otherwise keep notes from before this test.
    gParts.clear();

    DataDocument* raw = nullptr;
    ASSERT_EQ(manager->Open(u"A.vyrkym", &raw), S_OK);
    auto file = ComPtr<DataDocument>::Adopt(raw);
    EXPECT_EQ(documentClass.hostObjectGiven, file->Identity());
    EXPECT_EQ(file->PartCount(), 1u);
    // Samples for one second, and running the virtual clock for that second ends the block, which
    // the part is to be told about.
    ASSERT_EQ(file->RecordFor(1.0), S_OK);
    EventQueue::RunFor(kSecond);
    // The test's reference keeps the file usable after the close, so its parts can still be
    // counted.
    ASSERT_EQ(manager->CloseDocument(file->Identity(), 0), S_OK);
    EXPECT_EQ(file->PartCount(), 1u) << "the part still sees what was posted before the close";
    // The part goes when the loop next runs and not within CloseDocument, so events posted before
    // the close still reach it.
    EventQueue::RunDue();
    EXPECT_EQ(file->PartCount(), 0u);

    // The class lets the part go before the host releases it, so the part still exists during
    // RemoveDocument.
    EXPECT_EQ(gParts,
              (std::vector<std::string>{"made a part with flags 5", "part registered", "class keeps the part",
                                        "part told the block ended", "class lets the part go", "part released"}));
    // The registry is shared by the whole process and must not keep a pointer to this local class
    // object.
    registry.ReleaseClassObjects();
}

} // namespace
