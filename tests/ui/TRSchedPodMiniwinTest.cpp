// The receiver pod's status panel in the headless window manager, built by the pod hardware
// type of an engine of the test's own, with data files whose recording units have pods.
#include "PanelFixture.h"
#include "hardware/FakePodDevice.h"
#include "schedule/FakeDataFile.h"
#include "support/WindowPicture.h"

#include "hardware/BatteryState.h"
#include "hardware/TRSchedPodProxy.h"
#include "platform/win32/EventQueue.h"
#include "platform/win32/MessageBox.h"
#include "platform/win32/ModalScript.h"
#include "platform/win32/Window.h"
#include "schedule/KymoSchedGlobal.h"
#include "schedule/PodLock.h"
#include "ui/TRSchedPodMiniwin.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <set>
#include <string>
#include <vector>

namespace {

using KymoRecurra::TRSchedPodMiniwin;
using ScheduleFakes::FakeDataFile;

// The event queue's time is counted in microseconds, so 30 * kSecond lets half a minute of it
// pass.
constexpr PlatformClock::Microseconds kSecond = 1'000'000;

// A test first fills the schedule with UseFiles, then calls OpenPanel, then acts on the real
// controls through window messages. Engine, proxy and pod state can also be set directly, but the
// panel shows such changes only after a refresh or an event.
class PodPanelTest : public PanelFixture {
protected:
    void ChooseServices(ScheduleFakes::FakeFramework& services) override { services.offersCommands = true; }

    void SetUp() override
    {
        // The engine belongs to the base fixture, so the base is set up before the pod proxy and
        // hardware type are put in.
        PanelFixture::SetUp();
        engine->InstallTRSchedPodProxy();
        engine->mHwType = kHwTypeTRPod;
    }
    void TearDown() override
    {
        // The pod lock is global and can still point at a file or device owned by this fixture.
        // Clearing it keeps a test that ends in the middle of a battery test from handing a
        // dangling lock to the next one.
        gPodLockDocument = nullptr;
        gPodLockDevice = nullptr;
        PanelFixture::TearDown();
    }

    // Selected data files recording a minute every ten, one per 0-based transmitter, each on a
    // recording unit with pods on `podInputs` (none: no pod).
    void UseFiles(std::initializer_list<int> transmitters, std::set<LONG> podInputs = {0})
    {
        // The engine keeps one settings entry per hardware type; the pod panel works from this
        // one.
        SchedSettingsEntry& record = engine->mEntries[kHwTypeTRPod];
        record.mRecordTime.mSeconds = 60;
        record.mEveryTime.mSeconds = 600;
        // The gap is the idle rest of the period: 600 - 60 = 540 s.
        record.mGap = 540;
        record.mSummary = VYR::String(u"Record 1 min every 10 mins");
        std::size_t k = 0;
        for (int tx : transmitters) {
            // Titles count the files, not the transmitters: UseFiles({1, 4}) gives Rat 1 on Tx 2
            // and Rat 2 on Tx 5. The single digit limits this to nine files.
            const std::u16string title = u"Rat " + std::u16string(1, static_cast<char16_t>(u'1' + k));
            // Slots and controls keep plain pointers to these objects. A deque leaves its elements
            // in place when it grows at the end, which a vector would not.
            FakeDataFile& file = files.emplace_back(u"C:\\data\\" + title + u".vyrkym", title);
            HardwareFakes::FakePodDevice& pod = pods.emplace_back();
            pod.podInputs = podInputs;
            pod.status = 0xA0; // responding, good battery
            file.control.podDevice = &pod;
            file.control.inputCount = 4;
            SchedFileSlot& row = record.mFiles[k++];
            row.mSelected = true;
            row.mTxNumber = tx;
            row.mDocument = file.Identity();
            row.mDocumentIface = &file;
        }
        // The engine also has a file list and record time of its own beside the entry, so both
        // places must agree.
        engine->mFiles = record.mFiles;
        engine->mRecordTime = 60;
    }

