// The schedule settings file: the dialog's writer and the engine's reader agree on every field,
// the bytes are pinned, a file that is refused or a load that is declined changes nothing, and
// a save that fails says so and keeps the old file.
#include "EngineFixture.h"
#include "host/app/TemporaryDrive.h"

#include "platform/win32/MessageBox.h"
#include "schedule/ScheduleFileFormat.h"
#include "schedule/SchedulePaths.h"
#include "ui/SettingsDialog.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sstream>
#include <sys/resource.h>

using namespace KymoRecurra;

namespace {

// Splits at CR LF and drops whatever follows the last one: "7\r\n1\r\n" gives two lines, "7\r\n1"
// gives one, and an empty text gives none.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2)
        lines.push_back(text.substr(start, at - start));
    return lines;
}

// The reverse of Lines for text that ends in CR LF: each line gets its line end back, the last one
// too, so a test can edit lines and write the file again.
std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

class ScheduleFileTest : public EngineTest {
protected:
    static constexpr char16_t kPath[] = u"T:\\exp\\day1.vyrsched";
    // Lines before the first record when no transmitter is active.
    static constexpr int kHeader = 7;

    void SetUp() override
    {
        // The base fixture comes first, since the engine has to exist before it is initialised.
        // The folder is made here because a save into a missing one fails.
        EngineTest::SetUp();
        Initialize();
        std::filesystem::create_directories(drive.Native("exp"));
    }

    bool Save(const char16_t* path = kPath)
    {
        // A local value, so saving does not touch the engine's own mShowPanel.
        bool showPanel = true;
        // The dialog is built over the engine's own records and hardware type but not shown; just
        // its writer is used. What a test sets in the engine is therefore what reaches the file.
        SettingsDialog dialog(nullptr, SettingsDialog::kResourceId, engine.get(), &engine->mEntries, &showPanel,
                              &engine->mHwType, nullptr);
        return dialog.WriteScheduleFile(VYR::String(path));
    }
    bool Load(const char16_t* path = kPath)
    {
        // The engine's own members are also the targets, so an accepted load replaces the very
        // records that Save writes from.
        return engine->LoadScheduleFile(VYR::String(path), &engine->mHwType, &engine->mEntries);
    }

    // Everything of the engine that a load may change, to compare before and after.
    std::string State() const
    {
        // The values run together without names or separators; the text is meant for comparing
        // with another State, not for reading.
        std::ostringstream out;
        out << engine->mHwType << engine->mMonitorMode << engine->mShowPanel << engine->mScheduleLoaded
            << engine->mAddComments << engine->mTxAlwaysActive << engine->mActiveSlots.size()
            << engine->mActiveTxNumbers.size() << engine->mEntries.size();
        for (const SchedSettingsEntry& entry : engine->mEntries) {
            out << '|' << std::string(entry.mSummary.View().begin(), entry.mSummary.View().end()) << entry.mGap
                << entry.mRecordTime.mSeconds;
            for (const SchedFileSlot& row : entry.mFiles)
                out << row.mSelected << row.mTxNumber << row.mHasPath << row.mPath.Length() << row.mDocument;
        }
        for (const SchedFileSlot& row : engine->mFiles)
            out << row.mPath.Length() << row.mDocument;
        return out.str();
    }

    SchedFileSlot& Row(std::size_t entry, std::size_t row) { return engine->mEntries[entry].mFiles[row]; }
    // Puts the same file into the same row of each record, so that the records agree about their
    // data files. The row keeps bare pointers to the file, which is not counted here.
    void Select(std::size_t row, ScheduleFakes::FakeDataFile& file, std::int32_t tx)
    {
        for (SchedSettingsEntry& entry : engine->mEntries) {
            entry.mFiles[row].mSelected = true;
            entry.mFiles[row].mTxNumber = tx;
            entry.mFiles[row].mPath = VYR::String(file.path.c_str());
            entry.mFiles[row].mDocument = file.Identity();
            entry.mFiles[row].mDocumentIface = file.Identity();
        }
    }

    TemporaryDrive drive;
};

