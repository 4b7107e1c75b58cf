// A data file as a file: its comments, its path and saves, the save request that a module's
// document sends, and the modules' streams that it keeps and saves.
#include "HostAppTestSupport.h"

#include "host/api/HostIds.h"
#include "host/api/IHOXDocumentService.h"
#include "host/api/IHOXMessageService.h"
#include "host/app/DocumentManager.h"
#include "host/app/MemoryDataFileStore.h"
#include "host/framework/HOXFrameWork.h"
#include "host/framework/HOXMessage.h"
#include "platform/com/PersistStream.h"
#include "platform/win32/MessageBox.h"
#include "platform/win32/WideChar.h"

#include <functional>
#include <string>

namespace {

using Kymorex::DataDocument;
using Kymorex::DocumentManager;

// A module's settings stream: it writes its bytes when saved and remembers what it loaded.
class FakeSettingsStream final : public IPersistStream {
public:
    std::string bytes = "schedule";
    std::string loaded;
    bool failSave = false;
    // Starts at 0 and counts only what others hold, since the test owns the object and Release
    // never deletes it. A test can read from it whether the file still keeps the stream.
    ULONG references = 0;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    ULONG STDMETHODCALLTYPE Release() override { return --references; }
    HRESULT STDMETHODCALLTYPE GetClassID(CLSID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE IsDirty() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Load(IStream* stream) override
    {
        // Reads at most 64 bytes, enough for the eight of "schedule". `read` gives the true
        // length, so nothing left in the buffer ends up in `loaded`.
        char buffer[64];
        ULONG read = 0;
        stream->Read(buffer, sizeof(buffer), &read);
        loaded.assign(buffer, read);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Save(IStream* stream, BOOL) override
    {
        // Fails before the first byte is written, so the target stream stays empty.
        if (failSave)
            return STG_E_CANTSAVE;
        return stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), nullptr);
    }
    HRESULT STDMETHODCALLTYPE GetSizeMax(ULARGE_INTEGER*) override { return E_NOTIMPL; }
};

// A module's document as the document service sees it: just an identity.
class FakeModuleDocument final : public IUnknown {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        *object = iid == IID_IUnknown ? this : nullptr;
        return *object != nullptr ? S_OK : E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
};

struct DataFileTest : VirtualClockTest {
    ComPtr<DocumentManager> manager = ComPtr<DocumentManager>::Adopt(DocumentManager::Create());
    Kymorex::MemoryDataFileStore* store = nullptr;
    // Declared before the observer, which is given it on construction: members are initialised in
    // the order of their declaration.
    std::vector<Seen> seen;
    NotingObserver observer{"observer", seen};

    void SetUp() override
    {
        VirtualClockTest::SetUp();
        auto memory = std::make_unique<Kymorex::MemoryDataFileStore>();
        // Kept for looking at what was saved. The manager owns the store from the next line on.
        store = memory.get();
        manager->SetStore(std::move(memory));
    }

    ComPtr<DataDocument> New(const std::u16string& title = {})
    {
        DataDocument* document = nullptr;
        EXPECT_EQ(manager->New(title, &document), S_OK);
        EventQueue::RunDue(); // the file's own opened event is not what these tests watch
        document->Attach(&observer);
        return ComPtr<DataDocument>::Adopt(document);
    }

    std::u16string PathOf(DataDocument& file)
    {
        // GetPath hands out a string that the caller must release, so it is adopted at once and
        // let go after its text is copied.
        IVYRString* path = nullptr;
        EXPECT_EQ(file.GetPath(&path), S_OK);
        auto owned = ComPtr<IVYRString>::Adopt(path);
        return TextOf(owned.Get());
    }

