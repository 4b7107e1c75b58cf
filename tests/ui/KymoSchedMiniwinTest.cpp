// The standard status panel in the headless window manager, built by the "None" hardware type
// of an engine of the test's own, on the virtual clock.
#include "PanelFixture.h"
#include "schedule/FakeDataFile.h"
#include "schedule/FakeFramework.h"
#include "schedule/FakeHostApplication.h"
#include "tests/support/BesideTestProgram.h"

#include "hardware/HwTypeProxyBase.h"
#include "platform/gdi/SystemColours.h"
#include "platform/win32/Clock.h"
#include "platform/win32/EventQueue.h"
#include "platform/win32/ExecutionState.h"
#include "platform/win32/MessageBox.h"
#include "platform/win32/ModalScript.h"
#include "platform/win32/Window.h"
#include "platform/win32/WindowSnapshot.h"
#include "schedule/KymoSchedGlobal.h"
#include "ui/KymoSchedMiniwin.h"
#include "ui/SamplingService.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using KymoRecurra::KymoSchedGlobal;
using KymoRecurra::KymoSchedMiniwin;

constexpr PlatformClock::Microseconds kSecond = 1'000'000;

class PanelTest : public PanelFixture {
protected:
    void ChooseServices(ScheduleFakes::FakeFramework& services) override { services.offersCommands = true; }

    // One data file in the schedule, recording `seconds` every `every`, as the settings dialog
    // leaves the engine.
    void UseFile(double seconds, double every)
    {
        SchedSettingsEntry& record = engine->mEntries[0];
        record.mRecordTime.mSeconds = seconds;
        record.mEveryTime.mSeconds = every;
        record.mGap = every - seconds;
        SchedFileSlot& row = record.mFiles[0];
        row.mSelected = true;
        row.mDocument = file.Identity();
        row.mDocumentIface = &file;
        engine->mFiles = record.mFiles;
        engine->mRecordTime = seconds;
    }

    KymoSchedMiniwin& OpenPanel()
    {
        engine->ShowPanel(true);
        panel = dynamic_cast<KymoSchedMiniwin*>(engine->OpenMiniwin());
        EXPECT_NE(panel, nullptr);
        window = panel != nullptr ? panel->GetHandle() : nullptr;
        return *panel;
    }

    HWND Item(int id) const { return GetDlgItem(window, id); }
    static std::u16string Text(HWND control)
    {
        char16_t text[512] = {};
        GetWindowTextW(control, text, 512);
        return text;
    }
    std::u16string ItemText(int id) const { return Text(Item(id)); }
    void Click(int id) const { SendMessageW(Item(id), BM_CLICK, 0, 0); }
    bool StartOffered() const
    {
        bool shown = false;
        panel->IsStartShown(&shown);
        return shown && ItemText(KymoSchedMiniwin::kStartStopButton) == u"Start Schedule";
    }
    double LastTick() const { return engine->mLastTick.mSeconds; }
    // The visible balloon of that title, or null.
    static HWND Balloon(const std::u16string& title)
    {
        HWND found = nullptr;
        struct Search {
            const std::u16string& title;
            HWND& found;
        } search{title, found};
        EnumWindows(
            [](HWND candidate, LPARAM context) -> BOOL {
                auto& wanted = *reinterpret_cast<Search*>(context);
                if (IsWindowVisible(candidate) && Text(candidate) == wanted.title)
                    wanted.found = candidate;
                return wanted.found == nullptr;
            },
            reinterpret_cast<LPARAM>(&search));
        return found;
    }

    ScheduleFakes::FakeDataFile file;
    KymoSchedMiniwin* panel = nullptr;
    HWND window = nullptr;
};

