// The real Recurra.so in the stand-in host: the schedule document of an opened data file
// writes the started and stopped comments of a block into the host's data file, and its
// autosave request makes the host save the file, unless the file is signed or under GLP rules.
// The document learns of its file's sampling through the file's sink and sees the file's
// messages through its hook. The engine's run state is set as a running schedule leaves it
// when a block begins.
#include "host/api/HostIds.h"
#include "host/api/IGlobalSingleton.h"
#include "host/api/IHOXCommandTargetService.h"
#include "host/app/DataPlace.h"
#include "host/app/DocumentManager.h"
#include "host/app/ExecutablePath.h"
#include "host/app/HostMessageIds.h"
#include "host/app/KymorexHost.h"
#include "host/framework/CommandTargetService.h"
#include "host/framework/HOXMessage.h"
#include "host/framework/HostString.h"
#include "hostclient/RecurraGuids.h"
#include "platform/win32/Clock.h"
#include "platform/win32/EventQueue.h"
#include "platform/win32/FileSystem.h"
#include "platform/win32/ModalScript.h"
#include "schedule/IKymoSchedDoc.h"
#include "schedule/KymoSchedGlobal.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Kymorex::DataComment;
using Kymorex::DataDocument;
using Kymorex::DataFileContent;

constexpr PlatformClock::Microseconds kSecond = 1000000;

// The engine's class is the module's, and so is its type information: the sanitizer cannot
// check accesses to it from here. Only the functions marked so touch the engine.
#define ENGINE_ACCESS __attribute__((no_sanitize("vptr")))

const std::u16string kPath = u"D:\\rats\\Rat 1.vyrkym";

class ScheduleDocumentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "recurra-schedule-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        mFolder = pattern;
        std::filesystem::create_directory(mFolder / "rats");
        PlatformFiles::SetDriveRoot(u'D', mFolder.string());
        PlatformFiles::OverrideFreeSpace(LONGLONG{1} << 40);
        EventQueue::Clear();
        ModalScript::Reset();
        // 08:00 local time on 2 March 2026, one hour east of Greenwich.
        PlatformClock::UseVirtual(PlatformClock::FromCalendar(2026, 3, 2, 7, 0, 0), 3600);

        mHost = std::make_unique<Kymorex::KymorexHost>((mFolder / "preferences").string());
        std::string error;
        ASSERT_TRUE(mHost->LoadModule(Kymorex::PathBesideExecutable(u"Recurra.so"), error)) << error;
        ASSERT_EQ(mHost->RegisterModule(), kClassObjectsRegistered);
    }

    void TearDown() override
    {
        if (mHost != nullptr && mHost->IsModuleLoaded())
            StopRunning();
        mHost.reset();
        EventQueue::Clear();
        PlatformClock::UseReal();
        PlatformFiles::OverrideFreeSpace(-1);
        PlatformFiles::SetDriveRoot(u'D', "");
        EXPECT_EQ(ModalScript::PendingAnswers(), 0u);
        ModalScript::Reset();
        std::error_code ignored;
        std::filesystem::remove_all(mFolder, ignored);
    }

    // The module's engine object, whose run state a running schedule would have set.
    ENGINE_ACCESS KymoRecurra::KymoSchedGlobal& Engine()
    {
        if (mEngine == nullptr) {
            IGlobalSingleton* singleton = nullptr;
            for (IHOXClassObject* object : mHost->ClassRegistry().RegisteredClassObjects()) {
                if (SUCCEEDED(object->QueryInterface(IID_IGlobalSingleton, reinterpret_cast<void**>(&singleton))))
                    break;
            }
            EXPECT_NE(singleton, nullptr);
            // The engine counts no references.
            singleton->Release();
            mEngine = static_cast<KymoRecurra::KymoSchedGlobal*>(singleton);
        }
        return *mEngine;
    }

    // A data file kept under kPath, opened and made known to the module.
    DataDocument* Open(const DataFileContent& content)
    {
        std::string error;
        EXPECT_TRUE(mHost->Documents().Store().Save(kPath, content, error)) << error;
        DataDocument* file = nullptr;
        EXPECT_EQ(mHost->Documents().Open(kPath, &file), S_OK);
        EventQueue::RunDue();
        return file;
    }

    // As a running schedule with comments and autosave on leaves the engine when a block of
    // that many seconds has run its time.
    ENGINE_ACCESS void StartRunning(double seconds)
    {
        KymoRecurra::KymoSchedGlobal& engine = Engine();
        engine.mHwType = kHwTypeNone;
        engine.mAddComments = true;
        engine.mAutosave = true;
        engine.mRunning = true;
        engine.mRecordTime = seconds;
        engine.mElapsed = seconds;
    }
    ENGINE_ACCESS void StopRunning()
    {
        if (mEngine != nullptr)
            mEngine->mRunning = false;
    }
    ENGINE_ACCESS bool Autosave() { return Engine().mAutosave; }
    ENGINE_ACCESS bool SavedSinceRecording() { return Engine().mSavedSinceRecording; }

    // One block of a running schedule, recorded to its end.
    void RecordBlock(DataDocument& file, double seconds)
    {
        StartRunning(seconds);
        const PlatformClock::Microseconds start = PlatformClock::NowUtc();
        ASSERT_EQ(file.RecordFor(seconds), S_OK);
        EventQueue::RunUntil(start + static_cast<PlatformClock::Microseconds>(seconds * kSecond));
        EXPECT_FALSE(file.IsSampling());
        StopRunning();
    }

    std::vector<DataComment> SavedComments()
    {
        DataFileContent saved;
        std::string error;
        EXPECT_EQ(mHost->Documents().Store().Load(kPath, saved, error), Kymorex::DataFileStore::LoadResult::Loaded)
            << error;
        return saved.comments;
    }

    std::filesystem::path mFolder;
    std::unique_ptr<Kymorex::KymorexHost> mHost;
    KymoRecurra::KymoSchedGlobal* mEngine = nullptr;
};

