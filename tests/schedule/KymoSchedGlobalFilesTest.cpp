// The engine's eight data-file rows as data files open and close, and what it tells about them.
#include "EngineFixture.h"

#include "base/StringOut.h"
#include "platform/win32/MessageBox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace KymoRecurra;
using ScheduleFakes::FakeDataFile;
using ScheduleFakes::PanelProxy;

namespace {

// Adds and removes data files directly, through Add and RemoveDocument, and checks the engine's
// rows after each step. Filled rows stay together at the front, and the settings records have to
// carry the same rows, which ExpectRecordsCarryTheRows compares. The selected rows decide which
// file is current, whose hardware is checked and whether the panel stays open. The proxy keeps the
// panels' calls and deletion flags, so they can be read after a panel has gone.
class EngineFilesTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        Initialize();
        proxy = &UsePanelProxy();
    }

    FakeDataFile& AddFile(const std::u16string& path)
    {
        FakeDataFile& file = OpenFile(path);
        EXPECT_EQ(Add(file), S_OK);
        return file;
    }

    // Gives one entry for each row, with an empty text for a free one, so a comparison also covers
    // the rows past the last file.
    std::vector<std::u16string> Paths() const
    {
        std::vector<std::u16string> paths;
        for (const SchedFileSlot& row : engine->mFiles)
            paths.emplace_back(row.mPath.View());
        return paths;
    }

    void ExpectRecordsCarryTheRows() const
    {
        // A change to the rows has to reach every record, in document, selection and path alike.
        for (const SchedSettingsEntry& record : engine->mEntries) {
            for (std::size_t k = 0; k < SchedSettings::kFileCount; ++k) {
                EXPECT_EQ(record.mFiles[k].mDocument, engine->mFiles[k].mDocument);
                EXPECT_EQ(record.mFiles[k].mSelected, engine->mFiles[k].mSelected);
                EXPECT_EQ(record.mFiles[k].mPath, engine->mFiles[k].mPath);
            }
        }
    }

    PanelProxy* proxy = nullptr;
};

TEST_F(EngineFilesTest, TheFirstDataFileIsSelectedAndItsHardwareChecked)
{
    FakeDataFile& first = AddFile(u"C:\\data\\rat1.vyrkym");
    EXPECT_TRUE(engine->mFiles[0].mSelected);
    EXPECT_EQ(engine->mFiles[0].mDocumentIface, &first);
    EXPECT_EQ(engine->mCurrentDocument, &first);
    // The check runs for the file that was just opened, not for nothing.
    EXPECT_EQ(proxy->checked, std::vector<IKymoDocument*>{&first});

    FakeDataFile& second = AddFile(u"C:\\data\\rat2.vyrkym");
    EXPECT_FALSE(engine->mFiles[1].mSelected);
    EXPECT_EQ(engine->mFiles[1].mDocumentIface, &second);
    EXPECT_EQ(engine->mCurrentDocument, &first);
    // Still one check: the second file came in unselected and did not become current.
    EXPECT_EQ(proxy->checked.size(), 1u);
    ExpectRecordsCarryTheRows();

    // Starts at a value the engine would not give, so an output left unwritten shows. Two rows are
    // filled but one is selected, and the count is 1.
    LONG count = -1;
    EXPECT_EQ(engine->GetFileCount(0, &count), S_OK);
    EXPECT_EQ(count, 1);
}