TEST_F(PanelTest, BuiltFromItsTemplateAndIdle)
{
    UseFile(10, 60);
    OpenPanel();
    ASSERT_TRUE(IsWindow(window));
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(Text(window), u"Recurra Panel");

    // 338 x 69 dialog units; the Start/Stop button in the place kept for it, the busy bar over
    // the progress bar.
    RECT frame{};
    GetWindowRect(window, &frame);
    EXPECT_EQ(frame.right - frame.left, 507);
    EXPECT_EQ(frame.bottom - frame.top, 112);
    auto clientRect = [&](int id) {
        RECT rect{};
        GetWindowRect(Item(id), &rect);
        POINT origin{0, 0};
        ClientToScreen(window, &origin);
        return RECT{rect.left - origin.x, rect.top - origin.y, rect.right - origin.x, rect.bottom - origin.y};
    };
    const RECT button = clientRect(KymoSchedMiniwin::kStartStopButton);
    EXPECT_EQ(button.left, 375);
    EXPECT_EQ(button.top, 9);
    EXPECT_EQ(button.right, 375 + 123);
    EXPECT_EQ(button.bottom, 40);
    const RECT busy = clientRect(KymoSchedMiniwin::kBusyBar);
    const RECT progress = clientRect(KymoSchedMiniwin::kProgress);
    EXPECT_EQ(busy.left, progress.left);
    EXPECT_EQ(busy.top, progress.top);
    EXPECT_EQ(busy.right, progress.right);

    EXPECT_TRUE(StartOffered());
    EXPECT_TRUE(IsWindowVisible(Item(KymoSchedMiniwin::kStartStopButton)));
    EXPECT_TRUE(IsWindowEnabled(Item(KymoSchedMiniwin::kStartStopButton)));
    EXPECT_TRUE(IsWindowEnabled(Item(KymoSchedMiniwin::kSettingsButton)));
    EXPECT_EQ(ItemText(KymoSchedMiniwin::kSettingsButton), u"S&ettings...");
    EXPECT_FALSE(IsWindowVisible(Item(KymoSchedMiniwin::kProgress)));
    EXPECT_FALSE(IsWindowVisible(Item(KymoSchedMiniwin::kBusyBar)));
    EXPECT_FALSE(IsWindowVisible(Item(KymoSchedMiniwin::kStatusLabel)));
    EXPECT_FALSE(IsWindowVisible(Item(KymoSchedMiniwin::kButtonPlace)));
    EXPECT_EQ(ItemText(KymoSchedMiniwin::kNowText), u"");
}

TEST_F(PanelTest, ProgressIsClampedAndHiddenAtZero)
{
    OpenPanel();
    HWND gauge = Item(KymoSchedMiniwin::kProgress);
    struct Row {
        int percent;
        bool visible;
        LRESULT position;
    };
    for (const Row& row : {Row{150, true, 100}, Row{42, true, 42}, Row{-5, true, 0}, Row{0, false, 0}}) {
        SCOPED_TRACE(row.percent);
        panel->SetProgress(row.percent);
        EXPECT_EQ(IsWindowVisible(gauge) != FALSE, row.visible);
        EXPECT_EQ(SendMessageW(gauge, PBM_GETPOS, 0, 0), row.position);
    }
}

