// Save, Load and Clone All against an engine of the test's own: what each asks of the user,
// what it writes, and what it gives back to the dialog.
#include "hardware/FakeProgress.h"
#include "schedule/EngineFixture.h"

#include "platform/win32/FileSystem.h"
#include "platform/win32/MessageBox.h"
#include "platform/win32/WideChar.h"
#include "ui/ScheduleFileActions.h"
#include "ui/SettingsDialog.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using KymoRecurra::ScheduleFileActions;
using ScheduleFakes::FakeDataFile;

// The dialog as the actions see it: it notes what they ask, and its check changes a value of
// the current record, as applying the controls does.
class FakeDialog final : public ScheduleFileActions::Dialog {
public:
    // The fixture's engine, made after the dialog.
    explicit FakeDialog(std::unique_ptr<KymoRecurra::KymoSchedGlobal>& engine) : mEngine(engine) {}

    // Starts checked, so a run that ends with the box as it found it ends on true. A test that
    // wants the other start must set this before it calls an action.
    bool autosave = true;
    // What CheckAndApply answers. The value is applied in both cases, so a refused check still
    // leaves its mark in the record.
    bool checkPasses = true;
    int checks = 0;
    int refreshes = 0;
    int loadsShown = 0;
    // Each call in order, because the final state alone hides a change that was undone: {false,
    // true} ends where it began.
    std::vector<bool> autosaveSet;
    std::u16string savePath;
    std::vector<std::u16string> written;

    // A made-up handle that belongs to no window. It serves to be compared with the owner recorded
    // for a message box, so don't pass it to calls that need a real window.
    HWND Window() override { return reinterpret_cast<HWND>(0x42); }
    bool IsAutosaveChecked() override { return autosave; }
    void SetAutosave(bool checked) override
    {
        autosave = checked;
        autosaveSet.push_back(checked);
    }
    void SetSavePath(const std::u16string& path) override { savePath = path; }
    bool CheckAndApply() override
    {
        ++checks;
        // Indexed by the current type, so the engine must exist by now. 999 differs from the 300
        // that SetUp stores, which lets a test tell values given back from values left applied.
        mEngine->mEntries[static_cast<std::size_t>(mEngine->mHwType)].mRecordTime.mSeconds = 999;
        return checkPasses;
    }
    void RefreshFileNames() override { ++refreshes; }
    void ShowLoadedSchedule() override { ++loadsShown; }
    // Puts nothing on disk and reports success. Tests of these actions judge a save by the paths
    // noted here, not by looking for a file.
    bool WriteScheduleFile(const std::u16string& path) override
    {
        written.push_back(path);
        return true;
    }

private:
    // A reference to the fixture's pointer, not to the engine. The dialog is a member built before
    // Initialize makes the engine, so the pointer is still empty at construction and is first
    // followed in CheckAndApply.
    std::unique_ptr<KymoRecurra::KymoSchedGlobal>& mEngine;
};

