/*
 * Starts, re-arms, ticks and stops a KymoSchedGlobal against fake data files, a fake framework and
 * a fake panel, all on a virtual clock. The fixture gives each test a fresh engine at 08:00 with
 * one file and a 09:00 to 17:00 window; a test then moves the clock, queues the answers to message
 * boxes and calls the engine. Results are read from the engine's fields, the host commands'
 * disabled flags, the panel's call log and the recorded boxes. Answers must be queued before the
 * call that opens the box, and one left unused fails the test at the end.
 */
#include "schedule/KymoSchedGlobal.h"

#include "FakeDataFile.h"
#include "FakeFramework.h"
#include "FakeMiniwin.h"

#include "platform/win32/Clock.h"
#include "platform/win32/MessageBox.h"
#include "platform/win32/ModalScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using KymoRecurra::FakeMiniwin;
using KymoRecurra::KymoSchedGlobal;
using ScheduleFakes::FakeCommand;
using ScheduleFakes::FakeDataFile;
using ScheduleFakes::FakeFramework;

// Local time is one hour ahead of UTC. The engine's time values carry the opposite sign, so their
// mUtcOffset is expected to be -3600.
constexpr LONG kLocalMinusUtc = 3600;

// Local seconds since 1970 of a calendar time.
double LocalSeconds(int day, int hour, int minute = 0)
{
    // The calendar value is in microseconds, hence the division by 1e6. All dates lie in June
    // 2024, so callers pass only the day and the time.
    return double(PlatformClock::FromCalendar(2024, 6, day, hour, minute, 0)) / 1e6;
}

void SetLocalClock(int day, int hour, int minute = 0)
{
    // The virtual clock runs in UTC and is told the offset separately. Local 08:00 is therefore
    // set as 07:00 UTC plus 3600 s.
    PlatformClock::UseVirtual(PlatformClock::FromCalendar(2024, 6, day, hour, minute, 0) -
                                  PlatformClock::Microseconds(kLocalMinusUtc) * 1000000,
                              kLocalMinusUtc);
}

// The box texts are compared whole, so line breaks, spaces and punctuation all count.
const std::u16string kStartPassed =
    u"The recording start time has already passed.\nRecording can either start now or at "
    u"the specified time tomorrow.\n\nClick 'Yes' to start recording now, or 'No' to "
    u"start tomorrow.";
const std::u16string kDurationOver = u"The recording duration is already over.\nRecording can only start "
                                     u"tomorrow.\n\nDo you want to start recording tomorrow?";
const std::u16string kNoSamples = u"With the current sampling rate and settings, no samples can be recorded.\n\nPlease "
                                  u"increase the recording time in the schedule.";
const std::u16string kNotMultiple = u"The recording time must be an exact multiple of\nthe sampling rates in all the "
                                    u"Kymorex data files in\nthis schedule.";
const std::u16string kMonitorMode = u"The schedule cannot be started while in Monitor mode.\n\nPlease turn off Monitor "
                                    u"mode before starting the schedule.";
const std::u16string kPodFailed =
    u"A TR Recurra Pod cannot be found or is not responding.\nThe schedule cannot continue.";

// A pod whose transmitter lines stop answering.
class FailingPod final : public KymoRecurra::HwTypeProxyBase {
public:
    using HwTypeProxyBase::HwTypeProxyBase;
    // Reporting one device makes hardware appear present, so that what fails is DeselectTx and not
    // the search for a pod.
    bool GetHardwareCount(IKymoDocument*, int* count) override
    {
        *count = 1;
        return true;
    }
    bool DeselectTx(IKymoDocument*) override { return false; }
};

// Holds the engine and everything it talks to. Begin and End are separate from SetUp and TearDown
// so that table tests can rebuild the whole setting for each row.
class StartStopTest : public ::testing::Test {
protected:
    void SetUp() override { Begin(); }
    void TearDown() override { End(); }