// A running schedule sets the status every second; the panel asks the window manager again
// only for what changed, and whatever else wrote into its controls is written over next time.
TEST_F(PanelTest, StatusLinesAreSetAgainOnlyWhenTheyChange)
{
    OpenPanel();
    HWND now = Item(KymoSchedMiniwin::kNowText);
    HWND next = Item(KymoSchedMiniwin::kNextText);
    auto settings = [](HWND control) { return PlatformWindows::InvalidationCount(control); };

    panel->UpdateStatus(3725, 0, 300, false, false);
    EXPECT_EQ(Text(now), u"Next recording in 62 mins 5 s");
    const std::size_t nowSet = settings(now);
    const std::size_t nextSet = settings(next);
    panel->UpdateStatus(3725.6, 0, 300, false, false); // the same whole seconds
    EXPECT_EQ(settings(now), nowSet);
    EXPECT_EQ(settings(next), nextSet);
    panel->UpdateStatus(3724, 0, 300, false, false);
    EXPECT_EQ(Text(now), u"Next recording in 62 mins 4 s");
    EXPECT_EQ(settings(now), nowSet + 1);
    EXPECT_EQ(settings(next), nextSet); // empty before and after

    panel->ResetDisplay();
    EXPECT_EQ(Text(now), u"");
    EXPECT_FALSE(IsWindowVisible(Item(KymoSchedMiniwin::kStatusLabel)));
    panel->UpdateStatus(3724, 0, 300, false, false);
    EXPECT_EQ(Text(now), u"Next recording in 62 mins 4 s");
    EXPECT_TRUE(IsWindowVisible(Item(KymoSchedMiniwin::kStatusLabel)));
    EXPECT_TRUE(IsWindowVisible(Item(KymoSchedMiniwin::kBusyBar)));

    // A refusal points a balloon at the button and leaves the status lines as they are.
    const UINT setBefore = settings(now);
    panel->ShowStartRefusal(146, 149);
    EXPECT_NE(Balloon(u"Cannot Start Schedule"), nullptr);
    panel->UpdateStatus(3724, 0, 300, false, false);
    EXPECT_EQ(Text(now), u"Next recording in 62 mins 4 s");
    EXPECT_EQ(settings(now), setBefore);

    // Recording: both lines change; then the busy bar goes and comes back with the wait.
    panel->UpdateStatus(60, 120, 300, false, false);
    EXPECT_EQ(Text(now), u"Now recording for 3 mins  ");
    EXPECT_EQ(Text(next), u"Next recording in 1 min  ");
    EXPECT_FALSE(IsWindowVisible(Item(KymoSchedMiniwin::kBusyBar)));
    panel->UpdateStatus(-1, 0, 0, false, false);
    EXPECT_EQ(Text(now), u"Checking if sampling can start");
    EXPECT_EQ(Text(next), u"");
    EXPECT_TRUE(IsWindowVisible(Item(KymoSchedMiniwin::kBusyBar)));
}

// The pixels of a control's client area as the loop last painted them: whatever waits for
// painting is painted first.
std::vector<COLORREF> Pixels(HWND control)
{
    RECT client{};
    GetClientRect(control, &client);
    std::vector<COLORREF> pixels;
    HDC dc = GetDC(control);
    for (LONG y = 0; y < client.bottom; ++y) {
        for (LONG x = 0; x < client.right; ++x)
            pixels.push_back(GetPixel(dc, x, y));
    }
    ReleaseDC(control, dc);
    return pixels;
}

// The panel makes a line's text only when somebody looks at it: whoever reads or paints it
// between ticks sees the latest tick's line, a paint leaves nothing to paint again, and a
// text set from elsewhere wins over a line not yet made.
TEST_F(PanelTest, StatusLinesShowTheLatestTickWhenReadOrPainted)
{
    OpenPanel();
    HWND now = Item(KymoSchedMiniwin::kNowText);
    HWND next = Item(KymoSchedMiniwin::kNextText);

    panel->UpdateStatus(3725, 0, 300, false, false);
    panel->UpdateStatus(3724, 0, 300, false, false);
    panel->UpdateStatus(60, 120, 300, false, false);
    EXPECT_EQ(GetWindowTextLengthW(next), 25);
    EXPECT_EQ(Text(next), u"Next recording in 1 min  ");
    EXPECT_EQ(Text(now), u"Now recording for 3 mins  ");

    // Painted by the loop after ticks nobody saw: the pixels of the latest line, as a text set
    // at once paints them, and not those of the line read before.
    panel->UpdateStatus(3725, 0, 300, false, false);
    EXPECT_EQ(Text(now), u"Next recording in 62 mins 5 s");
    panel->UpdateStatus(3724, 0, 300, false, false);
    const std::vector<COLORREF> painted = Pixels(now);
    RECT waiting{};
    EXPECT_FALSE(GetUpdateRect(now, &waiting, FALSE));
    EXPECT_FALSE(GetUpdateRect(next, &waiting, FALSE));
    SetWindowTextW(now, u"Next recording in 62 mins 5 s");
    const std::vector<COLORREF> before = Pixels(now);
    SetWindowTextW(now, u"Next recording in 62 mins 4 s");
    EXPECT_EQ(Pixels(now), painted);
    EXPECT_NE(before, painted);

    // Set from elsewhere while a line waits to be made: that text stays until the next tick.
    panel->UpdateStatus(3723, 0, 300, false, false);
    SetWindowTextW(now, u"Set elsewhere");
    EXPECT_EQ(Text(now), u"Set elsewhere");
    panel->UpdateStatus(3723, 0, 300, false, false);
    EXPECT_EQ(Text(now), u"Next recording in 62 mins 3 s");
}