TEST_F(ScheduleFileTest, TheWrittenBytesKeepTheirLayout)
{
    ScheduleFakes::FakeDataFile& file = OpenFile(u"T:\\exp\\Rat 3.vyrkym");
    engine->mMonitorMode = true;
    engine->mActiveSlots = {2};
    engine->mActiveTxNumbers = {4};
    SchedSettingsEntry& first = engine->mEntries[0];
    first.mSummary = u"Two words";
    first.mRecordTime = TimeUnitsValue(300.0, kTimeUnitSeconds, kTimeValueValid, u"");
    first.mEveryTime = TimeUnitsValue(3600.0, kTimeUnitMinutes, kTimeValueValid, u"60");
    first.mGap = 0.001;
    first.mFromTime.mSeconds = 32400.0;
    first.mToTime.mSeconds = 61200.5;
    Select(2, file, 4);
    ASSERT_TRUE(Save());

    const std::vector<std::string> lines = Lines(drive.Read("exp/day1.vyrsched"));
    // Eight header lines and three records of 51 lines, 161 in all. A wrong total ends the test
    // before the slices below run past the end.
    ASSERT_EQ(lines.size(), 8u + 3u * 51u);
    const std::vector<std::string> header(lines.begin(), lines.begin() + 8);
    // In order: the version 7, two flags, the record count 3, the hardware type 0, the count of
    // active transmitters 1, their number 4, and the marker.
    EXPECT_EQ(header, (std::vector<std::string>{"7", "1", "1", "3", "0", "1", "4", "123456"}));
    // A record is 26 settings, 8 placeholders, 8 transmitters, 8 paths and a marker, which makes
    // 51 lines. Spaces and empty texts are both written as "?". The chosen row 2 comes first in
    // the file because unselected rows are left out, and its path is cut to the name since it lies
    // beside the settings file.
    const std::vector<std::string> record(lines.begin() + 8, lines.begin() + 8 + 51);
    // clang-format off
    const std::vector<std::string> expected = {
        "0", "Two?words", "0", "3.3", "300", "2", "0", "?", "3600", "3", "0", "60", "0.001", "0", "0", "32400",
        "61200.5", "1", "1", "0", "0", "0", "0", "1", "0", "-1",
        "0", "0", "0", "0", "0", "0", "0", "0",                              // selection placeholders
        "4", "0", "0", "0", "0", "0", "0", "0",                              // transmitters
        "Rat?3.vyrkym", "?", "?", "?", "?", "?", "?", "?", "123456"};      // paths, marker
    // clang-format on
    EXPECT_EQ(record, expected);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(drive.Native("exp")), {}), 1)
        << "nothing left beside the file";
}

