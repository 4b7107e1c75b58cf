// Clone All's data files: the names and paths of the copies, the new files written beside the
// originals, and the switch of the open files to their copies.
#include "hardware/FakeProgress.h"
#include "schedule/FakeDataFile.h"
#include "schedule/FakeFramework.h"

#include "platform/win32/FileSystem.h"
#include "ui/CloneDataFiles.h"
#include "ui/CloneTargets.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using KymoRecurra::CloneTargets;
using ScheduleFakes::FakeDataFile;

// Runs the clone functions on fake data files and on a real temporary folder that stands in for
// drive C. UseFiles puts the same files into all three schedule records but selects their rows
// only in record 0, the current one. Plan turns those selected rows into target paths, which the
// tests hand to WriteClonedDataFiles or SwitchToClones. The saves noted by the fakes and the paths
// left in the records then show what was done.
class CloneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test's own name is part of the folder's name, so tests of this class running side by
        // side do not delete each other's files.
        mRoot = std::filesystem::temp_directory_path() /
                ("clone-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(mRoot / "Week 2");
        // From here on "C:\Week 2" in a test means the Week 2 folder just created under mRoot.
        PlatformFiles::SetDriveRoot(u'C', mRoot.string());
        framework.progressFactory = &progressWindows;
        framework.Install();
        records.assign(3, SchedSettingsEntry());
    }
    void TearDown() override
    {
        framework.Revoke();
        // The drive mapping goes before the folder does, so C never points to a folder that has
        // been removed.
        PlatformFiles::ClearDriveRoots();
        std::filesystem::remove_all(mRoot);
    }
    // Data files in the given rows of every record, selected in the current one (0).
    void UseFiles(std::initializer_list<std::pair<std::size_t, const char16_t*>> rows)
    {
        for (const auto& [row, title] : rows) {
            FakeDataFile& file = files.emplace_back(std::u16string(u"C:\\") + title + u".vyrkym", title);
            // Saving succeeds unless a test sets another result afterwards.
            file.saveAsResult = S_OK;
            for (SchedSettingsEntry& record : records) {
                record.mFiles[row].mDocument = file.Identity();
                record.mFiles[row].mDocumentIface = &file;
                record.mFiles[row].mPath = VYR::String(file.path.c_str());
            }
            records[0].mFiles[row].mSelected = true;
        }
    }
    CloneTargets Plan()
    {
        CloneTargets targets;
        // Meant for plans that must succeed; a test of a refused plan calls PlanClone itself.
        EXPECT_TRUE(KymoRecurra::PlanClone(u"C:\\Week 2", u"cloned", records[0].mFiles, targets));
        return targets;
    }
    // Gives one path per record, so a test can tell whether the records other than the current one
    // were renamed too.
    std::vector<std::u16string> PathsOfRow(std::size_t row) const
    {
        std::vector<std::u16string> paths;
        for (const SchedSettingsEntry& record : records)
            paths.emplace_back(record.mFiles[row].mPath.View());
        return paths;
    }

    std::filesystem::path mRoot;
    ScheduleFakes::FakeFramework framework;
    ScheduleFakes::FakeProgressFactory progressWindows;
    // The rows keep pointers to these files. A deque leaves its elements in place when it grows at
    // the end; a vector could move them and leave those pointers dangling.
    std::deque<FakeDataFile> files;
    std::vector<SchedSettingsEntry> records;
};

TEST_F(CloneTest, TheCopiesAreNamedAfterTheCloneNameAndTheDocumentsTitles)
{
    // The second title already ends in .vyrkym, and its copy must not get the extension twice. Row
    // 1 stays unused to show that targets keep their row's index instead of closing up.
    UseFiles({{0, u"Rat 1"}, {2, u"Rat 2.vyrkym"}, {3, u"Rat 3"}});
    records[0].mFiles[3].mSelected = false;
    const CloneTargets targets = Plan();
    EXPECT_EQ(targets.schedulePath, u"C:\\Week 2\\cloned.vyrsched");
    EXPECT_EQ(targets.dataFiles[0], u"C:\\Week 2\\Rat 1.vyrkym");
    EXPECT_EQ(targets.dataFiles[1], u"");
    EXPECT_EQ(targets.dataFiles[2], u"C:\\Week 2\\Rat 2.vyrkym");
    EXPECT_EQ(targets.dataFiles[3], u"") << "not selected";
    EXPECT_FALSE(targets.conflict);
}

TEST_F(CloneTest, AFolderHoldingTheScheduleOrADataFileOfTheCloneConflicts)
{
    UseFiles({{0, u"Rat 1"}, {1, u"Rat 2"}});
    for (const char* name : {"cloned.vyrsched", "CLONED.vyrsched", "Rat 2.vyrkym"}) {
        const std::filesystem::path file = mRoot / "Week 2" / name;
        std::ofstream(file) << "x";
        // Whether "CLONED.vyrsched" counts as the schedule depends on the file system's case
        // rules, so the expected answer is asked from the file system and not fixed here.
        const bool found = std::filesystem::exists(mRoot / "Week 2" / "cloned.vyrsched") ||
                           std::filesystem::exists(mRoot / "Week 2" / "Rat 2.vyrkym");
        EXPECT_EQ(Plan().conflict, found) << name;
        // A file left behind would make the next name conflict whatever it is.
        std::filesystem::remove(file);
    }
    std::ofstream(mRoot / "Week 2" / "notes.txt") << "x";
    EXPECT_FALSE(Plan().conflict) << "other files do not count";
}