TEST_F(PanelTest, TheScheduleTextIsSetOnceWhileItStaysTheSame)
{
    OpenPanel();
    HWND text = Item(KymoSchedMiniwin::kScheduleText);
    const std::size_t before = PlatformWindows::InvalidationCount(text);
    const VYR::String summary(u"60 s every 1 h");
    panel->SetScheduleText(summary.Interface());
    panel->SetScheduleText(VYR::String(u"60 s every 1 h").Interface());
    EXPECT_EQ(Text(text), u"60 s every 1 h");
    EXPECT_EQ(PlatformWindows::InvalidationCount(text), before + 1);
    panel->SetScheduleText(nullptr);
    EXPECT_EQ(Text(text), u"");
    EXPECT_EQ(PlatformWindows::InvalidationCount(text), before + 2);
}

// Every start and end of a recording shows the stop state again: the button keeps its glyph
// and caption until the state changes.
TEST_F(PanelTest, TheStartStopButtonIsSetAgainOnlyForTheOtherState)
{
    OpenPanel();
    HWND button = Item(KymoSchedMiniwin::kStartStopButton);
    panel->ShowStopState();
    const std::size_t stopShown = PlatformWindows::InvalidationCount(button);
    panel->ShowStopState();
    EXPECT_EQ(ItemText(KymoSchedMiniwin::kStartStopButton), u"Stop Schedule");
    EXPECT_EQ(PlatformWindows::InvalidationCount(button), stopShown);

    panel->ShowStartState();
    EXPECT_EQ(ItemText(KymoSchedMiniwin::kStartStopButton), u"Start Schedule");
    EXPECT_GT(PlatformWindows::InvalidationCount(button), stopShown);
    panel->ShowStopState();
    EXPECT_EQ(ItemText(KymoSchedMiniwin::kStartStopButton), u"Stop Schedule");
}

TEST_F(PanelTest, TimerTicksTheEngineOnlyWhileRunning)
{
    UseFile(10, 60);
    OpenPanel();
    app.sleepAllowed = true;

    // Idle: a timer message does nothing.
    const double idleTick = LastTick();
    SendMessageW(window, WM_TIMER, KymoSchedMiniwin::kTimerId, 0);
    EventQueue::RunFor(5 * kSecond);
    EXPECT_EQ(LastTick(), idleTick);

    Click(KymoSchedMiniwin::kStartStopButton);
    ASSERT_TRUE(engine->mRunning);
    EXPECT_FALSE(StartOffered());
    EXPECT_EQ(ItemText(KymoSchedMiniwin::kStartStopButton), u"Stop Schedule");
    EXPECT_FALSE(IsWindowEnabled(Item(KymoSchedMiniwin::kSettingsButton)));
    EXPECT_EQ(PlatformPower::CurrentState(), ES_CONTINUOUS | ES_SYSTEM_REQUIRED);

    // One tick a second: the first recording starts once the countdown passes the lead time,
    // and the status lines follow it.
    const double started = LastTick();
    EventQueue::RunFor(3 * kSecond + kSecond / 2);
    EXPECT_NEAR(LastTick() - started, 3.0, 0.1);
    ASSERT_EQ(file.recordings.size(), 1u);
    EXPECT_EQ(file.recordings[0].seconds, 10.0);
    EXPECT_EQ(ItemText(KymoSchedMiniwin::kNowText).rfind(u"Now recording for ", 0), 0u);
    EXPECT_TRUE(IsWindowVisible(Item(KymoSchedMiniwin::kStatusLabel)));

    // Stopped: the timer is gone and the host may let the computer sleep again.
    Click(KymoSchedMiniwin::kStartStopButton);
    EXPECT_FALSE(engine->mRunning);
    EXPECT_TRUE(StartOffered());
    EXPECT_EQ(PlatformPower::CurrentState(), ES_CONTINUOUS);
    const double stopped = LastTick();
    EventQueue::RunFor(60 * kSecond);
    SendMessageW(window, WM_TIMER, KymoSchedMiniwin::kTimerId, 0);
    EXPECT_EQ(LastTick(), stopped);
    EXPECT_EQ(file.recordings.size(), 1u);
}

