// The up-down control driven as the settings dialog drives its days control: a range, a
// position written into a buddy and read back from what was typed there, steps by the arrow
// keys (its own and its buddy's) and by the mouse, each asked of the parent first.
#include "MessageRecorder.h"

#include "platform/win32/KeyboardInput.h"
#include "platform/win32/Locale.h"
#include "platform/win32/UpDown.h"
#include "platform/win32/Window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using MessageRecorder::Log;
using PlatformMouse::Button;

// The clock counts in microseconds, so this turns milliseconds into its unit.
constexpr PlatformClock::Microseconds kMs = 1000;

// The parent stands in for the dialog: its handler records each UDN_DELTAPOS in asked and answers
// with refuse, while the message log keeps the scroll messages that Scrolls picks out.
class UpDownControlTest : public MessageRecorder::Fixture {
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        parent = Make(nullptr, 0, WS_POPUP | WS_VISIBLE);
        // A popup without a frame, so client point (0, 0) is screen point (100, 100). The mouse
        // positions and the alignment test count on this offset.
        SetWindowPos(parent, nullptr, 100, 100, 200, 100, SWP_NOZORDER);
        MessageRecorder::CurrentHandler() = [this](HWND window, UINT message, WPARAM, LPARAM lParam, LRESULT& answer) {
            if (window != parent || message != WM_NOTIFY)
                return false;
            // Only the header is read until the code matches, since other notifications carry
            // other structures behind the same header.
            const auto* change = reinterpret_cast<const NMUPDOWN*>(lParam);
            if (change->hdr.code != UDN_DELTAPOS)
                return false;
            asked.push_back({change->iPos, change->iDelta});
            // TRUE forbids the step, FALSE lets it happen.
            answer = refuse ? TRUE : FALSE;
            return true;
        };
    }
    void TearDown() override
    {
        // The mouse and the locale profile outlive the fixture, so a held button or another
        // thousands separator would otherwise reach the next test.
        PlatformMouse::Reset();
        ResetUserLocaleProfile();
        Fixture::TearDown();
    }

    // Covers x 10 to 70 in the parent, so an up-down control at its default x of 70 touches its
    // right edge.
    HWND Buddy(LPCWSTR text = u"")
    {
        return CreateWindowExW(0, WC_STATICW, text, WS_CHILD | WS_VISIBLE, 10, 10, 60, 20, parent,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(1098)), nullptr, nullptr);
    }
    // With UDS_AUTOBUDDY the control takes the sibling made just before it, so Buddy has to be
    // called first.
    HWND UpDown(DWORD style, int x = 70, int y = 10)
    {
        HWND control = CreateWindowExW(0, UPDOWN_CLASSW, u"", WS_CHILD | WS_VISIBLE | style, x, y, 16, 20, parent,
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(1083)), nullptr, nullptr);
        EXPECT_NE(control, nullptr);
        return control;
    }
    static std::u16string Text(HWND window)
    {
        WCHAR text[64] = {};
        GetWindowTextW(window, text, 64);
        return text;
    }
    // The lParam of 0 means a failed read goes unreported here; the caller just gets the position
    // kept.
    static int Position(HWND upDown) { return static_cast<int>(SendMessageW(upDown, UDM_GETPOS32, 0, 0)); }
    // The scroll codes the parent was told, with the position each carried.
    std::vector<std::pair<WORD, WORD>> Scrolls(UINT message = WM_VSCROLL) const
    {
        std::vector<std::pair<WORD, WORD>> scrolls;
        for (const auto& received : Log()) {
            if (received.window == parent && received.message == message)
                scrolls.emplace_back(LOWORD(received.wParam), HIWORD(received.wParam));
        }
        return scrolls;
    }

    // One question put to the parent: the position before the step and the change proposed. The
    // defaulted comparison lets whole vectors of them be checked at once.
    struct Asked {
        int position;
        int delta;
        bool operator==(const Asked&) const = default;
    };
    HWND parent = nullptr;
    std::vector<Asked> asked;
    bool refuse = false;
};

