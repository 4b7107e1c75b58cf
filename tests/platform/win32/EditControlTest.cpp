// The built-in edit field driven as a user and a dialog drive it: typing, keys and the mouse,
// the refusals that beep, the notifications its parent hears, and its classic look.
#include "MessageRecorder.h"

#include "platform/gdi/Fonts.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/win32/EditControl.h"
#include "platform/win32/KeyboardInput.h"
#include "platform/win32/MessageBeep.h"
#include "platform/win32/Window.h"
#include "support/TypeAndRun.h"
#include "support/WindowPicture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using MessageRecorder::Log;

// Passed as the menu handle when an edit is created, which for a child window is its control id.
// It comes back in the low word of WM_COMMAND's wParam.
constexpr int kId = 1098;

class EditControlTest : public MessageRecorder::Fixture {
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        PlatformKeyboard::Reset();
        PlatformMouse::Reset();
        PlatformSound::ResetBeeps();
        parent = Make(nullptr, 0, WS_POPUP | WS_VISIBLE);
        // The popup has no frame, so client and screen coordinates differ by just (100, 100). An
        // edit at (10, 10) starts at (110, 110) on the screen.
        SetWindowPos(parent, nullptr, 100, 100, 200, 60, SWP_NOZORDER);
        // The negative height asks for characters 11 pixels high rather than a cell of 11. Tests
        // that count fitting letters or compare a picture depend on this font.
        font = CreateFontW(-11, 0, 0, 0, 400, FALSE, FALSE, FALSE, 0, 0, 0, 0, 0, u"MS Shell Dlg");
    }
    void TearDown() override
    {
        PlatformKeyboard::Reset();
        PlatformMouse::Reset();
        Fixture::TearDown();
        // WM_SETFONT only lends the font to an edit, so the fixture still owns it and deletes it
        // last, after the base class has torn down.
        DeleteObject(font);
    }

    HWND MakeEdit(DWORD style = ES_AUTOHSCROLL, DWORD exStyle = WS_EX_CLIENTEDGE, int width = 120)
    {
        HWND edit = CreateWindowExW(exStyle, WC_EDITW, u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, 10, 10, width,
                                    21, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kId)), nullptr, nullptr);
        EXPECT_NE(edit, nullptr);
        SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        return edit;
    }

    // Reads at most 127 characters and the terminator; longer text would come back cut.
    static std::u16string Text(HWND edit)
    {
        WCHAR text[128] = {};
        GetWindowTextW(edit, text, 128);
        return text;
    }
    // Uses the pointer form of EM_GETSEL, which gives full 32-bit positions. The end is the
    // position after the last selected character, so equal values mean a bare caret.
    static std::pair<DWORD, DWORD> Selection(HWND edit)
    {
        DWORD start = 0;
        DWORD end = 0;
        SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return {start, end};
    }
    static void Stroke(BYTE key, bool shift = false)
    {
        if (shift)
            PlatformKeyboard::Press(VK_SHIFT);
        PlatformKeyboard::Stroke(key);
        if (shift)
            PlatformKeyboard::Release(VK_SHIFT);
        // Runs what the stroke left due, so the caller can check the edit straight away.
        EventQueue::RunDue();
    }
    // The notification codes the parent heard from the edit, in order.
    std::vector<WORD> Codes() const
    {
        // The log keeps growing until it is cleared, so a test that wants the codes of one action
        // clears it just before.
        std::vector<WORD> codes;
        for (const auto& received : Log()) {
            if (received.window == parent && received.message == WM_COMMAND && LOWORD(received.wParam) == kId)
                codes.push_back(HIWORD(received.wParam));
        }
        return codes;
    }

    HWND parent = nullptr;
    HFONT font = nullptr;
};