std::vector<std::u16string> TextsOf(const std::vector<DataComment>& comments)
{
    std::vector<std::u16string> texts;
    for (const DataComment& comment : comments)
        texts.push_back(comment.text);
    return texts;
}

TEST_F(ScheduleDocumentTest, ABlockIsCommentedAtItsStartAndEndAndTheFileIsAutosaved)
{
    DataDocument* file = Open(DataFileContent{});
    ASSERT_NE(file, nullptr);

    RecordBlock(*file, 300);

    const std::vector<std::u16string> expected = {u"Recurra recording started at 8:00:00 AM 3/2/2026",
                                                  u"Recurra recording stopped at 8:05:00 AM 3/2/2026"};
    ASSERT_EQ(TextsOf(file->Content().comments), expected);
    // On every channel, of the host's comment kind, at the block's first sample and after its
    // last one: 300 s of the 1 kHz channels.
    const LONG kind = static_cast<LONG>(Kymorex::HostMessageId(GUID_HostCommentKinds, 0));
    const LONGLONG places[] = {Kymorex::PositionValue({0, 0}), Kymorex::PositionValue({300000, 0})};
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(file->Content().comments[i].channel, -1);
        EXPECT_EQ(file->Content().comments[i].kind, kind);
        EXPECT_EQ(file->Content().comments[i].position, places[i]);
    }
    // The save request came after the comments: the file on disk has them.
    EXPECT_EQ(file->SaveCount(), 1u);
    EXPECT_EQ(TextsOf(SavedComments()), expected);
    EXPECT_TRUE(Autosave());
    EXPECT_TRUE(SavedSinceRecording());

    // The next block's comments go at its own places; nothing of the first is written again.
    RecordBlock(*file, 60);
    ASSERT_EQ(file->Content().comments.size(), 4u);
    EXPECT_EQ(file->Content().comments[2].text, u"Recurra recording started at 8:05:00 AM 3/2/2026");
    EXPECT_EQ(file->Content().comments[2].position, Kymorex::PositionValue({0, 1}));
    EXPECT_EQ(file->Content().comments[3].position, Kymorex::PositionValue({60000, 1}));
    EXPECT_EQ(file->SaveCount(), 2u);
    file->Release();
}