    // A fresh engine at 08:00 with its panel open. Tables start each case afresh with End and
    // Begin.
    void Begin()
    {
        // The clock is set before the engine exists, so no part of the setup sees the real time.
        SetLocalClock(3, 8);
        // Afresh at the same places, which the module's globals may still name.
        for (FakeDataFile& document : documents) {
            // Destroying and rebuilding in place keeps the addresses valid while clearing flags,
            // counters and recordings left by the previous case.
            std::destroy_at(&document);
            std::construct_at(&document);
        }
        ModalScript::Reset();
        framework.offersCommands = true;
        framework.Install();
        // Created after the framework is installed, so the engine can find it from its constructor
        // onwards.
        engine = std::make_unique<KymoSchedGlobal>();
        OpenPanel();

        // 300 s every hour, from 09:00 to 17:00 every day, into one data file.
        SchedSettingsEntry& entry = engine->mEntries[kHwTypeNone];
        // Five minutes in every hour for one file, which leaves a gap of 3600 - 300 = 3300 s.
        // These values are set by hand and must be kept consistent.
        entry.mRecordTime.mSeconds = 300.0;
        entry.mEveryTime.mSeconds = 3600.0;
        entry.mGap = 3300.0;
        entry.mFromOn = true;
        entry.mFromTime.mSeconds = 9 * 3600.0;
        entry.mToTime.mSeconds = 17 * 3600.0;
        UseFile(0, documents[0]);
        StampToday();
    }

    void End()
    {
        // A second call does nothing, so TearDown may follow a test that has already ended its
        // last case.
        if (!engine)
            return;
        // The engine goes first, while the framework is still registered, so that its cleanup can
        // still reach the host commands.
        engine.reset();
        framework.Revoke();
        // An answer still queued means that an expected box did not appear.
        EXPECT_EQ(ModalScript::PendingAnswers(), 0u);
        ModalScript::Reset();
        PlatformClock::UseReal();
    }

    void OpenPanel()
    {
        // The link takes ownership, so `panel` is only a way to look at it. A test that replaces
        // mProxy loses the link with it and has to call this again.
        panel = new FakeMiniwin;
        engine->mProxy->mMiniwinLink.Reset(panel);
        engine->mProxy->mMiniwinClosed = false;
    }

    // A selected row of the current record with an open data file.
    void UseFile(std::size_t row, FakeDataFile& document, std::int32_t tx = 0)
    {
        // The slot is written to both the saved record and the engine's running copy, so they
        // start out equal. Some tests then change just one of them to show which one a method
        // reads.
        for (auto* rows : {&engine->mEntries[engine->mHwType].mFiles, &engine->mFiles}) {
            SchedFileSlot& slot = (*rows)[row];
            slot.mSelected = true;
            slot.mTxNumber = tx;
            slot.mDocument = document.Identity();
            slot.mDocumentIface = &document;
        }
    }

    // What the panels do before they start a schedule.
    void StampToday()
    {
        // Both stamps get the same moment. Call this after moving the clock, or the engine starts
        // with the day and time that Begin stamped.
        engine->mScheduleDay.SetToNow();
        engine->mLastDayStamp = engine->mScheduleDay;
    }

    std::vector<bool> DisabledCommands()
    {
        // The result follows the order of LockedCommandIds. Each command is dereferenced, so this
        // cannot be used once a test has removed one.
        std::vector<bool> disabled;
        for (DWORD id : ScheduleFakes::LockedCommandIds())
            disabled.push_back(framework.commandManager.HostCommand(id)->IsDisabled());
        return disabled;
    }

    std::vector<std::u16string> BoxTexts()
    {
        std::vector<std::u16string> texts;
        for (const ModalScript::Moment& moment : ModalScript::Recorded())
            texts.push_back(moment.text);
        return texts;
    }

    // Members are destroyed in reverse order, so the engine goes before the documents and the
    // framework it refers to.
    FakeFramework framework;
    FakeDataFile documents[4];
    std::unique_ptr<KymoSchedGlobal> engine;
    FakeMiniwin* panel = nullptr; // owned by the hardware type's link
};