TEST_F(EditControlTest, KeysEditTheTextAtTheCaretAndTheSelection)
{
    HWND edit = MakeEdit();
    SetFocus(edit);
    struct Step {
        const char* what;
        std::function<void()> act;
        std::u16string text;
        std::pair<DWORD, DWORD> selection;
    };
    // The steps share one field, and each starts from the state the last one left. From "30.5"
    // with the caret at 2, Shift+Home selects 0 to 2, typing "1" replaces "30" to give "1.5",
    // Shift+End selects 1 to 3, and Delete leaves "1". Backspace arrives as a typed character,
    // Delete as a key.
    const Step steps[] = {
        {"typing", [] { TypeAndRun(u"3.5V"); }, u"3.5V", {4, 4}},
        {"backspace", [] { TypeAndRun(u"\b"); }, u"3.5", {3, 3}},
        {"left twice", [] { Stroke(VK_LEFT), Stroke(VK_LEFT); }, u"3.5", {1, 1}},
        {"typing in the middle", [] { TypeAndRun(u"0"); }, u"30.5", {2, 2}},
        {"shift+home selects back", [] { Stroke(VK_HOME, true); }, u"30.5", {0, 2}},
        {"typing replaces it", [] { TypeAndRun(u"1"); }, u"1.5", {1, 1}},
        {"shift+end", [] { Stroke(VK_END, true); }, u"1.5", {1, 3}},
        {"delete takes the selection", [] { Stroke(VK_DELETE); }, u"1", {1, 1}},
        {"home, then delete the next", [] { Stroke(VK_HOME), Stroke(VK_DELETE); }, u"", {0, 0}},
        {"delete at the end does nothing", [] { Stroke(VK_DELETE); }, u"", {0, 0}},
        {"enter and escape type nothing", [] { TypeAndRun(u"\r\x1b"); }, u"", {0, 0}},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(Text(edit), step.text) << step.what;
        EXPECT_EQ(Selection(edit), step.selection) << step.what;
    }
    // The text is empty again, as it was at the start, yet the flag stays set: it records that the
    // user edited, not that the text differs.
    EXPECT_TRUE(SendMessageW(edit, EM_GETMODIFY, 0, 0));
    EXPECT_EQ(PlatformSound::BeepCount(), 0u);
}

TEST_F(EditControlTest, TheParentHearsFocusAndEveryChangeOfTheTextAfterItIsStored)
{
    HWND edit = MakeEdit();
    std::u16string textWhenTold;
    MessageRecorder::CurrentHandler() = [&](HWND window, UINT message, WPARAM wParam, LPARAM, LRESULT&) {
        // Reading the text inside the notification, not afterwards, is what shows that it was
        // stored before EN_CHANGE was sent.
        if (window == parent && message == WM_COMMAND && HIWORD(wParam) == EN_CHANGE)
            textWhenTold = Text(edit);
        return false;
    };
    SetFocus(edit);
    TypeAndRun(u"7");
    EXPECT_EQ(textWhenTold, u"7");
    SetWindowTextW(edit, u"30");
    EXPECT_EQ(textWhenTold, u"30");
    EXPECT_FALSE(SendMessageW(edit, EM_GETMODIFY, 0, 0)) << "a program's text is no user's change";
    EXPECT_EQ(Selection(edit), (std::pair<DWORD, DWORD>{0, 0}));
    SetFocus(nullptr);
    // Typing "7" and setting "30" each give one EN_UPDATE and EN_CHANGE pair, between the two
    // focus codes.
    EXPECT_EQ(Codes(), (std::vector<WORD>{EN_SETFOCUS, EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE, EN_KILLFOCUS}));
}