    TRSchedPodMiniwin& OpenPanel()
    {
        engine->ShowPanel(true);
        // The cast is itself a check: another kind of panel gives null here and fails the
        // expectation.
        panel = dynamic_cast<TRSchedPodMiniwin*>(engine->OpenMiniwin());
        EXPECT_NE(panel, nullptr);
        window = panel != nullptr ? panel->GetHandle() : nullptr;
        return *panel;
    }

    // The unchecked cast relies on SetUp having installed this type of proxy.
    KymoRecurra::TRSchedPodProxy& Pod() { return static_cast<KymoRecurra::TRSchedPodProxy&>(*engine->mProxy); }
    // A transmitter's battery as if a reading had found it so.
    void SetBattery(int tx, BatteryState state)
    {
        // The state counts only while the valid flag is set; without it the button shows the
        // unknown battery. Nothing is redrawn here, so a test calls RefreshBatteryButton
        // afterwards.
        Pod().mTxCheckValid[static_cast<std::size_t>(tx)] = true;
        Pod().mTxState[static_cast<std::size_t>(tx)] = state;
    }

    HWND Item(int id) const { return GetDlgItem(window, id); }
    static std::u16string Text(HWND control)
    {
        // The zeroed buffer makes a missing control read as an empty string. Text beyond 511
        // characters would be cut.
        char16_t text[512] = {};
        GetWindowTextW(control, text, 512);
        return text;
    }
    std::u16string ItemText(int id) const { return Text(Item(id)); }
    // IsWindowVisible also looks at the parents, so every control counts as hidden while the panel
    // itself is.
    bool Visible(int id) const { return IsWindowVisible(Item(id)) != FALSE; }
    // The message is sent, not posted, so the button's handler has finished when this returns.
    // Work the handler posts still waits for the event queue.
    void Click(int id) const { SendMessageW(Item(id), BM_CLICK, 0, 0); }
    bool StartOffered() const
    {
        // The same button starts and stops the schedule, so its caption has to be checked as well
        // as its being shown.
        bool shown = false;
        panel->IsStartShown(&shown);
        return shown && ItemText(TRSchedPodMiniwin::kStartStopButton) == u"Start Schedule";
    }
    // A control's top-left corner in the panel's client coordinates.
    POINT CornerOf(int id) const
    {
        RECT rect{};
        // GetWindowRect answers in screen coordinates, also for hidden controls, which lets the
        // strip test measure from the invisible end markers.
        GetWindowRect(Item(id), &rect);
        POINT point{rect.left, rect.top};
        ScreenToClient(window, &point);
        return point;
    }
    // The 0-based transmitters whose number and battery button both show.
    std::vector<int> ShownTransmitters() const
    {
        std::vector<int> shown;
        // Walks the places in ascending order, so the result is sorted whatever order the schedule
        // had. Numbers have consecutive ids, while button ids come from a table; a place showing
        // just one of the two is a failure.
        for (int tx = 0; tx < TRSchedPodMiniwin::kTxCount; ++tx) {
            const bool number = Visible(TRSchedPodMiniwin::kFirstNumber + tx);
            EXPECT_EQ(number, Visible(TRSchedPodMiniwin::kBatteryButtons[static_cast<std::size_t>(tx)])) << tx;
            if (number)
                shown.push_back(tx);
        }
        return shown;
    }
    // The visible top-level windows of that caption.
    static int WindowsTitled(const std::u16string& title)
    {
        // The callback must be a lambda without captures to serve as a plain function pointer, so
        // the caption and the count travel through the LPARAM.
        struct Search {
            const std::u16string& title;
            int found = 0;
        } search{title};
        EnumWindows(
            [](HWND candidate, LPARAM context) -> BOOL {
                auto& wanted = *reinterpret_cast<Search*>(context);
                if (IsWindowVisible(candidate) && Text(candidate) == wanted.title)
                    ++wanted.found;
                // TRUE keeps the enumeration going past a match, so a second window of the same
                // caption is counted too.
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
        return search.found;
    }

    std::deque<FakeDataFile> files;
    std::deque<HardwareFakes::FakePodDevice> pods;
    TRSchedPodMiniwin* panel = nullptr;
    HWND window = nullptr;
};

TEST_F(PodPanelTest, ThePodTypeOpensItsOwnPanelShowingTheSchedulesTransmitters)
{
    // Zero-based numbers: these are Tx 2 and Tx 5.
    UseFiles({1, 4});
    OpenPanel();
    ASSERT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(Text(window), u"Recurra Panel");
    RECT frame{};
    GetWindowRect(window, &frame);
    EXPECT_EQ(frame.right - frame.left, 549); // 366 x 89 dialog units
    EXPECT_EQ(frame.bottom - frame.top, 144);

    EXPECT_EQ(ShownTransmitters(), (std::vector<int>{1, 4}));
    EXPECT_EQ(ItemText(TRSchedPodMiniwin::kScheduleText), u"Record 1 min every 10 mins");
    EXPECT_TRUE(StartOffered());
    EXPECT_FALSE(Visible(TRSchedPodMiniwin::kStatusLabel));
    EXPECT_FALSE(Visible(TRSchedPodMiniwin::kNextLabel));
    EXPECT_FALSE(Visible(TRSchedPodMiniwin::kLeftEnd));
    EXPECT_FALSE(Visible(TRSchedPodMiniwin::kRightEnd));
    EXPECT_TRUE(Visible(TRSchedPodMiniwin::kStartStopButton));
    // The host's renaming of a document reaches it as it reaches the standard panel.
    const std::uint64_t renamed[4] = {reinterpret_cast<std::uintptr_t>(files[0].Identity()), 0, 0, 0};
    // The first argument is the document's identity, the same value the schedule slot holds in
    // mDocument. The caption then changes from the general one to that document's title.
    panel->DispatchObserverEvent(kEventDocumentTitleChanged, renamed);
    EXPECT_EQ(Text(window), u"Recurra - Rat 1");

    // A transmitter never read shows the unknown battery; one read shows its state.
    SetBattery(4, kBatteryLow);
    EXPECT_TRUE(panel->RefreshBatteryButton(4));
    EXPECT_EQ(panel->BatteryButtonOf(4)->mShownState, kBatteryLow);
    EXPECT_EQ(panel->BatteryButtonOf(1)->mShownState, kBatteryUnknown);
    EXPECT_TRUE(panel->RefreshBatteryButton(12)); // no such button: nothing to do
}

// The strip centres the shown transmitters between its end markers a and b, e = (b - a) / 11
// apart, each number a little right of its button's left edge.
TEST_F(PodPanelTest, TheStripCentresTheShownTransmitters)
{
    // No files are set up, because this test hands its lists straight to ShowActiveTransmitters.
    OpenPanel();
    const POINT left = CornerOf(TRSchedPodMiniwin::kLeftEnd);
    const int a = left.x;
    const int b = CornerOf(TRSchedPodMiniwin::kRightEnd).x;
    // Twelve places have eleven steps between them.
    const double e = (b - a) / 11.0;
    struct Row {
        std::vector<int> listed;
        std::vector<int> shown;
        double first; // in steps from a
    };
    // With n shown, the first stands at 5.5 - (n - 1) / 2 steps: three start at 4.5 and take 4.5,
    // 5.5 and 6.5; two start at 5; all twelve start at 0. n is counted after repeats and numbers
    // outside 0 to 11 have been dropped, so {6, 6, 2} is placed as two.
    const Row rows[] = {
        {{1, 4, 8}, {1, 4, 8}, 4.5}, // odd: the middle one on the centre
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 0.0},
        {{11, 3}, {3, 11}, 5.0},  // ascending order
        {{6, 6, 2}, {2, 6}, 5.0}, // one place for a repeat
        {{-1, 12, 5}, {5}, 5.5},  // none outside the twelve
        {{}, {}, 0.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::PrintToString(row.listed));
        EXPECT_TRUE(panel->ShowActiveTransmitters(static_cast<int>(row.listed.size()), row.listed.data()));
        // An assertion, since positions say nothing once the wrong transmitters show.
        ASSERT_EQ(ShownTransmitters(), row.shown);
        for (std::size_t k = 0; k < row.shown.size(); ++k) {
            const int tx = row.shown[k];
            const double x = a + (row.first + static_cast<double>(k)) * e;
            const POINT button = CornerOf(TRSchedPodMiniwin::kBatteryButtons[static_cast<std::size_t>(tx)]);
            // Controls sit on whole pixels while the computed place is fractional, hence half a
            // pixel of tolerance.
            EXPECT_NEAR(button.x, x, 0.5) << tx;
            EXPECT_EQ(button.y, left.y) << tx;
            // The shift is a quarter of a step for the one-digit numbers 1 to 9 and an eighth for
            // 10 to 12, whose text is wider.
            const double shift = (b - a) / (tx < 9 ? 44.0 : 88.0);
            EXPECT_NEAR(CornerOf(TRSchedPodMiniwin::kFirstNumber + tx).x, x + shift, 1.0) << tx;
        }
    }
}

TEST_F(PodPanelTest, StatusLinesNameTheTransmitters)
{
    OpenPanel();
    // The turn: Tx 2 records, Tx 4 is next, Tx 7 after it.
    engine->mActiveTxNumbers = {1, 3, 6};
    // The index points into the zero-based turn list, while the status lines name transmitters
    // from 1.
    engine->mActiveIndex = 0;
    struct Row {
        double toNext, elapsed, duration;
        const char16_t* thisLine;
        const char16_t* nextLine;
        bool answer;
        bool busyBar;
    };
    // The first line counts down what is left of the recording: 300 - 120 = 180 s reads 3 mins,
    // and 300 - 150 reads 2 mins 30 s. Fractions are dropped, so 42.7 reads 42 s. Once nothing
    // records or the next start is due, the next transmitter moves up to the first line and the
    // one after it follows. The busy bar belongs to the rows with no time elapsed. Two trailing
    // blanks stand where minutes or seconds are left out.
    const Row rows[] = {
        {125, 120, 300, u"Tx 2 recording for 3 mins  ", u"Tx 4 starts in 2 mins 5 s", true, false},
        {60, 120, 300, u"Tx 2 recording for 3 mins  ", u"Tx 4 starts in 1 min  ", true, false},
        {42.7, 150, 300, u"Tx 2 recording for 2 mins 30 s", u"Tx 4 starts in 42 s  ", true, false},
        {0, 120, 300, u"Tx 4 starting", u"Tx 7", true, false},
        {125, 0, 300, u"Tx 4 starts in 2 mins 5 s", u"Tx 7", true, true},
        {0, 0, 300, u"Tx 4 starting", u"Tx 7", true, true},
        {30, 301.5, 300, u"Tx 4 starts in 30 s  ", u"Tx 7", true, false}, // ran over its time
        {-1, 0, 0, u"Tx 4 starting", u"Tx 7", false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.toNext);
        EXPECT_EQ(panel->UpdateStatus(row.toNext, row.elapsed, row.duration, false, false), row.answer);
        EXPECT_EQ(ItemText(TRSchedPodMiniwin::kNowText), row.thisLine);
        EXPECT_EQ(ItemText(TRSchedPodMiniwin::kNextText), row.nextLine);
        EXPECT_EQ(Visible(TRSchedPodMiniwin::kBusyBar), row.busyBar);
        // The labels show in every row, including the one with a negative time, where UpdateStatus
        // answers false.
        EXPECT_TRUE(Visible(TRSchedPodMiniwin::kStatusLabel));
        EXPECT_TRUE(Visible(TRSchedPodMiniwin::kNextLabel));
    }

    panel->ResetDisplay();
    EXPECT_EQ(ItemText(TRSchedPodMiniwin::kNowText), u"");
    EXPECT_EQ(ItemText(TRSchedPodMiniwin::kNextText), u"");
    EXPECT_FALSE(Visible(TRSchedPodMiniwin::kStatusLabel));
    EXPECT_FALSE(Visible(TRSchedPodMiniwin::kNextLabel));
    EXPECT_FALSE(Visible(TRSchedPodMiniwin::kBusyBar));
    // The lines come back as they were after the reset emptied them.
    panel->UpdateStatus(0, 120, 300, false, false);
    EXPECT_EQ(ItemText(TRSchedPodMiniwin::kNowText), u"Tx 4 starting");
    EXPECT_EQ(ItemText(TRSchedPodMiniwin::kNextText), u"Tx 7");
}

TEST_F(PodPanelTest, AStartWithoutAPodIsRefusedOnceAndStartsNothing)
{
    // The empty set replaces the default input 0, so neither recording unit has a pod.
    UseFiles({0, 1}, {});
    OpenPanel();
    Click(TRSchedPodMiniwin::kStartStopButton);
    EXPECT_FALSE(engine->mRunning);
    EXPECT_TRUE(StartOffered());
    // Both files lack a pod, yet just one notice may be open.
    EXPECT_EQ(WindowsTitled(u"TR Recurra Pod Not Found"), 1);
    // Lets a minute of queue time pass, so that a start left in the queue would show up as a
    // recording.
    EventQueue::RunFor(60 * kSecond);
    for (const FakeDataFile& file : files)
        EXPECT_TRUE(file.recordings.empty());
}

TEST_F(PodPanelTest, SeveralPodsAreToldOnceInEachStartAndTheScheduleRuns)
{
    // Each of the two recording units has pods on inputs 1 and 3, so the notice could come up once
    // per file; one is expected.
    UseFiles({0, 1}, {1, 3});
    OpenPanel();
    const std::u16string told =
        u"More than one TR Recurra Pod is found. \n\nOnly the TR Recurra Pod in the lowest numbered input will be "
        u"used. Please disconnect any additional TR Recurra Pods.";
    // The answer has to be queued before the click, because the message box opens and closes
    // inside it.
    ModalScript::QueueAnswer(IDOK, told);
    Click(TRSchedPodMiniwin::kStartStopButton);
    EXPECT_TRUE(engine->mRunning);
    ASSERT_EQ(ModalScript::Recorded().size(), 1u);
    const auto moment = ModalScript::Recorded()[0];
    EXPECT_EQ(moment.caption, u"Recurra");
    EXPECT_EQ(moment.style, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
    EXPECT_EQ(moment.owner, window);
    // Back at 0, so each entry into the modal state was matched by its exit.
    EXPECT_EQ(app.modalDepth, 0);

    Click(TRSchedPodMiniwin::kStartStopButton); // stop
    // The notice belongs to each start, not to the session, so the second start needs an answer of
    // its own.
    ModalScript::QueueAnswer(IDOK, told);
    Click(TRSchedPodMiniwin::kStartStopButton);
    EXPECT_TRUE(engine->mRunning);
    EXPECT_EQ(ModalScript::Recorded().size(), 2u);
}

TEST_F(PodPanelTest, AStopBringsBackTheBatteryStatesReadBeforeTheRun)
{
    UseFiles({0, 1});
    OpenPanel();
    Click(TRSchedPodMiniwin::kStartStopButton);
    ASSERT_TRUE(engine->mRunning);
    // Tx 2 read good once; the run's last reading found it critical.
    Pod().mTxLastState[1] = kBatteryGood;
    // Set after the start, so that whatever the start reads cannot replace it.
    SetBattery(1, kBatteryCritical);
    panel->RefreshBatteryButton(1);
    // Proves that the button showed critical before the stop; otherwise the good state below could
    // simply be left over.
    ASSERT_EQ(panel->BatteryButtonOf(1)->mShownState, kBatteryCritical);

    Click(TRSchedPodMiniwin::kStartStopButton);
    EXPECT_FALSE(engine->mRunning);
    EXPECT_TRUE(StartOffered());
    EXPECT_EQ(panel->BatteryButtonOf(1)->mShownState, kBatteryGood);
}

TEST_F(PodPanelTest, SettingsDuringABatteryTestEndsItBeforeTheDialogOpens)
{
    UseFiles({2});
    OpenPanel();
    engine->mCurrentDocument = &files[0];
    HWND battery = Item(TRSchedPodMiniwin::kBatteryButtons[2]);
    ASSERT_TRUE(IsWindowVisible(battery));
    // Press and release at the same point inside the button make one click, which begins the
    // battery test.
    SendMessageW(battery, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    SendMessageW(battery, WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    // The running test, the button's own state and the pod lock must all be in place here, or the
    // checks after the Settings click would pass without proving anything.
    ASSERT_TRUE(engine->mBatteryTestRunning);
    ASSERT_TRUE(panel->BatteryButtonOf(2)->Testing());
    ASSERT_EQ(gPodLockDocument, &files[0]);
    // Drops the writes that began the test, so the log holds just those made from here on.
    pods[0].log.clear();

    ModalScript::QueueDialogAnswer(IDCANCEL, {}, u"Recurra Settings");
    Click(TRSchedPodMiniwin::kSettingsButton);
    // Before the dialog: the test's timer is gone, the pod at rest, the lock free.
    EXPECT_FALSE(panel->BatteryButtonOf(2)->Testing());
    EXPECT_FALSE(engine->mBatteryTestRunning);
    EXPECT_EQ(gPodLockDocument, nullptr);
    const auto writes = pods[0].Writes();
    // Guards the indexing of the last two writes below.
    ASSERT_GE(writes.size(), 2u);
    EXPECT_EQ(writes[writes.size() - 2], (std::vector<BYTE>{0x00, 0x00})); // deselected
    EXPECT_EQ(writes.back(), (std::vector<BYTE>{0xFE}));                   // REMOTE low
    // The click ends the battery test at once but only queues the dialog. The dialog opens when
    // the event queue runs, which is what lets the state in between be checked.
    EXPECT_TRUE(ModalScript::Recorded().empty());

    EventQueue::RunDue();
    ASSERT_EQ(ModalScript::Recorded().size(), 1u);
    EXPECT_EQ(ModalScript::Recorded()[0].caption, u"Recurra Settings");
    // The dialog brings the pod's panel back.
    EXPECT_NE(dynamic_cast<TRSchedPodMiniwin*>(engine->OpenMiniwin()), nullptr);
}

TEST_F(PodPanelTest, HelpAsksTheHostForThePodPanelsTopic)
{
    OpenPanel();
    Click(TRSchedPodMiniwin::kHelpButton);
    ASSERT_EQ(app.help.size(), 1u);
    EXPECT_EQ(app.help[0], (std::pair<std::u16string, std::u16string>{u"Sched_TRPanel", u"RecurraHelp"}));
}

// The panel of a running schedule as the user sees it: Tx 2 recording, the strip with the
// batteries of five transmitters in each state.
TEST_F(PodPanelTest, TheRunningPanelDrawsAsItsPicture)
{
    UseFiles({1, 4, 8, 9, 11});
    OpenPanel();
    Click(TRSchedPodMiniwin::kStartStopButton);
    // Thirty seconds is the middle of the first one-minute recording, so the picture shows Tx 2
    // still recording.
    EventQueue::RunFor(30 * kSecond);
    ASSERT_EQ(files[0].recordings.size(), 1u);
    SetBattery(4, kBatteryLow);
    SetBattery(8, kBatteryCritical);
    // Withdrawing the valid flag gives Tx 12 the unknown battery, whatever state is stored for it.
    Pod().mTxCheckValid[11] = false;
    // The values above were written behind the panel's back; each button takes up its state only
    // when refreshed.
    for (int tx = 0; tx < TRSchedPodMiniwin::kTxCount; ++tx)
        panel->RefreshBatteryButton(tx);
    EXPECT_TRUE(DrawsAsPicture(window, "pod-panel-running"));
}

} // namespace
