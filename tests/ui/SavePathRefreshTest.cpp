// Save's refresh of the rows' paths from their data files, and the progress window it counts
// the rows in.
#include "hardware/FakeProgress.h"
#include "schedule/FakeDataFile.h"
#include "schedule/FakeFramework.h"

#include "ui/SavePathRefresh.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ScheduleFakes::FakeDataFile;

// Checks how rows take their paths from the data files, for one row and for a whole Save. Each
// test works on three schedule records whose same row points at the same fake file, and passes 1
// as the record to refresh from. The resulting paths are then read from the records, and the
// progress texts from the windows the fake factory handed out.
class SavePathRefreshTest : public ::testing::Test {
protected:
    // The factory is set before Install. Three records give the refreshed one a neighbour on
    // either side, so a path written to one record alone would be noticed.
    void SetUp() override
    {
        framework.progressFactory = &progressWindows;
        framework.Install();
        records.assign(3, SchedSettingsEntry());
    }
    void TearDown() override { framework.Revoke(); }
    void UseFile(std::size_t row, FakeDataFile& file, const char16_t* rowPath, bool selected = true)
    {
        for (SchedSettingsEntry& record : records) {
            record.mFiles[row].mDocument = file.Identity();
            record.mFiles[row].mDocumentIface = &file;
            record.mFiles[row].mPath = VYR::String(rowPath);
        }
        // Selection is set in record 1 alone, the one the tests name in their calls; the other
        // records still receive the path of a row selected there.
        records[1].mFiles[row].mSelected = selected;
    }
    std::u16string PathOf(std::size_t record, std::size_t row) const
    {
        return std::u16string(records[record].mFiles[row].mPath.View());
    }

    ScheduleFakes::FakeFramework framework;
    ScheduleFakes::FakeProgressFactory progressWindows;
    std::vector<SchedSettingsEntry> records;
};

// The cases in order: a path equal but for case is taken with the host's own capitals; a different
// path is taken in lower case; an empty host path empties the row; and a file that does not answer
// empties it too, even though the old path was right.
TEST_F(SavePathRefreshTest, ARowTakesTheHostsPathAsGivenWhenOnlyCaseDiffersElseInLowerCase)
{
    const struct {
        const char16_t* hostPath;
        const char16_t* rowPath;
        bool answersFile;
        const char16_t* result;
    } cases[] = {
        {u"C:\\Data\\Rat 1.vyrkym", u"c:\\data\\rat 1.VYRKYM", true, u"C:\\Data\\Rat 1.vyrkym"},
        {u"C:\\Moved\\Rat 1.vyrkym", u"C:\\Data\\Rat 1.vyrkym", true, u"c:\\moved\\rat 1.vyrkym"},
        {u"", u"C:\\Data\\Rat 1.vyrkym", true, u""},
        {u"C:\\Data\\Rat 1.vyrkym", u"C:\\Data\\Rat 1.vyrkym", false, u""},
    };
    for (const auto& c : cases) {
        FakeDataFile file(c.hostPath, u"Rat 1");
        file.answersFile = c.answersFile;
        UseFile(4, file, c.rowPath);
        KymoRecurra::RefreshRowPath(records, 1, 4);
        // All three records must show the result, although the call named record 1.
        for (std::size_t record = 0; record < 3; ++record)
            EXPECT_EQ(PathOf(record, 4), c.result);
    }
}

