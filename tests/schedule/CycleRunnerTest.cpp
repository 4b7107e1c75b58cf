// The recording cycle driven tick by tick on the virtual clock, one second per tick while the
// panel's timer runs; the data files' blocks end on the event queue.
#include "FakeDataFile.h"
#include "FakeDocumentManager.h"
#include "FakeFramework.h"
#include "FakeHardwareTypes.h"

#include "host/api/HostIds.h"
#include "platform/win32/Clock.h"
#include "platform/win32/EventQueue.h"
#include "platform/win32/MessageBox.h"
#include "platform/win32/ModalScript.h"
#include "schedule/FakeMiniwin.h"
#include "schedule/KymoSchedGlobal.h"
#include "schedule/PodLock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

using KymoRecurra::FakeMiniwin;
using KymoRecurra::KymoSchedGlobal;
using ScheduleFakes::FakeDataFile;
using ScheduleFakes::FakePod;
using ScheduleFakes::NowSeconds;

constexpr double kHour = 3600.0;
constexpr double kDay = 86400.0;
constexpr PlatformClock::Microseconds kSecond = 1'000'000;

// One recording: the data file, when it started (seconds after the test's start) and its length.
using StartAt = std::tuple<int, double, double>;

std::u16string LocalTimeAndDate(double utcSeconds)
{
    // The clock runs one hour east of UTC.
    const VYR::LocalTime time(utcSeconds + kHour, -kHour);
    return std::u16string(time.TimeText().View()) + u" " + std::u16string(time.DateText(0).View());
}

class CycleTest : public ::testing::Test {
protected:
    // Monday 2026-03-02 08:00 local time.
    void SetUp() override { SetUpAt(PlatformClock::FromCalendar(2026, 3, 2, 7, 0, 0)); }

    void SetUpAt(PlatformClock::Microseconds utc)
    {
        PlatformClock::UseVirtual(utc, 3600);
        EventQueue::Clear();
        files = std::make_unique<FakeDataFile[]>(kFiles);
        for (std::size_t i = 0; i < kFiles; ++i)
            files[i].endsBlocks = true;
        manager.documents.clear();
        panelCalls.clear();
        ModalScript::Reset();
        framework.offersCommands = true;
        framework.Install();
        engine = std::make_unique<KymoSchedGlobal>();
        manager.AddRef();
        engine->mDocManager = &manager;
        LinkPanel();
        t0 = NowSeconds();
    }

    void TearDown() override
    {
        engine.reset();
        EventQueue::Clear();
        framework.Revoke();
        EXPECT_EQ(ModalScript::PendingAnswers(), 0u);
        ModalScript::Reset();
        PlatformClock::UseReal();
        gPodLockDocument = nullptr;
        gPodLockDevice = nullptr;
    }

    void LinkPanel()
    {
        panel = new FakeMiniwin;
        engine->mProxy->mMiniwinLink.Reset(panel);
        engine->mProxy->mMiniwinClosed = false;
    }

    FakePod& UsePod()
    {
        engine->mHwType = kHwTypeTRPod;
        auto pod = std::make_unique<FakePod>(engine.get(), &engine->mEntries);
        FakePod& kept = *pod;
        engine->mProxy = std::move(pod);
        LinkPanel();
        return kept;
    }

    SchedSettingsEntry& Record() { return engine->mEntries[static_cast<std::size_t>(engine->mHwType)]; }

    void UseFiles(std::size_t count, double record, double every)
    {
        SchedSettingsEntry& entry = Record();
        entry.mRecordTime.mSeconds = record;
        entry.mEveryTime.mSeconds = every;
        entry.mGap = std::max(0.0, every - static_cast<double>(count) * record);
        for (std::size_t i = 0; i < count; ++i) {
            SchedFileSlot& row = entry.mFiles[i];
            row.mSelected = true;
            row.mTxNumber = static_cast<std::int32_t>(i);
            row.mDocument = files[i].Identity();
            row.mDocumentIface = &files[i];
            manager.documents.push_back(files[i].Identity());
            files[i].blockEnded = [this] { engine->OnSamplingStopped(); };
        }
    }

