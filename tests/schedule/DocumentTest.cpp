// The schedule document of one data file: what it registers and lets go, its settings stream,
// the comments and autosave at the end of a block, its answers to the engine, the host events
// it acts on, and the order in which it and the engine see the end of a block.
#include "FakeDataFile.h"
#include "FakeFramework.h"
#include "FakeHostApplication.h"
#include "FakeSubject.h"

#include "hostclient/RecurraGuids.h"
#include "platform/com/MemoryStream.h"
#include "platform/win32/Clock.h"
#include "platform/win32/FileSystem.h"
#include "platform/win32/MessageBox.h"
#include "platform/win32/ModalScript.h"
#include "schedule/Document.h"
#include "schedule/DocumentClass.h"
#include "schedule/KymoSchedGlobal.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

using namespace ScheduleFakes;
using KymoRecurra::Document;
using KymoRecurra::KymoSchedGlobal;
using KymoRecurra::SchedGlobal;

namespace {

// Tests name an event by its code and let the fake framework work out the id, so that the document
// and the test agree on it without a fixed number.
DWORD DocumentEvent(WORD code)
{
    return FakeFramework::Id<GUID_HostDocumentEvents>(code);
}

DWORD ApplicationEvent(WORD code)
{
    return FakeFramework::Id<GUID_HostApplicationEvents>(code);
}

const LONG kCommentKind = static_cast<LONG>(FakeFramework::Id<GUID_HostCommentKinds>(0));
// Free space is set in bytes but reported in whole units of this size, so the cases sit on or just
// beside a multiple of it.
constexpr LONGLONG kMiB = 1048576;
// The 10 comes from the case with 10.5 MiB free, as the figure is rounded down before it is shown.
const std::u16string kNoSpaceText = u"You do not have enough free disk space for autosave.\n\nAutosave has been "
                                    u"disabled.\nYour current free disk space is 10 MB. ";

// The run state a document reads and writes, kept aside so that every test starts from the
// engine's own state and leaves it so.
struct EngineState {
    // Copies the fields as they are at this moment. A field added here needs its line in RestoreTo
    // too, or a change to it leaks into later tests.
    explicit EngineState(const KymoSchedGlobal& engine)
        : running(engine.mRunning), addComments(engine.mAddComments), autosave(engine.mAutosave),
          hwType(engine.mHwType), recordTime(engine.mRecordTime), elapsed(engine.mElapsed),
          readyForNext(engine.mReadyForNext), recordingActive(engine.mRecordingActive),
          savedSinceRecording(engine.mSavedSinceRecording), started(engine.mStarted), monitorMode(engine.mMonitorMode),
          activeSlots(engine.mActiveSlots), activeTxNumbers(engine.mActiveTxNumbers), activeIndex(engine.mActiveIndex),
          currentDocument(engine.mCurrentDocument)
    {
    }
    void RestoreTo(KymoSchedGlobal& engine) const
    {
        engine.mRunning = running;
        engine.mAddComments = addComments;
        engine.mAutosave = autosave;
        engine.mHwType = hwType;
        engine.mRecordTime = recordTime;
        engine.mElapsed = elapsed;
        engine.mReadyForNext = readyForNext;
        engine.mRecordingActive = recordingActive;
        engine.mSavedSinceRecording = savedSinceRecording;
        engine.mStarted = started;
        engine.mMonitorMode = monitorMode;
        engine.mActiveSlots = activeSlots;
        engine.mActiveTxNumbers = activeTxNumbers;
        engine.mActiveIndex = activeIndex;
        engine.mCurrentDocument = currentDocument;
    }
    bool running, addComments, autosave;
    std::int32_t hwType;
    double recordTime, elapsed;
    bool readyForNext, recordingActive, savedSinceRecording, started, monitorMode;
    std::vector<std::int32_t> activeSlots, activeTxNumbers;
    std::int32_t activeIndex;
    // A plain copy of the pointer, without a reference of its own.
    IKymoDocument* currentDocument;
};

// Each test gets one document on one fake data file, with host, clock, disk and message boxes
// replaced. Most tests call the document directly, so the shared engine sees only what the
// document writes to it or the test sets; TearDown then checks that nothing is still held.
class DocumentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // 11:00:00 local time on 5 March 2024.
        PlatformClock::UseVirtual(PlatformClock::FromCalendar(2024, 3, 5, 10, 0, 0), 3600);
        ModalScript::Reset();
        framework.offersMessaging = true;
        framework.Install();
        application.Install();
        // Taken before the document exists, so that anything its construction changes in the
        // engine is undone as well.
        mSaved = std::make_unique<EngineState>(SchedGlobal());
        // Zeroed just before the document is made, so that the check in TearDown counts this
        // test's objects alone.
        LiveObjects() = 0;
        document = new Document(file.Identity(), nullptr, 0);
        // This is the fixture's own reference. TearDown gives it back, unless a test has done so
        // and set the pointer to null.
        document->AddRef();
    }
    void TearDown() override
    {
        if (document != nullptr)
            document->Release();
        // The file keeps the settings streams it was handed. They have to go before the reference
        // and object counts below can come out at zero.
        file.ReleaseStreams();
        EXPECT_EQ(file.references, 0);
        EXPECT_EQ(file.data.references, 0);
        EXPECT_EQ(file.folder.references, 0);
        EXPECT_EQ(LiveObjects(), 0);
        // Comes after the document's release, so that nothing it writes on its way out stays in
        // the engine.
        mSaved->RestoreTo(SchedGlobal());
        // These switches are static and outlive the fixture; without the reset, the next test
        // would inherit a full disk or a failing folder.
        PlatformFiles::OverrideFreeSpace(-1);
        PlatformFiles::FailDocumentsFolder(false);
        application.Revoke();
        framework.Revoke();
        // An answer left over means that a message box a test expected never came up. It has to be
        // read before Reset clears the script.
        EXPECT_EQ(ModalScript::PendingAnswers(), 0u);
        ModalScript::Reset();
        PlatformClock::UseReal();
    }

    void Notify(DWORD eventId, std::vector<std::uint64_t> record = {})
    {
        // Pads the record with zeros to four words, so that the handler gets valid memory even for
        // events the tests send without one.
        record.resize(4);
        static_cast<IObserver*>(document)->Notify(nullptr, eventId, 0, record.data());
    }
    // Event records carry interface pointers as 64-bit words; a null pointer becomes 0.
    static std::uint64_t Word(IUnknown* object) { return reinterpret_cast<std::uintptr_t>(object); }

    // A running schedule whose block has just ended after `elapsed` of `recordTime` seconds.
    void EndBlock(double recordTime, double elapsed)
    {
        KymoSchedGlobal& engine = SchedGlobal();
        engine.mRunning = true;
        engine.mRecordTime = recordTime;
        // Nothing counts time in these tests, so the elapsed seconds are set by hand before the
        // document is told of the end.
        engine.mElapsed = elapsed;
        // The start has to come first: outside monitor mode it makes the document note the block
        // it is in, which the comments at the end refer to.
        Notify(DocumentEvent(kDocSamplingStarted));
        Notify(DocumentEvent(kDocSamplingStopped));
    }

    std::vector<std::u16string> CommentTexts() const
    {
        std::vector<std::u16string> texts;
        for (const Comment& comment : file.comments)
            texts.push_back(comment.text);
        return texts;
    }

    FakeFramework framework;
    FakeHostApplication application;
    FakeDataFile file{u"D:\\rats\\rat1.vyrkym"};
    Document* document = nullptr;