TEST_F(EditControlTest, RefusedCharactersBeepAndChangeNothing)
{
    struct Case {
        const char* what;
        DWORD style;
        int limit;
        std::u16string typed;
        std::u16string text;
        std::size_t beeps;
        bool maxText;
    };
    // Each refused character beeps once: "a" and "-" in the number field, "4" and "5" past the
    // limit of 3, and all three keystrokes, backspace included, when read-only. Without scrolling,
    // twelve W's fit and the other thirteen beep. Only running out of room sends EN_MAXTEXT; a
    // character of the wrong kind does not.
    const Case cases[] = {
        {"a number field takes digits only", ES_AUTOHSCROLL | ES_NUMBER, 0, u"1a-2", u"12", 2, false},
        {"the limit", ES_AUTOHSCROLL, 3, u"12345", u"123", 2, true},
        {"read-only", ES_AUTOHSCROLL | ES_READONLY, 0, u"12\b", u"", 3, false},
        {"capitals", ES_AUTOHSCROLL | ES_UPPERCASE, 0, u"ms", u"MS", 0, false},
        {"the width without scrolling", 0, 0, u"WWWWWWWWWWWWWWWWWWWWWWWWW", u"WWWWWWWWWWWW", 13, true},
    };
    for (const Case& c : cases) {
        // Only the case without scrolling gets the narrow field; at 300 wide, the others are not
        // stopped by width.
        HWND edit = MakeEdit(c.style, WS_EX_CLIENTEDGE, c.style == 0 ? 120 : 300);
        if (c.limit != 0)
            SendMessageW(edit, EM_LIMITTEXT, static_cast<WPARAM>(c.limit), 0);
        SetFocus(edit);
        // Every case's edit has the same id, so codes left from an earlier case would be counted
        // as this one's.
        Log().clear();
        PlatformSound::ResetBeeps();
        TypeAndRun(c.typed);
        EXPECT_EQ(Text(edit), c.text) << c.what;
        EXPECT_EQ(PlatformSound::BeepCount(), c.beeps) << c.what;
        const std::vector<WORD> codes = Codes();
        EXPECT_EQ(std::find(codes.begin(), codes.end(), EN_MAXTEXT) != codes.end(), c.maxText) << c.what;
        DestroyWindow(edit);
    }
}

TEST_F(EditControlTest, AProgramSetsTheSelectionReplacesItWithinTheLimitAndReadsTheLine)
{
    HWND edit = MakeEdit();
    SetWindowTextW(edit, u"0.001");
    SendMessageW(edit, EM_SETSEL, 0, -1);
    EXPECT_EQ(Selection(edit), (std::pair<DWORD, DWORD>{0, 5})) << "-1 selects to the end";
    SendMessageW(edit, EM_SETSEL, 4, 2);
    EXPECT_EQ(Selection(edit), (std::pair<DWORD, DWORD>{2, 4})) << "either order";
    EXPECT_EQ(SendMessageW(edit, EM_GETSEL, 0, 0), MAKELRESULT(2, 4));
    SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(-1), 0);
    EXPECT_EQ(Selection(edit), (std::pair<DWORD, DWORD>{2, 2})) << "-1 as the start removes the selection";

    // The text has five characters and nothing is selected, so there is room for two more. Only
    // "12" goes in at position 2, giving "0." + "12" + "001".
    SendMessageW(edit, EM_LIMITTEXT, 7, 0);
    EXPECT_EQ(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0), 7);
    Log().clear();
    SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(u"12345"));
    EXPECT_EQ(Text(edit), u"0.12001") << "cut to the limit";
    EXPECT_EQ(Codes(), (std::vector<WORD>{EN_MAXTEXT, EN_UPDATE, EN_CHANGE}));
    SetWindowTextW(edit, u"a text longer than the limit");
    EXPECT_EQ(Text(edit), u"a text longer than the limit") << "the limit is the user's";

    WCHAR line[8] = {};
    // EM_GETLINE reads the buffer's size from its first word and adds no terminator, so the string
    // below is built from the returned length.
    line[0] = 6;
    EXPECT_EQ(SendMessageW(edit, EM_GETLINE, 0, reinterpret_cast<LPARAM>(line)), 6);
    EXPECT_EQ(std::u16string(line, 6), u"a text");
    EXPECT_EQ(SendMessageW(edit, EM_LIMITTEXT, 0, 0), 0);
    EXPECT_EQ(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0), kEditLargestLimit);
    // Neither Tab nor Enter is asked for, which leaves both to the dialog.
    EXPECT_EQ(SendMessageW(edit, WM_GETDLGCODE, 0, 0), DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS);
}