// Four entries, one for each id in LockedCommandIds.
const std::vector<bool> kAllDisabled(4, true);
const std::vector<bool> kNoneDisabled(4, false);

// At 08:00 the 09:00 window is still ahead, so there is nothing to ask. The schedule counts as
// running at once, although no file is active yet and the first recording is an hour away.
TEST_F(StartStopTest, StartBeforeTheWindowAsksNothingAndRunsToItsOpening)
{
    ASSERT_EQ(engine->StartSchedule(0), S_OK);

    EXPECT_TRUE(ModalScript::Recorded().empty());
    EXPECT_TRUE(engine->mRunning);
    EXPECT_TRUE(engine->mStarted);
    EXPECT_EQ(engine->mRecordingEnd.mSeconds, LocalSeconds(3, 9, 5)); // window start + recording time
    // The sign is UTC minus local: one hour ahead gives -3600.
    EXPECT_EQ(engine->mRecordingEnd.mUtcOffset, -kLocalMinusUtc);
    EXPECT_EQ(engine->mScheduleDay.mSeconds, LocalSeconds(3, 8));
    EXPECT_EQ(engine->mStartTime.mSeconds, LocalSeconds(3, 8));
    // The run state is the record's.
    EXPECT_EQ(engine->mRecordTime, 300.0);
    EXPECT_EQ(engine->mGap, 3300.0);
    EXPECT_EQ(engine->mEvery, 3600.0);
    EXPECT_EQ(engine->mForDays, KymoSchedGlobal::kEveryDay);
    EXPECT_EQ(engine->mCountdown, 0.0);
    // -1 stands for no file having had its turn yet.
    EXPECT_EQ(engine->mActiveIndex, -1);
    EXPECT_TRUE(engine->mReadyForNext);
    EXPECT_EQ(engine->mFiles[0].mDocumentIface, &documents[0]);
    EXPECT_EQ(DisabledCommands(), kAllDisabled);
    // The one-second tick runs; the panel keeps the computer awake with it.
    EXPECT_EQ(panel->Count("StartTimer(1000)"), 1u);
}

// One row for the tests that start at or after the window's opening. recordingEnd is compared only
// when the schedule runs, so its 0.0 in the stopped rows is a filler.
struct StartPassedCase {
    const char* name;
    int answer;
    HRESULT result;
    bool running;
    double recordingEnd; // local seconds
    double scheduleDay;
};

TEST_F(StartStopTest, StartInsideTheWindowAsksWhetherToRecordNowOrTomorrow)
{
    // The end is window start plus recording time, not the present time plus it: Yes at 10:00
    // still gives 09:05 today. No moves both the end and the schedule day on by 24 hours and
    // leaves the time of day at 10:00.
    const StartPassedCase cases[] = {
        {"Yes: today's window", IDYES, S_OK, true, LocalSeconds(3, 9, 5), LocalSeconds(3, 10)},
        {"No: tomorrow's window", IDNO, S_OK, true, LocalSeconds(4, 9, 5), LocalSeconds(4, 10)},
        {"Cancel: stopped", IDCANCEL, E_FAIL, false, 0.0, LocalSeconds(3, 10)},
    };
    for (const StartPassedCase& c : cases) {
        SCOPED_TRACE(c.name);
        End();
        Begin();
        // Begin has put the clock back to 08:00 and stamped that, so the clock and then the stamps
        // are set again here.
        SetLocalClock(3, 10);
        StampToday();
        ModalScript::QueueAnswer(c.answer);

        EXPECT_EQ(engine->StartSchedule(0), c.result);

        const auto moments = ModalScript::Recorded();
        ASSERT_EQ(moments.size(), 1u);
        EXPECT_EQ(moments[0].text, kStartPassed);
        EXPECT_EQ(moments[0].caption, u"Recurra");
        EXPECT_EQ(moments[0].style, UINT(MB_YESNOCANCEL | MB_ICONQUESTION));
        EXPECT_EQ(engine->mRunning, c.running);
        EXPECT_EQ(engine->mStarted, c.running);
        EXPECT_EQ(engine->mScheduleDay.mSeconds, c.scheduleDay);
        if (c.running) {
            EXPECT_EQ(engine->mRecordingEnd.mSeconds, c.recordingEnd);
        }
        // A cancelled start must leave the host commands enabled, or the user would be locked out
        // with no schedule running.
        EXPECT_EQ(DisabledCommands(), c.running ? kAllDisabled : kNoneDisabled);
        EXPECT_EQ(panel->Count("StartTimer(1000)"), c.running ? 1u : 0u);
    }
}