    void UseWindow(double from, double to, std::int32_t forDays = KymoSchedGlobal::kEveryDay)
    {
        SchedSettingsEntry& entry = Record();
        entry.mFromOn = true;
        entry.mFromTime.mSeconds = from;
        entry.mToTime.mSeconds = to;
        UseDays(forDays);
    }

    void UseDays(std::int32_t forDays)
    {
        Record().mEveryDay = forDays == KymoSchedGlobal::kEveryDay;
        if (forDays != KymoSchedGlobal::kEveryDay)
            Record().mForDays = forDays;
    }

    // As the panel's Start button does.
    void Start()
    {
        engine->mScheduleDay.SetToNow();
        engine->mLastDayStamp.SetToNow();
        engine->StopRecording(); // the active lists, from the record
        ASSERT_EQ(engine->StartSchedule(0), S_OK);
        panel->ShowStopState();
    }

    // Runs the host's loop for `seconds`, ticking once a second while the panel's timer runs.
    // Answers the seconds after the test's start at which the schedule stopped, or -1.
    double Run(double seconds)
    {
        const auto end = PlatformClock::NowUtc() + static_cast<PlatformClock::Microseconds>(seconds) * kSecond;
        while (PlatformClock::NowUtc() < end) {
            EventQueue::RunUntil(PlatformClock::NowUtc() + kSecond);
            if (engine->mRunning && panel->timerRunning)
                engine->Tick();
            // Days of calls: only which ones were made is kept.
            panelCalls.insert(panel->calls.begin(), panel->calls.end());
            panel->calls.clear();
            if (!engine->mRunning)
                return NowSeconds() - t0;
        }
        return -1.0;
    }

    bool PanelCalled(const std::string& call) const { return panelCalls.count(call) != 0 || panel->Called(call); }

    std::vector<StartAt> Starts() const
    {
        std::vector<StartAt> starts;
        for (std::size_t i = 0; i < kFiles; ++i)
            for (const FakeDataFile::Recording& recording : files[i].recordings)
                starts.emplace_back(static_cast<int>(i), recording.at - t0, recording.seconds);
        std::sort(starts.begin(), starts.end(),
                  [](const StartAt& a, const StartAt& b) { return std::get<1>(a) < std::get<1>(b); });
        return starts;
    }

    ScheduleFakes::FakeFramework framework;
    ScheduleFakes::FakeDocumentManager manager;
    static constexpr std::size_t kFiles = 4;
    std::unique_ptr<FakeDataFile[]> files;
    std::unique_ptr<KymoSchedGlobal> engine;
    FakeMiniwin* panel = nullptr; // owned by the hardware type's link
    std::set<std::string> panelCalls;
    double t0 = 0.0;
};

TEST_F(CycleTest, PassesKeepToTheIntervalAndFilesFollowOneLeadTimeApart)
{
    struct Case {
        std::size_t files;
        std::vector<StartAt> starts;
    };
    // A pass starts one lead time (1 s) and one tick after it is due; the next one is due one
    // interval after it. Within a pass each file follows the previous one's N seconds by the
    // same margin; after the last the gap follows.
    const Case cases[] = {
        {1, {{0, 2, 300}, {0, 3602, 300}, {0, 7202, 300}, {0, 10802, 300}}},
        {3,
         {{0, 2, 300},
          {1, 304, 300},
          {2, 606, 300},
          {0, 3602, 300},
          {1, 3904, 300},
          {2, 4206, 300},
          {0, 7202, 300},
          {1, 7504, 300},
          {2, 7806, 300},
          {0, 10802, 300},
          {1, 11104, 300},
          {2, 11406, 300}}},
        // Four files: every block still counts as full length, so the turn goes on.
        {4,
         {{0, 2, 300},
          {1, 304, 300},
          {2, 606, 300},
          {3, 908, 300},
          {0, 3602, 300},
          {1, 3904, 300},
          {2, 4206, 300},
          {3, 4508, 300},
          {0, 7202, 300},
          {1, 7504, 300},
          {2, 7806, 300},
          {3, 8108, 300},
          {0, 10802, 300},
          {1, 11104, 300},
          {2, 11406, 300},
          {3, 11708, 300}}},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        UseFiles(c.files, 300, kHour);
        Start();
        EXPECT_EQ(Run(3 * kHour + 1200), -1.0);
        EXPECT_EQ(Starts(), c.starts) << c.files << " files";
        EXPECT_FALSE(PanelCalled("IsStartShown")) << "no block was taken for one that ended early";
    }
}

