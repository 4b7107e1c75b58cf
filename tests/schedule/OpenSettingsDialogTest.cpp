// Opening the settings dialog: the run state after OK, the host told of a changed schedule, the
// hardware type chosen before and restored after Cancel, the eight-file limit, and the records'
// comparison that decides whether the schedule changed.
#include "EngineFixture.h"
#include "hardware/FakePodDevice.h"

#include "hardware/TRSchedPodProxy.h"

#include "platform/win32/MessageBox.h"

#include <gtest/gtest.h>

using namespace KymoRecurra;

namespace {

class OpenSettingsDialogTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        framework.offersMessaging = true;
        Initialize();
        // The dialog's sub-pane lists the host's open data files.
        app.Install();
    }
    void TearDown() override
    {
        app.Revoke();
        EngineTest::TearDown();
    }

    // What the user does in the dialog's controls, by id, one round after the other (units before
    // the times, boxes before what they enable); then OK.
    void Confirm(std::initializer_list<ModalScript::Fields> rounds)
    {
        for (const ModalScript::Fields& round : rounds)
            ModalScript::QueueDialogAnswer(0, round, u"Recurra Settings");
        ModalScript::QueueDialogAnswer(IDOK, {}, u"Recurra Settings");
        std::size_t before = 0;
        ModalScript::RecordedSince(0, &before);
        engine->OpenSettingsDialog();
        ASSERT_EQ(ModalScript::PendingAnswers(), 0u);
        for (const ModalScript::Moment& moment : ModalScript::RecordedSince(before, nullptr))
            ASSERT_TRUE(moment.error.empty()) << std::string(moment.error.begin(), moment.error.end());
    }
    std::size_t SaveMessages() const { return framework.DeliveriesOf(kMsgSaveDataFile); }
};

TEST_F(OpenSettingsDialogTest, OkTakesTheRecordIntoTheRunState)
{
    Add(OpenFile(u"C:\\Data\\Rat 1.vyrkym"));
    Add(OpenFile(u"C:\\Data\\Rat 2.vyrkym"));
    engine->mTxAlwaysActive = false;
    engine->mElapsed = 12.0;

    Confirm({{{u"1110", u"minutes"}, {u"1109", u"hours"}},
             {{u"1078", u"on"}, {u"1172", u"on"}, {u"1173", u"on"}, {u"pane.1115", u"on"}, {u"pane.1117", u"on"}},
             {{u"1094", u"10"}, {u"1096", u"1"}, {u"1139", u"22:00"}, {u"1140", u"06:00"}, {u"1098", u"3"}}});

    EXPECT_EQ(engine->mRecordTime, 600.0);
    EXPECT_EQ(engine->mElapsed, 0.0);
    EXPECT_EQ(engine->mGap, 2400.0);      // two files of 600 s every 3600 s
    EXPECT_EQ(engine->mCountdown, 600.0); // the cycle span: the recording time with two files
    EXPECT_EQ(engine->mEvery, 3600.0);
    EXPECT_EQ(engine->mEveryRemaining, 3600.0);
    EXPECT_TRUE(engine->mFromOn);
    EXPECT_EQ(engine->mFromTime.mSeconds, 22 * 3600.0);
    EXPECT_EQ(engine->mToTime.mSeconds, 6 * 3600.0 + 86400.0); // past midnight
    EXPECT_EQ(engine->mForDays, 3);
    EXPECT_TRUE(engine->mAddComments);
    EXPECT_FALSE(engine->mTxAlwaysActive); // back to what it was: a start takes it from the record
    EXPECT_TRUE(engine->mShowPanel);
    // The panel is shown for the new schedule: the turn starts again with its files.
    EXPECT_EQ(engine->mActiveSlots, (std::vector<std::int32_t>{0, 1}));
    EXPECT_EQ(engine->mActiveIndex, 0);
    EXPECT_TRUE(engine->mFiles[0].mSelected);
    EXPECT_TRUE(engine->mFiles[1].mSelected);
    EXPECT_NE(engine->mFiles[1].mDocument, nullptr);

    const SchedSettingsEntry& record = engine->mEntries[0];
    EXPECT_EQ(record.mRecordTime.mUnit, kTimeUnitMinutes);
    EXPECT_EQ(record.mEveryTime.mUnit, kTimeUnitHours);
    EXPECT_EQ(record.mSummary, u"Record 10 mins every 1 hour from 10:00 PM to 06:00 AM");
    for (const SchedSettingsEntry& other : engine->mEntries) {
        EXPECT_EQ(other.mRecordTime.mSeconds, 600.0);
        EXPECT_TRUE(other.mFiles[1].mSelected);
        EXPECT_EQ(other.mHwType, 0);
    }

    // Every day: the days do not count.
    Confirm({{{u"1171", u"on"}}});
    EXPECT_EQ(engine->mForDays, KymoSchedGlobal::kEveryDay);
}