private:
    // Held by pointer because EngineState reads the engine when constructed, and that has to wait
    // for SetUp.
    std::unique_ptr<EngineState> mSaved;
};

// Follows one document from joining the file to its last release, and then goes on using the
// settings stream without it. The document is released here, so the pointer is set to null for
// TearDown.
TEST_F(DocumentTest, JoinsItsDataFileAndLetsGoOfItWhenDetached)
{
    EXPECT_EQ(file.hooks, (std::vector<IMessageHook*>{document}));
    EXPECT_EQ(file.sinks, (std::vector<IOnlineDataSink*>{document}));
    EXPECT_GT(file.references, 0);
    // Both stay at INT_MAX until a recorded block fills them in.
    EXPECT_EQ(document->mCommentPosition, INT_MAX);
    EXPECT_EQ(document->mBlockIndex, INT_MAX);

    void* object = nullptr;
    ASSERT_EQ(document->QueryInterface(KymoRecurra::IID_IKymoSchedDoc, &object), S_OK);
    // The document has several COM bases at different addresses, so the pointer handed out must be
    // that of the asked interface, not merely of the object.
    EXPECT_EQ(object, static_cast<KymoRecurra::IKymoSchedDoc*>(document));
    static_cast<IUnknown*>(object)->Release();

    // Only flag 0 with kind 2 is the settings stream.
    const struct {
        LONG flag;
        LONG kind;
        HRESULT result;
    } cases[] = {{0, 2, S_OK}, {1, 2, S_FALSE}, {0, 1, S_FALSE}};
    for (const auto& c : cases) {
        LONG value = 7;
        // Both outputs start with junk, 7 and a non-null pointer, so the checks below prove that
        // they are written even when the answer is S_FALSE.
        IPersistStream* stream = reinterpret_cast<IPersistStream*>(&value);
        EXPECT_EQ(document->GetPersistStream(c.flag, c.kind, &value, &stream), c.result);
        EXPECT_EQ(value, 0);
        EXPECT_EQ(stream, c.result == S_OK ? document->Settings() : nullptr);
        // A stream handed out carries a reference for the caller.
        if (stream != nullptr)
            stream->Release();
    }

    // The host keeps the stream beyond the document.
    IPersistStream* kept = document->Settings();
    // Taken before Detach, after which Settings() answers null and the stream could no longer be
    // reached.
    kept->AddRef();
    // Raised so that the check after Detach can see it being cleared.
    SchedGlobal().mRecordingActive = true;
    EXPECT_EQ(document->Detach(), S_OK);
    EXPECT_TRUE(file.hooks.empty());
    EXPECT_TRUE(file.sinks.empty());
    EXPECT_EQ(file.references, 0);
    EXPECT_FALSE(SchedGlobal().mRecordingActive);
    EXPECT_EQ(document->Settings(), nullptr);
    document->Release();
    document = nullptr;

    MemoryStream* bytes = MemoryStream::Create();
    EXPECT_EQ(kept->Save(bytes, TRUE), S_OK);
    LARGE_INTEGER start{};
    // Save leaves the position behind the last byte; without going back, Load would find nothing
    // to read.
    bytes->Seek(start, STREAM_SEEK_SET, nullptr);
    // Raised again, so that a Load that still reached for a document's state would show.
    SchedGlobal().mRecordingActive = true;
    EXPECT_EQ(kept->Load(bytes), S_OK);
    EXPECT_TRUE(SchedGlobal().mRecordingActive); // no document to ask about its data file
    bytes->Release();
    kept->Release();
}