    // An event carries its file as a number in its first word. This gives the same number for a
    // file, so that the two can be compared.
    static std::uint64_t Word(DataDocument& file) { return reinterpret_cast<std::uintptr_t>(file.Identity()); }
};

TEST_F(DataFileTest, KeepsCommentsWithTheirPlaceChannelAndKind)
{
    ComPtr<DataDocument> file = New();
    // The position has a value in its upper half only: cut to 32 bits it would come back as 0. The
    // answer is the comment's index, 0 for the first and 1 for the next.
    EXPECT_EQ(file->AddComment(0, -1, 0x0000000500000000LL, HostText(u"Recurra recording started").Get(), 0x00070000),
              0);
    EventQueue::RunFor(90 * kSecond);
    EXPECT_EQ(file->AddComment(1, 2, 42, HostText(u"on channel 3").Get(), 0), 1);

    ComPtr<IVYRString> text = HostText(u"x");
    // One character over the limit, the shortest text that has to be refused for its length.
    ComPtr<IVYRString> tooLong = HostText(std::u16string(DataDocument::kTextLimit + 1, u'x'));
    struct Refused {
        LONG channel;
        IVYRString* text;
        LONG result;
    };
    // Channels 4 and -2 are refused, while -1 and 2 are taken above. A missing text is told apart
    // from a bad one by E_POINTER. These codes are negative as a LONG, so none can be mistaken for
    // an index.
    for (const Refused& r : {Refused{4, text.Get(), E_INVALIDARG}, Refused{-2, text.Get(), E_INVALIDARG},
                             Refused{0, nullptr, E_POINTER}, Refused{0, tooLong.Get(), E_INVALIDARG}})
        EXPECT_EQ(file->AddComment(0, r.channel, 0, r.text, 0), r.result);

    const auto& comments = file->Content().comments;
    // The four refused calls must leave nothing behind, so only the two accepted comments are
    // here.
    ASSERT_EQ(comments.size(), 2u);
    EXPECT_EQ(comments[0].text, u"Recurra recording started");
    EXPECT_EQ(comments[0].channel, -1);
    EXPECT_EQ(comments[0].position, 0x0000000500000000LL);
    EXPECT_EQ(comments[0].kind, 0x00070000);
    EXPECT_EQ(comments[1].flags, 1);
    EXPECT_EQ(comments[1].addedUtc, TestStart() + 90 * kSecond);
    // The history counts channels from 1, so channel 2 is written as 3. The time is the start of
    // the test plus the 90 seconds that were run.
    EXPECT_EQ(manager->History().Lines().back(), "2026-03-02 08:01:30 Data 1: comment on channel 3 \"on channel 3\"");
}

TEST_F(DataFileTest, SavingUnderANewPathRenamesTheFileAndTellsItsObservers)
{
    ComPtr<DataDocument> file = New();
    EXPECT_EQ(PathOf(*file), u"") << "never saved";
    // Without a path the file is saved under the one it has, and a new file has none yet.
    EXPECT_EQ(file->SaveAs(nullptr, 4, 1, nullptr), E_FAIL) << "no path to save under";

    ASSERT_EQ(file->SaveAs(HostText(u"C:\\data\\Night.vyrkym").Get(), 4, 1, nullptr), S_OK);
    EXPECT_EQ(PathOf(*file), u"C:\\data\\Night.vyrkym");
    // The title follows the path's last part with its extension, and the directory is dropped.
    EXPECT_EQ(file->Title(), u"Night.vyrkym");
    EXPECT_EQ(store->SaveCount(), 1u);
    // Saved again under its own path: no rename.
    ASSERT_EQ(file->SaveAs(nullptr, 4, 1, nullptr), S_OK);
    // Observers are told through the event queue, so it has to run before `seen` is read.
    EventQueue::RunDue();

    std::vector<std::pair<DWORD, std::uint64_t>> told;
    for (const Seen& s : seen)
        told.emplace_back(s.eventId, s.words[0]);
    // The rename is told before the save that caused it, and the second save adds only its own
    // event. The failed attempt at the start is told to nobody.
    EXPECT_EQ(told, (std::vector<std::pair<DWORD, std::uint64_t>>{{kEventDocumentRenamed, Word(*file)},
                                                                  {kEventDocumentSaved, Word(*file)},
                                                                  {kEventDocumentSaved, Word(*file)}}));
}

TEST_F(DataFileTest, AModuleDocumentsSaveRequestSavesItsDataFile)
{
    ComPtr<DataDocument> file = New();
    // The request needs a file that already has a path. The events of this first save are run and
    // cleared, so that only those of the request are seen below.
    ASSERT_EQ(file->SaveAs(HostText(u"C:\\data\\A.vyrkym").Get(), 4, 1, nullptr), S_OK);
    EventQueue::RunDue();
    seen.clear();

    // The module's document passes what it does not handle to the host part that the
    // document service made for it; the host part passes it to the data file.
    Hox::HOXFrameWork& framework = Hox::HOXFrameWork::Instance();
    IHOXDocumentService* rawService = nullptr;
    ASSERT_EQ(framework.GetClassObject(kServiceDocumentService, IID_IHOXDocumentService,
                                       reinterpret_cast<void**>(&rawService)),
              S_OK);
    auto service = ComPtr<IHOXDocumentService>::Adopt(rawService);
    FakeModuleDocument moduleDocument;
    IUnknown* rawPart = nullptr;
    ASSERT_EQ(service->CreateHostDocument(nullptr, file->Identity(), &moduleDocument, 0, &rawPart), S_OK);
    auto hostPart = ComPtr<IUnknown>::Adopt(rawPart);
    IMessageHandler* handler = nullptr;
    // Messages are delivered to a handler, so the host part is asked for that interface first.
    ASSERT_EQ(hostPart->QueryInterface(IID_IMessageHandler, reinterpret_cast<void**>(&handler)), S_OK);
    auto partHandler = ComPtr<IMessageHandler>::Adopt(handler);

    IHOXMessageService* rawMessages = nullptr;
    ASSERT_EQ(framework.GetClassObject(kServiceMessageService, IID_IHOXMessageService,
                                       reinterpret_cast<void**>(&rawMessages)),
              S_OK);
    auto messages = ComPtr<IHOXMessageService>::Adopt(rawMessages);
    auto message = [&](DWORD id) {
        IHOXMessage* made = nullptr;
        EXPECT_EQ(messages->CreateMessage(id, 0, 0, nullptr, nullptr, 0, &made), S_OK);
        return ComPtr<IHOXMessage>::Adopt(made);
    };

    // Delivery answers 1 for a message that was handled and 0 for one that was not. The save above
    // counted as 1, so the request brings the count to 2 and the unknown id leaves it there.
    EXPECT_EQ(framework.Deliver(message(kMsgSaveDataFile).Get(), partHandler.Get()), 1);
    EXPECT_EQ(file->SaveCount(), 2u);
    EXPECT_EQ(framework.Deliver(message(0x80AB0001).Get(), partHandler.Get()), 0) << "not the host's message";
    EXPECT_EQ(file->SaveCount(), 2u);
    EventQueue::RunDue();
    // A single event: the file is saved under the path it has, so there is no rename to tell.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].eventId, kEventDocumentSaved);

    // A file never saved has no path to take the request.
    ComPtr<DataDocument> fresh = New();
    // The answer is 1 although nothing is saved. It says that the message was meant for the file,
    // not that the save succeeded.
    LONG handled = fresh->HandleMessage(message(kMsgSaveDataFile).Get());
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(fresh->SaveCount(), 0u);
}

TEST_F(DataFileTest, KeepsModuleStreamsAndSavesThemWithTheFileOrNotAtAll)
{
    ComPtr<DataDocument> file = New();
    FakeSettingsStream settings;
    IVYRString* rawName = nullptr;
    // The file chooses the stream's name and hands it back through the last argument. That may be
    // null when the name is not wanted, as in the second call.
    ASSERT_EQ(file->AttachStream(nullptr, 0, &settings, 0, 0, &rawName), S_OK);
    auto name = ComPtr<IVYRString>::Adopt(rawName);
    EXPECT_EQ(TextOf(name.Get()), u"Stream 1");
    EXPECT_EQ(settings.references, 1u) << "the file holds it";
    // Attaching the same stream again succeeds, yet adds no second entry.
    EXPECT_EQ(file->AttachStream(nullptr, 0, &settings, 0, 0, nullptr), S_OK) << "kept once";
    EXPECT_EQ(file->AttachStream(nullptr, 0, nullptr, 0, 0, nullptr), E_POINTER);

    ASSERT_EQ(file->SaveAs(HostText(u"C:\\data\\A.vyrkym").Get(), 4, 1, nullptr), S_OK);
    // Asked for in other letter case than it was saved with: the store finds paths as Windows
    // does, whatever the case.
    std::optional<Kymorex::DataFileContent> saved = store->Saved(u"c:\\DATA\\a.vyrkym");
    ASSERT_TRUE(saved.has_value());
    // Copies the bytes as they are now, "schedule". The stream's own bytes change further down,
    // and the stored ones must still match this copy.
    const std::vector<BYTE> expected(settings.bytes.begin(), settings.bytes.end());
    EXPECT_EQ(saved->streams.at(u"Stream 1"), expected);

    // A stream that cannot be written fails the save: nothing is kept, nobody is told, and the
    // file keeps its path.
    EventQueue::RunDue();
    seen.clear();
    settings.failSave = true;
    // With other bytes in the stream, a failed save that had touched the stored file would show in
    // the comparison below.
    settings.bytes = "changed";
    EXPECT_EQ(file->SaveAs(HostText(u"C:\\data\\B.vyrkym").Get(), 4, 1, nullptr), E_FAIL);
    // The save was meant for B, so a file that took its new path before the stream was written
    // would answer with B here.
    EXPECT_EQ(PathOf(*file), u"C:\\data\\A.vyrkym");
    EXPECT_EQ(store->SaveCount(), 1u);
    EXPECT_EQ(store->Saved(u"C:\\data\\A.vyrkym")->streams.at(u"Stream 1"), expected);
    EventQueue::RunDue();
    EXPECT_TRUE(seen.empty());

    // The file lets go of its streams when it closes.
    ASSERT_EQ(manager->CloseDocument(file->Identity(), 0), S_OK);
    // Closing finishes through the event queue. After it the file must hold no reference, because
    // the stream ends with this test.
    EventQueue::RunDue();
    EXPECT_EQ(settings.references, 0u);
}

TEST_F(DataFileTest, ASaveRequestThatFailsTellsTheUserWhyAndKeepsWhatWasSavedBefore)
{
    // The request has no answer of its own: the host shows a message box that names the file
    // and the reason. A caller of SaveAs learns of the failure from its result instead.
    const HWND mainWindow = reinterpret_cast<HWND>(0x1234);
    // The handle is a made-up number that belongs to no window. It serves only to check that the
    // box gets the owner set here.
    manager->SetMessageOwner(mainWindow);
    ComPtr<DataDocument> file = New();
    FakeSettingsStream settings;
    ASSERT_EQ(file->AttachStream(nullptr, 0, &settings, 0, 0, nullptr), S_OK);
    ASSERT_EQ(file->SaveAs(HostText(u"C:\\data\\A.vyrkym").Get(), 4, 1, nullptr), S_OK);
    // This comment is in memory but not on disk, which lets the checks below tell the two apart:
    // one comment in the file, none in the store.
    ASSERT_GE(file->AddComment(0, -1, 0, HostText(u"recorded since").Get(), 0), 0);
    EventQueue::RunDue();
    seen.clear();
    auto request = ComPtr<IHOXMessage>::Adopt(Hox::HOXMessage::Create(kMsgSaveDataFile, 0, 0, nullptr, 0));

    // Each case turns one cause of failure on and off again, and gives the words with which the
    // message must begin.
    const struct {
        const char* how;
        std::function<void(bool)> fail;
        std::u16string reason;
    } cases[] = {
        {"the drive is full", [&](bool on) { file->FailSaves(on ? "No space left on device" : ""); },
         u"C:\\data\\A.vyrkym cannot be saved: No space left on device."},
        {"a module's stream cannot be written", [&](bool on) { settings.failSave = on; },
         u"C:\\data\\A.vyrkym cannot be saved: a module's stream (Stream 1) could not be written."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // Forgets the boxes of the case before, so that exactly one is expected below.
        ModalScript::Reset();
        c.fail(true);
        // The box opens inside HandleMessage and waits for its answer, so the answer is queued
        // first. None being left afterwards shows that it was used.
        ModalScript::QueueAnswer(IDOK, c.reason);
        // A failed save still answers 1, as the request was handled. Only the box tells of the
        // failure.
        EXPECT_EQ(file->HandleMessage(request.Get()), 1);
        const std::vector<ModalScript::Moment> told = ModalScript::Recorded();
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].caption, u"Kymorex");
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the text begins with the reason. More text may follow it.
        EXPECT_EQ(told[0].text.rfind(c.reason, 0), 0u) << Utf16ToUtf8(told[0].text);
        EXPECT_EQ(told[0].style, static_cast<UINT>(MB_OK | MB_ICONERROR));
        EXPECT_EQ(told[0].owner, mainWindow);
        EXPECT_EQ(ModalScript::PendingAnswers(), 0u);

        EXPECT_EQ(file->SaveAs(nullptr, 4, 1, nullptr), E_FAIL);
        EXPECT_EQ(ModalScript::Recorded().size(), 1u) << "SaveAs answers its caller, with no box";
        // The count stays at the one save made before the loop, in both cases.
        EXPECT_EQ(store->SaveCount(), 1u);
        EXPECT_TRUE(store->Saved(u"C:\\data\\A.vyrkym")->comments.empty()) << "what was saved before stays";
        EXPECT_EQ(file->Content().comments.size(), 1u) << "what was not saved stays in memory";
        // Taken back so that the next case fails for its own reason alone, and so that the save
        // after the loop can succeed.
        c.fail(false);
    }
    EventQueue::RunDue();
    EXPECT_TRUE(seen.empty()) << "nobody is told of a save that did not happen";

    // Once the cause is gone the next request keeps everything.
    EXPECT_EQ(file->HandleMessage(request.Get()), 1);
    // The comment that was held in memory through both failures now reaches the stored file.
    EXPECT_EQ(store->Saved(u"C:\\data\\A.vyrkym")->comments.size(), 1u);
    // This one box is from the last case of the loop: a request that succeeds shows none.
    EXPECT_EQ(ModalScript::Recorded().size(), 1u);
    ASSERT_EQ(manager->CloseDocument(file->Identity(), 0), S_OK); // before the stream goes
    EventQueue::RunDue();
}

} // namespace