TEST_F(ScheduleDocumentTest, ASignedOrGlpFileGetsItsCommentsButIsNotAutosaved)
{
    struct Case {
        const char* name;
        bool glp;
        bool signedFile;
    };
    for (const Case& c : {Case{"GLP", true, false}, Case{"signed", false, true}}) {
        SCOPED_TRACE(c.name);
        DataFileContent content;
        content.glp = c.glp;
        content.signedFile = c.signedFile;
        DataDocument* file = Open(content);
        ASSERT_NE(file, nullptr);

        RecordBlock(*file, 300);

        EXPECT_EQ(file->Content().comments.size(), 2u);
        EXPECT_EQ(file->SaveCount(), 0u);
        EXPECT_FALSE(Autosave()); // and no later block asks either
        EXPECT_EQ(mHost->Documents().CloseDocument(file->Identity(), 0), S_OK);
        EventQueue::RunDue();
        file->Release();
    }
}

// As the engine writes its hardware comments: through the file's part of the module's class.
TEST_F(ScheduleDocumentTest, TheFilesScheduleDocumentIsItsPartOfTheModulesClass)
{
    DataDocument* file = Open(DataFileContent{});
    ASSERT_NE(file, nullptr);
    const DWORD recurraClass = Kymorex::HostMessageId(KymoRecurra::RecurraGUID, 0);
    IUnknown* part = nullptr;
    ASSERT_EQ(file->FindPart(recurraClass, 0, &part), S_OK);
    KymoRecurra::IKymoSchedDoc* schedule = nullptr;
    ASSERT_EQ(part->QueryInterface(KymoRecurra::IID_IKymoSchedDoc, reinterpret_cast<void**>(&schedule)), S_OK);
    part->Release();
    IUnknown* another = reinterpret_cast<IUnknown*>(1);
    EXPECT_EQ(file->FindPart(recurraClass, 1, &another), S_FALSE);
    EXPECT_EQ(another, nullptr);

    // Before any block: at the start of the first one, and only once.
    IVYRString* text = Hox::HostString::Create(u"Tx 1 battery critical at 8:00:00 AM 3/2/2026");
    EXPECT_EQ(schedule->AddComment(file, text, 0), S_OK);
    EXPECT_EQ(schedule->AddComment(file, text, 0), E_FAIL);
    text->Release();
    schedule->Release();
    ASSERT_EQ(file->Content().comments.size(), 1u);
    EXPECT_EQ(file->Content().comments[0].text, u"Tx 1 battery critical at 8:00:00 AM 3/2/2026");
    EXPECT_EQ(file->Content().comments[0].position, Kymorex::PositionValue({0, 0}));
    file->Release();
}

TEST_F(ScheduleDocumentTest, TheDocumentClassKeepsItsCommandTargetWithTheFrameworkUntilItGoes)
{
    IHOXCommandTargetService* service = nullptr;
    ASSERT_EQ(mHost->ClassRegistry().GetClassObject(kServiceCommandTargets, IID_IHOXCommandTargetService,
                                                    reinterpret_cast<void**>(&service)),
              S_OK);
    auto* targets = static_cast<Hox::CommandTargetService*>(service);
    // The host attaches the class's commands when the class makes its first document.
    EXPECT_EQ(targets->TargetFor(KymoRecurra::RecurraGUID), nullptr);
    DataDocument* file = Open(DataFileContent{});
    ASSERT_NE(file, nullptr);
    LONG_PTR argument = -1;
    IHOXCommandHandler* target = targets->TargetFor(KymoRecurra::RecurraGUID, &argument);
    EXPECT_NE(target, nullptr);
    EXPECT_EQ(argument, 0);
    DataDocument* another = nullptr;
    ASSERT_EQ(mHost->Documents().New(u"Rat 2", &another), S_OK);
    EXPECT_EQ(targets->TargetFor(KymoRecurra::RecurraGUID), target);
    another->Release();
    file->Release();

    // The module's code goes with the class: so does the registration.
    EXPECT_TRUE(mHost->UnloadModule());
    EXPECT_EQ(targets->TargetFor(KymoRecurra::RecurraGUID), nullptr);
    service->Release();
}

