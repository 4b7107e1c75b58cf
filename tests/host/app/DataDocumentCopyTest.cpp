// A data file copied and switched: a new file of its settings written beside it, and the file
// started afresh so that it continues as that copy.
#include "HostAppTestSupport.h"

#include "host/app/DocumentManager.h"
#include "host/app/MemoryDataFileStore.h"

#include <string>

namespace {

using Kymorex::DataDocument;
using Kymorex::DocumentManager;

// A file type as a module describes it: only the extension counts here.
class FakeDescriptor final : public IDocFileDescr {
public:
    explicit FakeDescriptor(std::u16string extension) : mExtension(std::move(extension)) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override
    {
        *object = nullptr;
        // No interface is offered, not even IUnknown, so the descriptor can be used only through
        // the pointer that was passed.
        return E_NOINTERFACE;
    }
    // The tests own the descriptors as plain objects, so references are not counted and Release
    // never deletes.
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE GetExtension(IVYRString** extension) override
    {
        *extension = Hox::HostString::Create(mExtension);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeName(IVYRString** name) override
    {
        *name = Hox::HostString::Create(u"");
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetFlags(LONG* flags) override
    {
        *flags = 2;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeId(LONG* id) override
    {
        *id = 2;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetValue(LONG* value) override
    {
        *value = 4;
        return S_OK;
    }

private:
    std::u16string mExtension;
};

// Saves go to a store in memory and time is virtual, so seconds of recording pass at once and a
// saved file can be read back by its path.
struct DataDocumentCopyTest : VirtualClockTest {
    ComPtr<DocumentManager> manager = ComPtr<DocumentManager>::Adopt(DocumentManager::Create());
    Kymorex::MemoryDataFileStore* store = nullptr;
    FakeDescriptor settings{u"vyrset"};

    void SetUp() override
    {
        VirtualClockTest::SetUp();
        auto memory = std::make_unique<Kymorex::MemoryDataFileStore>();
        // The manager takes over the store. This plain pointer is for looking at the saved files
        // and is good only while the manager keeps that store.
        store = memory.get();
        manager->SetStore(std::move(memory));
    }

    // A data file saved at `path` with a comment and a recorded block.
    ComPtr<DataDocument> Recorded(const std::u16string& path)
    {
        DataDocument* document = nullptr;
        EXPECT_EQ(manager->New(u"Rat 1", &document), S_OK);
        auto file = ComPtr<DataDocument>::Adopt(document);
        EXPECT_TRUE(file->SetChannels({{0.01, true}, {0.002, false}}));
        EXPECT_EQ(file->RecordFor(2.0), S_OK);
        // Three seconds pass for a two-second recording, so it has ended by itself before the save
        // and leaves one finished block.
        EventQueue::RunFor(3 * kSecond);
        // The answer is the comment's index or a failure code, which is negative, so 0 and above
        // means it was added.
        EXPECT_GE(file->AddComment(0, -1, 0, HostText(u"started").Get(), 0), 0);
        EXPECT_EQ(file->SaveAs(HostText(path).Get(), 4, 1, nullptr), S_OK);
        // Runs what the steps above have queued, so that no left-over event falls into the middle
        // of a test.
        EventQueue::RunDue();
        return file;
    }
};

TEST_F(DataDocumentCopyTest, ASettingsCopyHasTheChannelsAndNothingRecordedAndTheFileStaysItself)
{
    ComPtr<DataDocument> file = Recorded(u"C:\\Rat 1.vyrkym");
    // The "vyrset" descriptor makes this a settings copy although the path ends in "vyrkym". The
    // document keeps its own path and its recorded block, where a save with no descriptor would
    // move it to the new path.
    ASSERT_EQ(file->SaveAs(HostText(u"C:\\Week 2\\Rat 1.vyrkym").Get(), 4, 1, &settings), S_OK);
    const std::optional<Kymorex::DataFileContent> copy = store->Saved(u"C:\\Week 2\\Rat 1.vyrkym");
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->channels, file->Content().channels);
    EXPECT_TRUE(copy->blocks.empty());
    EXPECT_TRUE(copy->comments.empty());
    EXPECT_EQ(file->Path(), u"C:\\Rat 1.vyrkym");
    EXPECT_EQ(file->Content().blocks.size(), 1u);

    FakeDescriptor other{u"txt"};
    EXPECT_EQ(file->SaveAs(HostText(u"C:\\Rat 1.txt").Get(), 4, 1, &other), E_INVALIDARG);
    // A settings copy that cannot be written answers E_FAIL and must leave nothing under the new
    // path.
    file->FailSaves("No space left on device");
    EXPECT_EQ(file->SaveAs(HostText(u"C:\\Week 3\\Rat 1.vyrkym").Get(), 4, 1, &settings), E_FAIL);
    EXPECT_FALSE(store->Saved(u"C:\\Week 3\\Rat 1.vyrkym"));
}

TEST_F(DataDocumentCopyTest, StartingAfreshForgetsOnlyWhatItsFileKeeps)
{
    ComPtr<DataDocument> file = Recorded(u"C:\\Rat 1.vyrkym");
    // This comment is added after the save and so exists only in memory. Starting afresh would
    // lose it, so the call is refused and both comments stay.
    EXPECT_GE(file->AddComment(0, -1, 0, HostText(u"not saved yet").Get(), 0), 0);
    EXPECT_EQ(file->StartAfresh(0), E_FAIL);
    EXPECT_EQ(file->Content().comments.size(), 2u);

    // With no path given the file is saved where it already is. Everything is then on disk, and
    // the call refused above succeeds.
    ASSERT_EQ(file->SaveAs(nullptr, 4, 1, nullptr), S_OK);
    EXPECT_EQ(file->StartAfresh(0), S_OK);
    EXPECT_TRUE(file->Content().blocks.empty());
    EXPECT_TRUE(file->Content().comments.empty());
    EXPECT_EQ(store->Saved(u"C:\\Rat 1.vyrkym")->comments.size(), 2u) << "the file on disk keeps them";
    // Continued as the copy, it holds the settings only.
    ASSERT_EQ(file->SaveAs(HostText(u"C:\\Week 2\\Rat 1.vyrkym").Get(), 4, 1, nullptr), S_OK);
    // Without a descriptor the document itself moves to the new path, and what it writes there has
    // no blocks because it was emptied first.
    EXPECT_EQ(file->Path(), u"C:\\Week 2\\Rat 1.vyrkym");
    EXPECT_TRUE(store->Saved(u"C:\\Week 2\\Rat 1.vyrkym")->blocks.empty());
}

TEST_F(DataDocumentCopyTest, ASamplingFileIsBusy)
{
    ComPtr<DataDocument> file = Recorded(u"C:\\Rat 1.vyrkym");
    // Starting from -1 shows that the answer 0 was really written.
    SHORT busy = -1;
    EXPECT_EQ(file->IsBusy(&busy), S_OK);
    EXPECT_EQ(busy, 0);
    // The clock does not move after this call, so the ten-second recording is still running in all
    // the checks that follow.
    ASSERT_EQ(file->RecordFor(10.0), S_OK);
    EXPECT_EQ(file->IsBusy(&busy), S_OK);
    EXPECT_EQ(busy, 1);
    EXPECT_EQ(file->StartAfresh(0), E_FAIL);
    IUnknown* views = nullptr;
    ASSERT_EQ(file->GetViews(0, &views), S_OK);
    ComPtr<IKymoDocumentViews> face;
    EXPECT_EQ(views->QueryInterface(IID_IKymoDocumentViews, reinterpret_cast<void**>(face.Out())), S_OK);
    EXPECT_EQ(face->ReleaseRecords(0), S_OK);
    // GetViews handed over a reference of its own, which is given back here. `face` holds a
    // separate one.
    views->Release();
    // Eleven seconds let the ten-second recording finish before the fixture is taken down.
    EventQueue::RunFor(11 * kSecond);
}

} // namespace