TEST_F(UpDownControlTest, TheRangeRunsEitherWayAndHoldsThePosition)
{
    HWND upDown = UpDown(0);
    EXPECT_EQ(SendMessageW(upDown, UDM_GETRANGE, 0, 0), MAKELRESULT(0, 100)); // maximum 0, minimum 100
    // The maximum is in the low word and the minimum in the high one. The 32-bit read below shows
    // that -5 keeps its sign after travelling as 16 bits.
    SendMessageW(upDown, UDM_SETRANGE, 0, MAKELPARAM(static_cast<WORD>(5), static_cast<WORD>(-5)));
    int minimum = 0;
    int maximum = 0;
    SendMessageW(upDown, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&minimum), reinterpret_cast<LPARAM>(&maximum));
    EXPECT_EQ(minimum, -5);
    EXPECT_EQ(maximum, 5);

    SendMessageW(upDown, UDM_SETRANGE32, 1, 30);
    struct Case {
        int set;
        LRESULT previous;
        int now;
    };
    // Each previous value is the position the case before left. The first is 1 because setting the
    // range 1 to 30 already moved the position up from 0. 31 is held at 30 and -4 at 1.
    for (const Case& c : {Case{1, 1, 1}, Case{12, 1, 12}, Case{31, 12, 30}, Case{-4, 30, 1}}) {
        EXPECT_EQ(SendMessageW(upDown, UDM_SETPOS32, 0, c.set), c.previous) << c.set;
        EXPECT_EQ(Position(upDown), c.now) << c.set;
    }
    SendMessageW(upDown, UDM_SETPOS, 0, MAKELPARAM(20, 0));
    // The minimum is above the maximum, so the position is held between 40 and 50, and 20 moves to
    // the nearer end, 40.
    SendMessageW(upDown, UDM_SETRANGE32, 50, 40); // a range set later takes the position into it
    EXPECT_EQ(Position(upDown), 40);
    BOOL failed = FALSE;
    SendMessageW(upDown, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&failed));
    EXPECT_TRUE(failed); // no buddy to read it from
    // UDM_GETPOS has no pointer for the failure, so it reports it in the high word.
    EXPECT_EQ(HIWORD(static_cast<DWORD_PTR>(SendMessageW(upDown, UDM_GETPOS, 0, 0))), 1);
    EXPECT_TRUE(asked.empty()); // messages ask nobody
}

TEST_F(UpDownControlTest, TheBuddyShowsThePositionAndWhatIsTypedThereIsReadBack)
{
    HWND days = Buddy(u"7");
    HWND upDown = UpDown(UDS_SETBUDDYINT);
    SendMessageW(upDown, UDM_SETRANGE32, 1, 5000);
    // The answer is the buddy before this one, and there was none.
    EXPECT_EQ(SendMessageW(upDown, UDM_SETBUDDY, reinterpret_cast<WPARAM>(days), 0), 0);
    EXPECT_EQ(reinterpret_cast<HWND>(SendMessageW(upDown, UDM_GETBUDDY, 0, 0)), days);
    EXPECT_EQ(Text(days), u"7"); // a buddy set later keeps its text until the position changes
    SendMessageW(upDown, UDM_SETPOS32, 0, 2500);
    EXPECT_EQ(Text(days), u"2,500");

    struct Case {
        const char16_t* typed;
        int position;
        bool failed;
    };
    // The order matters, because a failed read answers with the last position that was good. After
    // 30 is read, the empty text, 5001 and 0 outside the range 1 to 5000, the trailing letter and
    // the number too long to hold all give 30. Then +1 is read as 1, so the failing ",5" gives 1.
    const Case cases[] = {
        {u"12", 12, false},  {u" 4,321 ", 4321, false}, {u"30", 30, false}, {u"", 30, true},
        {u"5001", 30, true}, {u"0", 30, true},          {u"1x", 30, true},  {u"12345678901234567890", 30, true},
        {u"+1", 1, false},   {u",5", 1, true},
    };
    for (const Case& c : cases) {
        SetWindowTextW(days, c.typed);
        BOOL failed = FALSE;
        EXPECT_EQ(SendMessageW(upDown, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&failed)), c.position)
            << std::string(c.typed, c.typed + std::char_traits<char16_t>::length(c.typed));
        EXPECT_EQ(failed != FALSE, c.failed);
    }

    UserLocaleProfile german;
    // Moved rather than assigned from the literal: g++ 12 at -O2 reports a false -Wrestrict
    // overlap inside std::u16string's assignment from a character pointer.
    german.thousands = std::u16string(u".");
    SetUserLocaleProfile(german);
    SendMessageW(upDown, UDM_SETPOS32, 0, 1234);
    EXPECT_EQ(Text(days), u"1.234");
    // The style is changed on the living control, and the next position written already follows
    // it.
    SetWindowLongW(upDown, GWL_STYLE, static_cast<LONG>(GetWindowLongW(upDown, GWL_STYLE) | UDS_NOTHOUSANDS));
    SendMessageW(upDown, UDM_SETPOS32, 0, 4321);
    EXPECT_EQ(Text(days), u"4321");
}