TEST_F(OpenSettingsDialogTest, WithAutosaveOnlyAChangedScheduleIsSavedByTheHost)
{
    ScheduleFakes::FakeDataFile& file = OpenFile(u"C:\\Data\\Rat 1.vyrkym");
    file.saveAsResult = S_OK;
    Add(file);

    Confirm({{{u"1174", u"on"}}});
    EXPECT_EQ(SaveMessages(), 1u); // autosave itself changed
    // OK with Autosave saves the selected file in place first.
    EXPECT_EQ(file.savedAs, (std::vector<std::u16string>{u"C:\\Data\\Rat 1.vyrkym"}));
    Confirm({});
    EXPECT_EQ(SaveMessages(), 1u);
    Confirm({{{u"1110", u"s"}}, {{u"1094", u"600"}}});
    EXPECT_EQ(SaveMessages(), 2u);
    EXPECT_EQ(framework.deliveries.back().flags, 0u);
    // The same time in another unit is the same schedule.
    Confirm({{{u"1110", u"minutes"}}, {{u"1094", u"10"}}});
    EXPECT_EQ(SaveMessages(), 2u);

    // Without autosave nothing is sent, changed or not.
    Confirm({{{u"1174", u"off"}}, {{u"1094", u"15"}}});
    Confirm({{{u"1094", u"20"}}});
    EXPECT_EQ(SaveMessages(), 2u);
    EXPECT_FALSE(engine->mAutosave);
}

TEST_F(OpenSettingsDialogTest, NothingSetUpThePodTypeGoesBackToThePlainOneUnlessCancelled)
{
    Add(OpenFile(u"C:\\Data\\Rat 1.vyrkym"));
    struct Case {
        int answer;
        std::int32_t hwType;
        bool comments;
    };
    for (const Case& c : {Case{IDCANCEL, kHwTypeTRPod, true}, Case{IDOK, kHwTypeNone, false}}) {
        engine->mHwType = kHwTypeTRPod;
        engine->mAddComments = true;
        engine->mRecordTime = 0.0;
        bool destroyed = false;
        UsePanelProxy().destroyed = &destroyed;
        ModalScript::QueueDialogAnswer(c.answer);
        engine->OpenSettingsDialog();
        EXPECT_EQ(engine->mHwType, c.hwType);
        EXPECT_EQ(engine->mAddComments, c.comments);
        EXPECT_TRUE(destroyed); // rebuilt for the type
        // The dialog saw comments off: the plain type's choice.
        EXPECT_FALSE(engine->mEntries[0].mAddComments);
    }
}

TEST_F(OpenSettingsDialogTest, NothingSetUpAPodOnADataFileChoosesThePodTypeWithComments)
{
    HardwareFakes::FakePodDevice pod;
    pod.podInputs = {2};
    ScheduleFakes::FakeDataFile& plain = OpenFile(u"C:\\Data\\Rat 1.vyrkym");
    ScheduleFakes::FakeDataFile& onPod = OpenFile(u"C:\\Data\\Rat 2.vyrkym");
    onPod.control.podDevice = &pod;
    onPod.control.inputCount = 4;
    Add(plain);
    Add(onPod);
    engine->mAddComments = false;

    Confirm({{{u"pane.1115", u"on"}}});

    EXPECT_EQ(engine->mHwType, kHwTypeTRPod);
    EXPECT_TRUE(engine->mAddComments);
    EXPECT_TRUE(engine->mEntries[kHwTypeTRPod].mAddComments) << "the dialog saw comments on";
    EXPECT_NE(dynamic_cast<TRSchedPodProxy*>(engine->mProxy.get()), nullptr);
}

TEST_F(OpenSettingsDialogTest, CancelLeavesTheRunStateAndTheRecords)
{
    ScheduleFakes::FakeDataFile& file = OpenFile(u"C:\\Data\\Rat 1.vyrkym");
    file.saveAsResult = S_OK;
    Add(file);
    Confirm({{{u"1110", u"s"}}, {{u"1174", u"on"}}, {{u"1094", u"60"}}});
    const std::size_t saves = SaveMessages();

    ModalScript::QueueDialogAnswer(0, {{u"1094", u"120"}});
    ModalScript::QueueDialogAnswer(IDCANCEL);
    engine->OpenSettingsDialog();
    EXPECT_EQ(engine->mRecordTime, 60.0);
    EXPECT_EQ(engine->mEntries[0].mRecordTime.mSeconds, 60.0);
    EXPECT_EQ(SaveMessages(), saves);

    // A value the dialog refuses keeps it open with the invalid-settings dialog; Cancel then.
    ModalScript::QueueDialogAnswer(0, {{u"1094", u"120"}, {u"1096", u"soon"}});
    ModalScript::QueueDialogAnswer(IDOK);
    ModalScript::QueueDialogAnswer(IDCANCEL, {}, u"Kymorex");
    ModalScript::QueueDialogAnswer(IDCANCEL, {}, u"Recurra Settings");
    engine->OpenSettingsDialog();
    EXPECT_EQ(ModalScript::PendingAnswers(), 0u);
    EXPECT_EQ(engine->mRecordTime, 60.0);
    EXPECT_EQ(engine->mEntries[0].mRecordTime.mSeconds, 60.0);
}