TEST_F(StartStopTest, StartAfterTheWindowOffersTomorrowOnly)
{
    // At 18:00 the window has closed, so today is not offered and the box has no Cancel. Yes moves
    // the schedule day from the 3rd to the 4th at the same 18:00; No leaves it where it was.
    const StartPassedCase cases[] = {
        {"Yes: tomorrow's window", IDYES, S_OK, true, LocalSeconds(4, 9, 5), LocalSeconds(4, 18)},
        {"No: stopped", IDNO, E_FAIL, false, 0.0, LocalSeconds(3, 18)},
    };
    for (const StartPassedCase& c : cases) {
        SCOPED_TRACE(c.name);
        End();
        Begin();
        SetLocalClock(3, 18);
        StampToday();
        ModalScript::QueueAnswer(c.answer);

        EXPECT_EQ(engine->StartSchedule(0), c.result);

        const auto moments = ModalScript::Recorded();
        ASSERT_EQ(moments.size(), 1u);
        EXPECT_EQ(moments[0].text, kDurationOver);
        EXPECT_EQ(moments[0].caption, u"Recurra");
        EXPECT_EQ(moments[0].style, UINT(MB_YESNO | MB_ICONQUESTION));
        EXPECT_EQ(engine->mRunning, c.running);
        EXPECT_EQ(engine->mScheduleDay.mSeconds, c.scheduleDay);
        if (c.running) {
            EXPECT_EQ(engine->mRecordingEnd.mSeconds, c.recordingEnd);
        }
        EXPECT_EQ(DisabledCommands(), c.running ? kAllDisabled : kNoneDisabled);
    }
}

TEST_F(StartStopTest, ReArmingARunningScheduleAsksNothingAndStartsAfresh)
{
    SetLocalClock(3, 10);
    StampToday();
    ModalScript::QueueAnswer(IDYES);
    ASSERT_EQ(engine->StartSchedule(0), S_OK);
    // Pretends that the run has got somewhere, so that the return to -1 and 0 below is a visible
    // change.
    engine->mActiveIndex = 0;
    engine->mCountdown = 42.0;

    // An hour later the clock is still inside the window, where a first start would ask again.
    SetLocalClock(3, 11);
    ASSERT_EQ(engine->StartSchedule(0), S_OK);

    EXPECT_EQ(ModalScript::Recorded().size(), 1u); // only the first start asked
    EXPECT_TRUE(engine->mRunning);
    // The schedule day stays at the first start, 10:00, while the start time moves to 11:00.
    EXPECT_EQ(engine->mScheduleDay.mSeconds, LocalSeconds(3, 10));
    EXPECT_EQ(engine->mActiveIndex, -1);
    EXPECT_EQ(engine->mCountdown, 0.0);
    EXPECT_EQ(engine->mStartTime.mSeconds, LocalSeconds(3, 11));
    EXPECT_EQ(DisabledCommands(), kAllDisabled);
    // The tick is stopped once and started a second time, so only one timer runs after re-arming.
    EXPECT_EQ(panel->Count("StopTimer"), 1u);
    EXPECT_EQ(panel->Count("StartTimer(1000)"), 2u);
}