TEST_F(ScheduleFileTest, EveryFieldReadsBackAsWritten)
{
    struct Case {
        const char16_t* summary;
        const char16_t* readSummary;
    };
    // The empty summary and the one-character summary both come back as a single space, while
    // longer ones survive. The last case ends with code 255, the highest that one byte holds.
    const Case cases[] = {{u"Rat cage 3 morning", u"Rat cage 3 morning"},
                          {u"", u" "},
                          {u"x", u" "},
                          {u"\u00e9t\u00e9 \u00ff", u"\u00e9t\u00e9 \u00ff"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.summary, c.summary + std::char_traits<char16_t>::length(c.summary)));
        for (SchedSettingsEntry& entry : engine->mEntries) {
            entry.mSummary = c.summary;
            entry.mBaselineOn = true;
            entry.mBaselineVolts = 2.5;
            // The text, the unit and the status are stored beside the seconds and must come back
            // as they were, even a status other than valid. Here "1:30" matches the 90 seconds.
            entry.mRecordTime = TimeUnitsValue(90.0, kTimeUnitClockMinSec, kTimeValueAboveMaximum, u"1:30");
            // The text is not worked out again from seconds and unit: 7200 seconds are 2 hours,
            // yet "120" has to come back.
            entry.mEveryTime = TimeUnitsValue(7200.0, kTimeUnitHours, kTimeValueValid, u"120");
            entry.mGap = 12.0;
            entry.mCycleSpan = 7200.0;
            entry.mFromOn = true;
            entry.mFromTime = VYR::LocalTime(32400.0, 3600.0);
            // One hour into the next day, 90000 seconds. The reader must keep it and not wrap it
            // to 3600.
            entry.mToTime = VYR::LocalTime(86400.0 + 3600.0, 3600.0);
            entry.mEveryDay = false;
            entry.mForDays = 12;
            entry.mAutosave = entry.mAddComments = entry.mForceEndTime = entry.mSingleDocRecording = true;
            entry.mTxAlwaysActive = false;
            entry.mShowFullPath = true;
            entry.mSpareValue = 77;
        }
        // With a schedule loaded, Load would first ask whether to replace it, and no answer is
        // queued for that. The previous round of the loop leaves the flag set.
        engine->mScheduleLoaded = false;
        ASSERT_TRUE(Save());
        ASSERT_TRUE(Load());
        // Neither the save nor the load may have shown a message box.
        EXPECT_TRUE(ModalScript::Recorded().empty());
        // The middle record: a reader that lost its place in the first record would go wrong here.
        const SchedSettingsEntry& read = engine->mEntries[1];
        EXPECT_EQ(read.mSummary, c.readSummary);
        EXPECT_TRUE(read.mBaselineOn);
        EXPECT_EQ(read.mBaselineVolts, 2.5);
        EXPECT_EQ(read.mRecordTime.mSeconds, 90.0);
        EXPECT_EQ(read.mRecordTime.mUnit, kTimeUnitClockMinSec);
        EXPECT_EQ(read.mRecordTime.mStatus, kTimeValueAboveMaximum);
        EXPECT_EQ(read.mRecordTime.mText, u"1:30");
        EXPECT_EQ(read.mEveryTime.mSeconds, 7200.0);
        EXPECT_EQ(read.mEveryTime.mUnit, kTimeUnitHours);
        EXPECT_EQ(read.mEveryTime.mText, u"120");
        EXPECT_EQ(read.mGap, 12.0);
        EXPECT_EQ(read.mCycleSpan, 7200.0);
        EXPECT_TRUE(read.mFromOn);
        EXPECT_EQ(read.mFromTime.mSeconds, 32400.0);
        EXPECT_TRUE(VYR::IsMissingValue(read.mFromTime.mUtcOffset)) << "the file keeps no offset";
        EXPECT_EQ(read.mToTime.mSeconds, 90000.0);
        EXPECT_FALSE(read.mEveryDay);
        EXPECT_EQ(read.mForDays, 12);
        EXPECT_TRUE(read.mAutosave && read.mAddComments && read.mForceEndTime && read.mSingleDocRecording);
        EXPECT_FALSE(read.mTxAlwaysActive);
        // Set to true before the save, yet false after the load: this setting does not survive the
        // round trip.
        EXPECT_FALSE(read.mShowFullPath);
        EXPECT_EQ(read.mSpareValue, 77);
        EXPECT_TRUE(engine->mScheduleLoaded);
        // Comes from the `showPanel` value that Save hands to the dialog.
        EXPECT_TRUE(engine->mShowPanel);
    }
}