// The second word of the event record decides whose opening it is: with null there the document
// does nothing, with its own file it fills in the defaults and hands over the stream.
TEST_F(DocumentTest, OpeningGivesAFileWithoutRecordsThreeDefaultsAndHandsItTheStream)
{
    Notify(kEventDocumentOpened, {Word(file.Identity()), Word(nullptr)});
    EXPECT_TRUE(document->Settings()->mEntries.empty()); // someone else's event

    Notify(kEventDocumentOpened, {Word(file.Identity()), Word(file.Identity())});
    ASSERT_EQ(document->Settings()->mEntries.size(), 3u);
    for (const SchedSettingsEntry& entry : document->Settings()->mEntries)
        EXPECT_EQ(entry.mHwType, kHwTypeNone);
    EXPECT_EQ(file.streams, (std::vector<IPersistStream*>{document->Settings()}));

    // Once the file has loaded it, the stream is not handed over again.
    MemoryStream* empty = MemoryStream::Create({}, STGM_READ);
    // Even an empty stream counts as loaded. That is what keeps the next opening event from
    // handing the stream over a second time, so the list stays at one.
    EXPECT_EQ(document->Settings()->Load(empty), S_OK);
    empty->Release();
    Notify(kEventDocumentOpened, {Word(file.Identity()), Word(file.Identity())});
    EXPECT_EQ(file.streams.size(), 1u);
}