// The file's schedule document, as the engine reaches it.
KymoRecurra::IKymoSchedDoc* ScheduleDocumentOf(DataDocument& file)
{
    IUnknown* part = nullptr;
    EXPECT_EQ(file.FindPart(Kymorex::HostMessageId(KymoRecurra::RecurraGUID, 0), 0, &part), S_OK);
    if (part == nullptr)
        return nullptr;
    KymoRecurra::IKymoSchedDoc* schedule = nullptr;
    part->QueryInterface(KymoRecurra::IID_IKymoSchedDoc, reinterpret_cast<void**>(&schedule));
    part->Release();
    return schedule;
}

bool SaysItSamples(KymoRecurra::IKymoSchedDoc& schedule)
{
    VARIANT_BOOL sampling = 7;
    const HRESULT answer = schedule.IsSampling(&sampling);
    EXPECT_EQ(answer == S_OK, sampling == VARIANT_TRUE);
    return answer == S_OK;
}

// The file's sink tells the document at once, before the document messages of the change reach
// anybody: the end of a block finds the document no longer sampling.
TEST_F(ScheduleDocumentTest, TheDocumentKnowsAtOnceWhenItsFileSamples)
{
    DataDocument* file = Open(DataFileContent{});
    ASSERT_NE(file, nullptr);
    KymoRecurra::IKymoSchedDoc* schedule = ScheduleDocumentOf(*file);
    ASSERT_NE(schedule, nullptr);
    EXPECT_FALSE(SaysItSamples(*schedule));

    ASSERT_EQ(file->RecordFor(60), S_OK);
    EXPECT_TRUE(SaysItSamples(*schedule));
    EventQueue::RunFor(30 * kSecond);
    EXPECT_TRUE(SaysItSamples(*schedule));
    ASSERT_EQ(file->StopSampling(), S_OK);
    EXPECT_FALSE(SaysItSamples(*schedule));
    EventQueue::RunDue();
    EXPECT_FALSE(SaysItSamples(*schedule));

    // Until the document goes with its module.
    schedule->Release();
    EXPECT_TRUE(mHost->UnloadModule());
    ASSERT_EQ(file->RecordFor(1), S_OK);
    EventQueue::RunFor(kSecond);
    file->Release();
}

// The document's hook sees the messages sent to its file: two of the host's application events
// stop the recording of a running schedule.
TEST_F(ScheduleDocumentTest, ItsHookStopsTheRecordingOnTheHostsStopEvents)
{
    struct Case {
        const char* name;
        WORD code;
        bool running;
        bool stops;
    };
    const Case cases[] = {
        {"A+1", kAppReserved1, true, true},
        {"A+6", kAppReserved6, true, true},
        {"another event", 2, true, false},
        {"no schedule running", kAppReserved1, false, false},
    };
    DataDocument* file = Open(DataFileContent{});
    ASSERT_NE(file, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartRunning(600);
        if (!c.running)
            StopRunning();
        ASSERT_EQ(file->RecordFor(600), S_OK);
        EventQueue::RunDue();
        IHOXMessage* message =
            Hox::HOXMessage::Create(Kymorex::HostMessageId(GUID_HostApplicationEvents, c.code), 0, 0, nullptr, 0);
        file->HandleMessage(message);
        message->Release();
        EXPECT_EQ(file->IsSampling(), !c.stops);
        StopRunning();
        file->StopSampling();
        EventQueue::RunDue();
    }
    file->Release();
}

} // namespace