TEST_F(ScheduleFileTest, DataFilesAreNamedRelativeToTheSettingsFileAndFoundAgain)
{
    ScheduleFakes::FakeDataFile& here = OpenFile(u"t:\\EXP\\Rat 1.vyrkym"); // the folder in another case
    ScheduleFakes::FakeDataFile& unsaved = OpenFile(u"");
    ScheduleFakes::FakeDataFile& other = OpenFile(u"D:\\other\\Rat 2.vyrkym");
    ScheduleFakes::FakeDataFile& network = OpenFile(u"\\\\server\\share\\Rat 4.vyrkym");
    Select(0, here, 1);
    Select(1, unsaved, 9);
    // A name without a folder, on a document whose own path is empty. The row is selected all the
    // same, so leaving it out depends on the missing file and not on the selection.
    for (SchedSettingsEntry& entry : engine->mEntries)
        entry.mFiles[1].mPath = u"Rat 9.vyrkym"; // named, never saved
    Select(3, other, 3);
    Select(5, network, 5);
    ASSERT_TRUE(Save());
    const std::vector<std::string> lines = Lines(drive.Read("exp/day1.vyrsched"));
    const std::vector<std::string> tx(lines.begin() + kHeader + 34, lines.begin() + kHeader + 42);
    EXPECT_EQ(tx, (std::vector<std::string>{"1", "3", "5", "0", "0", "0", "0", "0"})) << "the unsaved row is left out";
    const std::vector<std::string> paths(lines.begin() + kHeader + 42, lines.begin() + kHeader + 46);
    EXPECT_EQ(paths, (std::vector<std::string>{"Rat?1.vyrkym", "D:\\other\\Rat?2.vyrkym",
                                               "\\\\server\\share\\Rat?4.vyrkym", "?"}));

    // The present record still names the first file (in another case): its row is taken over.
    // It no longer names the second.
    engine->mEntries[0].mFiles[3].mPath = u"";
    ASSERT_TRUE(Load());
    // Rows are matched by path and not by document: row 3 still held the second file's document
    // when its path was blanked, but the file loads unselected.
    const auto& rows = engine->mEntries[0].mFiles;
    // The stored name is joined to the folder of the settings file, so the path takes the spelling
    // of kPath and not that of the open file.
    EXPECT_EQ(rows[0].mPath, u"T:\\exp\\Rat 1.vyrkym");
    EXPECT_TRUE(rows[0].mHasPath);
    EXPECT_TRUE(rows[0].mSelected);
    EXPECT_EQ(rows[0].mDocument, here.Identity());
    EXPECT_EQ(rows[1].mPath, u"D:\\other\\Rat 2.vyrkym");
    EXPECT_FALSE(rows[1].mSelected) << "no present row names it";
    EXPECT_EQ(rows[1].mTxNumber, 3);
    EXPECT_EQ(rows[2].mPath, u"\\\\server\\share\\Rat 4.vyrkym") << "a network path is absolute";
    EXPECT_FALSE(rows[3].mHasPath);
    // The engine's own file list has to follow the records.
    EXPECT_EQ(engine->mFiles[2].mPath, rows[2].mPath);
}

TEST_F(ScheduleFileTest, AVersion6FileLeavesTransmittersAlwaysActive)
{
    // Turned off first, so that the true values after the load cannot be left over from before.
    for (SchedSettingsEntry& entry : engine->mEntries)
        entry.mTxAlwaysActive = false;
    ASSERT_TRUE(Save());
    std::vector<std::string> lines = Lines(drive.Read("exp/day1.vyrsched"));
    lines[0] = "6";
    for (int record = 2; record >= 0; --record)
        lines.erase(lines.begin() + kHeader + record * 51 + 23);
    drive.Write("exp/day1.vyrsched", Joined(lines));
    ASSERT_TRUE(Load());
    for (const SchedSettingsEntry& entry : engine->mEntries)
        EXPECT_TRUE(entry.mTxAlwaysActive);
}

