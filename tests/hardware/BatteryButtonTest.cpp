// The battery button: its glyphs, its balloon, and the test of one transmitter that a click
// starts and a second click stops, on the button's timer, with the pod's lines and the
// hardware lock back at rest whichever way the test ends.
#include "BatteryTestFixture.h"
#include "support/WindowPicture.h"

#include "hardware/BatteryButton.h"
#include "platform/win32/Window.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace KymoRecurra;

namespace {

// Drives BatteryButton windows in a test frame, with clicks sent as mouse messages and time moved
// on the virtual clock. A test adds its buttons to the frame first and then calls Show, which
// creates the windows and empties the pod's log, so that later comparisons see just the transfers
// of the test's own steps. Outcomes are read from the button's members, the engine's running flag,
// the global pod lock and the writes the pod logged. Where several cases each start or refuse a
// test, every round builds a new frame and installs the proxy again before arranging its case.
constexpr int kId = 1079;

class BatteryButtonTest : public BatteryTestFixture {
protected:
    void SetUp() override
    {
        BatteryTestFixture::SetUp();
        frame = std::make_unique<TControlTestFrame>();
        frame->Attr.W = 150;
        frame->Attr.H = 40;
    }
    // TearDown calls this before it clears the lock and the engine's document, so a button still
    // testing can rest the pod. Resetting an already empty frame does nothing, which lets a test
    // destroy it early.
    void DestroyWindows() override { frame.reset(); }