// With mRestarting set, the countdown survives a start that would otherwise set it to zero. The
// test before this one shows the ordinary case, where 42 becomes 0.
TEST_F(StartStopTest, RestartAfterAnEarlyEndKeepsTheCountdown)
{
    ASSERT_EQ(engine->StartSchedule(0), S_OK);
    engine->mCountdown = 1234.0;
    engine->mRestarting = true;

    ASSERT_EQ(engine->StartSchedule(0), S_OK);

    EXPECT_EQ(engine->mCountdown, 1234.0);
}

TEST_F(StartStopTest, StopEndsTheRecordingAndGivesTheHostCommandsBack)
{
    ASSERT_EQ(engine->StartSchedule(0), S_OK);
    ASSERT_TRUE(panel->timerRunning);
    // The recording is started on the document directly, so the engine's own notion of it, the
    // flag and the current document, has to be set by hand.
    documents[0].RecordFor(300.0);
    engine->mRecordingActive = true;
    engine->mCurrentDocument = &documents[0];

    EXPECT_EQ(engine->StopSchedule(0), S_OK);

    EXPECT_EQ(documents[0].stopSamplingCalls, 1);
    EXPECT_FALSE(engine->mRunning);
    EXPECT_FALSE(engine->mStarted);
    EXPECT_FALSE(engine->mRecordingActive);
    EXPECT_EQ(DisabledCommands(), kNoneDisabled);
    // The tick ends, and with it the panel's hold on the computer's sleep.
    EXPECT_FALSE(panel->timerRunning);
    EXPECT_EQ(panel->Count("StopTimer"), 1u);
    EXPECT_GE(panel->Count("ResetDisplay"), 1u);
    // Stopping also builds the list of files for the next run; row 0 is the only one in use.
    EXPECT_EQ(engine->mActiveSlots, std::vector<std::int32_t>{0});
}

TEST_F(StartStopTest, CommandsTheHostDoesNotHaveAreLeftAlone)
{
    // Leaves three of the four commands. Looking up the missing one must not keep the others from
    // being disabled and enabled.
    framework.commandManager.hostCommands.erase(kCommandMonitorMode);

    ASSERT_EQ(engine->StartSchedule(0), S_OK);
    ASSERT_EQ(engine->StopSchedule(0), S_OK);

    for (DWORD id : ScheduleFakes::LockedCommandIds()) {
        if (FakeCommand* command = framework.commandManager.HostCommand(id)) {
            // Exactly one disable followed by one enable, with no repeated calls in between.
            const std::vector<std::pair<DWORD, DWORD>> changes = {{kCommandStateDisabled, 0},
                                                                  {0, kCommandStateDisabled}};
            EXPECT_EQ(command->changes, changes);
            // Zero shows that each reference taken while looking up the command was released.
            EXPECT_EQ(command->references, 0);
        }
    }
}

TEST_F(StartStopTest, StopRecordingGoesOnPastAFileWithoutRecordingControl)
{
    UseFile(1, documents[1], 4);
    UseFile(2, documents[2], 7);
    // The file without a control sits between two others, so giving up at it would leave the third
    // one recording.
    documents[1].hasControl = false;
    documents[2].RecordFor(300.0);
    engine->mRecordingActive = true;

    engine->StopRecording();

    EXPECT_EQ(documents[2].stopSamplingCalls, 1);
    EXPECT_FALSE(engine->mRecordingActive);
    // The file without a control is still listed. Slots and transmitter numbers run in parallel:
    // slot 1 goes with 4 and slot 2 with 7.
    EXPECT_EQ(engine->mActiveSlots, (std::vector<std::int32_t>{0, 1, 2}));
    EXPECT_EQ(engine->mActiveTxNumbers, (std::vector<std::int32_t>{0, 4, 7}));
    EXPECT_EQ(panel->Count("SetScheduleText"), 1u);
}