TEST_F(EditControlTest, TheMouseFocusesTheFieldPlacesTheCaretAndDragsASelection)
{
    HWND edit = MakeEdit();
    SetWindowTextW(edit, u"604800");
    RECT client{};
    GetClientRect(edit, &client);
    // The sunken edge takes 2 pixels on each side: 120 - 4 = 116, and 21 - 4 = 17 for the height.
    EXPECT_EQ(client.right, 116) << "the sunken edge is the frame";
    EXPECT_EQ(client.bottom, 17);
    const LRESULT third = SendMessageW(edit, EM_POSFROMCHAR, 3, 0);
    const LRESULT fifth = SendMessageW(edit, EM_POSFROMCHAR, 5, 0);
    EXPECT_EQ(SendMessageW(edit, EM_CHARFROMPOS, 0, third), 3);
    POINT onThird{LOWORD(third), 5};
    POINT onFifth{LOWORD(fifth), 5};
    ClientToScreen(edit, &onThird);
    ClientToScreen(edit, &onFifth);

    // The queue runs after each action, so the press is handled at the third character before the
    // pointer moves on. Nothing here calls SetFocus; the click alone must give the focus.
    for (const std::function<void()>& act : std::vector<std::function<void()>>{
             [&] { PlatformMouse::MoveTo(onThird); }, [] { PlatformMouse::Press(PlatformMouse::Button::Left); },
             [&] { PlatformMouse::MoveTo(onFifth); }, [] { PlatformMouse::Release(PlatformMouse::Button::Left); }}) {
        act();
        EventQueue::RunDue();
    }
    EXPECT_EQ(GetFocus(), edit);
    EXPECT_EQ(Selection(edit), (std::pair<DWORD, DWORD>{3, 5}));
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(EditControlTest, ALongTextScrollsToKeepTheCaretInView)
{
    HWND edit = MakeEdit(ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, 60);
    SetFocus(edit);
    TypeAndRun(u"C:\\Data\\Recordings\\Schedule");
    // The text has 27 characters, so this is the position just after the last one. LOWORD is
    // unsigned, so a caret left of the field would read as a large number and fail the check
    // against 56, the client width.
    const LRESULT caret = SendMessageW(edit, EM_POSFROMCHAR, 27, 0);
    EXPECT_GT(LOWORD(caret), 0);
    EXPECT_LE(LOWORD(caret), 56);
    Stroke(VK_HOME);
    EXPECT_EQ(LOWORD(SendMessageW(edit, EM_POSFROMCHAR, 0, 0)), 2) << "back at the margin";
}

TEST_F(EditControlTest, TheClassicLookShowsTextSelectionCaretAndTheDisabledFace)
{
    HWND focused = MakeEdit();
    // The three edits lie apart and inside the 200 by 60 parent, so one picture shows them all.
    HWND disabled = CreateWindowExW(WS_EX_CLIENTEDGE, WC_EDITW, u"10.5", WS_CHILD | WS_VISIBLE | WS_DISABLED, 10, 34,
                                    120, 21, parent, nullptr, nullptr, nullptr);
    HWND bordered = CreateWindowExW(0, WC_EDITW, u"300", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_RIGHT, 140, 10, 50, 21,
                                    parent, nullptr, nullptr, nullptr);
    SendMessageW(disabled, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SendMessageW(bordered, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SetWindowTextW(focused, u"3.300 V");
    SetFocus(focused);
    // Selects "300" in "3.300 V". It must follow SetWindowTextW, which puts the selection back to
    // the start.
    SendMessageW(focused, EM_SETSEL, 2, 5);
    EventQueue::RunDue();
    EXPECT_TRUE(DrawsAsPicture(parent, "edits"));
}

} // namespace