TEST_F(PanelTest, StartRefusedWhileTheDataFileSamples)
{
    UseFile(10, 60);
    OpenPanel();
    file.control.sampling = true;

    Click(KymoSchedMiniwin::kStartStopButton);
    EXPECT_FALSE(engine->mRunning);
    EXPECT_TRUE(StartOffered());
    // The reason in a balloon whose stem points at the button's centre.
    HWND balloon = Balloon(u"Cannot Start Schedule");
    ASSERT_NE(balloon, nullptr);
    RECT button{};
    GetWindowRect(Item(KymoSchedMiniwin::kStartStopButton), &button);
    RECT shape{};
    GetWindowRect(balloon, &shape);
    const POINT centre{(button.left + button.right) / 2, (button.top + button.bottom) / 2};
    EXPECT_TRUE(centre.x >= shape.left && centre.x <= shape.right);
    // The stem's tip is the balloon's top or bottom row.
    EXPECT_TRUE(std::abs(centre.y - shape.top) <= 1 || std::abs(centre.y - shape.bottom) <= 1) << centre.y;
    EXPECT_TRUE(file.recordings.empty());

    // Once the file stops sampling the next click starts.
    file.control.sampling = false;
    Click(KymoSchedMiniwin::kStartStopButton);
    EXPECT_TRUE(engine->mRunning);
}

TEST_F(PanelTest, NoStartWhileTheRecordedFileStillSamples)
{
    UseFile(10, 60);
    OpenPanel();
    engine->mCurrentDocument = &file;
    file.control.sampling = true;
    panel->Repaint();
    EXPECT_FALSE(IsWindowEnabled(Item(KymoSchedMiniwin::kStartStopButton)));
    Click(KymoSchedMiniwin::kStartStopButton);
    EXPECT_FALSE(engine->mRunning);

    file.control.sampling = false;
    panel->Repaint();
    EXPECT_TRUE(IsWindowEnabled(Item(KymoSchedMiniwin::kStartStopButton)));
}

TEST_F(PanelTest, CancelWhileRunningStopsTheScheduleAndClosesThePanel)
{
    UseFile(10, 60);
    OpenPanel();
    Click(KymoSchedMiniwin::kStartStopButton);
    ASSERT_TRUE(engine->mRunning);

    SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    EXPECT_FALSE(engine->mRunning);
    EXPECT_FALSE(engine->mShowPanel);
    EXPECT_FALSE(engine->mPanelShown);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(engine->OpenMiniwin(), nullptr);
    EXPECT_EQ(engine->mProxy->Miniwin(), nullptr);
    // The closed panel goes once the loop is back, not inside its own handler; then no timer
    // is left to tick.
    EXPECT_EQ(EventQueue::RunDue(), 1u);
    EXPECT_EQ(EventQueue::Pending(), 0u);
}