TEST_F(StartStopTest, StopRecordingListsTheRecordsOpenFilesOnly)
{
    UseFile(3, documents[1], 2);
    // Only the saved record loses the document; the running copy still names it. Row 3 missing
    // from the list below shows that the list is built from the record.
    engine->mEntries[kHwTypeNone].mFiles[3].mDocument = nullptr; // its data file was closed

    engine->StopRecording();

    EXPECT_EQ(engine->mActiveSlots, std::vector<std::int32_t>{0});
    EXPECT_EQ(engine->mActiveTxNumbers, std::vector<std::int32_t>{0});
    EXPECT_EQ(documents[0].stopSamplingCalls, 0); // nothing was recording
}

TEST_F(StartStopTest, PodFailureWhileReArmingStopsTheScheduleForGood)
{
    // Replacing the proxy also drops the panel that its link owned, so a new panel is opened
    // before the start.
    engine->mProxy = std::make_unique<FailingPod>(engine.get(), &engine->mEntries);
    OpenPanel();
    ASSERT_EQ(engine->StartSchedule(0), S_OK);
    ASSERT_EQ(panel->Count("StartTimer(1000)"), 1u);
    ModalScript::QueueAnswer(IDOK, u"The schedule cannot continue.");

    // The first start succeeds with this pod. The second finds a running schedule to take down
    // first, and that is where the failure shows.
    EXPECT_EQ(engine->StartSchedule(0), E_FAIL);

    EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{kPodFailed});
    EXPECT_FALSE(engine->mRunning);
    EXPECT_FALSE(engine->mStarted);
    // The commands were disabled by the first start and must be given back although the second one
    // failed.
    EXPECT_EQ(DisabledCommands(), kNoneDisabled);
    EXPECT_EQ(panel->Count("StartTimer(1000)"), 1u); // the tick stays off
}

TEST_F(StartStopTest, PodFailureWhileStoppingIsReported)
{
    engine->mProxy = std::make_unique<FailingPod>(engine.get(), &engine->mEntries);
    OpenPanel();
    ASSERT_EQ(engine->StartSchedule(0), S_OK);
    ModalScript::QueueAnswer(IDOK, u"The schedule cannot continue.");

    // The failure is returned to the caller, but the schedule is taken down all the same, with
    // flags cleared and commands enabled.
    EXPECT_EQ(engine->StopSchedule(0), E_FAIL);

    EXPECT_FALSE(engine->mRunning);
    EXPECT_FALSE(engine->mStarted);
    EXPECT_EQ(DisabledCommands(), kNoneDisabled);
}

// Runs the one-second tick until the data file records, then until `seconds` later, when its
// block ends; answers whether the engine judged the block to have run its full length (an
// early end restarts the schedule from the first file).
bool RecordsFullLength(KymoSchedGlobal& engine, FakeDataFile& document, int turn, double seconds)
{
    // Allows up to 30 seconds of one-second steps for the start. The document must not have
    // recorded before, or the loop ends at once and the timing is wrong.
    for (int tick = 0; tick < 30 && document.recordings.empty(); ++tick) {
        PlatformClock::Advance(1000000);
        engine.Tick();
    }
    if (document.recordings.empty()) {
        ADD_FAILURE() << "no recording started";
        return false;
    }
    // Runs one tick fewer than the length: for 300 s there are 299 here, and the last second
    // passes below without a tick.
    for (int tick = 1; tick < seconds; ++tick) {
        PlatformClock::Advance(1000000);
        engine.Tick();
    }
    PlatformClock::Advance(1000000);
    // The fake does not stop by itself, so the flags are cleared as a finished block would leave
    // them before the engine is told.
    document.control.sampling = document.control.recording = false;
    engine.OnSamplingStopped();
    // A start puts mActiveIndex back to -1, so a restart after an early end is noticed even when
    // the turn is 0.
    return engine.mRunning && engine.mActiveIndex == turn;
}