TEST_F(CycleTest, WindowOpensOnTheMinuteAndOneDayEndsWithIt)
{
    UseFiles(1, 300, kHour);
    UseWindow(9 * kHour + 30, 17 * kHour, 1); // From 09:00:30
    Start();
    const double stopped = Run(2 * kDay);
    EXPECT_TRUE(PanelCalled("UpdateStatus(3599,0,300,1,1)")); // the wait for 09:00

    std::vector<StartAt> expected = {{0, kHour + 1, 300}};
    for (int hour = 2; hour <= 8; ++hour)
        expected.emplace_back(0, hour * kHour + 2, 300);
    EXPECT_EQ(Starts(), expected);
    // The window keeps its length: it closes at 16:59:30.
    EXPECT_EQ(stopped, 9 * kHour - 30);
    EXPECT_FALSE(engine->mStarted);
}

struct DaysCase {
    const char* name;
    double startHour; // local, on Monday
    double windowEnd; // local seconds of the day; 0 without a window
    std::int32_t forDays;
    int answer;                  // to the start question, 0 when none is asked
    double stopSamplingAt;       // local seconds of each day at which the user stops sampling; 0: never
    std::set<int> recordingDays; // 0 is Monday
    double stopAt;               // seconds after Monday 00:00
};

void PrintTo(const DaysCase& c, std::ostream* out)
{
    *out << c.name;
}

class CycleDaysTest : public CycleTest, public ::testing::WithParamInterface<DaysCase> {
protected:
    void SetUp() override
    {
        SetUpAt(PlatformClock::FromCalendar(2026, 3, 2, 0, 0, 0) - 3600 * kSecond +
                static_cast<PlatformClock::Microseconds>(GetParam().startHour * kHour) * kSecond);
    }
};

TEST_P(CycleDaysTest, RecordsOnThatManyDaysThenStops)
{
    const DaysCase& c = GetParam();
    UseFiles(1, 300, kHour);
    if (c.windowEnd > 0)
        UseWindow(9 * kHour, c.windowEnd, c.forDays);
    else
        UseDays(c.forDays);
    if (c.answer != 0)
        ModalScript::QueueAnswer(c.answer, u"tomorrow");
    const PlatformClock::Microseconds monday = PlatformClock::FromCalendar(2026, 3, 2, 0, 0, 0) - 3600 * kSecond;
    for (int day = 0; c.stopSamplingAt > 0 && day < 4; ++day)
        EventQueue::ScheduleAt(monday +
                                   static_cast<PlatformClock::Microseconds>(day * kDay + c.stopSamplingAt) * kSecond,
                               [this] { files[0].StopSampling(); });
    Start();
    const double stopped = Run(4 * kDay);
    // A block that the user ends early restarts the schedule.
    EXPECT_EQ(PanelCalled("IsStartShown"), c.stopSamplingAt > 0);

    std::set<int> days;
    for (const StartAt& start : Starts())
        days.insert(static_cast<int>((std::get<1>(start) + c.startHour * kHour) / kDay));
    EXPECT_EQ(days, c.recordingDays);
    ASSERT_GE(stopped, 0.0) << "the schedule never stopped";
    EXPECT_EQ(stopped + c.startHour * kHour, c.stopAt);
    EXPECT_FALSE(engine->mRunning);
}

INSTANTIATE_TEST_SUITE_P(
    Days, CycleDaysTest,
    ::testing::Values(DaysCase{"OneDay", 8, 17 * kHour, 1, 0, 0, {0}, 17 * kHour},
                      DaysCase{"OneDayFromTomorrow", 18, 17 * kHour, 1, IDYES, 0, {1}, kDay + 17 * kHour},
                      DaysCase{"ThreeDays", 8, 17 * kHour, 3, 0, 0, {0, 1, 2}, 2 * kDay + 17 * kHour},
                      DaysCase{"TwoDaysWithRestarts", 8, 17 * kHour, 2, 0, 10 * kHour + 150, {0, 1}, kDay + 17 * kHour},
                      // The last recording of the day is cut short at the window's end.
                      DaysCase{"TwoDaysShortWindow", 8, 16 * kHour + 180, 2, 0, 0, {0, 1}, kDay + 16 * kHour + 180},
                      // Without a window: 48 hours from the start.
                      DaysCase{"TwoDaysWithoutWindow", 8, 0, 2, 0, 0, {0, 1, 2}, 2 * kDay + 8 * kHour}),
    [](const ::testing::TestParamInfo<DaysCase>& info) { return info.param.name; });