TEST_F(PanelTest, SettingsClosesThePanelOnceTheClickIsHandledAndTheDialogBringsItBack)
{
    UseFile(10, 60);
    OpenPanel();
    const HWND first = window;
    ModalScript::QueueDialogAnswer(IDCANCEL, {}, u"Recurra Settings");
    Click(KymoSchedMiniwin::kSettingsButton);
    EXPECT_TRUE(IsWindow(first)); // the dialog opens once the click has been handled
    EventQueue::RunDue();
    EXPECT_FALSE(IsWindow(first));
    auto* reopened = dynamic_cast<KymoSchedMiniwin*>(engine->OpenMiniwin());
    ASSERT_NE(reopened, nullptr);
    EXPECT_TRUE(IsWindowVisible(reopened->GetHandle()));
    EXPECT_FALSE(reopened->mClosedForSettings);
    EXPECT_TRUE(engine->mShowPanel);
    EXPECT_FALSE(engine->mRunning);
}

TEST_F(PanelTest, APanelThatTheSettingsDialogLeftOpenStillClosesAsTheUsersPanel)
{
    UseFile(10, 60);
    OpenPanel();
    Click(KymoSchedMiniwin::kSettingsButton);
    // A schedule started meanwhile (a host command): the dialog does not open.
    engine->mRunning = true;
    EventQueue::RunDue();
    engine->mRunning = false;
    ASSERT_EQ(engine->OpenMiniwin(), panel);
    EXPECT_FALSE(panel->mClosedForSettings);

    SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(engine->mShowPanel);
    EXPECT_EQ(engine->mProxy->Miniwin(), nullptr);
    EventQueue::RunDue();
}

TEST_F(PanelTest, ClosingWhileRunningAsksFirst)
{
    UseFile(10, 60);
    OpenPanel();
    Click(KymoSchedMiniwin::kStartStopButton);

    ModalScript::QueueAnswer(IDCANCEL, u"Closing the Recurra Panel will\nstop the currently running schedule.");
    SendMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(window));
    EXPECT_TRUE(engine->mRunning);

    ModalScript::QueueAnswer(IDOK);
    SendMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(engine->mRunning);
    EXPECT_EQ(engine->OpenMiniwin(), nullptr);

    const auto moments = ModalScript::Recorded();
    ASSERT_EQ(moments.size(), 2u);
    EXPECT_EQ(moments[0].caption, u"Recurra");
    EXPECT_EQ(moments[0].style, MB_OKCANCEL | MB_ICONEXCLAMATION);
    EXPECT_EQ(moments[0].owner, window);
    // Each question framed for the host.
    EXPECT_EQ(app.modalFrames, 2);
    EXPECT_EQ(app.modalDepth, 0);
}

TEST_F(PanelTest, TheOwnerRecordLosesAPanelWhoseWindowGoes)
{
    UseFile(10, 60);
    OpenPanel();
    Click(KymoSchedMiniwin::kStartStopButton);

    // Destroyed from outside, as the host does with its main window's windows.
    DestroyWindow(window);
    EXPECT_EQ(engine->mProxy->Miniwin(), nullptr);
    VARIANT_BOOL open = VARIANT_TRUE;
    EXPECT_EQ(engine->mProxy->IsMiniwinOpen(0, &open), E_FAIL);
    EXPECT_FALSE(engine->mRunning);
    EXPECT_FALSE(engine->mShowPanel);

    // The hardware type builds a new one; replacing it deletes the old one with its window.
    OpenPanel();
    HWND first = window;
    OpenPanel();
    EXPECT_FALSE(IsWindow(first));
    EXPECT_TRUE(IsWindow(window));
    EXPECT_EQ(PlatformWindows::WindowCount(), 12u);
}