TEST_F(StartStopTest, BlocksOfFullLengthAreJudgedSoWhateverTheNumberOfFiles)
{
    SchedSettingsEntry& entry = engine->mEntries[kHwTypeNone];
    // Without a window no question is asked and no block is cut short, so all four files get the
    // full 300 s.
    entry.mFromOn = false;
    for (std::size_t row = 1; row < 4; ++row)
        UseFile(row, documents[row]);
    engine->StopRecording(); // the turn's list, as opening the panel makes it
    ASSERT_EQ(engine->StartSchedule(0), S_OK);
    panel->startShown = false; // the panel shows the schedule as running

    // The files take their turns in row order, and each must have been asked for exactly one block
    // by the end of its turn.
    for (int turn = 0; turn < 4; ++turn) {
        SCOPED_TRACE(turn);
        EXPECT_TRUE(RecordsFullLength(*engine, documents[turn], turn, 300.0));
        EXPECT_EQ(documents[turn].RecordedSeconds(), std::vector<double>{300.0});
    }
    engine->StopSchedule(0);
}

TEST_F(StartStopTest, ABlockThatTheWindowCutIsJudgedByWhatWasAsked)
{
    // Three minutes before the window closes, so a 300 s block no longer fits. The clock is past
    // 09:00, hence the question that is answered Yes.
    SetLocalClock(3, 16, 57);
    StampToday();
    ModalScript::QueueAnswer(IDYES, u"already passed");
    engine->StopRecording();
    ASSERT_EQ(engine->StartSchedule(0), S_OK);
    panel->startShown = false;

    // Of the 180 s left at 16:57:00, two have gone by when the recording starts, so 178 s are
    // asked for. Measured against the configured 300 s, the block would look like an early end.
    EXPECT_TRUE(RecordsFullLength(*engine, documents[0], 0, 178.0));
    EXPECT_EQ(documents[0].RecordedSeconds(), std::vector<double>{178.0}); // what was left of the window
    engine->StopSchedule(0);
}

// One recording time with the sampling of the second data file; channelInterval and channelOn
// describe that file's second channel.
struct RateCase {
    const char* name;
    double seconds;
    double fileInterval;
    double channelInterval;
    bool channelOn;
    const std::u16string* message; // null: accepted
};

TEST_F(StartStopTest, RecordingTimeIsCheckedAgainstEveryDataFilesSampling)
{
    // 10 / 2 is a whole 5, while 11 / 2 = 5.5 is refused. 3.3 / 1.1 comes out just under 3 in
    // floating point and must still count as 3. 0.0123 / 0.001 = 12.3 is accepted because the rate
    // is fast. With unusable intervals 1 ms is assumed, and 0.0005 s is shorter than that. A time
    // of zero is accepted.
    const RateCase cases[] = {
        {"exact multiple of a slow rate", 10.0, 2.0, 2.0, true, nullptr},
        {"not a multiple", 11.0, 2.0, 2.0, true, &kNotMultiple},
        {"shorter than one sample", 0.5, 1.0, 1.0, true, &kNoSamples},
        {"a multiple that division leaves a hair short", 3.3, 1.1, 1.1, true, nullptr},
        {"fast rates need no multiple", 0.0123, 0.001, 0.001, true, nullptr},
        {"a slower channel", 1.0, 0.001, 2.0, true, &kNoSamples},
        {"a slower channel that is off", 1.0, 0.001, 2.0, false, nullptr},
        {"rates the host cannot tell count as 1 ms", 0.0005, 0.0, -1.0, true, &kNoSamples},
        {"no recording time", 0.0, 2.0, 2.0, true, nullptr},
    };
    for (const RateCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one engine, so the recorded boxes are cleared to make the count below
        // refer to this case alone.
        ModalScript::Reset();
        // The first file always passes; the second has the rates of the case.
        UseFile(1, documents[1]);
        documents[1].data.fileInterval = c.fileInterval;
        // The first channel is fast and on in all cases, so a refusal over a slow channel must
        // come from looking at the second one.
        documents[1].data.channelIntervals = {0.001, c.channelInterval};
        documents[1].channels.on = {true, c.channelOn};
        if (c.message != nullptr)
            ModalScript::QueueAnswer(IDOK);

        EXPECT_EQ(engine->ValidateRecordingTime(c.seconds), c.message == nullptr);

        const auto moments = ModalScript::Recorded();
        ASSERT_EQ(moments.size(), c.message != nullptr ? 1u : 0u);
        if (c.message != nullptr) {
            EXPECT_EQ(moments[0].text, *c.message);
            EXPECT_EQ(moments[0].caption, u"Recurra");
            EXPECT_EQ(moments[0].style, UINT(MB_ICONHAND));
        }
    }
    // The channels were asked about the next record's samples.
    ASSERT_FALSE(documents[1].data.intervalQueries.empty());
    EXPECT_EQ(documents[1].data.intervalQueries[0], std::make_pair(kChannelKindSamples, kRecordNext));
}