// Each step asks the parent with the position before it and the change; only then does the
// position move, clamped at the ends or wrapped with UDS_WRAP, and the parent hears where it is.
TEST_F(UpDownControlTest, ArrowKeysStepTowardsTheMaximumWhenTheParentAgrees)
{
    struct Case {
        DWORD style;
        int minimum;
        int maximum;
        int start;
        WPARAM key;
        Asked expectedAsk;
        int expected;
    };
    // The change asked for is not clamped: at 30 the parent is asked about +1, then the position
    // stays 30, or becomes 1 with UDS_WRAP. With the range 100 to 0, up means towards the maximum
    // 0, so 50 goes to 49.
    const Case cases[] = {
        {0, 1, 30, 5, VK_UP, {5, 1}, 6},          {0, 1, 30, 5, VK_DOWN, {5, -1}, 4},
        {0, 1, 30, 30, VK_UP, {30, 1}, 30}, // asked even at the end
        {UDS_WRAP, 1, 30, 30, VK_UP, {30, 1}, 1}, {UDS_WRAP, 1, 30, 1, VK_DOWN, {1, -1}, 30},
        {0, 100, 0, 50, VK_UP, {50, -1}, 49}, // the range as it comes: up counts down
    };
    for (const Case& c : cases) {
        HWND upDown = UpDown(UDS_ARROWKEYS | c.style);
        SendMessageW(upDown, UDM_SETRANGE32, static_cast<WPARAM>(c.minimum), c.maximum);
        SendMessageW(upDown, UDM_SETPOS32, 0, c.start);
        // Drops what creating and setting up the control caused, so that what is checked below
        // comes from the key alone.
        asked.clear();
        Log().clear();
        SendMessageW(upDown, WM_KEYDOWN, c.key, 0);
        EXPECT_EQ(asked, std::vector<Asked>{c.expectedAsk}) << c.start;
        EXPECT_EQ(Position(upDown), c.expected) << c.start;
        // The parent is told the position even when the step was clamped and nothing moved.
        EXPECT_EQ(Scrolls(), (std::vector<std::pair<WORD, WORD>>{{SB_THUMBPOSITION, c.expected}}));
        DestroyWindow(upDown);
    }

    // UDS_HORZ changes the message the parent hears to WM_HSCROLL; the up key still steps towards
    // the maximum.
    HWND upDown = UpDown(UDS_ARROWKEYS | UDS_HORZ);
    SendMessageW(upDown, UDM_SETRANGE32, 0, 10);
    refuse = true;
    Log().clear();
    SendMessageW(upDown, WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(Position(upDown), 0); // refused
    EXPECT_TRUE(Scrolls(WM_HSCROLL).empty());
    refuse = false;
    SendMessageW(upDown, WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(Scrolls(WM_HSCROLL), (std::vector<std::pair<WORD, WORD>>{{SB_THUMBPOSITION, 1}}));

    // Without UDS_ARROWKEYS, or disabled, keys do nothing.
    asked.clear();
    HWND plain = UpDown(0);
    SendMessageW(plain, WM_KEYDOWN, VK_UP, 0);
    // This control has UDS_ARROWKEYS and stepped a moment ago, so only being disabled can silence
    // it.
    EnableWindow(upDown, FALSE);
    SendMessageW(upDown, WM_KEYDOWN, VK_UP, 0);
    EXPECT_TRUE(asked.empty());
}

// The procedure KeyWatchingProcedure replaced. It has to be set before a message reaches that
// function, which calls it for every message.
WNDPROC gStaticProcedure = nullptr;
// Shared between tests, so each test that reads it clears it first.
std::vector<WPARAM> gKeysAtBuddy;

LRESULT CALLBACK KeyWatchingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_KEYDOWN)
        gKeysAtBuddy.push_back(wParam);
    return CallWindowProcW(gStaticProcedure, window, message, wParam, lParam);
}