TEST_F(PanelTest, ComesBackWhereTheUserLeftIt)
{
    OpenPanel();
    SetWindowPos(window, nullptr, 40, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    ASSERT_TRUE(engine->mPanelPlacement.mPlaced);
    EXPECT_EQ(engine->mPanelPlacement.mRect.left, 40);
    EXPECT_EQ(engine->mPanelPlacement.mRect.top, 50);

    OpenPanel();
    RECT frame{};
    GetWindowRect(window, &frame);
    EXPECT_EQ(frame.left, 40);
    EXPECT_EQ(frame.top, 50);
}

TEST_F(PanelTest, CaptionNamesTheDocumentOfTheHostEvent)
{
    OpenPanel();
    ScheduleFakes::FakeDataFile document(u"C:\\Data\\Rat 7.vyrkym", u"Rat 7");
    const std::uint64_t record[4] = {reinterpret_cast<std::uintptr_t>(document.Identity()), 0, 0, 0};
    panel->DispatchObserverEvent(kEventDocumentTitleChanged, record);
    EXPECT_EQ(Text(window), u"Recurra - Rat 7");

    panel->UpdateCaption(nullptr);
    EXPECT_EQ(Text(window), u"Recurra - ");
}

TEST_F(PanelTest, HelpButtonAsksTheHostForThePanelsTopic)
{
    OpenPanel();
    Click(KymoSchedMiniwin::kHelpButton);
    ASSERT_EQ(app.help.size(), 1u);
    EXPECT_EQ(app.help[0], (std::pair<std::u16string, std::u16string>{u"Sched_Panel", u"RecurraHelp"}));
}

} // namespace

namespace {

// The panel as the user sees it, written beside the test program for a person to look at.
PlatformWindows::WindowPicture Snapshot(HWND window, const std::string& name)
{
    PlatformWindows::WindowPicture picture;
    std::string error;
    EXPECT_TRUE(PlatformWindows::SnapshotWindow(window, picture, error)) << error;
    EXPECT_TRUE(PlatformWindows::WriteWindowPng(window, BesideTestProgram(name), error)) << error;
    return picture;
}

// Whether any pixel of the control's area differs from the panel's face.
bool DrawsOverTheFace(const PlatformWindows::WindowPicture& picture, HWND panel, HWND control)
{
    RECT rect{};
    GetWindowRect(control, &rect);
    RECT origin{};
    GetWindowRect(panel, &origin);
    const COLORREF face = GetSysColor(COLOR_3DFACE);
    const std::uint32_t facePixel = (GetRValue(face) << 16) | (GetGValue(face) << 8) | GetBValue(face);
    for (LONG y = rect.top; y < rect.bottom; ++y) {
        for (LONG x = rect.left; x < rect.right; ++x) {
            if (picture.At(x - origin.left, y - origin.top) != facePixel)
                return true;
        }
    }
    return false;
}

TEST_F(PanelTest, TheRunningPanelShowsItsLinesProgressAndButtonDuringAndBetweenRecordings)
{
    UseFile(10, 60);
    OpenPanel();
    Click(KymoSchedMiniwin::kStartStopButton);
    EventQueue::RunFor(3 * kSecond + kSecond / 2); // the first recording is under way
    const PlatformWindows::WindowPicture recording = Snapshot(window, "panel-recording.png");
    EXPECT_EQ(recording.width, 507);
    EXPECT_EQ(recording.height, 112);
    EXPECT_TRUE(DrawsOverTheFace(recording, window, Item(KymoSchedMiniwin::kNowText)));
    EXPECT_TRUE(DrawsOverTheFace(recording, window, Item(KymoSchedMiniwin::kStartStopButton)));
    EXPECT_FALSE(IsWindowVisible(Item(KymoSchedMiniwin::kBusyBar)));

    EventQueue::RunFor(20 * kSecond); // recorded; waiting for the next one
    ASSERT_EQ(file.recordings.size(), 1u);
    const PlatformWindows::WindowPicture waiting = Snapshot(window, "panel-between-recordings.png");
    EXPECT_TRUE(DrawsOverTheFace(waiting, window, Item(KymoSchedMiniwin::kProgress)));
    EXPECT_EQ(ItemText(KymoSchedMiniwin::kNowText).rfind(u"Next recording in ", 0), 0u);
}

} // namespace