// One way of making a start impossible. `spoil` is a plain function pointer, so the lambdas in the
// table cannot capture and get what they change as arguments.
struct RefusalCase {
    const char* name;
    void (*spoil)(FakeDataFile& document, KymoSchedGlobal& engine);
    std::u16string message; // empty: refused silently
};

TEST_F(StartStopTest, DataFilesThatCannotSampleAndMonitorModeRefuseTheStart)
{
    // The faults are put into the second file while the first stays in order, so the check has to
    // go past the first. Monitor mode is the exception: it belongs to the engine.
    const RefusalCase cases[] = {
        {"the host says why",
         [](FakeDataFile& d, KymoSchedGlobal&) { d.data.samplingMessage = u"The recording unit is busy."; },
         u"The recording unit is busy."},
        {"a message alone refuses",
         [](FakeDataFile& d, KymoSchedGlobal&) {
             // canSample is already true by default; it is set here to make clear that the message
             // alone causes the refusal.
             d.data.canSample = true;
             d.data.samplingMessage = u"Check the inputs.";
         },
         u"Check the inputs."},
        {"cannot sample, no reason", [](FakeDataFile& d, KymoSchedGlobal&) { d.data.canSample = false; }, u""},
        {"the check fails", [](FakeDataFile& d, KymoSchedGlobal&) { d.data.checkResult = E_FAIL; }, u""},
        {"no data input", [](FakeDataFile& d, KymoSchedGlobal&) { d.data.answersDataInput = false; }, u""},
        {"no data part", [](FakeDataFile& d, KymoSchedGlobal&) { d.hasData = false; }, u""},
        {"no channel settings", [](FakeDataFile& d, KymoSchedGlobal&) { d.hasChannels = false; }, u""},
        {"monitor mode", [](FakeDataFile&, KymoSchedGlobal& e) { e.mMonitorMode = true; }, kMonitorMode},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        End();
        Begin();
        UseFile(1, documents[1]);
        // Comes after Begin, which rebuilds the documents and would undo the change.
        c.spoil(documents[1], *engine);
        // Silent refusals get no answer queued, since an unused one would fail the check in End.
        if (!c.message.empty())
            ModalScript::QueueAnswer(IDOK);

        EXPECT_FALSE(engine->ValidateRecordingTime(300.0));

        EXPECT_EQ(BoxTexts(),
                  c.message.empty() ? std::vector<std::u16string>{} : std::vector<std::u16string>{c.message});
        // The conversion to std::string compares the characters; two const char pointers would be
        // compared by address.
        if (c.name == std::string("monitor mode")) {
            EXPECT_EQ(ModalScript::Recorded()[0].style, UINT(MB_ICONHAND));
        }
    }
}

TEST_F(StartStopTest, UnselectedAndClosedFilesAreNotChecked)
{
    UseFile(1, documents[1]);
    // A missing data part would refuse the start if this file were checked, so acceptance proves
    // that it was skipped.
    documents[1].hasData = false;
    engine->mFiles[1].mSelected = false;
    UseFile(2, documents[2]);
    documents[2].hasData = false;
    // Changed in the running copy alone, as with mSelected above; the saved record still has both
    // files selected and open, so validation must go by the running copy.
    engine->mFiles[2].mDocumentIface = nullptr;

    EXPECT_TRUE(engine->ValidateRecordingTime(300.0));
}

} // namespace