TEST_F(EngineFilesTest, RefusesTheSameFileTwiceANinthFileAndAnyFileWithoutDocumentList)
{
    FakeDataFile& file = AddFile(u"C:\\data\\rat1.vyrkym");
    // The file is already in row 0. The refusal must not use up row 1.
    EXPECT_EQ(Add(file), E_FAIL);
    EXPECT_EQ(engine->mFiles[1].mDocument, nullptr);

    // Fills rows 1 to 7 with rat2 to rat8, the digit being u'0' + i, so that no row is free for
    // the ninth file.
    for (int i = 2; i <= 8; ++i)
        AddFile(u"C:\\data\\rat" + std::u16string(1, static_cast<char16_t>(u'0' + i)) + u".vyrkym");
    FakeDataFile& ninth = OpenFile(u"C:\\data\\rat9.vyrkym");
    EXPECT_EQ(Add(ninth), E_FAIL);
    for (const SchedFileSlot& row : engine->mFiles)
        EXPECT_NE(row.mDocument, ninth.Identity());
    // Its sampling is none of the schedule's business.
    EXPECT_TRUE(ninth.subject.attached.empty());
    // The refused second add must not detach the engine from the file that is still in the
    // schedule.
    EXPECT_EQ(file.subject.attached.size(), 1u);

    // After this the engine has no document list to find a file in, so an add fails although the
    // file itself is in order.
    engine->Terminate();
    FakeDataFile& late = OpenFile(u"C:\\late.vyrkym");
    EXPECT_EQ(Add(late), E_FAIL);
}

TEST_F(EngineFilesTest, ANeverSavedFileGoesByItsTitleAndOneWithoutFileIsRefused)
{
    // An empty path stands for a file never saved; its title then fills the path of the row.
    FakeDataFile& fresh = OpenFile(u"");
    fresh.title = u"Data 3";
    ASSERT_EQ(Add(fresh), S_OK);
    EXPECT_EQ(engine->mFiles[0].mPath, u"Data 3");

    FakeDataFile& odd = OpenFile(u"C:\\odd.vyrkym");
    odd.answersFile = false;
    // A failed add can leave a filled row, unlike the refusals of a duplicate or a ninth file, so
    // E_FAIL alone does not mean that the rows are unchanged.
    EXPECT_EQ(Add(odd), E_FAIL);
    // The row keeps the file, as far as it came.
    EXPECT_EQ(engine->mFiles[1].mDocument, odd.Identity());
}

TEST_F(EngineFilesTest, ClosingTheThirdOfFiveMovesTheOthersUp)
{
    for (char16_t n : std::u16string(u"12345"))
        AddFile(std::u16string(u"C:\\f") + n + u".vyrkym");
    // The file to be closed is made selected and current by hand, beside the first one, so its
    // removal has to deal with both.
    engine->mFiles[2].mSelected = true;
    engine->mCurrentDocument = &files[2];

    ASSERT_EQ(engine->RemoveDocument(0, files[2].Identity()), S_OK);
    EXPECT_EQ(Paths(), (std::vector<std::u16string>{u"C:\\f1.vyrkym", u"C:\\f2.vyrkym", u"C:\\f4.vyrkym",
                                                    u"C:\\f5.vyrkym", u"", u"", u"", u""}));
    // Rows 3 and 4 have moved to 2 and 3, which leaves row 4 to be emptied; otherwise the fifth
    // file would be there twice.
    EXPECT_EQ(engine->mFiles[2].mDocument, files[3].Identity());
    EXPECT_EQ(engine->mFiles[4].mDocument, nullptr);
    // The selection moves with its file: row 2 now has the unselected state of the fourth, not
    // that of the closed one.
    EXPECT_FALSE(engine->mFiles[2].mSelected);
    // The current file went: the first selected one takes over.
    EXPECT_EQ(engine->mCurrentDocument, &files[0]);
    EXPECT_TRUE(files[2].subject.attached.empty());
    ExpectRecordsCarryTheRows();

    EXPECT_EQ(engine->RemoveDocument(0, files[2].Identity()), E_FAIL);
}