TEST_F(CycleTest, AnIntervalOfTwoDaysRecordsEveryOtherDayAtTheWindowsOpening)
{
    UseFiles(1, 300, 2 * kDay);
    UseWindow(9 * kHour, 17 * kHour);
    Start();
    Run(5 * kDay);
    std::vector<double> starts;
    for (const StartAt& start : Starts())
        starts.push_back(std::get<1>(start));
    // Monday 09:00 and every other day after. The first pass fell due before the window opened;
    // the later ones are due at its opening, and start a lead time and a tick after.
    EXPECT_EQ(starts, (std::vector<double>{kHour + 1, 2 * kDay + kHour + 2, 4 * kDay + kHour + 2}));
}

TEST_F(CycleTest, AnIntervalBeyondAnyCalendarRecordsOnceAndGoesOnWaiting)
{
    // Stored preferences can hold any number; the sanitizer build catches undefined behaviour.
    struct Case {
        double every;
        bool window;
        double run; // past the next day's opening with a window
    };
    const Case cases[] = {
        {1e308, true, kDay + 9 * kHour},
        {std::numeric_limits<double>::infinity(), true, kDay + 9 * kHour},
        {1e308, false, 2 * kHour},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "every " << c.every << (c.window ? " with" : " without") << " a window");
        TearDown();
        SetUp();
        UseFiles(1, 300, c.every);
        if (c.window)
            UseWindow(9 * kHour, 17 * kHour);
        Start();
        EXPECT_EQ(Run(c.run), -1.0) << "the schedule stopped";
        const std::vector<StartAt> starts = Starts();
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_EQ(std::get<1>(starts[0]), c.window ? kHour + 1 : 2);
        EXPECT_GT(engine->mCountdown, kDay);
    }
}