TEST_F(CloneTest, ASelectedRowWithoutADocumentNameCannotBeCloned)
{
    UseFiles({{0, u"Rat 1"}});
    records[0].mFiles[1].mSelected = true; // no document
    CloneTargets targets;
    // A marker: a refused plan must leave the caller's targets as they were.
    targets.schedulePath = u"kept";
    EXPECT_FALSE(KymoRecurra::PlanClone(u"C:\\Week 2", u"cloned", records[0].mFiles, targets));
    EXPECT_EQ(targets.schedulePath, u"kept");
}

TEST_F(CloneTest, NewDataFilesOfTheSettingsAreWrittenAndTheRowsNameThem)
{
    UseFiles({{0, u"Rat 1"}, {1, u"Rat 2"}});
    const CloneTargets targets = Plan();
    ASSERT_TRUE(KymoRecurra::WriteClonedDataFiles(records, 0, targets));
    for (std::size_t row : {0u, 1u}) {
        ASSERT_EQ(files[row].saveCalls.size(), 1u);
        EXPECT_EQ(files[row].saveCalls[0].path, targets.dataFiles[row]);
        // Writing a copy passes a descriptor and the vyrset extension, unlike the switch of the
        // open files further down, which saves without a descriptor.
        EXPECT_TRUE(files[row].saveCalls[0].withDescriptor);
        EXPECT_EQ(files[row].saveCalls[0].extension, u"vyrset");
        EXPECT_EQ(files[row].path, std::u16string(u"C:\\Rat ") + (row == 0 ? u"1" : u"2") + u".vyrkym")
            << "the open file stays itself";
        // All three records name the copy, not just the current one.
        EXPECT_EQ(PathsOfRow(row), std::vector<std::u16string>(3, targets.dataFiles[row]));
    }
}

TEST_F(CloneTest, AFileTheHostCannotWriteStopsTheCopiesThere)
{
    UseFiles({{0, u"Rat 1"}, {1, u"Rat 2"}, {2, u"Rat 3"}});
    files[1].saveAsResult = E_FAIL;
    const CloneTargets targets = Plan();
    EXPECT_FALSE(KymoRecurra::WriteClonedDataFiles(records, 0, targets));
    // Row 0 was copied before the failure and keeps its new path even in the last record; nothing
    // is rolled back. Row 1 keeps its old path, and row 2 is never asked to save.
    EXPECT_EQ(PathsOfRow(0)[2], targets.dataFiles[0]);
    EXPECT_EQ(PathsOfRow(1)[2], u"C:\\Rat 2.vyrkym");
    EXPECT_TRUE(files[2].saveCalls.empty());
}

TEST_F(CloneTest, TheOpenFilesContinueAsTheirCopiesWhileTheWindowCountsTheRows)
{
    UseFiles({{0, u"Rat 1"}, {1, u"Rat 2"}});
    const CloneTargets targets = Plan();
    int shown = -1;
    ASSERT_TRUE(KymoRecurra::SwitchToClones(records, 0, targets, shown));
    for (std::size_t row : {0u, 1u}) {
        EXPECT_EQ(files[row].releaseRecordsCalls, 1);
        EXPECT_EQ(files[row].startAfreshCalls, 1);
        ASSERT_EQ(files[row].saveCalls.size(), 1u);
        EXPECT_FALSE(files[row].saveCalls[0].withDescriptor);
        EXPECT_EQ(files[row].path, targets.dataFiles[row]);
    }
    ASSERT_EQ(progressWindows.windows.size(), 1u);
    EXPECT_EQ(progressWindows.windows[0]->title, u"Cloning Schedule");
    // The percentage counts finished rows out of eight, not out of the two in use: 100 / 8 is 12
    // after rounding down, and 200 / 8 is 25. The last figure is also left in shown.
    EXPECT_EQ(progressWindows.windows[0]->Texts(), (std::vector<std::u16string>{u"12 %", u"25 %"}));
    EXPECT_EQ(shown, 25);
    EXPECT_EQ(progressWindows.windows[0]->references, 0) << "released after the last row";
}

TEST_F(CloneTest, TheSwitchStopsAtStopAtAFileThatCannotSwitchAndWithoutAWindow)
{
    UseFiles({{0, u"Rat 1"}, {1, u"Rat 2"}});
    const CloneTargets targets = Plan();
    int shown = -1;
    // The second file is the one that is not ready, yet the first is not saved either, so
    // readiness is settled for all files before the first save.
    files[1].hasViews = false;
    EXPECT_FALSE(KymoRecurra::SwitchToClones(records, 0, targets, shown));
    EXPECT_TRUE(files[0].saveCalls.empty()) << "nothing is saved before every file is ready";

    files[1].hasViews = true;
    // Without a factory there is no progress window, and the switch gives up although both files
    // are ready. The check below looks at the second file only and says nothing about the first.
    framework.progressFactory = nullptr;
    EXPECT_FALSE(KymoRecurra::SwitchToClones(records, 0, targets, shown));
    EXPECT_EQ(files[1].saveCalls.size(), 0u) << "the first row ends it";

    framework.progressFactory = &progressWindows;
    // The window is available again, so the refused save of the first file is what makes this call
    // fail.
    files[0].saveAsResult = E_FAIL;
    EXPECT_FALSE(KymoRecurra::SwitchToClones(records, 0, targets, shown));
}

TEST(ClonePercentTest, EightRowsCountInEighths)
{
    std::vector<int> percents;
    for (std::size_t row = 0; row < 8; ++row)
        percents.push_back(KymoRecurra::RowPercent(row));
    // A row counts as done in its own percentage, so row 0 gives 12 and row 7 gives 100. Fractions
    // are dropped: row 2 is 300 / 8 = 37.5 and shows 37.
    EXPECT_EQ(percents, (std::vector<int>{12, 25, 37, 50, 62, 75, 87, 100}));
}

} // namespace