TEST_F(OpenSettingsDialogTest, NeitherWhileAScheduleRunsNorBeyondEightFilesUnlessTheyAreClosed)
{
    engine->mRunning = true;
    engine->OpenSettingsDialog(); // no dialog expected
    EXPECT_TRUE(ModalScript::Recorded().empty());
    engine->mRunning = false;

    // Eight files open and a loaded row whose file is not: the user may refuse to close them.
    app.documents.count = 8;
    engine->mScheduleLoaded = true;
    engine->mFiles[0].mSelected = true;
    engine->mFiles[0].mHasPath = true;
    ModalScript::QueueAnswer(IDNO, u"Kymorex data files must be closed to open this schedule.");
    engine->OpenSettingsDialog();
    ASSERT_EQ(ModalScript::Recorded().size(), 1u);
    EXPECT_EQ(ModalScript::Recorded()[0].caption, u"Recurra");
    EXPECT_EQ(ModalScript::Recorded()[0].style, MB_YESNOCANCEL | MB_ICONQUESTION);

    // Agreeing when the files cannot be closed shows why and opens nothing either.
    ModalScript::QueueAnswer(IDYES, u"must be closed");
    ModalScript::QueueAnswer(IDOK, u"The Recurra settings file could not be read.");
    engine->OpenSettingsDialog();
    EXPECT_EQ(ModalScript::Recorded().back().style, MB_OK | MB_ICONHAND);
    EXPECT_EQ(ModalScript::Recorded().size(), 3u);

    // Seven open and one waiting fit.
    app.documents.count = 7;
    ModalScript::QueueDialogAnswer(IDCANCEL);
    engine->OpenSettingsDialog();
    EXPECT_EQ(ModalScript::Recorded().back().kind, u"Dialog");
}

SchedSettingsEntry Varied(void (*change)(SchedSettingsEntry&))
{
    SchedSettingsEntry entry;
    change(entry);
    return entry;
}

TEST(SchedRecordsEqualTest, ComparesWhatTheScheduleRunsByWithinATolerance)
{
    struct Case {
        const char* what;
        void (*change)(SchedSettingsEntry&);
        bool equal;
    };
    const Case cases[] = {
        {"nothing", [](SchedSettingsEntry&) {}, true},
        {"record time by 0.0005 s", [](SchedSettingsEntry& e) { e.mRecordTime.mSeconds += 0.0005; }, true},
        {"record time by 0.002 s", [](SchedSettingsEntry& e) { e.mRecordTime.mSeconds += 0.002; }, false},
        {"every time", [](SchedSettingsEntry& e) { e.mEveryTime.mSeconds += 1.0; }, false},
        {"gap", [](SchedSettingsEntry& e) { e.mGap = 10.0; }, false},
        {"cycle span", [](SchedSettingsEntry& e) { e.mCycleSpan = 10.0; }, false},
        {"window end", [](SchedSettingsEntry& e) { e.mToTime.mSeconds += 60.0; }, false},
        {"volts by 0.0009", [](SchedSettingsEntry& e) { e.mBaselineVolts += 0.0009; }, true},
        {"summary", [](SchedSettingsEntry& e) { e.mSummary = u"Record 1 min every 1 hour "; }, false},
        {"days", [](SchedSettingsEntry& e) { e.mForDays = 2; }, false},
        {"an option", [](SchedSettingsEntry& e) { e.mShowFullPath = true; }, false},
        {"transmitters", [](SchedSettingsEntry& e) { e.mTxBitset.Set(3); }, false},
        {"spare value", [](SchedSettingsEntry& e) { e.mSpareValue = 0; }, false},
        {"a row's selection", [](SchedSettingsEntry& e) { e.mFiles[7].mSelected = true; }, false},
        {"a row's transmitter", [](SchedSettingsEntry& e) { e.mFiles[2].mTxNumber = 4; }, false},
        {"units", [](SchedSettingsEntry& e) { e.mRecordTime.mUnit = kTimeUnitSeconds; }, true},
        {"a row's path", [](SchedSettingsEntry& e) { e.mFiles[0].mPath = u"C:\\x.vyrkym"; }, true},
        {"UTC offsets", [](SchedSettingsEntry& e) { e.mFromTime.mUtcOffset = 7200.0; }, true},
    };
    const std::vector<SchedSettingsEntry> plain(3);
    for (const Case& c : cases) {
        std::vector<SchedSettingsEntry> other(3);
        other[1] = Varied(c.change);
        EXPECT_EQ(SchedRecordsEqual(plain.begin(), plain.end(), other.begin()), c.equal) << c.what;
    }
    // Records of another type never compare equal, not even to themselves.
    std::vector<SchedSettingsEntry> pods(1, SchedSettingsEntry(kHwTypeTRPod));
    EXPECT_FALSE(SchedRecordsEqual(pods.begin(), pods.end(), pods.begin()));
}

} // namespace