// A daylight-saving switch moves the local clock; a user who sets the computer's clock moves
// UTC too. Either way the tick counts the time that passed: the passes keep to their interval,
// and a window opens and closes by the clock.
TEST_F(CycleTest, AClockChangeKeepsThePassesInTimeAndTheWindowOnTheClock)
{
    struct Case {
        const char* name;
        std::int32_t windowDays; // of a window from 09:00 to 17:00 (local); 0 for none
        double at;               // seconds after the start (08:00 local), on the loop's time
        bool offset;             // the UTC offset changes; else the system clock moves
        double change;           // seconds the local clock moves
        std::vector<double> starts;
        double stopped; // -1: still running after 6 hours
    };
    auto hourly = [](double first, int count) {
        std::vector<double> starts;
        for (int i = 0; i < count; ++i)
            starts.push_back(first + i * kHour);
        return starts;
    };
    auto join = [](std::vector<double> a, const std::vector<double>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const Case cases[] = {
        // During a recording, and between two: the passes keep to the hour.
        {"summer time, no window", 0, 3 * kHour + 120, true, kHour, hourly(2, 6), -1},
        {"clock set back, no window", 0, 3 * kHour + 1200, false, -2 * kHour, hourly(2, 6), -1},
        // Within the window the passes keep to the hour; it closes at 17:00 by the clock.
        {"summer time in the window", 1, 3.5 * kHour, true, kHour, join({kHour + 1}, hourly(2 * kHour + 2, 6)),
         8 * kHour},
        // Back before the window's opening after the 09:00 recording: the next pass at the
        // opening, an hour after the last.
        {"clock set back before the opening", 1, 1.5 * kHour, false, -kHour,
         join({kHour + 1}, hourly(2 * kHour + 2, 8)), 10 * kHour},
        // Ahead past the window's end: the day is over, the next one opens by the clock (its
        // pass, long due by then, starts on the opening's tick).
        {"clock set ahead past the end", 2, 8.5 * kHour, false, kHour,
         join(join({kHour + 1}, hourly(2 * kHour + 2, 7)), join({24 * kHour}, hourly(25 * kHour + 2, 7))),
         32 * kHour},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        UseFiles(1, 300, kHour);
        if (c.windowDays > 0)
            UseWindow(9 * kHour, 17 * kHour, c.windowDays);
        Start();
        ASSERT_EQ(Run(c.at), -1.0);
        if (c.offset)
            PlatformClock::SetOffset(3600 + static_cast<LONG>(c.change));
        else
            PlatformClock::MoveSystemClock(static_cast<PlatformClock::Microseconds>(c.change) * kSecond);
        const double stopped = Run((c.windowDays > 0 ? 36 * kHour : 6 * kHour) - c.at);
        EXPECT_EQ(stopped, c.stopped);
        std::vector<double> starts;
        for (const StartAt& start : Starts())
            starts.push_back(std::get<1>(start));
        EXPECT_EQ(starts, c.starts);
        for (const std::string& call : panelCalls)
            EXPECT_EQ(call.find(",-"), std::string::npos) << call << ": time went back";
    }
}

TEST_F(CycleTest, AutosaveHoldsTheNextStartUntilTheFilesAreSaved)
{
    struct Case {
        double saveAfter; // after each block's end; negative: never
        double secondStart;
    };
    const Case cases[] = {
        {0, 304},
        {30, 332},
        // Longer than a transmitter may take to answer: the wait is for the save, not a time-out.
        {150, 452},
        {-1, -1},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        UseFiles(2, 300, kHour);
        Record().mAutosave = true;
        engine->mAutosave = true;
        for (std::size_t i = 0; i < 2; ++i)
            files[i].blockEnded = [this, c] {
                engine->OnSamplingStopped();
                if (c.saveAfter >= 0)
                    EventQueue::ScheduleAfter(static_cast<PlatformClock::Microseconds>(c.saveAfter) * kSecond,
                                              [this] { engine->OnDocumentSaved(); });
            };
        Start();
        Run(1000);
        const std::vector<StartAt> starts = Starts();
        ASSERT_GE(starts.size(), 1u);
        EXPECT_EQ(starts[0], StartAt(0, 2, 300));
        if (c.secondStart < 0) {
            EXPECT_EQ(starts.size(), 1u);
        } else {
            ASSERT_GE(starts.size(), 2u);
            EXPECT_EQ(starts[1], StartAt(1, c.secondStart, 300)) << "save after " << c.saveAfter;
        }
        EXPECT_TRUE(files[0].schedule.comments.empty());
        EXPECT_TRUE(files[1].schedule.comments.empty());
    }
}

TEST_F(CycleTest, SkippedRecordingsAreCommentedAndTheTurnMovesOn)
{
    struct Case {
        const char* name;
        int battery;         // of Tx 2
        double answersAfter; // of Tx 2
        bool cannotSample;
        std::u16string comment; // into the second file, before the time
        double skippedAt;       // seconds after the start
        std::size_t txOn;       // times Tx 2 was switched on again
    };
    const Case cases[] = {
        {"battery critical", kBatteryCritical, 0, false, u"Tx 2 battery critical at ", 306, 0},
        {"no response", kBatteryGood, 1e9, false, u"Tx 2 no response time-out at ", 425, 6},
        {"answers after 25 s", kBatteryGood, 25, false, u"", 0, 1},
        {"cannot sample", kBatteryGood, 0, true, u"Recording hardware cannot sample at ", 306, 0},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        FakePod& pod = UsePod();
        UseFiles(2, 300, kHour);
        pod.battery[1] = c.battery;
        pod.answersAfter[1] = c.answersAfter;
        Start();
        Run(10);
        if (c.cannotSample)
            engine->OnHostCommand(kCommandInputSettings);
        Run(kHour);

        const std::vector<StartAt> starts = Starts();
        ASSERT_FALSE(starts.empty()) << c.name;
        EXPECT_EQ(std::get<0>(starts[0]), 0) << c.name;
        const bool skipped = !c.comment.empty();
        ASSERT_EQ(starts.size(), skipped ? 2u : 3u) << c.name;
        EXPECT_EQ(std::get<0>(starts[1]), skipped ? 0 : 1) << c.name << ": the next pass follows";
        if (skipped) {
            ASSERT_EQ(files[1].schedule.comments.size(), 1u) << c.name;
            EXPECT_EQ(files[1].schedule.comments[0], c.comment + LocalTimeAndDate(t0 + c.skippedAt)) << c.name;
        } else {
            EXPECT_TRUE(files[1].schedule.comments.empty()) << c.name;
            EXPECT_NEAR(std::get<1>(starts[1]), 306 + 25, 0.5) << c.name;
        }
        EXPECT_TRUE(files[0].schedule.comments.empty()) << c.name;
        EXPECT_EQ(pod.txOnAt.size(), c.txOn) << c.name;
        EXPECT_FALSE(engine->mRunner->mCannotSample) << c.name;
        EXPECT_TRUE(pod.badIndices.empty()) << c.name;
    }
}

TEST_F(CycleTest, AStartThatTimesOutWithoutAPodNamesNoTransmitter)
{
    UseFiles(2, 300, kHour);
    files[1].control.canRecord = false;
    Start();
    Run(kHour + 10);

    const std::vector<StartAt> starts = Starts();
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(std::get<0>(starts[1]), 0) << "the next pass follows";
    ASSERT_EQ(files[1].schedule.comments.size(), 1u);
    EXPECT_EQ(files[1].schedule.comments[0], u"Recording could not start, time-out at " + LocalTimeAndDate(t0 + 424));
    EXPECT_TRUE(files[0].schedule.comments.empty());
}

TEST_F(CycleTest, APodFailureStopsTheWholeSchedule)
{
    FakePod& pod = UsePod();
    UseFiles(1, 300, kHour);
    Start();
    for (DWORD id : ScheduleFakes::LockedCommandIds())
        ASSERT_TRUE(framework.commandManager.HostCommand(id)->IsDisabled());
    Run(10);
    ASSERT_EQ(files[0].recordings.size(), 1u);

    pod.failStatusReads = true;
    ModalScript::QueueAnswer(IDOK,
                             u"A TR Recurra Pod cannot be found or is not responding.\nThe schedule cannot continue.");
    const double stopped = Run(10);
    EXPECT_GE(stopped, 0.0);
    EXPECT_FALSE(engine->mRunning);
    EXPECT_FALSE(engine->mStarted);
    for (DWORD id : ScheduleFakes::LockedCommandIds())
        EXPECT_FALSE(framework.commandManager.HostCommand(id)->IsDisabled()) << std::hex << id;
    ASSERT_EQ(files[0].schedule.comments.size(), 1u);
    EXPECT_EQ(files[0].schedule.comments[0].rfind(u"Hw Type communication error 1 at ", 0), 0u);
}

TEST_F(CycleTest, TransmitterIndicesOutsideThePodsTablesAreLeftAlone)
{
    FakePod& pod = UsePod();
    UseFiles(2, 300, kHour);
    Record().mFiles[1].mTxNumber = 12; // from a stored file
    Record().mTxAlwaysActive = false;
    Start();
    Run(30);
    ASSERT_EQ(files[0].recordings.size(), 1u);
    // The active list is rebuilt empty under a running recording; the block's end rebuilds it.
    engine->mActiveSlots.clear();
    engine->mActiveTxNumbers.clear();
    Run(kHour);
    EXPECT_TRUE(pod.badIndices.empty());
    EXPECT_TRUE(engine->mRunning);
    EXPECT_EQ(files[0].recordings.size(), 2u);
}

// The recording control of the data file whose turn it is stays held from one tick to the
// next while the run goes on; a stop and the engine's end let go of it.
TEST_F(CycleTest, TheTurnsRecordingControlIsHeldOnlyWhileTheRunGoesOn)
{
    UseFiles(2, 300, kHour);
    const auto held = [this] {
        LONG references = 0;
        for (std::size_t i = 0; i < kFiles; ++i)
            references += files[i].control.references;
        return references;
    };
    Start();
    Run(30);
    ASSERT_EQ(files[0].recordings.size(), 1u);
    EXPECT_EQ(held(), 1);
    EXPECT_EQ(engine->StopSchedule(0), S_OK);
    EXPECT_EQ(held(), 0);

    Start();
    Run(30);
    EXPECT_EQ(held(), 1);
    engine.reset();
    EXPECT_EQ(held(), 0);
}

} // namespace