TEST_F(UpDownControlTest, TheBuddysArrowKeysStepItFromTheNumberTypedThere)
{
    HWND days = Buddy();
    gKeysAtBuddy.clear();
    // Installed before the control exists, so the control's own subclass goes on top and sees the
    // keys first. A key it uses never arrives in gKeysAtBuddy.
    gStaticProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(days, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&KeyWatchingProcedure)));
    HWND upDown = UpDown(UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_ALIGNRIGHT);
    SendMessageW(upDown, UDM_SETRANGE32, 1, 30);
    EXPECT_EQ(reinterpret_cast<HWND>(SendMessageW(upDown, UDM_GETBUDDY, 0, 0)), days);
    EXPECT_EQ(Text(days), u"0"); // the first position, whatever the range

    // The typed 12 is read at the first step, so the parent is asked about 12, 13 and 14 in turn,
    // and the last step goes back to 13.
    SetWindowTextW(days, u"12");
    SendMessageW(days, WM_KEYDOWN, VK_UP, 0);
    SendMessageW(days, WM_KEYDOWN, VK_UP, 0);
    SendMessageW(days, WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(Text(days), u"13");
    EXPECT_EQ(asked, (std::vector<Asked>{{12, 1}, {13, 1}, {14, -1}}));
    SendMessageW(days, WM_KEYDOWN, VK_LEFT, 0); // the buddy's own
    EXPECT_EQ(gKeysAtBuddy, std::vector<WPARAM>{VK_LEFT});

    // The position kept is 13 from the steps above, so one step up writes 14.
    SetWindowTextW(days, u"junk"); // no number: the step starts from the position kept
    SendMessageW(days, WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(Text(days), u"14");

    // Gone, it leaves the buddy its own procedure.
    DestroyWindow(upDown);
    // The control's subclass was still the topmost one, so the procedure it had replaced could
    // simply be put back.
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrW(days, GWLP_WNDPROC)), &KeyWatchingProcedure);
    SendMessageW(days, WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(gKeysAtBuddy, (std::vector<WPARAM>{VK_LEFT, VK_UP}));
}

// Here the subclasses are stacked the other way round: KeyWatchingProcedure lies above the
// control's, and gStaticProcedure holds the control's procedure instead of the static's. Letting
// the buddy go cannot take the lower one out of the chain, so it has to go on forwarding messages.
TEST_F(UpDownControlTest, ABuddyLetGoUnderAnotherSubclassPassesEverythingOn)
{
    HWND days = Buddy();
    HWND upDown = UpDown(UDS_SETBUDDYINT | UDS_ARROWKEYS);
    SendMessageW(upDown, UDM_SETBUDDY, reinterpret_cast<WPARAM>(days), 0);
    gKeysAtBuddy.clear();
    gStaticProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(days, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&KeyWatchingProcedure)));
    SendMessageW(days, WM_KEYDOWN, VK_UP, 0);
    EXPECT_TRUE(gKeysAtBuddy.size() == 1 && asked.size() == 1); // seen above, stepped below

    EXPECT_EQ(SendMessageW(upDown, UDM_SETBUDDY, 0, 0), reinterpret_cast<LRESULT>(days));
    // The parent is not asked a second time, yet the watcher still sees the key.
    SendMessageW(days, WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(gKeysAtBuddy.size(), 2u);
    // Setting the text works only if the message gets through both procedures down to the static.
    EXPECT_TRUE(SetWindowTextW(days, u"still a static"));
    EXPECT_EQ(Text(days), u"still a static");
    DestroyWindow(days);
    SendMessageW(upDown, UDM_SETBUDDY, reinterpret_cast<WPARAM>(days), 0); // gone: no buddy
    EXPECT_EQ(SendMessageW(upDown, UDM_GETBUDDY, 0, 0), 0);
}