TEST_F(EngineFilesTest, ClosingAFileOfARunningScheduleStopsItWithMessage122)
{
    FakeDataFile& file = AddFile(u"C:\\data\\rat1.vyrkym");
    AddFile(u"C:\\data\\rat2.vyrkym");
    // Keeps one selected file after the first is closed, which is what lets the panel come back.
    engine->mFiles[1].mSelected = true;
    OpenPanel(*proxy);
    engine->mRunning = true;

    // The host still counts the file that closes.
    ModalScript::QueueAnswer(IDOK, u"A Kymorex data file used by Recurra has been closed.");
    ASSERT_EQ(engine->RemoveDocument(0, file.Identity()), S_OK);
    EXPECT_FALSE(engine->mRunning);
    // Read from the proxy's shared log, since the panel that got the repaint is deleted when the
    // engine builds the next one.
    const std::vector<std::string>& calls = *proxy->panelCalls;
    EXPECT_NE(std::find(calls.begin(), calls.end(), "Repaint"), calls.end());
    ASSERT_EQ(ModalScript::Recorded().size(), 1u);
    EXPECT_EQ(ModalScript::Recorded()[0].style, MB_OK | MB_ICONHAND);
    // Still a selected file: the panel stays, rebuilt for the rows left.
    EXPECT_NE(engine->OpenMiniwin(), nullptr);
    // One built by OpenPanel and one after the removal. The second file has moved from row 1 to
    // row 0, so the active slots are {0}.
    EXPECT_EQ(proxy->panelsBuilt, 2);
    EXPECT_EQ(engine->mActiveSlots, std::vector<std::int32_t>{0});
}

TEST_F(EngineFilesTest, ClosingTheOnlyFileClosesThePanel)
{
    FakeDataFile& file = AddFile(u"C:\\data\\rat1.vyrkym");
    OpenPanel(*proxy);
    ModalScript::QueueAnswer(IDOK, u"has been closed");
    ASSERT_EQ(engine->RemoveDocument(0, file.Identity()), S_OK);
    // Null because the last panel built has set its deletion flag, so it was deleted and not just
    // hidden.
    EXPECT_EQ(proxy->Panel(), nullptr);
    EXPECT_EQ(engine->OpenMiniwin(), nullptr);
    EXPECT_FALSE(engine->mShowPanel);
    EXPECT_FALSE(engine->mPanelShown);
}

TEST_F(EngineFilesTest, SettingsTextGivesTheRunValuesAndTheRowsPath)
{
    FakeDataFile& file = AddFile(u"C:\\data\\rat1.vyrkym");
    engine->mRecordTime = 300.0;
    engine->mElapsed = 12.5;
    engine->mGap = 3300.0;
    engine->mCountdown = -0.25;
    engine->mFromOn = true;
    engine->mReadyForNext = true;
    engine->mScheduleDay.mSeconds = 1709632800.0;
    engine->mStartTime.mSeconds = 32400.0;
    engine->mFromTime.mSeconds = 32400.0;
    engine->mToTime.mSeconds = 61200.0;
    engine->mRecordingEnd.mSeconds = 1234567.0;
    engine->mForDays = KymoSchedGlobal::kEveryDay;
    engine->mBaselineOn = true;
    engine->mBaselineVolts = 3.3;

    VYR::String text;
    VYR::String name;
    ASSERT_EQ(engine->GetSettingsText(0, file.Identity(), VYR::RepOut(text), VYR::RepOut(name)), S_OK);
    // Sixteen values with tabs between them. Those held as double have six significant digits, so
    // 1709632800 becomes 1.70963e+09 and 1234567 becomes 1.23457e+06, while the day count is
    // written in full.
    EXPECT_EQ(text,
              u"300\t12.5\t3300\t-0.25\t1\t0\t1\t0\t1.70963e+09\t32400\t32400\t61200\t1.23457e+06\t2147483647\t1\t3.3");
    EXPECT_EQ(name, u"C:\\data\\rat1.vyrkym");

    FakeDataFile& stranger = OpenFile(u"C:\\x.vyrkym");
    EXPECT_EQ(engine->GetSettingsText(0, stranger.Identity(), VYR::RepOut(text), VYR::RepOut(name)), E_FAIL);
}

TEST_F(EngineFilesTest, SamplingIsThatOfTheCurrentFile)
{
    // Without a current file the answer is false, not a failure.
    EXPECT_FALSE(engine->IsSampling());
    FakeDataFile& file = AddFile(u"C:\\data\\rat1.vyrkym");
    EXPECT_FALSE(engine->IsSampling());
    // Changed in the file's control alone, with no event sent, so the engine has to ask the
    // control at each call.
    file.control.sampling = true;
    EXPECT_TRUE(engine->IsSampling());
}

} // namespace