// The stop is dated 11:00:00, the clock's time, and the start is reckoned back from it: 300 s
// counted give 10:55:00, 298 s give 10:55:02. All cases share one document and file, so the loop
// sets every input again each time.
TEST_F(DocumentTest, TheEndOfABlockIsCommentedAtItsStartAndEnd)
{
    struct Case {
        const char* name;
        double recordTime;
        double elapsed;
        std::int32_t hwType;
        bool monitorMode;
        bool addComments;
        std::vector<std::u16string> texts;
    };
    const Case cases[] = {
        {"full length",
         300,
         300,
         kHwTypeNone,
         false,
         true,
         {u"Recurra recording started at 10:55:00 AM 3/5/2024", u"Recurra recording stopped at 11:00:00 AM 3/5/2024"}},
        {"two seconds early: started back by the time counted",
         300,
         298,
         kHwTypeNone,
         false,
         true,
         {u"Recurra recording started at 10:55:02 AM 3/5/2024", u"Recurra recording stopped at 11:00:00 AM 3/5/2024"}},
        {"early with hardly anything counted: one recording time back",
         300,
         0.6,
         kHwTypeNone,
         false,
         true,
         {u"Recurra recording started at 10:54:59 AM 3/5/2024", u"Recurra recording stopped at 11:00:00 AM 3/5/2024"}},
        {"pod: the transmitter",
         60,
         60,
         kHwTypeTRPod,
         false,
         true,
         {u"Tx 3 recording started at 10:59:00 AM 3/5/2024", u"Tx 3 recording stopped at 11:00:00 AM 3/5/2024"}},
        {"monitor mode", 300, 300, kHwTypeNone, true, true, {}},
        {"comments off", 300, 300, kHwTypeNone, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        file.comments.clear();
        KymoSchedGlobal& engine = SchedGlobal();
        engine.mAddComments = c.addComments;
        engine.mAutosave = false;
        engine.mHwType = c.hwType;
        engine.mActiveSlots = {0};
        // The texts show this number plus one: index 0 picks the 2, which appears as Tx 3.
        engine.mActiveTxNumbers = {2};
        engine.mActiveIndex = 0;
        // A first word of 0 means monitor mode, 1 means recording. The document remembers the
        // mode, so it is sent for each case.
        Notify(DocumentEvent(kDocRecordModeChanged), {c.monitorMode ? 0u : 1u});

        EndBlock(c.recordTime, c.elapsed);

        EXPECT_EQ(CommentTexts(), c.texts);
        // Checked for every case, also those without comments: the engine is made ready for the
        // next block whether or not anything was written.
        EXPECT_TRUE(engine.mReadyForNext);
        EXPECT_FALSE(engine.mRecordingActive);
        // Without comments the positions stay unchecked, and reading comments[0] from the empty
        // list would be out of range.
        if (c.texts.empty())
            continue;
        // At the block's start and where it ended, on every channel, of the comment kind.
        EXPECT_EQ(document->mBlockIndex, 4);
        EXPECT_EQ(document->mCommentPosition, 250);
        EXPECT_EQ(file.comments[0].position, 4000);
        // The block's start at 4000 plus the 250 kept in mCommentPosition, which therefore counts
        // within the block and not from the start of the file.
        EXPECT_EQ(file.comments[1].position, 4250);
        for (const Comment& comment : file.comments) {
            EXPECT_EQ(comment.channel, -1);
            EXPECT_EQ(comment.flags, 0);
            EXPECT_EQ(comment.kind, kCommentKind);
        }
    }
    // In monitor mode the start of sampling leaves the block index alone.
    document->mBlockIndex = 9;
    // Differs from the 9 set above, so an index taken from the file would be noticed.
    file.data.currentBlock = 5;
    Notify(DocumentEvent(kDocRecordModeChanged), {0u});
    Notify(DocumentEvent(kDocSamplingStarted));
    EXPECT_EQ(document->mBlockIndex, 9);
}

// Drives whole blocks through the end-of-block path. What comes out is a save message to the host,
// a box with autosave switched off, or nothing at all.
TEST_F(DocumentTest, AutosaveChecksTheFreeSpaceBeforeItAsksTheHostToSave)
{
    struct Case {
        const char* name;
        LONGLONG freeBytes;
        bool freeSpaceFails;
        bool glpPart;
        bool signedFile;
        double elapsed;
        std::u16string message; // empty: none
        bool saved;
    };
    // The need is 11 MB. Exactly 11 MiB free is enough; 10.5 MiB count as 10 and fail; an unknown
    // amount is -1, which is below any need and ends in the same box. Only a signature blocks the
    // save, a GLP part alone does not. A block of 200 of its 300 s is not saved, one of 390 s is.
    const Case cases[] = {
        {"room for the block", 11 * kMiB, false, false, false, 300, u"", true},
        {"one megabyte short", 10 * kMiB + kMiB / 2, false, false, false, 300, kNoSpaceText, false},
        {"free space unknown", 0, true, false, false, 300,
         u"You do not have enough free disk space for autosave.\n\nAutosave has been disabled.\nYour current free "
         u"disk space is -1 MB. ",
         false},
        {"a GLP part, not signed", 11 * kMiB, false, true, false, 300, u"", true},
        {"signed", 11 * kMiB, false, true, true, 300, u"", false},
        {"ended early", 11 * kMiB, false, false, false, 200, u"", false},
        // A unit that reports the end 90 s late ran the block in full.
        {"end reported late", 11 * kMiB, false, false, false, 390, u"", true},
    };
    // Two channels of 2.75 MiB each, written twice: 11 MiB.
    file.data.channelCount = 2;
    file.data.bytesPerChannel = 11 * kMiB / 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        framework.deliveries.clear();
        // Drops boxes and answers of the case before, so that the number of boxes below belongs to
        // this case.
        ModalScript::Reset();
        KymoSchedGlobal& engine = SchedGlobal();
        engine.mAutosave = true;
        engine.mSavedSinceRecording = false;
        // Comments have their own test; without them the only thing left at the end of the block
        // is autosave.
        engine.mAddComments = false;
        PlatformFiles::OverrideFreeSpace(c.freeBytes, c.freeSpaceFails);
        file.hasGlpPart = c.glpPart;
        file.security.signedOrGlp = c.signedFile;
        // An answer is queued only where a box is due, so a missing box leaves it pending.
        if (!c.message.empty())
            ModalScript::QueueAnswer(IDOK, c.message);

        EndBlock(300, c.elapsed);

        const std::vector<ModalScript::Moment> boxes = ModalScript::Recorded();
        // Stops the test on a wrong count, because the text of the first box is read right after.
        ASSERT_EQ(boxes.size(), c.message.empty() ? 0u : 1u);
        if (!boxes.empty()) {
            EXPECT_EQ(boxes[0].text, c.message);
            EXPECT_EQ(boxes[0].caption, u"Recurra");
            EXPECT_EQ(boxes[0].style, MB_ICONEXCLAMATION);
        }
        // The save is asked for by one message through the framework, and a case that does not
        // save must deliver no message at all.
        EXPECT_EQ(framework.DeliveredIds(), c.saved ? std::vector<DWORD>{kMsgSaveDataFile} : std::vector<DWORD>{});
        EXPECT_EQ(engine.mSavedSinceRecording, c.saved);
        // Autosave goes off when a block of full length could not be saved, for want of space or
        // because the file is signed. A block that ended early skips the save but leaves autosave
        // on for the next one.
        EXPECT_EQ(engine.mAutosave, c.saved || c.elapsed != 300);
    }

    // With autosave switched off the next block neither checks nor saves.
    framework.deliveries.clear();
    ModalScript::Reset();
    // With no space at all, a check that still ran would bring up the box.
    PlatformFiles::OverrideFreeSpace(0);
    SchedGlobal().mAutosave = false;
    EndBlock(300, 300);
    EXPECT_TRUE(ModalScript::Recorded().empty());
    EXPECT_TRUE(framework.deliveries.empty());
}