TEST_F(UpDownControlTest, AlignedItTakesItsPlaceBesideTheBuddy)
{
    struct Case {
        DWORD style;
        RECT buddy;
        RECT upDown;
    };
    // The control is 16 wide and takes that from the buddy's 10 to 70: on the right the buddy ends
    // at 54, on the left it starts at 26. Without an alignment style both stay where they were
    // made.
    const Case cases[] = {
        {UDS_ALIGNRIGHT, {10, 10, 54, 30}, {54, 10, 70, 30}},
        {UDS_ALIGNLEFT, {26, 10, 70, 30}, {10, 10, 26, 30}},
        {0, {10, 10, 70, 30}, {120, 50, 136, 70}},
    };
    for (const Case& c : cases) {
        HWND days = Buddy();
        HWND upDown = UpDown(UDS_AUTOBUDDY | c.style, 120, 50);
        auto bounds = [this](HWND window) {
            RECT rect{};
            GetWindowRect(window, &rect);
            OffsetRect(&rect, -100, -100); // the parent's place on the screen
            return rect;
        };
        // Taking the width off a second time would leave the right-aligned case's buddy ending at
        // 38 instead of 54.
        SendMessageW(upDown, UDM_SETBUDDY, reinterpret_cast<WPARAM>(days), 0); // again: no more room taken
        const RECT buddy = bounds(days);
        const RECT own = bounds(upDown);
        EXPECT_TRUE(EqualRect(&buddy, &c.buddy)) << c.style;
        EXPECT_TRUE(EqualRect(&own, &c.upDown)) << c.style;
        EXPECT_EQ(Text(days), u""); // no UDS_SETBUDDYINT
        DestroyWindow(upDown);
        DestroyWindow(days);
    }
}

TEST_F(UpDownControlTest, AnArrowHeldDownRepeatsWhileThePointerStaysOnIt)
{
    HWND upDown = UpDown(0, 70, 10); // at (170, 110) on the screen, 16 x 20
    SendMessageW(upDown, UDM_SETRANGE32, 0, 100);
    // Takes milliseconds despite the parameter's type, lets that much time pass on the event
    // queue, then reads the position.
    auto positionAfter = [&](PlatformClock::Microseconds ms) {
        EventQueue::RunFor(ms * kMs);
        return Position(upDown);
    };
    // The control spans y 110 to 130 on the screen, so 114 is in its upper half and 126 in its
    // lower.
    PlatformMouse::MoveTo({178, 114}); // the up arrow
    EventQueue::RunDue();
    PlatformMouse::Press(Button::Left);
    EventQueue::RunDue();
    EXPECT_EQ(GetCapture(), upDown);
    EXPECT_EQ(Position(upDown), 1);
    EXPECT_EQ(positionAfter(499), 1);
    EXPECT_EQ(positionAfter(1), 2);    // repeats after half a second
    // 300 ms at one step per 100 ms makes three steps, from 2 to 5.
    EXPECT_EQ(positionAfter(300), 5);  // then ten times a second
    PlatformMouse::MoveTo({178, 126}); // onto the down arrow, still held: no more steps
    EXPECT_EQ(positionAfter(300), 5);
    // Coming back resumes the steps without a new press or another half second of waiting.
    PlatformMouse::MoveTo({178, 114});
    EXPECT_EQ(positionAfter(100), 6);
    // Cleared so that the end of the scroll is the one message left to find.
    Log().clear();
    PlatformMouse::Release(Button::Left);
    EventQueue::RunDue();
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(Scrolls(), (std::vector<std::pair<WORD, WORD>>{{SB_ENDSCROLL, 6}}));
    // A full second without a step shows that the release ended the repeating.
    EXPECT_EQ(positionAfter(1000), 6);

    PlatformMouse::MoveTo({178, 126});
    // Both are queued before the queue runs, and even so short a click makes one step.
    PlatformMouse::Press(Button::Left);
    PlatformMouse::Release(Button::Left);
    EventQueue::RunDue();
    EXPECT_EQ(Position(upDown), 5);
    // One step at the press, one after half a second, three in the next 300 ms, one after the
    // pointer came back and one for the click downwards.
    EXPECT_EQ(asked.size(), 7u);
}

} // namespace