TEST_F(ScheduleFileTest, ARefusedFileChangesNothing)
{
    ScheduleFakes::FakeDataFile& file = OpenFile(u"T:\\exp\\Rat 1.vyrkym");
    Select(0, file, 0);
    ASSERT_TRUE(Save());
    // The undamaged text; each case below edits a copy of it.
    const std::vector<std::string> good = Lines(drive.Read("exp/day1.vyrsched"));
    // From here on the engine differs from the saved file, so a load that took over even a part of
    // it before refusing would show in State.
    engine->mMonitorMode = true;
    engine->mShowPanel = false;
    engine->mActiveSlots = {0};
    engine->mActiveTxNumbers = {0};
    engine->mEntries[0].mSummary = u"present";
    engine->mFiles = engine->mEntries[0].mFiles;

    struct Case {
        const char* what;
        std::function<void(std::vector<std::string>&)> damage;
    };
    const Case cases[] = {
        {"first marker", [](auto& l) { l[6] = "123457"; }},
        {"record marker", [](auto& l) { l[kHeader + 51 + 50] = "0"; }},
        {"too few records",
         [](auto& l) {
             // Count and length agree here, 7 + 2 * 51 = 109 lines, so the file is refused for
             // having two records and not for ending early.
             l[3] = "2";
             l.resize(kHeader + 2 * 51);
         }},
        {"type beyond the records", [](auto& l) { l[4] = "3"; }},
        {"negative type", [](auto& l) { l[4] = "-1"; }},
        {"record count beyond bounds", [](auto& l) { l[3] = "2000000000"; }},
        {"active count beyond bounds", [](auto& l) { l[5] = "4000000000"; }},
        {"a number that is not one", [](auto& l) { l[kHeader + 3] = "3,3"; }},
        {"a flag that is not 0 or 1", [](auto& l) { l[kHeader + 2] = "2"; }},
        {"cut short", [](auto& l) { l.resize(100); }},
        {"empty", [](auto& l) { l.clear(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> lines = good;
        c.damage(lines);
        drive.Write("exp/day1.vyrsched", Joined(lines));
        const std::string before = State();
        // The queued answer carries the text expected in the box. That none is pending after the
        // load shows that the user was told.
        ModalScript::QueueAnswer(IDOK, u"The Recurra settings file could not be read.");
        EXPECT_FALSE(Load());
        EXPECT_EQ(ModalScript::PendingAnswers(), 0u);
        EXPECT_EQ(State(), before);
        EXPECT_EQ(engine->mEntries[0].mSummary, u"present");
    }
    ASSERT_FALSE(ModalScript::Recorded().empty());
    EXPECT_EQ(ModalScript::Recorded().back().style, MB_OK | MB_ICONHAND);

    // A file that cannot be opened is reported in the same way as a damaged one.
    ModalScript::QueueAnswer(IDOK, u"could not be read");
    EXPECT_FALSE(Load(u"T:\\exp\\missing.vyrsched"));
}

TEST_F(ScheduleFileTest, TooManyDataFilesAskToCloseTheOpenOnes)
{
    std::vector<ScheduleFakes::FakeDataFile*> open;
    for (int i = 0; i < 3; ++i) {
        // The digit is built from the loop index, giving "Rat 1" to "Rat 3" for rows 0 to 2.
        ScheduleFakes::FakeDataFile& file = OpenFile(u"T:\\exp\\Rat " + std::u16string(1, u'1' + i) + u".vyrkym");
        Select(static_cast<std::size_t>(i), file, i);
    }
    ASSERT_TRUE(Save());
    // Three more open files that the schedule does not name bring the list to six.
    for (int i = 0; i < 3; ++i)
        OpenFile(u"T:\\exp\\other.vyrkym");
    ASSERT_EQ(app.documents.documents.size(), 6u);

    const std::string before = State();
    // Answering No ends the load with no further box and no change.
    ModalScript::QueueAnswer(IDNO, u"Kymorex data files must be closed to open this schedule.");
    EXPECT_FALSE(Load());
    EXPECT_EQ(ModalScript::Recorded().back().style, MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(State(), before);

    // The user agrees but the host fails to close the files, so two boxes follow each other: the
    // question and then the error. The engine must still hold its old state.
    app.documents.closeAnswer = E_FAIL;
    ModalScript::QueueAnswer(IDYES, u"must be closed");
    ModalScript::QueueAnswer(IDOK, u"could not be read");
    EXPECT_FALSE(Load());
    EXPECT_EQ(State(), before);

    app.documents.closeAnswer = S_OK;
    ModalScript::QueueAnswer(IDYES, u"must be closed");
    EXPECT_TRUE(Load());
    EXPECT_TRUE(app.documents.documents.empty());
    // The rows keep their paths, but with the files closed they are unselected and their document
    // pointers are null; the old addresses must not remain.
    for (std::size_t entry = 0; entry < 3; ++entry) {
        for (std::size_t row = 0; row < 3; ++row) {
            EXPECT_TRUE(Row(entry, row).mHasPath);
            EXPECT_FALSE(Row(entry, row).mSelected);
            EXPECT_EQ(Row(entry, row).mDocument, nullptr);
        }
    }

    // A schedule is loaded now: another load asks first.
    ModalScript::QueueAnswer(IDNO, u"Loading this schedule will replace");
    EXPECT_FALSE(Load());
}

TEST_F(ScheduleFileTest, AFailedSaveSaysSoAndKeepsTheOldFile)
{
    ASSERT_TRUE(Save());
    // Kept for comparing, and its size serves as the write limit below.
    const std::string old = drive.Read("exp/day1.vyrsched");

    // A file larger than the process may write.
    for (SchedSettingsEntry& entry : engine->mEntries)
        entry.mSummary = VYR::String(std::u16string(old.size(), u'x').c_str());
    struct rlimit saved {};
    // The old limit is read first so that it can be put back. Just the soft limit is lowered; the
    // hard limit stays, which is what allows raising it again.
    getrlimit(RLIMIT_FSIZE, &saved);
    struct rlimit small = saved;
    small.rlim_cur = old.size();
    // By default SIGXFSZ ends the process when a write passes the limit. While it is ignored, the
    // write fails with an error that the writer can report.
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    ModalScript::QueueAnswer(IDOK, u"The Recurra settings file could not be saved.\nThe file on disk was not changed.");
    // The result is stored and checked later, so that the limit and the signal handler are
    // restored before any check can fail.
    const bool written = Save();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(written);
    EXPECT_EQ(ModalScript::Recorded().back().style, MB_OK | MB_ICONHAND);
    // The box also has to name the file that was not saved.
    EXPECT_NE(ModalScript::Recorded().back().text.find(u"T:\\exp\\day1.vyrsched"), std::u16string::npos);
    EXPECT_EQ(drive.Read("exp/day1.vyrsched"), old);
    EXPECT_EQ(drive.Names(), (std::set<std::string>{"exp"}));
    EXPECT_EQ(std::filesystem::directory_iterator(drive.Native("exp"))->path().filename(), "day1.vyrsched");

    // A character that one byte cannot carry is refused, not written as another.
    engine->mEntries[2].mSummary = u"Ratte \u0141";
    // The summary above holds code 0x141, which is 321. Cut to one byte it would become 0x41, the
    // letter A, so the save has to fail and leave the file alone.
    ModalScript::QueueAnswer(IDOK, u"character above code 255");
    EXPECT_FALSE(Save());
    EXPECT_EQ(drive.Read("exp/day1.vyrsched"), old);

    ModalScript::QueueAnswer(IDOK, u"could not be saved");
    // A save does not create the missing folder.
    EXPECT_FALSE(Save(u"T:\\missing\\day1.vyrsched"));
}

TEST(SchedulePathsTest, FoldersNamesAndReplacement)
{
    EXPECT_EQ(GetFolderFromPath(u"C:\\a\\b.vyrkym"), u"C:\\a");
    // Without a backslash the whole text comes back as the folder, not an empty one.
    EXPECT_EQ(GetFolderFromPath(u"b.vyrkym"), u"b.vyrkym");
    EXPECT_EQ(GetFileNameFromPath(u"C:\\a\\b.vyrkym"), u"b.vyrkym");
    EXPECT_EQ(GetFileNameFromPath(u"C:\\a\\"), u"");
    EXPECT_EQ(GetFileNameFromPath(u"b"), u"b");
    EXPECT_EQ(ReplaceAll(u"a b  c", u" ", u"?"), u"a?b??c");
    // Three letters become six: the text put in is not searched again, or the loop would not end.
    EXPECT_EQ(ReplaceAll(u"aaa", u"a", u"aa"), u"aaaaaa") << "the search goes on after each replacement";
    EXPECT_EQ(ReplaceAll(u"abc", u"", u"x"), u"abc") << "an empty search text matches nothing";
    // A colon makes a path absolute even after two letters, and so does a leading double
    // backslash. A single leading backslash, below, does not.
    for (const char16_t* absolute : {u"C:\\x", u"c:", u"\\\\server\\share\\x", u"ab:x"})
        EXPECT_TRUE(IsAbsolutePath(absolute));
    for (const char16_t* relative : {u"x.vyrkym", u"\\x", u"sub\\x", u""})
        EXPECT_FALSE(IsAbsolutePath(relative));
}

TEST(ScheduleFileFormatTest, OversizedInputIsRefused)
{
    ScheduleFileContent content;
    // One byte above the limit, so this pins the boundary from its outer side.
    EXPECT_FALSE(ScheduleFileFormat::Read(std::string(ScheduleFileFormat::kMaxBytes + 1, '1'), u"C:\\x", content));
}

} // namespace