// A drive path is cut to its letter and colon. A network path keeps server and share and ends in a
// backslash, whatever lies below the share. An empty folder falls back to the documents folder,
// and to c: when that cannot be found either.
TEST_F(DocumentTest, FreeSpaceIsThatOfTheFilesVolume)
{
    const struct {
        std::u16string folder;
        std::u16string volume;
    } cases[] = {
        {u"D:\\rats\\week 12", u"D:"},
        {u"\\\\labserver\\recordings\\rats", u"\\\\labserver\\recordings\\"},
        {u"\\\\labserver\\recordings", u"\\\\labserver\\recordings\\"},
        {u"\\\\labserver", u"\\\\labserver\\"},
        {u"E:", u"E:"},
        {u"", u"/home/lab/Documents"},
    };
    PlatformFiles::SetDocumentsFolder(u"/home/lab/Documents");
    for (const auto& c : cases) {
        // The trace wants narrow text; copying unit by unit works because these paths are plain
        // ASCII.
        SCOPED_TRACE(std::string(c.folder.begin(), c.folder.end()));
        EXPECT_EQ(std::u16string(Document::FreeSpaceVolume(VYR::String(c.folder.c_str())).View()), c.volume);
    }
    PlatformFiles::FailDocumentsFolder(true);
    EXPECT_EQ(std::u16string(Document::FreeSpaceVolume(VYR::String()).View()), u"c:");
    // TearDown resets the failure switch but not this folder, so the test clears it itself.
    PlatformFiles::SetDocumentsFolder(u"");

    SchedGlobal().mAutosave = false;
    PlatformFiles::OverrideFreeSpace(5 * kMiB);
    // With autosave off the answer is INT_MAX, which satisfies any need, and the 5 MiB set above
    // are not looked at.
    EXPECT_EQ(document->GetFreeDiskSpaceMB(), INT_MAX);
    EXPECT_TRUE(file.folder.attached.empty()); // nothing asked

    SchedGlobal().mAutosave = true;
    file.folder.folder = u"D:\\rats";
    EXPECT_EQ(document->GetFreeDiskSpaceMB(), 5);
    PlatformFiles::OverrideFreeSpace(5 * kMiB - 1);
    // One byte less than 5 MiB gives 4, since part of a megabyte is dropped and never rounded up.
    EXPECT_EQ(document->GetFreeDiskSpaceMB(), 4);
    PlatformFiles::OverrideFreeSpace(0, true);
    EXPECT_EQ(document->GetFreeDiskSpaceMB(), -1);
    // The folder is watched from the first check on, once.
    EXPECT_EQ(file.folder.attached, (std::vector<IObserver*>{document}));
    EXPECT_EQ(file.folder.attachments.size(), 1u);
}