// Maps drive C: to a temporary folder, puts a schedule of known values in the engine and runs the
// actions against FakeDialog. Tests queue the user's answers first, then call an action, then look
// at the dialog, the engine and the recorded moments.
class ScheduleFileActionsTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The test's name is part of the folder's name, so tests of this fixture that run side by
        // side don't delete each other's files.
        mRoot = std::filesystem::temp_directory_path() /
                ("actions-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(mRoot / "Docs");
        // From here C:\Docs in the code under test is mRoot/Docs on the disk, whatever the
        // machine's own drives are.
        PlatformFiles::SetDriveRoot(u'C', mRoot.string());
        PlatformFiles::SetDocumentsFolder(u"C:\\Docs");
        framework.progressFactory = &progressWindows;
        Initialize();
        // The baseline for the record's value: 300 afterwards means it was given back, 999 means
        // the check's value stayed. It has to follow Initialize, which makes the engine.
        engine->mEntries[0].mRecordTime.mSeconds = 300;
    }
    void TearDown() override
    {
        // The actions were made on the engine, its records and its type, so they go while those
        // are still there.
        actions.reset();
        // These settings are static and outlive the fixture. One test leaves the Documents folder
        // failing and counts on this to put it right for the next.
        PlatformFiles::ClearDriveRoots();
        PlatformFiles::SetDocumentsFolder(u"");
        PlatformFiles::FailDocumentsFolder(false);
        std::filesystem::remove_all(mRoot);
        EngineTest::TearDown();
    }
    // A saved data file in row `row` of every record, selected.
    FakeDataFile& UseFile(std::size_t row, const char16_t* title)
    {
        // The path is built from the title: "Rat 1" becomes C:\Rat 1.vyrkym. No such file is made
        // on the disk.
        FakeDataFile& file = OpenFile(std::u16string(u"C:\\") + title + u".vyrkym");
        file.title = title;
        file.saveAsResult = S_OK;
        // The row goes into the record of each hardware type, so a test can look at a record other
        // than the current one to see that a change reached them all.
        for (SchedSettingsEntry& record : engine->mEntries) {
            record.mFiles[row].mDocument = file.Identity();
            record.mFiles[row].mDocumentIface = &file;
            // Copied from the file as it is now. A test that changes file.path afterwards has rows
            // with an outdated path, which is how the Save test gets one.
            record.mFiles[row].mPath = VYR::String(file.path.c_str());
            record.mFiles[row].mSelected = true;
        }
        // The engine's own list is kept equal to the first record's rows. It must come after the
        // loop, which fills them.
        engine->mFiles = engine->mEntries[0].mFiles;
        return file;
    }
    ScheduleFileActions& Actions()
    {
        // Makes new actions on each call and destroys the previous ones, so a reference kept from
        // an earlier call is no longer valid.
        actions = std::make_unique<ScheduleFileActions>(*engine, engine->mEntries, engine->mHwType, dialog);
        return *actions;
    }
    static void AnswerFile(std::u16string path)
    {
        // The answer waits under the kind of dialog it is for, so it must be queued before the
        // action that opens a file dialog. An answer for a folder dialog is queued separately.
        ModalScript::QueuePathAnswer(ModalScript::kFileDialogKind, std::move(path));
    }
    static void AnswerFolder(std::u16string path)
    {
        ModalScript::QueuePathAnswer(ModalScript::kFolderDialogKind, std::move(path));
    }
    std::vector<std::u16string> Boxes() const
    {
        // Keeps the texts of message boxes in the order they came and leaves out other moments
        // such as file and folder dialogs. An empty result therefore means no box was shown, even
        // if a file was asked for.
        std::vector<std::u16string> texts;
        for (const ModalScript::Moment& moment : ModalScript::Recorded()) {
            if (moment.kind == ModalScript::kMessageBoxKind)
                texts.push_back(moment.text);
        }
        return texts;
    }
    std::u16string RowPath(std::size_t record, std::size_t row) const
    {
        // A copy, so the result stays valid when the row's path is replaced later.
        return std::u16string(engine->mEntries[record].mFiles[row].mPath.View());
    }

    std::filesystem::path mRoot;
    ScheduleFakes::FakeProgressFactory progressWindows;
    // Takes the base fixture's engine pointer while it is still empty. Being declared before the
    // actions, it is also destroyed after them.
    FakeDialog dialog{engine};
    std::unique_ptr<ScheduleFileActions> actions;
};

