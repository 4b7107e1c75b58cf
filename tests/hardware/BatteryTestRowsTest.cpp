// The battery test of the checked rows: the rows' transmitters read in row order with the
// REMOTE line high throughout, the unchecked rows skipped, and every way of stopping it (its
// Stop button, a battery button's click, closing the pane) leaving the pod at rest.
#include "BatteryTestFixture.h"

#include "hardware/BatteryButton.h"
#include "hardware/BatteryTestRows.h"
#include "platform/win32/Window.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace KymoRecurra;

namespace {

// Runs the test of the checked rows inside a small popup pane that passes its messages on to
// BatteryTestRows. Run and Stop commands reach RunOrStop, a battery button's click reaches
// OnBatteryButtonClicked by way of the parent's WM_COMMAND, and the pane's timer reaches Tick.
// Show has to come first in a test: it checks the rows, assigns the transmitters, creates the
// windows, sets the data file and empties the pod's log. ExpectAtRest clears that log and lets
// five minutes pass, so the writes must be compared before it is called.
constexpr int kRunId = 1168;
constexpr int kStopId = 11;
constexpr int kFirstButtonId = 1079;

// The pod sub-pane's part in the test: eight battery buttons, Run and Stop, and the routing of
// their clicks and of the pane's timer.
class TTestPodPane : public owl::TWindow {
public:
    explicit TTestPodPane(KymoSchedGlobal* engine)
        : TWindow(static_cast<TWindow*>(nullptr), u"Pod pane"), rows(engine, this)
    {
        // The pane itself must be visible, because IsWindowVisible is false for a child whose
        // parent is hidden and the Run and Stop checks rely on it.
        Attr.Style = WS_POPUP | WS_VISIBLE;
        Attr.W = 300;
        Attr.H = 60;
        const SIZE size = BatteryButton::SizeForGlyph();
        for (int row = 0; row < BatteryTestRows::kRows; ++row) {
            auto* button = new BatteryButton(this, engine, kFirstButtonId + row, 4 + 26 * row, 4, size.cx, size.cy);
            // Row and transmitter start out equal; Show may give a row another transmitter before
            // the windows exist.
            button->mTx = row;
            // The link goes both ways: the button knows the rows' object, and the rows find the
            // button by its row index.
            button->mOwnerSubpane = &rows;
            rows.mButtons[static_cast<std::size_t>(row)] = button;
        }
    }

    BatteryTestRows rows;

protected:
    void SetupWindow() override
    {
        // The base call comes first, since the two buttons need the pane's handle as their parent.
        TWindow::SetupWindow();
        // Run and Stop take the same place, and Stop is created without WS_VISIBLE, so the pane
        // opens showing Run. The id passed as the menu handle returns in the low word of
        // WM_COMMAND.
        rows.mRunButton = CreateWindowExW(0, u"BUTTON", u"R&un battery test", WS_CHILD | WS_VISIBLE, 4, 32, 100, 20,
                                          GetHandle(), reinterpret_cast<HMENU>(INT_PTR{kRunId}), nullptr, nullptr);
        rows.mStopButton = CreateWindowExW(0, u"BUTTON", u"Stop &battery test", WS_CHILD, 4, 32, 100, 20, GetHandle(),
                                           reinterpret_cast<HMENU>(INT_PTR{kStopId}), nullptr, nullptr);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
            const int id = LOWORD(wParam);
            if (id == kRunId || id == kStopId)
                rows.RunOrStop();
            else if (id >= kFirstButtonId && id < kFirstButtonId + BatteryTestRows::kRows)
                rows.OnBatteryButtonClicked();
            return 0;
        }
        if (message == WM_TIMER) {
            rows.Tick();
            return 0;
        }
        return TWindow::WindowProc(message, wParam, lParam);
    }
};

class BatteryTestRowsTest : public BatteryTestFixture {
protected:
    void DestroyWindows() override { pane.reset(); }