// Row 0 is selected and row 5 is not, yet both are counted. The percentage is the rows done out of
// 8, rounded down: 1 row gives 12, 3 give 37 and 8 give 100.
TEST_F(SavePathRefreshTest, TheSelectedRowsAreRefreshedWhileTheWindowCountsAllEightRows)
{
    FakeDataFile first(u"C:\\Moved\\A.vyrkym", u"A");
    FakeDataFile second(u"C:\\Moved\\B.vyrkym", u"B");
    UseFile(0, first, u"C:\\A.vyrkym");
    UseFile(5, second, u"C:\\B.vyrkym", false);
    // The last percentage shown, kept by the caller. As it is 12 already, the first row's 12 % is
    // not written again and the texts begin at 25 %.
    int shown = 12; // from an earlier Save
    ASSERT_TRUE(KymoRecurra::RefreshPathsForSave(records, 1, shown));
    EXPECT_EQ(PathOf(2, 0), u"c:\\moved\\a.vyrkym");
    EXPECT_EQ(PathOf(2, 5), u"C:\\B.vyrkym") << "not selected";
    ASSERT_EQ(progressWindows.windows.size(), 1u);
    const ScheduleFakes::FakeProgress& window = *progressWindows.windows[0];
    EXPECT_EQ(window.title, u"Saving Schedule");
    EXPECT_EQ(window.Texts(), (std::vector<std::u16string>{u"25 %", u"37 %", u"50 %", u"62 %", u"75 %", u"87 %",
                                                           u"100 %"}))
        << "12 % was shown last already";
    EXPECT_EQ(shown, 100);
    // The refresh must release the window it was given, leaving no reference behind.
    EXPECT_EQ(window.references, 0);
}

// Three Saves in a row over two selected files: without a factory, with a working one, and with
// Stop already pressed. Row 1 tells how far each got, since it keeps its old path when the loop
// ends after row 0.
TEST_F(SavePathRefreshTest, StopOrNoWindowEndsTheSaveAfterTheFirstRow)
{
    FakeDataFile first(u"C:\\Moved\\A.vyrkym", u"A");
    FakeDataFile second(u"C:\\Moved\\B.vyrkym", u"B");
    UseFile(0, first, u"C:\\A.vyrkym");
    UseFile(1, second, u"C:\\B.vyrkym");
    int shown = -1;
    progressWindows.windows.clear();
    framework.progressFactory = nullptr;
    EXPECT_FALSE(KymoRecurra::RefreshPathsForSave(records, 1, shown));
    EXPECT_EQ(PathOf(0, 1), u"C:\\B.vyrkym");

    framework.progressFactory = &progressWindows;
    // This complete run moves row 1 to the lower-case Moved path, which is the value the stopped
    // run below must leave in place.
    EXPECT_TRUE(KymoRecurra::RefreshPathsForSave(records, 1, shown));
    progressWindows.windows.clear();
    // A window whose Stop is pressed from the start.
    class PressedFactory final : public IKymoProgressFactory {
    public:
        ScheduleFakes::FakeProgress window;
        LONG references = 0;
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
        {
            return ScheduleFakes::AnswerFaces(iid, object, this, {{IID_IKymoProgressFactory, this}});
        }
        SCHEDULE_FAKE_COUNTING
        HRESULT STDMETHODCALLTYPE CreateProgress(LONG, IVYRString*, IVYRString*, IVYRString*, LONG,
                                                 IKymoProgress** progress) override
        {
            // Set before the window is handed out, so the first look at Stop already finds it
            // pressed.
            window.stopPressed = true;
            // The caller receives a counted reference of its own and releases it; the window
            // itself is a member of the factory.
            window.AddRef();
            *progress = &window;
            return S_OK;
        }
        SCHEDULE_FAKE_SLOT(3) SCHEDULE_FAKE_SLOT(4) SCHEDULE_FAKE_SLOT(5) SCHEDULE_FAKE_SLOT(6) SCHEDULE_FAKE_SLOT(7)
    } pressed;
    framework.progressFactory = &pressed;
    // The file moves once more, so a refresh of row 1 would show as the Again path.
    second.path = u"C:\\Again\\B.vyrkym";
    shown = -1;
    EXPECT_FALSE(KymoRecurra::RefreshPathsForSave(records, 1, shown));
    // One text, 12 % for the first of eight rows: progress is still shown for the row at which
    // Stop is noticed.
    EXPECT_EQ(pressed.window.Texts(), std::vector<std::u16string>{u"12 %"});
    EXPECT_EQ(PathOf(0, 1), u"c:\\moved\\b.vyrkym") << "the second row was not reached";
}

} // namespace