TEST_F(ScheduleFileActionsTest, SaveWritesTheChosenFileAndGivesBackEveryValueButTheRows)
{
    FakeDataFile& file = UseFile(0, u"Rat 1");
    // The file moves after the rows were filled, so they still say C:\Rat 1.vyrkym. Save has to
    // ask the open file for its path to reach the value expected below.
    file.path = u"C:\\Moved\\Rat 1.vyrkym";
    // A bare name: the folder offered and the extension are added, giving C:\Docs\week1.vyrsched.
    AnswerFile(u"week1");
    Actions().Save();
    EXPECT_EQ(dialog.written, std::vector<std::u16string>{u"C:\\Docs\\week1.vyrsched"});
    EXPECT_EQ(dialog.savePath, u"C:\\Docs\\week1.vyrsched");
    EXPECT_EQ(engine->mLastSaveFolder, u"C:\\Docs");
    // One Save checks twice. Each check sets 999, so the 300 expected below shows that Save
    // restores the value after the last of them.
    EXPECT_EQ(dialog.checks, 2);
    EXPECT_EQ(dialog.refreshes, 1);
    // Unchecked for the time of the save, then put back to the state it was found in.
    EXPECT_EQ(dialog.autosaveSet, (std::vector<bool>{false, true}));
    EXPECT_EQ(engine->mEntries[0].mRecordTime.mSeconds, 300) << "the applied value is given back";
    // Record 2 is not the current one, which shows that the refresh covers more than the record
    // being edited. The refreshed path is in lower case.
    EXPECT_EQ(RowPath(2, 0), u"c:\\moved\\rat 1.vyrkym") << "the rows keep the refreshed paths";
    EXPECT_EQ(progressWindows.windows.at(0)->title, u"Saving Schedule");
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(ScheduleFileActionsTest, SaveWithAnUnsavedFileWarnsUnchecksAutosaveAndSavesAnyway)
{
    // Marks the open file as not yet saved, which is what brings up the warning answered next.
    UseFile(0, u"Rat 1").schedule.unsaved = true;
    ModalScript::QueueAnswer(IDOK, u"new unsaved Kymorex data files");
    // The extension is recognised in capitals too, so the path is used as typed and gets no second
    // one.
    AnswerFile(u"C:\\Docs\\week1.VYRSCHED");
    Actions().Save();
    // The first moment recorded, so the warning comes before the file dialog. The style holds just
    // the icon, which leaves a single OK button.
    EXPECT_EQ(ModalScript::Recorded().at(0).style, MB_ICONWARNING);
    EXPECT_EQ(ModalScript::Recorded().at(0).owner, dialog.Window());
    // One call more than in a plain Save, where the list is {false, true}. Here the last call no
    // longer checks the box, since the warning had already unchecked it for good.
    EXPECT_EQ(dialog.autosaveSet, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(dialog.written, std::vector<std::u16string>{u"C:\\Docs\\week1.VYRSCHED"});
}

TEST_F(ScheduleFileActionsTest, SaveWritesNothingWhenCancelledRefusedOrStopped)
{
    // Four attempts follow on one engine and one dialog. They share the list of written files, so
    // the single look at the end covers them all.
    UseFile(0, u"Rat 1");
    AnswerFile(u"");
    Actions().Save();
    // Leaving the file dialog without a file ends Save before the first check, so the record is
    // untouched.
    EXPECT_EQ(dialog.checks, 0);

    dialog.checkPasses = false;
    AnswerFile(u"week1");
    Actions().Save();
    // On a refusal Save returns without restoring anything: neither Autosave nor the record goes
    // back, unlike after a successful save.
    EXPECT_FALSE(dialog.autosave) << "a refused check leaves Autosave unchecked";
    EXPECT_EQ(engine->mEntries[0].mRecordTime.mSeconds, 999) << "and the values applied";

    dialog.checkPasses = true;
    progressWindows.windows.clear();
    // The check passes and a file is chosen, yet without a factory for progress windows nothing is
    // written.
    framework.progressFactory = nullptr;
    AnswerFile(u"week1");
    Actions().Save();

    // With no Documents folder to be had, Save ends without writing. No file answer is queued for
    // this attempt.
    PlatformFiles::FailDocumentsFolder(true);
    Actions().Save();
    EXPECT_TRUE(dialog.written.empty());
}

TEST_F(ScheduleFileActionsTest, LoadReadsTheChosenFileAndTheDialogShowsIt)
{
    // 120 goes into the file and 300 is put back afterwards, so finding 120 after the load proves
    // that it came from the file and not from memory.
    engine->mEntries[0].mRecordTime.mSeconds = 120;
    bool showPanel = true;
    // A real settings dialog is used for its writer alone and is not run. FakeDialog writes
    // nothing to disk, so it could not supply a file to load.
    KymoRecurra::SettingsDialog writer(nullptr, 166, engine.get(), &engine->mEntries, &showPanel, &engine->mHwType,
                                       nullptr);
    // SetUp makes only Docs, so the folder for the schedule is made here first.
    std::filesystem::create_directories(mRoot / "Schedules");
    ASSERT_TRUE(writer.WriteScheduleFile(VYR::String(u"C:\\Schedules\\week1.vyrsched")));
    engine->mEntries[0].mRecordTime.mSeconds = 300;

    AnswerFile(u"");
    Actions().Load();
    EXPECT_EQ(dialog.loadsShown, 0);
    // With no load folder remembered yet, the dialog opens in Documents.
    EXPECT_EQ(ModalScript::Recorded().at(0).offered.at(u"folder"), u"C:\\Docs");

    // Given without its extension, yet week1.vyrsched is the file that gets read.
    AnswerFile(u"C:\\Schedules\\week1");
    Actions().Load();
    EXPECT_EQ(dialog.loadsShown, 1);
    EXPECT_EQ(engine->mEntries[0].mRecordTime.mSeconds, 120);
    // The chosen file's folder is remembered for loading, in a field apart from the one Save sets.
    EXPECT_EQ(engine->mLastLoadFolder, u"C:\\Schedules");
}

TEST_F(ScheduleFileActionsTest, CloneAllCopiesTheDataFilesAndWritesTheScheduleIntoAnEmptyFolder)
{
    FakeDataFile& first = UseFile(0, u"Rat 1");
    FakeDataFile& second = UseFile(1, u"Rat 2");
    AnswerFolder(u"C:\\Week 2");
    // The answer to the question that comes once the copies are written. No keeps the user working
    // in the originals.
    ModalScript::QueueAnswer(IDNO, u"cloned successfully");
    ASSERT_TRUE(Actions().CloneAll());
    EXPECT_EQ(dialog.written, std::vector<std::u16string>{u"C:\\Week 2\\cloned.vyrsched"});
    EXPECT_EQ(dialog.savePath, u"C:\\Week 2\\cloned.vyrsched");
    EXPECT_EQ(engine->mLastSaveFolder, u"C:\\Week 2");
    for (FakeDataFile* file : {&first, &second}) {
        // Each file is copied by one save with a descriptor. A second save would mean that the
        // open file had been moved to its copy.
        ASSERT_EQ(file->saveCalls.size(), 1u);
        EXPECT_TRUE(file->saveCalls[0].withDescriptor);
        EXPECT_EQ(file->startAfreshCalls, 0) << "No keeps the originals open";
    }
    EXPECT_EQ(first.saveCalls[0].path, u"C:\\Week 2\\Rat 1.vyrkym");
    // Record 1 is not the current one. Its rows name the copies even though No leaves the original
    // files open.
    EXPECT_EQ(RowPath(1, 1), u"C:\\Week 2\\Rat 2.vyrkym");
    EXPECT_EQ(engine->mEntries[0].mRecordTime.mSeconds, 300);
    EXPECT_EQ(dialog.autosaveSet, (std::vector<bool>{false, true}));
    // The last moment recorded, so the question follows the folder dialog and the copying. Copied
    // because the list belongs to the script.
    const ModalScript::Moment question = ModalScript::Recorded().back();
    EXPECT_EQ(question.style, MB_YESNO | MB_ICONQUESTION);
}

TEST_F(ScheduleFileActionsTest, CloneAllWithYesSwitchesTheOpenFilesToTheCopies)
{
    FakeDataFile& file = UseFile(0, u"Rat 1");
    AnswerFolder(u"C:\\Week 2");
    ModalScript::QueueAnswer(IDYES, u"cloned successfully");
    ASSERT_TRUE(Actions().CloneAll());
    // The first save writes the copy as with No. The second, without a descriptor, moves the open
    // file to that copy, which then starts afresh once.
    ASSERT_EQ(file.saveCalls.size(), 2u);
    EXPECT_FALSE(file.saveCalls[1].withDescriptor);
    EXPECT_EQ(file.path, u"C:\\Week 2\\Rat 1.vyrkym");
    EXPECT_EQ(file.startAfreshCalls, 1);
    EXPECT_EQ(progressWindows.windows.at(0)->title, u"Cloning Schedule");
}

TEST_F(ScheduleFileActionsTest, CloneAllRefusesWithTheReason)
{
    // One reason to refuse. arrange spoils the file or the folder, and asksFolder tells whether
    // the refusal comes after the folder is picked or before it is asked for.
    struct Case {
        const char* name;
        std::function<void(FakeDataFile&)> arrange;
        const char16_t* message; // its start
        bool asksFolder;
    };
    const std::vector<Case> cases = {
        {"a GLP or signed file", [](FakeDataFile& f) { f.security.signedOrGlp = true; },
         u"A Kymorex data file has GLP st", false},
        {"an unsaved file", [](FakeDataFile& f) { f.schedule.unsaved = true; }, u"The schedule references unsav",
         false},
        {"a busy file", [](FakeDataFile& f) { f.busy = 1; }, u"The schedule references unsav", false},
        {"a folder with the schedule file",
         [this](FakeDataFile&) {
             // The schedule file alone is enough to refuse the folder, even with no data file in
             // it.
             std::filesystem::create_directories(mRoot / "Week 2");
             std::ofstream(mRoot / "Week 2" / "cloned.vyrsched") << "x";
         },
         u"The selected folder already c", true},
        {"a folder with a data file of the clone",
         [this](FakeDataFile&) {
             // One data file of the same name is enough as well, with no schedule file present.
             std::filesystem::create_directories(mRoot / "Week 2");
             std::ofstream(mRoot / "Week 2" / "Rat 1.vyrkym") << "x";
         },
         u"The selected folder already c", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the whole table, so each case clears what the last one left:
        // recorded moments, open files, the folder and the written paths. UseFile then fills row 0
        // anew.
        ModalScript::Reset();
        files.clear();
        app.documents.documents.clear();
        std::filesystem::remove_all(mRoot / "Week 2");
        dialog.written.clear();
        FakeDataFile& file = UseFile(0, u"Rat 1");
        // After UseFile, which makes the file being spoiled, and after the folder was removed, or
        // a planted file would be lost.
        c.arrange(file);
        if (c.asksFolder)
            AnswerFolder(u"C:\\Week 2");
        ModalScript::QueueAnswer(IDOK);
        EXPECT_FALSE(Actions().CloneAll());
        const std::vector<std::u16string> boxes = Boxes();
        // Exactly one box: the refusal is not followed by a second message or by the closing
        // question.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_TRUE(boxes[0].starts_with(c.message)) << Utf16ToUtf8(boxes[0]);
        EXPECT_EQ(ModalScript::Recorded().back().style, MB_ICONERROR);
        // Every condition is looked at before copying starts, so a refusal leaves no partial clone
        // behind.
        EXPECT_TRUE(file.saveCalls.empty());
        EXPECT_TRUE(dialog.written.empty());
    }
}

TEST_F(ScheduleFileActionsTest, ADataFileThatCannotBeCopiedEndsCloneAllWithoutTheSchedule)
{
    UseFile(0, u"Rat 1");
    // The second file fails, so the first has already been copied by the time cloning stops.
    UseFile(1, u"Rat 2").saveAsResult = E_FAIL;
    AnswerFolder(u"C:\\Week 2");
    EXPECT_FALSE(Actions().CloneAll());
    EXPECT_TRUE(dialog.written.empty());
    EXPECT_FALSE(dialog.autosave) << "left unchecked, the values applied";
    // Nothing is rolled back: row 0 goes on naming its copy although no schedule was written.
    EXPECT_EQ(RowPath(0, 0), u"C:\\Week 2\\Rat 1.vyrkym") << "the copy written stays named";

    // Without the host's document manager the button does nothing.
    engine->mHostApp = nullptr;
    // No folder answer is queued and no result is looked at: the call just has to return.
    Actions().CloneAllFromButton();
}

} // namespace