    // The pane with the rows checked, each row's button on transmitter `tx[row]`.
    void Show(std::initializer_list<int> checked, std::array<int, 8> tx = {0, 1, 2, 3, 4, 5, 6, 7})
    {
        pane = std::make_unique<TTestPodPane>(&engine);
        for (int row : checked)
            pane->rows.mRowInTest[static_cast<std::size_t>(row)] = true;
        // Set before Create, so the buttons already have their transmitters when their windows are
        // made.
        for (int row = 0; row < 8; ++row)
            Button(row)->mTx = tx[static_cast<std::size_t>(row)];
        ASSERT_TRUE(pane->Create());
        // Without this document a press of Run starts nothing.
        pane->rows.mTestDocument = &file;
        EventQueue::RunDue();
        pod.log.clear();
    }
    BatteryButton* Button(int row) { return pane->rows.mButtons[static_cast<std::size_t>(row)]; }
    void Press(int id)
    {
        // The command goes straight to the pane, whether or not the button of that id is visible,
        // so tests check visibility separately.
        SendMessageW(pane->GetHandle(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
        EventQueue::RunDue();
    }
    void ClickBattery(int row)
    {
        HWND button = Button(row)->GetHandle();
        // The mouse messages go to the button's window, so its own click handling runs as well as
        // the pane's; a bare WM_COMMAND would skip the former.
        SendMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
        SendMessageW(button, WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
        EventQueue::RunDue();
    }
    // Both buttons are checked, since showing the two together or neither would be just as wrong
    // as showing the other one.
    bool RunShown() const { return IsWindowVisible(pane->rows.mRunButton) && !IsWindowVisible(pane->rows.mStopButton); }
    bool StopShown() const
    {
        return !IsWindowVisible(pane->rows.mRunButton) && IsWindowVisible(pane->rows.mStopButton);
    }
    void ExpectAtRest()
    {
        EXPECT_FALSE(pane->rows.Running());
        EXPECT_FALSE(engine.mBatteryTestRunning);
        EXPECT_EQ(gPodLockDocument, nullptr);
        EXPECT_TRUE(RunShown());
        pod.log.clear();
        // 300 seconds are longer than the 241 ticks a silent row is given, so a timer still alive
        // would show in the log.
        RunFor(300 * 1000);
        EXPECT_TRUE(pod.log.empty()) << "no timer drives the pod any more";
    }

    std::unique_ptr<TTestPodPane> pane;
};

TEST_F(BatteryTestRowsTest, TheCheckedRowsAreReadInRowOrderAndTheOthersSkipped)
{
    // Row 1 tests transmitter 3 and row 4 transmitter 9. The unchecked rows all stand on
    // transmitter 0, so reading one of them would appear as Select(0) among the writes.
    Show({1, 4}, {0, 3, 0, 0, 9, 0, 0, 0});
    pod.txStatus = {{3, 0xA0}, {9, 0x20}};

    Press(kRunId);
    EXPECT_TRUE(StopShown());
    EXPECT_TRUE(engine.mBatteryTestRunning);
    EXPECT_EQ(gPodLockDocument, &file);
    EXPECT_EQ(pod.Writes(), (std::vector<Bytes>{kRemoteHigh, Select(3)}));

    RunFor(1000);
    EXPECT_EQ(State(3), kBatteryGood);
    // One tick reads transmitter 3 and selects 9 at once, with no deselect and no line write
    // between the rows.
    EXPECT_EQ(pod.Writes(), (std::vector<Bytes>{kRemoteHigh, Select(3), Select(9)})) << "REMOTE stays high";
    EXPECT_EQ(Button(1)->mShownState, kBatteryGood);

    RunFor(3000);
    EXPECT_TRUE(pane->rows.Running()) << "Tx 10 has not answered yet";
    // The answer changes while the row is waiting, and the next tick picks it up. As it is the
    // last checked row, that tick also rests the pod.
    pod.txStatus[9] = 0xC0;
    RunFor(1000);
    EXPECT_EQ(State(9), kBatteryLow);
    EXPECT_EQ(CheckTime(9), Now());
    EXPECT_EQ(pod.Writes(), (std::vector<Bytes>{kRemoteHigh, Select(3), Select(9), kDeselect, kRemoteLow}));
    ExpectAtRest();
}

TEST_F(BatteryTestRowsTest, ARowThatNeverAnswersIsGivenUpAfter241TicksAndTheNextRowFollows)
{
    Show({0, 2});
    pod.txStatus = {{0, 0x20}, {2, 0xA0}};
    Press(kRunId);
    // Row 0 is still selected after 240 ticks. The 241st gives it up and selects row 2's
    // transmitter in the same step, and the 242nd reads that one.
    RunFor(240 * 1000);
    EXPECT_EQ(pod.Writes().back(), Select(0));
    RunFor(1000);
    EXPECT_EQ(pod.Writes().back(), Select(2));
    EXPECT_EQ(State(0), kBatteryUnknown);
    RunFor(1000);
    EXPECT_EQ(State(2), kBatteryGood);
    ExpectAtRest();
}

TEST_F(BatteryTestRowsTest, EveryWayOfStoppingLeavesThePodAtRest)
{
    struct Case {
        const char* name;
        std::function<void()> stop;
    };
    const Case cases[] = {
        {"Stop button", [&] { Press(kStopId); }},
        {"a checked row's battery button", [&] { ClickBattery(3); }},
        {"closing the pane", [&] { pane->rows.StopAndRest(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.InstallTRSchedPodProxy();
        Show({0, 3});
        pod.status = 0x00;
        Press(kRunId);
        RunFor(5000);
        // Dropping the five ticks before the stop leaves just the writes the stop makes, which are
        // the same two in each case.
        pod.log.clear();

        c.stop();
        EXPECT_EQ(pod.Writes(), (std::vector<Bytes>{kDeselect, kRemoteLow}));
        ExpectAtRest();
        EXPECT_FALSE(Button(0)->Testing());
        EXPECT_FALSE(Button(3)->Testing());
    }
}

TEST_F(BatteryTestRowsTest, ABatteryButtonsOwnTestTakesOverTheStopButtonAndEndsWithRun)
{
    Show({2});
    pod.status = 0xA0;
    // Run is never pressed here: the button starts its own test, and the pane still swaps Run for
    // Stop until the first tick ends it.
    ClickBattery(2);
    EXPECT_TRUE(Button(2)->Testing());
    EXPECT_TRUE(StopShown());
    RunFor(1000);
    EXPECT_EQ(State(2), kBatteryGood);
    ExpectAtRest();
}

TEST_F(BatteryTestRowsTest, RefusalsSayWhyUnderTheRecurraCaption)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char16_t* text;
    };
    const Case cases[] = {
        {"no pod", [&] { pod.podInputs.clear(); }, u"A Samplix with a TR Recurra Pod cannot be found."},
        {"schedule running", [&] { engine.mRunning = true; }, u"Cannot check battery status"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.InstallTRSchedPodProxy();
        pod.podInputs = {0};
        engine.mRunning = false;
        // The case is arranged before the pane is created, so the refusal must hold for a pane
        // opened in that state.
        c.arrange();
        Show({0});
        // Records from creating the pane or from an earlier round are dropped, so the single
        // message counted is the one for this press.
        ModalScript::Reset();
        ModalScript::QueueAnswer(IDOK, c.text);

        Press(kRunId);
        const auto moments = ModalScript::Recorded();
        ASSERT_EQ(moments.size(), 1u);
        // The caption is the same for both refusals, unlike a battery button's own click, which
        // has a separate caption for a pod not found.
        EXPECT_EQ(moments[0].caption, u"Recurra");
        EXPECT_EQ(moments[0].owner, pane->GetHandle());
        EXPECT_FALSE(pane->rows.Running());
        EXPECT_TRUE(pod.Writes().empty());
        EXPECT_TRUE(RunShown());
    }
}

TEST_F(BatteryTestRowsTest, NothingStartsWithoutADataFileOrACheckedRow)
{
    Show({});
    Press(kRunId);
    EXPECT_FALSE(pane->rows.Running());
    // The two conditions are tried one at a time: first a data file with no row checked, then a
    // checked row with no data file.
    pane->rows.mRowInTest[0] = true;
    pane->rows.mTestDocument = nullptr;
    Press(kRunId);
    EXPECT_FALSE(pane->rows.Running());
    EXPECT_TRUE(pod.log.empty());
    EXPECT_EQ(gPodLockDocument, nullptr);
}

// The rows' test waits for a lock another data file holds rather than refusing: it drives
// nothing meanwhile, and the pod answers nothing through this file.
TEST_F(BatteryTestRowsTest, AnotherFilesLockDoesNotRefuseButLeavesThePodAlone)
{
    ScheduleFakes::FakeDataFile other(u"C:\\data\\other.vyrkym", u"other.vyrkym");
    Show({0});
    // The lock is planted after Show, as if another file had taken it before Run was pressed.
    gPodLockDocument = &other;
    Press(kRunId);
    EXPECT_TRUE(pane->rows.Running());
    // Ten ticks pass with the test running but no write made, since the lock is not this file's.
    RunFor(10000);
    EXPECT_TRUE(pod.Writes().empty());
    EXPECT_EQ(gPodLockDocument, &other);
    Press(kStopId);
    EXPECT_FALSE(pane->rows.Running());
    EXPECT_EQ(gPodLockDocument, &other) << "not this file's to let go";
}

} // namespace