    // A button of the transmitter at the frame's (x, 8); made with the frame once Show runs.
    BatteryButton* Add(int tx, int x = 8)
    {
        const SIZE size = BatteryButton::SizeForGlyph();
        // The frame is the button's parent and takes it over, so the raw pointer is good only
        // until the frame is reset. The id carries the transmitter: for tx 2 the frame records a
        // click of 1081.
        auto* button = new BatteryButton(frame.get(), &engine, kId + tx, x, 8, size.cx, size.cy);
        button->mTx = tx;
        return button;
    }
    void Show()
    {
        // A failed assertion here leaves only Show, not the test that called it.
        ASSERT_TRUE(frame->Create());
        EventQueue::RunDue();
        // Transfers made while the windows were created are dropped, so the log starts with the
        // test's own actions.
        pod.log.clear();
    }
    static void Click(BatteryButton* button)
    {
        // Both mouse messages carry a point inside the button, and the queue is run afterwards so
        // that whatever the click posted is done before the caller looks.
        SendMessageW(button->GetHandle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
        SendMessageW(button->GetHandle(), WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
        SendMessageW(button->GetHandle(), WM_MOUSELEAVE, 0, 0); // drawn as at rest, not hot
        EventQueue::RunDue();
    }
    static PlatformWindows::WindowPicture Picture(BatteryButton* button)
    {
        // Pending events run first, so the snapshot shows the state after the last tick or click.
        EventQueue::RunDue();
        PlatformWindows::WindowPicture picture;
        std::string error;
        EXPECT_TRUE(PlatformWindows::SnapshotWindow(button->GetHandle(), picture, error)) << error;
        return picture;
    }
    // The pod lines and the lock are at rest, and no test runs.
    void ExpectAtRest(const BatteryButton* button)
    {
        // The bytes sent to the pod's lines are not looked at here; tests that care compare
        // pod.Writes() themselves.
        EXPECT_FALSE(button->Testing());
        EXPECT_FALSE(engine.mBatteryTestRunning);
        EXPECT_EQ(gPodLockDocument, nullptr);
    }

    std::unique_ptr<TControlTestFrame> frame;
};

TEST_F(BatteryButtonTest, EachStateHasItsGlyph)
{
    // The states are planted in the proxy instead of read from the pod, so one picture can hold
    // them side by side.
    Pod().mTxCheckValid = {true, true, true, true, true};
    Pod().mTxState = {kBatteryGood, kBatteryLow, kBatteryCritical, kBatteryUnknown};
    BatteryButton* neverRead = nullptr;
    // The buttons stand at x = 8, 34, 60, 86 and 112. The pointer is overwritten each round and
    // ends on the button of tx 4.
    for (int tx = 0; tx < 5; ++tx)
        neverRead = Add(tx, 8 + 26 * tx);
    Show();
    neverRead->ShowLastStateGlyph(); // the empty battery, as a test of a transmitter never read blinks
    EXPECT_TRUE(DrawsAsPicture(frame->GetHandle(), "battery-buttons"));
}

TEST_F(BatteryButtonTest, ATransmitterThatAnswersEndsItsTestAtTheFirstTickWithThatReadingsTime)
{
    BatteryButton* button = Add(2);
    Show();
    pod.status = 0xA0;

    Click(button);
    // The click itself raises REMOTE and selects the transmitter; the reading waits for the first
    // tick.
    EXPECT_EQ(pod.Writes(), (std::vector<Bytes>{kRemoteHigh, Select(2)}));
    EXPECT_TRUE(engine.mBatteryTestRunning);
    EXPECT_EQ(gPodLockDocument, &file);
    EXPECT_EQ(gPodLockDevice, &pod);
    EXPECT_EQ(frame->clicks, std::vector<int>{kId + 2}) << "the parent hears every click";

    // One tick is 1000 ms: nothing is read at 999 ms, and the next millisecond brings the answer.
    RunFor(999);
    EXPECT_EQ(State(2), kBatteryUnknown);
    RunFor(1);
    EXPECT_EQ(State(2), kBatteryGood);
    EXPECT_EQ(CheckTime(2), Now());
    // The select is cleared before REMOTE goes low, and both follow in the same tick as the
    // reading.
    EXPECT_EQ(pod.Writes(), (std::vector<Bytes>{kRemoteHigh, Select(2), kDeselect, kRemoteLow}));
    EXPECT_EQ(button->mShownState, kBatteryGood);
    ExpectAtRest(button);
    EXPECT_EQ(gPodLockDevice, nullptr);

    pod.log.clear();
    // Ten ticks' worth of time, in which a timer left behind would have logged reads.
    RunFor(10000);
    EXPECT_TRUE(pod.log.empty()) << "the timer is gone";
}

TEST_F(BatteryButtonTest, ATransmitterThatNeverAnswersIsGivenUpAfter241Ticks)
{
    struct Case {
        const char* name;
        bool answeredBefore;
        int stateAfter;
    };
    for (const Case& c : {Case{"never answered", false, kBatteryUnknown}, Case{"low before", true, kBatteryLow}}) {
        SCOPED_TRACE(c.name);
        // The old frame and its buttons go before the proxy is replaced.
        frame = std::make_unique<TControlTestFrame>();
        engine.InstallTRSchedPodProxy();
        double before = -1.0;
        if (c.answeredBefore) {
            ReadNow(0, 0xC0);
            before = CheckTime(0);
            // The minute sets the earlier reading apart from the test: when the test ends, that
            // reading is 60 + 241 = 301 seconds old, so keeping its time cannot be confused with
            // stamping the present one.
            RunFor(60000);
        }
        BatteryButton* button = Add(0);
        Show();
        pod.status = 0x20; // responding, no battery bits

        Click(button);
        // Ticks 1 to 240 leave the test running; the 241st, one second later, ends it.
        RunFor(240 * 1000);
        EXPECT_TRUE(button->Testing()) << "still waiting after 240 ticks";
        RunFor(1000);
        ExpectAtRest(button);
        EXPECT_EQ(State(0), c.stateAfter);
        // Giving up does not overwrite the time of an earlier answer. Without one, the end of the
        // test is recorded as the check time although the state stays unknown.
        EXPECT_EQ(CheckTime(0), c.answeredBefore ? before : Now()) << "the last answer's time, else the test's end";
        EXPECT_EQ(pod.Writes().back(), kRemoteLow);
    }
}

TEST_F(BatteryButtonTest, TheGlyphBlinksBetweenTheLastKnownStateAndTheCurrentOne)
{
    ReadNow(0, 0xC0); // low
    BatteryButton* button = Add(0);
    BatteryButton* neverRead = Add(1, 40);
    Show();
    // Reference pictures are taken before the click, one from a button whose transmitter was read
    // as low and one from a button never read. The blink checks below mean something only if the
    // two differ, hence the assertion.
    const auto low = Picture(button).pixels;
    const auto unknown = Picture(neverRead).pixels;
    ASSERT_NE(low, unknown);
    // With this status the transmitter gives no answer, so the test keeps running and the glyph
    // keeps blinking.
    pod.status = 0x00;

    Click(button);
    RunFor(1000);
    EXPECT_EQ(Picture(button).pixels, unknown) << "the current state, now unknown";
    RunFor(1000);
    EXPECT_EQ(Picture(button).pixels, low) << "the last known state";
    RunFor(1000);
    EXPECT_EQ(Picture(button).pixels, unknown);
    // The click comes while the unknown glyph is on show, so finding the low one afterwards proves
    // that stopping restored it.
    Click(button);
    EXPECT_EQ(Picture(button).pixels, low) << "stopped: the last known state is restored";
}

TEST_F(BatteryButtonTest, ASecondClickStopsTheTestAtOnceAndRestsThePod)
{
    BatteryButton* button = Add(0);
    Show();
    Click(button);
    RunFor(5000);
    // Five ticks of reading are dropped, which leaves the two writes of the stop to compare.
    pod.log.clear();

    Click(button);
    EXPECT_EQ(pod.Writes(), (std::vector<Bytes>{kDeselect, kRemoteLow}));
    ExpectAtRest(button);
    EXPECT_EQ(frame->clicks, (std::vector<int>{kId, kId}));
    pod.log.clear();
    RunFor(5000);
    EXPECT_TRUE(pod.log.empty());
}

// Another button's click stops the test as the test's own button would; the first button's
// timer must not go on reading the pod, nor end "its" test later over whatever runs by then.
TEST_F(BatteryButtonTest, AClickOnAnotherButtonStopsTheRunningTestAndItsTimer)
{
    BatteryButton* first = Add(0);
    BatteryButton* second = Add(1, 40);
    Show();
    Click(first);
    RunFor(3000);

    // This click only stops the running test; the second button does not start one of its own.
    Click(second);
    ExpectAtRest(first);
    EXPECT_FALSE(second->Testing());
    pod.log.clear();
    // 300 seconds outlast the 241 ticks after which a test gives up, so a timer left over would
    // show by its reads or by its writes at the end.
    RunFor(300 * 1000);
    EXPECT_TRUE(pod.log.empty());
}

TEST_F(BatteryButtonTest, AButtonDestroyedMidTestLeavesThePodAtRest)
{
    BatteryButton* button = Add(0);
    Show();
    Click(button);
    RunFor(3000);
    pod.log.clear();

    // Destroying the frame takes the button with it, and the button's going must send the same two
    // writes as a stopping click.
    frame.reset();
    EXPECT_EQ(pod.Writes(), (std::vector<Bytes>{kDeselect, kRemoteLow}));
    EXPECT_FALSE(engine.mBatteryTestRunning);
    EXPECT_EQ(gPodLockDocument, nullptr);
}

// The schedule's wake-up drives the pod from its start on; a test that went on would put the
// pod to rest under it and let go of the schedule's lock.
TEST_F(BatteryButtonTest, ATestGivesWayToAScheduleThatStarts)
{
    BatteryButton* button = Add(0);
    Show();
    Click(button);
    RunFor(2000);
    // Only the flag is set, without a real schedule. The button notices it at its next tick, one
    // second on.
    engine.mRunning = true;
    pod.log.clear();

    RunFor(1000);
    EXPECT_FALSE(button->Testing());
    EXPECT_FALSE(engine.mBatteryTestRunning);
    // The lock stays with the file, since the schedule now relies on it; that is why ExpectAtRest
    // is not used here.
    EXPECT_EQ(gPodLockDocument, &file);
    RunFor(300 * 1000);
    EXPECT_TRUE(pod.log.empty());
    engine.mRunning = false;
}

TEST_F(BatteryButtonTest, ARefusedClickSaysWhyAndTouchesNothing)
{
    ScheduleFakes::FakeDataFile other(u"C:\\data\\other.vyrkym", u"other.vyrkym");
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char16_t* text;
        const char16_t* caption;
    };
    const Case cases[] = {
        {"no pod", [&] { pod.podInputs.clear(); }, u"A Samplix with a TR Recurra Pod cannot be found.",
         u"TR Recurra Pod Not Found"},
        {"schedule running", [&] { engine.mRunning = true; }, u"Cannot check battery status", u"Recurra"},
        {"pod busy for another file", [&] { gPodLockDocument = &other; }, u"Cannot check battery status", u"Recurra"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame = std::make_unique<TControlTestFrame>();
        engine.InstallTRSchedPodProxy();
        // The pod and the flag are put back before arrange runs, because an earlier round may have
        // removed the one or set the other.
        pod.podInputs = {0};
        engine.mRunning = false;
        c.arrange();
        BatteryButton* button = Add(0);
        Show();
        // Earlier records are dropped so that exactly one message is counted below, and the answer
        // is queued before the click that brings the message up. An answer left unused would fail
        // in TearDown.
        ModalScript::Reset();
        ModalScript::QueueAnswer(IDOK, c.text);

        Click(button);
        const auto moments = ModalScript::Recorded();
        ASSERT_EQ(moments.size(), 1u);
        EXPECT_EQ(moments[0].caption, c.caption);
        EXPECT_EQ(moments[0].style, UINT{MB_OK | MB_ICONHAND});
        EXPECT_EQ(moments[0].owner, button->GetHandle());
        EXPECT_FALSE(button->Testing());
        EXPECT_FALSE(engine.mBatteryTestRunning);
        EXPECT_TRUE(pod.Writes().empty());
        // The parent is told of the click even when the test is refused.
        EXPECT_EQ(frame->clicks, std::vector<int>{kId});
        // The last case points the lock at a local data file, which must not stay there once the
        // test body ends.
        gPodLockDocument = nullptr;
    }
}

TEST_F(BatteryButtonTest, WithoutADataFileAClickIsOnlyAClick)
{
    BatteryButton* button = Add(0);
    Show();
    // The document is taken away after Show, so the click is the first thing to meet its absence.
    engine.mCurrentDocument = nullptr;
    Click(button);
    EXPECT_FALSE(button->Testing());
    EXPECT_TRUE(pod.log.empty());
    EXPECT_EQ(frame->clicks, std::vector<int>{kId});
}

// The engine tells of a pod that stops answering; a test that went on reading would tell it
// again every second for four minutes.
TEST_F(BatteryButtonTest, APodThatStopsAnsweringEndsTheTestAfterOneMessage)
{
    struct Case {
        const char* name;
        std::function<void()> fail;
        const char16_t* lineStep; // the failing step of putting REMOTE low
    };
    const Case cases[] = {
        {"failing transfer", [&] { pod.readAnswer = E_FAIL; }, u"4"},
        {"pod unplugged", [&] { file.control.podDevice = nullptr; }, u"3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame = std::make_unique<TControlTestFrame>();
        engine.InstallTRSchedPodProxy();
        // Both faults of the earlier round are undone first, because the click must start a
        // working test before fail() breaks it.
        pod.readAnswer = S_OK;
        file.control.podDevice = &pod;
        BatteryButton* button = Add(0);
        Show();
        Click(button);
        c.fail();
        ModalScript::Reset();
        // Two messages are expected in this order: one for the reading that failed, one for the
        // attempt to put REMOTE low. The caption of the second names the step that failed.
        ModalScript::QueueAnswer(IDOK, u"A TR Recurra Pod cannot be found or is not responding.");
        ModalScript::QueueAnswer(IDOK, u"REMOTE low");

        RunFor(1000);
        // Ten more seconds would add a message per tick if the timer still ran, and the exact
        // count below would catch it.
        RunFor(10000);
        const auto moments = ModalScript::Recorded();
        ASSERT_EQ(moments.size(), 2u);
        EXPECT_EQ(moments[1].caption, c.lineStep);
        ExpectAtRest(button);
        EXPECT_EQ(State(0), kBatteryUnknown);
    }
}

TEST_F(BatteryButtonTest, TheBalloonNamesTheTransmitterItsStateAndItsLastCheck)
{
    BatteryButton* button = Add(0);
    Show();
    SendMessageW(button->GetHandle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(button->GetHandle()), 0);
    EXPECT_EQ(std::u16string(button->mBalloonText.c_str()), u"Transmitter (Tx) 1\nBattery status unknown ");

    // The clock is set just before the click, so the reading at the first tick falls one second
    // later, at 10:42:13.
    PlatformClock::UseVirtual(PlatformClock::FromCalendar(2026, 3, 1, 10, 42, 12), 0);
    pod.status = 0xA0;
    Click(button);
    RunFor(1000);
    // The balloon counts as not shown, so that the next WM_SETCURSOR builds its text from the new
    // reading.
    button->mBalloonShown = false;
    SendMessageW(button->GetHandle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(button->GetHandle()), 0);
    EXPECT_EQ(std::u16string(button->mBalloonText.c_str()),
              u"Transmitter (Tx) 1\nBattery voltage above 3.3 V \nLast checked at 10:42:13 AM");
}

TEST_F(BatteryButtonTest, OnlyAMoveOfMoreThanOnePixelBuildsTheBalloonAgain)
{
    BatteryButton* button = Add(0);
    Show();
    SendMessageW(button->GetHandle(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    ASSERT_FALSE(button->mBalloonText.IsEmpty());
    struct Case {
        POINT to;
        bool rebuilt;
    };
    // Each distance is from the last point that built it.
    for (const Case& c :
         {Case{{6, 5}, false}, Case{{5, 4}, false}, Case{{7, 5}, true}, Case{{8, 5}, false}, Case{{9, 6}, true}}) {
        // The marker text survives unless the move builds the balloon again.
        button->mBalloonText = VYR::String(u"stale");
        SendMessageW(button->GetHandle(), WM_MOUSEMOVE, 0, MAKELPARAM(c.to.x, c.to.y));
        EXPECT_EQ(std::u16string(button->mBalloonText.c_str()) != u"stale", c.rebuilt) << c.to.x << "," << c.to.y;
    }
}

TEST_F(BatteryButtonTest, DuringATestTheBalloonSaysSo)
{
    BatteryButton* button = Add(0);
    Show();
    Click(button);
    HWND balloon = nullptr;
    // The balloon is a top-level window and not a child of the frame, so it is looked for by title
    // among the visible windows. The lambda captures nothing, as a Win32 callback must, and gets
    // the address of the result through the LPARAM.
    EnumWindows(
        [](HWND window, LPARAM found) {
            WCHAR text[32] = {};
            GetWindowTextW(window, text, 32);
            if (IsWindowVisible(window) && std::u16string(text) == u"Battery Status")
                *reinterpret_cast<HWND*>(found) = window;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&balloon));
    ASSERT_NE(balloon, nullptr);
    EXPECT_TRUE(DrawsAsPicture(balloon, "battery-balloon-testing"));
}

} // namespace