// A comment for another file is accepted with S_OK and quietly ignored, whereas the question
// whether another file is unsaved gets E_FAIL. The rest concerns the document's own file, where
// S_OK from IsUnsaved means yes and E_FAIL means no.
TEST_F(DocumentTest, TellsTheEngineAboutItsOwnDataFileOnly)
{
    FakeDataFile other;
    VYR::String text(u"Tx 1 battery critical at 10:00:00 AM 3/5/2024");

    EXPECT_EQ(document->AddComment(other.Identity(), text.Interface(), 0), S_OK);
    EXPECT_TRUE(file.comments.empty());
    EXPECT_TRUE(other.comments.empty());
    // Starts as true, so that the false below shows the output being written on failure too.
    VARIANT_BOOL unsaved = VARIANT_TRUE;
    EXPECT_EQ(document->IsUnsaved(other.Identity(), &unsaved), E_FAIL);
    EXPECT_EQ(unsaved, VARIANT_FALSE);

    // The same text at the same place goes in once after sampling, twice while it samples.
    EXPECT_EQ(document->AddComment(file.Identity(), text.Interface(), 0), S_OK);
    // E_FAIL reports the refused duplicate, and the list stays at one comment.
    EXPECT_EQ(document->AddComment(file.Identity(), text.Interface(), 0), E_FAIL);
    EXPECT_EQ(file.comments.size(), 1u);
    static_cast<IOnlineDataSink*>(document)->Reserved4(); // sampling started
    VARIANT_BOOL sampling = VARIANT_FALSE;
    EXPECT_EQ(document->IsSampling(&sampling), S_OK);
    EXPECT_EQ(sampling, VARIANT_TRUE);
    EXPECT_EQ(document->AddComment(file.Identity(), text.Interface(), 0), S_OK);
    EXPECT_EQ(file.comments.size(), 2u);
    static_cast<IOnlineDataSink*>(document)->Reserved8(); // sampling stopped
    // E_FAIL here just means that it is not sampling; the output is set to false with it.
    EXPECT_EQ(document->IsSampling(&sampling), E_FAIL);
    EXPECT_EQ(sampling, VARIANT_FALSE);

    struct Case {
        const char* name;
        std::u16string path;
        bool autosave;
        bool glpPart;
        bool signedFile;
        HRESULT result;
        VARIANT_BOOL unsaved;
    };
    // A path of a single character counts as no path. A signed file counts as unsaved despite its
    // path and also turns autosave off, while a GLP part without a signature changes nothing.
    const Case cases[] = {
        {"never saved", u"", false, false, false, S_OK, VARIANT_TRUE},
        {"a path too short", u"D", false, false, false, S_OK, VARIANT_TRUE},
        {"saved", u"D:\\rats\\rat1.vyrkym", true, false, false, E_FAIL, VARIANT_FALSE},
        {"saved, a GLP part", u"D:\\rats\\rat1.vyrkym", true, true, false, E_FAIL, VARIANT_FALSE},
        {"signed", u"D:\\rats\\rat1.vyrkym", true, true, true, S_OK, VARIANT_TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        file.path = c.path;
        file.hasGlpPart = c.glpPart;
        file.security.signedOrGlp = c.signedFile;
        // Set per case, because the signed one switches it off; the expected value below is this
        // one unless the file is signed.
        SchedGlobal().mAutosave = c.autosave;
        EXPECT_EQ(document->IsUnsaved(file.Identity(), &unsaved), c.result);
        EXPECT_EQ(unsaved, c.unsaved);
        EXPECT_EQ(SchedGlobal().mAutosave, c.autosave && !c.signedFile);
    }
    file.security.signedOrGlp = false;
}

// The hook stops sampling when three things come together: one of two host messages, a running
// schedule and a recording in progress. Each of the last three cases takes one of them away.
TEST_F(DocumentTest, StopsSamplingOnTheHostsMessagesWhileAScheduleRecords)
{
    struct Case {
        const char* name;
        DWORD id;
        bool running;
        bool recording;
        int stops;
    };
    const Case cases[] = {
        {"A+1 while recording", ApplicationEvent(kAppReserved1), true, true, 1},
        {"A+6 while recording", ApplicationEvent(kAppReserved6), true, true, 1},
        {"another message", ApplicationEvent(2), true, true, 0},
        {"no schedule", ApplicationEvent(kAppReserved1), false, true, 0},
        {"not recording", ApplicationEvent(kAppReserved6), true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        file.stopSamplingCalls = 0;
        SchedGlobal().mRunning = c.running;
        // Both flags of the control move together here, so the cases do not tell which of them the
        // document looks at.
        file.control.recording = file.control.sampling = c.recording;
        FakeMessage* message = new FakeMessage(c.id);
        // The result is 0 whether or not sampling was stopped.
        EXPECT_EQ(static_cast<IMessageHook*>(document)->OnMessageHook(message, 0, 0), 0);
        message->Release();
        EXPECT_EQ(file.stopSamplingCalls, c.stops);
    }

    // The host's closing messages stop a running schedule and go on to the host.
    for (WORD code : {kAppReserved47, kAppReserved49}) {
        KymoSchedGlobal& engine = SchedGlobal();
        engine.mRunning = true;
        engine.mStarted = true;
        engine.mSavedSinceRecording = false;
        FakeMessage* message = new FakeMessage(ApplicationEvent(code));
        EXPECT_EQ(static_cast<IMessageHandler*>(document)->HandleMessage(message), 0);
        message->Release();
        EXPECT_FALSE(engine.mRunning);
        EXPECT_FALSE(engine.mStarted);
        EXPECT_TRUE(engine.mSavedSinceRecording);
    }
}

// One id serves both calls: asking for the command's state gives a single answer, and running it
// opens a single help topic.
TEST_F(DocumentTest, TheHelpCommandShowsTheScheduleOverview)
{
    const DWORD help = FakeFramework::Id<KymoRecurra::RecurraGUID>(2);
    FakeCommandState state;
    EXPECT_EQ(static_cast<IHOXCommandHandler*>(document)->QueryCommandState(help, &state), S_OK);
    EXPECT_EQ(state.answers, (std::vector<LONG>{0xFFFF}));
    EXPECT_EQ(static_cast<IHOXCommandHandler*>(document)->OnCommand(help), S_OK);
    EXPECT_EQ(application.help,
              (std::vector<std::pair<std::u16string, std::u16string>>{{u"Sched_Overview", u"RecurraHelp"}}));
}

// The document attaches to its data file when the file is made, the engine when the file's
// opening reaches it; the file's subject tells them in that order. The document's comments
// then date the block from the time the block counted, and the engine still finds the early
// end and clears the count itself.
TEST_F(DocumentTest, TheEndOfABlockReachesTheDocumentBeforeTheEngine)
{
    FakeSubject subject;
    // The order of these two lines is the point of the test, since the subject notifies its
    // observers in the order they registered.
    EXPECT_EQ(static_cast<IObserver*>(document)->Register(&subject), S_OK);
    EXPECT_EQ(static_cast<IObserver*>(&SchedGlobal())->Register(&subject), S_OK);

    KymoSchedGlobal& engine = SchedGlobal();
    engine.mAddComments = true;
    engine.mAutosave = false;
    engine.mHwType = kHwTypeNone;
    engine.mRunning = true;
    engine.mRecordTime = 300;
    // 120 of 300 s is an early end. The expected start is therefore 11:00:00 less two minutes,
    // 10:58:00.
    engine.mElapsed = 120;
    engine.mCurrentDocument = file.Identity();
    Notify(DocumentEvent(kDocSamplingStarted));

    // The document alone: the engine's inputs stay as the block left them.
    Notify(DocumentEvent(kDocSamplingStopped));
    EXPECT_EQ(engine.mElapsed, 120);
    EXPECT_EQ(engine.mRecordTime, 300);
    // The stop just sent wrote its own pair of comments, which would otherwise stand before the
    // pair checked below.
    file.comments.clear();

    // Now both observers hear it. Were the engine first, the count would already be 0 when the
    // document dates the start, and the 10:58:00 would be lost.
    subject.Notify(DocumentEvent(kDocSamplingStopped));
    EXPECT_EQ(CommentTexts(), (std::vector<std::u16string>{u"Recurra recording started at 10:58:00 AM 3/5/2024",
                                                           u"Recurra recording stopped at 11:00:00 AM 3/5/2024"}));
    EXPECT_EQ(engine.mElapsed, 0); // the engine's verdict: ended early
    EXPECT_TRUE(engine.mReadyForNext);
    engine.mCurrentDocument = nullptr;
}

// Takes the document class through its life: it makes a document, notes it, forgets it and
// attaches its commands. The document made here is a second one on the fixture's file.
TEST_F(DocumentTest, TheClassMakesDocumentsAndHoldsTheLastOneAdded)
{
    FakeCommandTargets targets;
    framework.commandTargets = &targets;
    auto* documentClass = new KymoRecurra::DocumentClass();
    documentClass->AddRef();
    ICustomDocClass* custom = documentClass;
    EXPECT_EQ(custom->Reserved10(), E_NOTIMPL);

    IUnknown* made = nullptr;
    ASSERT_EQ(custom->CreateDocument(0, file.Identity(), 0, &made), S_OK);
    KymoRecurra::IKymoSchedDoc* scheduleDocument = nullptr;
    ASSERT_EQ(made->QueryInterface(KymoRecurra::IID_IKymoSchedDoc, reinterpret_cast<void**>(&scheduleDocument)), S_OK);
    // Released at once and used below only to compare addresses; the reference in made keeps the
    // object alive.
    scheduleDocument->Release();

    IDocumentClass* keeper = nullptr;
    ASSERT_EQ(documentClass->QueryInterface(IID_IDocumentClass, reinterpret_cast<void**>(&keeper)), S_OK);
    // Without a host part there is nobody to pass the calls to.
    EXPECT_EQ(keeper->AddDocument(made), E_FAIL);
    EXPECT_EQ(KymoRecurra::DocumentClass::HeldDocument(), scheduleDocument);
    EXPECT_EQ(keeper->Reserved3(), E_FAIL);
    EXPECT_EQ(keeper->RemoveDocument(made), E_FAIL);
    EXPECT_EQ(KymoRecurra::DocumentClass::HeldDocument(), nullptr);
    keeper->Release();

    EXPECT_EQ(custom->AttachCommands(5), S_OK);
    EXPECT_EQ(targets.handlers.size(), 1u);

    ICustomDocument* detachable = nullptr;
    ASSERT_EQ(made->QueryInterface(IID_ICustomDocument, reinterpret_cast<void**>(&detachable)), S_OK);
    // The new document has to let go of the shared file as well, because TearDown expects no
    // references on it.
    detachable->Detach();
    detachable->Release();
    made->Release();
    documentClass->Release();
    // targets is local, so the framework must not keep its address. The class is released before
    // this, and the count below shows that it gave back what it held.
    framework.commandTargets = nullptr;
    EXPECT_EQ(targets.references, 0);
}

} // namespace
