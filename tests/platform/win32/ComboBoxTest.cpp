// The combo box and the list box driven as the module and the user drive them: items and
// selection by message, picks with the mouse and the keys, the text part of a drop-down, what
// an owner-drawn one asks of its parent, and how they look.
#include "MessageRecorder.h"

#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/SystemColours.h"
#include "platform/win32/ComboBox.h"
#include "platform/win32/Dialog.h"
#include "platform/win32/EditControl.h"
#include "platform/win32/KeyboardInput.h"
#include "platform/win32/Library.h"
#include "platform/win32/MessageBox.h"
#include "platform/win32/ModalScript.h"
#include "platform/win32/Window.h"
#include "platform/win32/WindowSnapshot.h"
#include "support/TypeAndRun.h"
#include "support/WindowPicture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using MessageRecorder::Log;
using PlatformMouse::Button;

// The child id of the controls under test, by which Heard() picks out their notifications. The
// dialog of the modal test uses the same number for its combo box.
constexpr int kComboId = 1111;
// The id under which GetDlgItem finds the edit child of a CBS_DROPDOWN combo box; a
// CBS_DROPDOWNLIST one has no such child.
constexpr int kTextPartId = 1001;

// Each test gets a new parent window and drives controls in it, by messages sent straight to them
// or by simulated mouse and keyboard input. What the parent hears is read back from Log(), which
// the tests clear between steps so that Heard() answers for the next step alone. A test that
// doesn't clear it checks everything since the control was made.
class ComboBoxTest : public MessageRecorder::Fixture {
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        PlatformMouse::Reset();
        PlatformKeyboard::Reset();
        // A visible top-level window at (10, 20) on the screen holds the controls.
        dialog = CreateWindowExW(0, MessageRecorder::kClass, u"", WS_POPUP | WS_VISIBLE, 10, 20, 300, 200, nullptr,
                                 nullptr, nullptr, nullptr);
    }
    void TearDown() override
    {
        PlatformMouse::Reset();
        PlatformKeyboard::Reset();
        Fixture::TearDown();
    }

    // The height covers the field together with its dropped list; the window itself ends up only
    // as high as the field. The control sits at (10, 10) in the parent, so at (20, 30) on the
    // screen. A second call within a test makes a control with the same place and id, and Heard()
    // then doesn't tell the two apart.
    HWND Combo(DWORD style, int height = 120, LPCWSTR className = WC_COMBOBOXW)
    {
        HWND combo = CreateWindowExW(0, className, u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, 10, 10, 120, height,
                                     dialog, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kComboId)), nullptr, nullptr);
        EXPECT_NE(combo, nullptr);
        return combo;
    }

    // No test asks for CBS_SORT, so the items keep the order given here and the tests can count
    // their indexes from it.
    static void Fill(HWND combo, std::initializer_list<const char16_t*> texts)
    {
        for (const char16_t* text : texts)
            SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }

    // The notification codes the dialog heard from the control, in order.
    std::vector<WORD> Heard() const
    {
        std::vector<WORD> codes;
        for (const auto& received : Log()) {
            // WM_COMMAND carries the control's id in the low word of wParam and the notification
            // code in the high word. The check of the window leaves out what other recorded
            // windows receive.
            if (received.window == dialog && received.message == WM_COMMAND && LOWORD(received.wParam) == kComboId)
                codes.push_back(HIWORD(received.wParam));
        }
        return codes;
    }

    static std::u16string Text(HWND window)
    {
        // Text beyond 63 units would be cut, as the last place is for the terminator; the longest
        // text in these tests has 26.
        WCHAR text[64] = {};
        GetWindowTextW(window, text, 64);
        return text;
    }

    // Takes screen coordinates. The queue runs after the move, the press and the release in turn,
    // so each takes effect before the next one comes: a press that drops the list, for example, is
    // done before the button goes up.
    static void ClickAt(POINT screen)
    {
        PlatformMouse::MoveTo(screen);
        EventQueue::RunDue();
        PlatformMouse::Press(Button::Left);
        EventQueue::RunDue();
        PlatformMouse::Release(Button::Left);
        EventQueue::RunDue();
    }

    // The text part's selection as CB_GETEDITSEL answers it, checked against its out-parameters.
    static std::pair<DWORD, DWORD> EditSelection(HWND combo)
    {
        // No text in these tests reaches 99 units, so a value that the message failed to write
        // stands out.
        DWORD start = 99;
        DWORD end = 99;
        const LRESULT packed =
            SendMessageW(combo, CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(packed, MAKELRESULT(static_cast<WORD>(start), static_cast<WORD>(end)));
        return {start, end};
    }

    // The key goes through the keyboard input to the window that has the focus, unlike a
    // WM_KEYDOWN sent to the combo box itself. A test must therefore set the focus first.
    static void Stroke(BYTE key)
    {
        PlatformKeyboard::Stroke(key);
        EventQueue::RunDue();
    }

    static RECT ScreenRect(HWND window)
    {
        RECT rect{};
        GetWindowRect(window, &rect);
        return rect;
    }

    // The dropped list is a window of its own at the top level, not a child of the combo box, so
    // it is looked for among all top-level windows by its class name. A hidden list doesn't count,
    // hence null once it has closed. The callback never stops the enumeration; were two lists
    // visible, the last one found would be returned.
    static HWND DroppedList()
    {
        HWND list = nullptr;
        EnumWindows(
            [](HWND window, LPARAM found) {
                WCHAR name[16] = {};
                GetClassNameW(window, name, 16);
                if (std::u16string(name) == u"ComboLBox" && IsWindowVisible(window))
                    *reinterpret_cast<HWND*>(found) = window;
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&list));
        return list;
    }

    HWND dialog = nullptr;
};

TEST_F(ComboBoxTest, ItemsKeepTextDataAndSelectionThroughInsertsAndDeletesWithoutNotifying)
{
    HWND combo = Combo(CBS_DROPDOWNLIST);
    Fill(combo, {u"Samplix", u"Tx 2"});
    // The items are now first, Samplix, Tx 2. Index 9 is too far for an insertion, and 3 is the
    // first index without an item to hold a value.
    EXPECT_EQ(SendMessageW(combo, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(u"first")), 0);
    EXPECT_EQ(SendMessageW(combo, CB_INSERTSTRING, 9, reinterpret_cast<LPARAM>(u"far")), CB_ERR);
    EXPECT_EQ(SendMessageW(combo, CB_SETITEMDATA, 2, 77), 1);
    EXPECT_EQ(SendMessageW(combo, CB_SETITEMDATA, 3, 1), CB_ERR);
    EXPECT_EQ(SendMessageW(combo, CB_SETCURSEL, 2, 0), 2);
    EXPECT_EQ(Text(combo), u"Tx 2");
    EXPECT_EQ(GetWindowTextLengthW(combo), 4);

    // The selection and the values move with the items before them.
    SendMessageW(combo, CB_INSERTSTRING, 1, reinterpret_cast<LPARAM>(u"second"));
    // With first, second, Samplix, Tx 2 in the list, the selected Tx 2 has gone from 2 to 3 and
    // its value 77 with it. Deleting first brings it back to 2.
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 3);
    EXPECT_EQ(SendMessageW(combo, CB_GETITEMDATA, 3, 0), 77);
    EXPECT_EQ(SendMessageW(combo, CB_DELETESTRING, 0, 0), 3); // the count left
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(SendMessageW(combo, CB_DELETESTRING, 5, 0), CB_ERR);

    // CB_GETLBTEXT isn't told the size of the buffer, so the buffer must have room for the whole
    // text and its terminator: 8 units for Samplix.
    WCHAR text[16] = {};
    EXPECT_EQ(SendMessageW(combo, CB_GETLBTEXTLEN, 1, 0), 7);
    EXPECT_EQ(SendMessageW(combo, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(text)), 7);
    EXPECT_EQ(std::u16string(text), u"Samplix");
    EXPECT_EQ(SendMessageW(combo, CB_GETLBTEXT, 3, reinterpret_cast<LPARAM>(text)), CB_ERR);
    EXPECT_EQ(SendMessageW(combo, CB_GETLBTEXTLEN, -1, 0), CB_ERR);
    // A start of -1 searches from the first item. CB_FINDSTRINGEXACT ignores case but wants the
    // whole text, so Tx alone finds nothing, while CB_FINDSTRING is content with the beginning and
    // finds Tx 2.
    EXPECT_EQ(SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"tx 2")), 2);
    EXPECT_EQ(SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"Tx")),
              CB_ERR);
    EXPECT_EQ(SendMessageW(combo, CB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"Tx")), 2);
    EXPECT_EQ(SendMessageW(combo, CB_GETITEMDATA, 9, 0), CB_ERR);

    // Deleting the selected item leaves none selected; an index beyond the items clears it too.
    SendMessageW(combo, CB_DELETESTRING, 2, 0);
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(Text(combo), u"");
    // Two items are left, second and Samplix, so 1 is valid and 2 is the first index beyond them.
    // The valid selection comes first so that there is something to clear.
    SendMessageW(combo, CB_SETCURSEL, 1, 0);
    EXPECT_EQ(SendMessageW(combo, CB_SETCURSEL, 2, 0), CB_ERR);
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), CB_ERR);

    EXPECT_EQ(SendMessageW(combo, CB_RESETCONTENT, 0, 0), CB_OKAY);
    EXPECT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 0);
    // The log hasn't been cleared in this test, so this covers every message above: changes the
    // program makes itself are not reported back to it.
    EXPECT_TRUE(Heard().empty());
}

TEST_F(ComboBoxTest, TheMousePicksAnItemFromTheDroppedListAndAClickOutsideChangesNothing)
{
    HWND combo = Combo(CBS_DROPDOWNLIST);
    for (int i = 1; i <= 12; ++i) {
        // The tenth item reads Tx 0, and the last two repeat Tx 1 and Tx 2. The checks go by
        // index, so the equal texts do no harm.
        const std::u16string text = u"Tx " + std::u16string(1, static_cast<char16_t>(u'0' + i % 10));
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    SendMessageW(combo, CB_SETCURSEL, 0, 0);
    const RECT field = ScreenRect(combo);
    EXPECT_LT(field.bottom - field.top, 40) << "the window keeps the field's height, not the one it was made with";

    // This point is in the text area, well away from the button: a drop-down list opens on a click
    // anywhere in its field, whereas a CBS_DROPDOWN one opens only at the button.
    ClickAt({field.left + 20, field.top + 5});
    HWND list = DroppedList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0), TRUE);
    EXPECT_EQ(GetFocus(), combo);
    const RECT dropped = ScreenRect(list);
    EXPECT_EQ(dropped.top, field.bottom);
    EXPECT_EQ(dropped.left, field.left);
    EXPECT_LE(dropped.bottom, field.top + 120) << "the rows fit the height the combo box was made with";
    EXPECT_EQ(Heard(), (std::vector<WORD>{CBN_SETFOCUS, CBN_DROPDOWN}));

    // The third row, picked.
    Log().clear();
    const int rowHeight = static_cast<int>(SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0));
    // The 1 steps over the list's border, and half a row more aims at the middle of the third row.
    // With rows 16 high, 1 + 32 + 8 = 41 falls within that row's span of 33 to 48.
    ClickAt({dropped.left + 10, dropped.top + 1 + 2 * rowHeight + rowHeight / 2});
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 2);
    EXPECT_FALSE(IsWindowVisible(list));
    // The order matters to a parent that acts on these: CBN_SELCHANGE comes last, when the list
    // has already closed.
    EXPECT_EQ(Heard(), (std::vector<WORD>{CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE}));
    EXPECT_EQ(GetCapture(), nullptr);

    // Dropped again, the mouse runs over the rows and presses outside: the selection stays.
    ClickAt({field.left + 20, field.top + 5});
    Log().clear();
    PlatformMouse::MoveTo({dropped.left + 10, dropped.top + 1 + 4 * rowHeight + 2});
    EventQueue::RunDue();
    // The highlight belongs to the list alone until a row is clicked. The list says 4 here, while
    // the combo box must still say 2 after the click outside.
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 4) << "the row under the mouse is highlighted";
    // 200 to the right is past the 120 wide field and the list below it, yet still over the parent
    // window.
    ClickAt({field.left + 200, field.top + 100});
    EXPECT_EQ(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0), FALSE);
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(Heard(), (std::vector<WORD>{CBN_SELENDCANCEL, CBN_CLOSEUP}));

    // A disabled combo box does not drop.
    EnableWindow(combo, FALSE);
    SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
    EXPECT_EQ(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0), FALSE);
}

TEST_F(ComboBoxTest, KeysMoveTheSelectionAndTellEachChange)
{
    HWND combo = Combo(CBS_DROPDOWNLIST);
    Fill(combo, {u"s", u"minutes", u"hours", u"m:ss", u"h:mm:ss"});
    SetFocus(combo);
    Log().clear();
    // One key and what must follow. notified is false where the selection stays put, at either end
    // of the list or when no item matches, because CBN_SELCHANGE tells of changes only.
    struct Step {
        WPARAM key;
        bool typed; // WM_CHAR rather than WM_KEYDOWN
        int selection;
        bool notified;
    };
    // Each step starts from the selection the one before left, so their order can't be changed. A
    // typed letter searches from the item after the selected one: from 0, h finds hours at 2; from
    // there H goes on to h:mm:ss at 4.
    const Step steps[] = {
        {VK_DOWN, false, 0, true},                                                       // from none to the first
        {VK_DOWN, false, 1, true}, {VK_END, false, 4, true}, {VK_DOWN, false, 4, false}, // no further
        {VK_HOME, false, 0, true}, {VK_UP, false, 0, false}, {u'h', true, 2, true},      // the first with h
        {u'H', true, 4, true},                                                           // the next one, in any case
        {u'x', true, 4, false},                                                          // none begins with x
    };
    for (const Step& step : steps) {
        Log().clear();
        SendMessageW(combo, step.typed ? WM_CHAR : WM_KEYDOWN, step.key, 0);
        EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), step.selection) << "key " << step.key;
        EXPECT_EQ(Heard(), step.notified ? std::vector<WORD>{CBN_SELCHANGE} : std::vector<WORD>{})
            << "key " << step.key;
    }

    // F4 drops the list and Escape closes it; arrows in the dropped list count at once.
    Log().clear();
    SendMessageW(combo, WM_KEYDOWN, VK_F4, 0);
    EXPECT_EQ(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0), TRUE);
    // The steps above left item 4 selected, so this selects 3 and reports it while the list is
    // still open. Escape then closes the list but doesn't bring 4 back, although it reports
    // CBN_SELENDCANCEL.
    SendMessageW(combo, WM_KEYDOWN, VK_UP, 0);
    SendMessageW(combo, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0), FALSE);
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 3);
    EXPECT_EQ(Heard(), (std::vector<WORD>{CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDCANCEL, CBN_CLOSEUP}));

    // Losing the focus closes a dropped list and says so.
    SendMessageW(combo, WM_KEYDOWN, VK_F4, 0);
    Log().clear();
    // The closing must be told before CBN_KILLFOCUS, so that the parent never hears that the focus
    // is gone while the list still counts as open.
    SetFocus(dialog);
    EXPECT_EQ(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0), FALSE);
    EXPECT_EQ(Heard(), (std::vector<WORD>{CBN_SELENDCANCEL, CBN_CLOSEUP, CBN_KILLFOCUS}));

    // Hidden, it closes its list too; destroyed, it takes its list along.
    SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
    ShowWindow(combo, SW_HIDE);
    EXPECT_EQ(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0), FALSE);
    EXPECT_EQ(DroppedList(), nullptr);
    // Counted with the list closed: the hidden list is still a window, so destroying the combo box
    // must take away two, the control and its list.
    const std::size_t windows = PlatformWindows::WindowCount();
    DestroyWindow(combo);
    EXPECT_EQ(PlatformWindows::WindowCount(), windows - 2);
}

TEST_F(ComboBoxTest, ADropDownKeepsTypedTextAndTellsEachEdit)
{
    HWND combo = Combo(CBS_DROPDOWN);
    Fill(combo, {u"1-3", u"all"});
    SendMessageW(combo, CB_LIMITTEXT, 4, 0);
    // Sent to the combo box itself, which has to hand the characters on to its text part even
    // though nothing has the focus here.
    for (const char16_t unit : std::u16string(u"2,45x"))
        SendMessageW(combo, WM_CHAR, unit, 0);
    EXPECT_EQ(Text(combo), u"2,45") << "the fifth character is beyond the limit";
    SendMessageW(combo, WM_CHAR, 0x08, 0);
    EXPECT_EQ(Text(combo), u"2,4");
    // Five pairs for six keys: four accepted characters and the backspace. The refused x changes
    // nothing and so reports nothing.
    EXPECT_EQ(Heard(), (std::vector<WORD>{CBN_EDITUPDATE, CBN_EDITCHANGE, CBN_EDITUPDATE, CBN_EDITCHANGE,
                                          CBN_EDITUPDATE, CBN_EDITCHANGE, CBN_EDITUPDATE, CBN_EDITCHANGE,
                                          CBN_EDITUPDATE, CBN_EDITCHANGE}));

    // Setting the text or the selection tells nobody; a selection shows its item's text.
    Log().clear();
    SetWindowTextW(combo, u"5");
    EXPECT_EQ(Text(combo), u"5");
    SendMessageW(combo, CB_SETCURSEL, 1, 0);
    EXPECT_EQ(Text(combo), u"all");
    EXPECT_TRUE(Heard().empty());
    // Removing the items empties the text part as well, even though its text could have been typed
    // by the user.
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    EXPECT_EQ(Text(combo), u"");

    // A drop-down list has no text of its own: a text selects the item that bears it.
    HWND list = Combo(CBS_DROPDOWNLIST);
    Fill(list, {u"Samplix", u"Samplix and TR Recurra Pod"});
    // The whole text must match, in any case: the text also begins with Samplix, but item 1 is
    // selected and not item 0. A text that no item bears is answered with CB_ERR and leaves the
    // selection alone.
    EXPECT_EQ(SendMessageW(list, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(u"samplix and tr recurra pod")), TRUE);
    EXPECT_EQ(SendMessageW(list, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(SendMessageW(list, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(u"other")), CB_ERR);
    EXPECT_EQ(SendMessageW(list, CB_GETCURSEL, 0, 0), 1);
    WCHAR small[4] = {};
    EXPECT_EQ(GetWindowTextW(list, small, 4), 3) << "the text is cut to the caller's buffer";
    EXPECT_EQ(std::u16string(small), u"Sam");
}

TEST_F(ComboBoxTest, ADropDownsTextPartIsAnEditChildThatHoldsTheTextTheFocusAndTheSelection)
{
    HWND combo = Combo(CBS_DROPDOWN);
    Fill(combo, {u"Samplix", u"Samplix and TR Recurra Pod"});
    HWND edit = GetDlgItem(combo, kTextPartId);
    ASSERT_NE(edit, nullptr);
    WCHAR name[16] = {};
    GetClassNameW(edit, name, 16);
    EXPECT_EQ(std::u16string(name), u"Edit");
    const RECT field = ScreenRect(combo);
    const RECT part = ScreenRect(edit);
    // At the right, 2 pixels of frame and 17 of button are kept free. With the field's right edge
    // at 140, the text part must end at 121 or before.
    EXPECT_TRUE(part.left > field.left && part.top > field.top && part.bottom < field.bottom &&
                part.right <= field.right - 2 - 17)
        << "inside the frame, left of the button";
    HGDIOBJ font = GetStockObject(DEFAULT_GUI_FONT);
    // The font and the text limit are set on the combo box but take effect in the edit child, so
    // both must be passed on to it.
    SendMessageW(combo, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    EXPECT_EQ(SendMessageW(edit, WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(font));
    SendMessageW(combo, CB_LIMITTEXT, 5, 0);
    EXPECT_EQ(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0), 5);

    SetWindowTextW(combo, u"Tx 12");
    EXPECT_EQ(Text(edit), u"Tx 12");
    SetFocus(combo);
    EXPECT_EQ(GetFocus(), edit) << "the focus lives in the text part";
    EXPECT_EQ(EditSelection(combo), std::make_pair(DWORD{0}, DWORD{5})) << "all of it selected";
    // The focus goes first to the combo box and then on to its text part, but the parent hears of
    // it once. The log goes back to the start of the test, so the text, font and limit set above
    // were silent too.
    EXPECT_EQ(Heard(), std::vector<WORD>{CBN_SETFOCUS});

    struct Case {
        int from, to; // as CB_SETEDITSEL takes them, -1 included
        DWORD start, end;
    };
    // The text is still Tx 12, five units long. The last case relies on the one before it, whose
    // selection from 2 to 5 left the caret at 5.
    const Case cases[] = {
        {1, 3, 1, 3},
        {0, -1, 0, 5}, // -1 as the end: to the end
        {2, 40, 2, 5}, // cut to the text
        {-1, 0, 5, 5}, // -1 as the start: no selection, the caret stays
    };
    for (const Case& c : cases) {
        // Both positions travel as 16-bit halves of lParam, so -1 arrives as 0xFFFF and has to be
        // understood as -1 again, not as a position far beyond the text.
        EXPECT_EQ(SendMessageW(combo, CB_SETEDITSEL, 0, MAKELPARAM(static_cast<WORD>(c.from), static_cast<WORD>(c.to))),
                  TRUE);
        EXPECT_EQ(EditSelection(combo), std::make_pair(c.start, c.end)) << c.from << ", " << c.to;
    }

    // A selected item's text goes into the text part, all selected, without a word to anyone.
    Log().clear();
    SendMessageW(combo, CB_SETCURSEL, 1, 0);
    EXPECT_EQ(Text(edit), u"Samplix and TR Recurra Pod") << "the limit is for typing only";
    EXPECT_EQ(EditSelection(combo), std::make_pair(DWORD{0}, DWORD{26}));
    EXPECT_TRUE(Heard().empty());

    // Leaving takes the selection away and says so once.
    SetFocus(dialog);
    EXPECT_EQ(Heard(), std::vector<WORD>{CBN_KILLFOCUS});
    // Only the lack of a selection is checked; where the caret stays is left open.
    const auto [start, end] = EditSelection(combo);
    EXPECT_EQ(start, end);

    EnableWindow(combo, FALSE);
    EXPECT_FALSE(IsWindowEnabled(edit));

    // A drop-down list has no text part.
    HWND list = Combo(CBS_DROPDOWNLIST);
    EXPECT_EQ(GetDlgItem(list, kTextPartId), nullptr);
    EXPECT_EQ(SendMessageW(list, CB_GETEDITSEL, 0, 0), CB_ERR);
    EXPECT_EQ(SendMessageW(list, CB_SETEDITSEL, 0, MAKELPARAM(0, 1)), CB_ERR);
}

TEST_F(ComboBoxTest, TheUsersKeysEditTheTextPartAndTheListKeysReachTheComboBox)
{
    HWND combo = Combo(CBS_DROPDOWN);
    Fill(combo, {u"1-3", u"2,4", u"all"});
    SendMessageW(combo, CB_LIMITTEXT, 5, 0);
    // Selecting an item and then giving the focus leaves the text all selected, so the first
    // character typed below replaces the whole of it.
    SendMessageW(combo, CB_SETCURSEL, 2, 0);
    SetFocus(combo);
    HWND edit = GetFocus();
    Log().clear();

    // What is typed replaces the selected text, goes in at the caret, and stands for no item.
    TypeAndRun(u"1,3");
    // Home puts the caret before 1,3 so that the next characters are inserted there. 2 and the
    // comma make 2,1,3, which is the limit of five units, and the 9 is refused.
    Stroke(VK_HOME);
    TypeAndRun(u"2,9"); // the 9 would pass the limit
    EXPECT_EQ(Text(combo), u"2,1,3");
    // Item 2 was selected before the typing. Editing the text gives that selection up, so a caller
    // that reads CB_GETCURSEL must expect CB_ERR and take the text instead.
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), CB_ERR);
    std::vector<WORD> fiveEdits;
    for (int i = 0; i < 5; ++i)
        fiveEdits.insert(fiveEdits.end(), {CBN_EDITUPDATE, CBN_EDITCHANGE});
    EXPECT_EQ(Heard(), fiveEdits);

    // The arrows pick items, whose text comes in all selected.
    Log().clear();
    // With no item selected, the first press goes to item 0 and the second to item 1, each with a
    // CBN_SELCHANGE of its own.
    Stroke(VK_DOWN);
    Stroke(VK_DOWN);
    EXPECT_EQ(Text(combo), u"2,4");
    EXPECT_EQ(EditSelection(combo), std::make_pair(DWORD{0}, DWORD{3}));
    EXPECT_EQ(Heard(), (std::vector<WORD>{CBN_SELCHANGE, CBN_SELCHANGE}));
    EXPECT_EQ(GetFocus(), edit);
    // DLGC_WANTALLKEYS would keep Enter and Escape from the dialog's default and cancel buttons.
    // The text part may claim them only while the list is open, when they serve to close it.
    EXPECT_EQ(SendMessageW(edit, WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS, 0) << "Enter is the dialog's";

    // Dropped, the list follows what is typed, and Enter takes the item it shows.
    Log().clear();
    Stroke(VK_F4);
    ASSERT_EQ(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0), TRUE);
    EXPECT_NE(SendMessageW(edit, WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS, 0) << "Enter and Escape close the list";
    // The a replaces the selected 2,4, and the list moves to all, the item that begins with it.
    // The text isn't completed until Enter is pressed.
    TypeAndRun(u"a");
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(Text(combo), u"a");
    Stroke(VK_RETURN);
    EXPECT_EQ(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0), FALSE);
    EXPECT_EQ(Text(combo), u"all");
    // There is no CBN_SELCHANGE here, although the selection went from 1 to 2: a parent that
    // follows only that code would miss a pick made by typing and Enter.
    EXPECT_EQ(Heard(), (std::vector<WORD>{CBN_DROPDOWN, CBN_EDITUPDATE, CBN_EDITCHANGE, CBN_SELENDOK, CBN_CLOSEUP}));

    // Escape closes it and leaves what was typed.
    Stroke(VK_F4);
    // No item begins with x. It replaces the whole text that Enter brought in, which shows that
    // text was left selected.
    TypeAndRun(u"x");
    Stroke(VK_ESCAPE);
    EXPECT_EQ(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0), FALSE);
    EXPECT_EQ(Text(combo), u"x");
}

TEST_F(ComboBoxTest, AClickInTheTextPartPlacesTheCaretAndOneOnTheButtonDropsTheList)
{
    HWND combo = Combo(CBS_DROPDOWN);
    Fill(combo, {u"Tx 1", u"Tx 2", u"Tx 3"});
    SetWindowTextW(combo, u"Tx 1");
    HWND edit = GetDlgItem(combo, kTextPartId);
    const RECT part = ScreenRect(edit);
    // Two pixels from the right end of the text part is well past the short text, so the caret
    // goes to the nearest place, after the fourth character.
    ClickAt({part.right - 2, (part.top + part.bottom) / 2});
    EXPECT_EQ(GetFocus(), edit);
    EXPECT_EQ(EditSelection(combo), std::make_pair(DWORD{4}, DWORD{4})) << "the caret after the text";
    EXPECT_EQ(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0), FALSE);
    EXPECT_EQ(Heard(), std::vector<WORD>{CBN_SETFOCUS});

    Log().clear();
    const RECT field = ScreenRect(combo);
    // Eight pixels from the right edge is within the 17 wide button.
    ClickAt({field.right - 8, field.top + 5});
    HWND list = DroppedList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(GetFocus(), edit);
    // Nothing has selected an item so far; opening the list looked up the text Tx 1 and found item
    // 0. That isn't reported: the one CBN_SELCHANGE expected below is for the row clicked.
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 0) << "the list opens at the text";
    const RECT dropped = ScreenRect(list);
    const int rowHeight = static_cast<int>(SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0));
    ClickAt({dropped.left + 10, dropped.top + 1 + 2 * rowHeight + rowHeight / 2});
    EXPECT_EQ(Text(combo), u"Tx 3");
    EXPECT_EQ(EditSelection(combo), std::make_pair(DWORD{0}, DWORD{4}));
    EXPECT_EQ(Heard(), (std::vector<WORD>{CBN_DROPDOWN, CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE}));
}

TEST_F(ComboBoxTest, ADropDownShowsItsTextPartInTheField)
{
    HWND combo = Combo(CBS_DROPDOWN | CBS_AUTOHSCROLL, 80);
    Fill(combo, {u"Samplix"});
    SendMessageW(combo, CB_SETCURSEL, 0, 0);
    // Disabled from its creation and given a text but no items, so that one picture shows the
    // focused and the disabled look side by side.
    HWND disabled = CreateWindowExW(0, WC_COMBOBOXW, u"", WS_CHILD | WS_VISIBLE | WS_DISABLED | CBS_DROPDOWN, 140, 10,
                                    80, 80, dialog, nullptr, nullptr, nullptr);
    SetWindowTextW(disabled, u"1,3-5");
    SetFocus(combo);

    EXPECT_TRUE(DrawsAsPicture(dialog, "combobox-dropdown"));
}

TEST_F(ComboBoxTest, AnOwnerDrawnComboBoxAsksItsParentForHeightsAndDrawings)
{
    std::vector<MEASUREITEMSTRUCT> measured;
    std::vector<DRAWITEMSTRUCT> drawn;
    // This must be in place before the combo box is made, because it asks for its heights during
    // its creation.
    MessageRecorder::CurrentHandler() = [&](HWND, UINT message, WPARAM, LPARAM lParam, LRESULT& answer) {
        if (message == WM_MEASUREITEM) {
            auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            // An itemID of -1 asks about the field, other values about the rows of the list. The
            // two answers differ so that the checks below can tell which was used where.
            measure->itemHeight = measure->itemID == static_cast<UINT>(-1) ? 20 : 25;
            measured.push_back(*measure);
            answer = TRUE;
            return true;
        }
        if (message == WM_DRAWITEM) {
            drawn.push_back(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
            answer = TRUE;
            return true;
        }
        return false;
    };
    HWND combo = Combo(CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED);
    ASSERT_EQ(measured.size(), 2u);
    EXPECT_EQ(measured[0].CtlType, ODT_COMBOBOX);
    EXPECT_EQ(measured[0].CtlID, static_cast<UINT>(kComboId));
    EXPECT_EQ(SendMessageW(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0), 20);
    EXPECT_EQ(SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0), 25);
    // 20 for the field as the parent answered, and 6 for the frame above and below it.
    EXPECT_EQ(ScreenRect(combo).bottom - ScreenRect(combo).top, 26) << "the field and its frame";

    // Without CBS_HASSTRINGS an item is the caller's value.
    EXPECT_EQ(SendMessageW(combo, CB_ADDSTRING, 0, 0x1234), 0);
    EXPECT_EQ(SendMessageW(combo, CB_GETITEMDATA, 0, 0), 0x1234);
    // With no strings to compare, the search looks for the value itself.
    EXPECT_EQ(SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), 0x1234), 0);
    SendMessageW(combo, CB_SETCURSEL, 0, 0);
    SetFocus(combo);
    PlatformWindows::WindowPicture picture;
    std::string error;
    // Taking the snapshot makes the window paint, and that is what brings the WM_DRAWITEM
    // messages.
    ASSERT_TRUE(PlatformWindows::SnapshotWindow(dialog, picture, error)) << error;
    ASSERT_FALSE(drawn.empty());
    // The last drawing counts, since the field may have been drawn before in another state. This
    // refers into the vector and is valid only until drawn is cleared below.
    const DRAWITEMSTRUCT& field = drawn.back();
    EXPECT_EQ(field.CtlType, ODT_COMBOBOX);
    EXPECT_EQ(field.itemID, 0u);
    EXPECT_EQ(field.itemData, 0x1234u);
    EXPECT_EQ(field.itemState, ODS_COMBOBOXEDIT | ODS_SELECTED | ODS_FOCUS);
    EXPECT_EQ(field.rcItem.bottom - field.rcItem.top, 20);
    EXPECT_EQ(field.hwndItem, combo);

    // The dropped list's rows go to the same parent, in the combo box's name.
    drawn.clear();
    SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
    HWND list = DroppedList();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(PlatformWindows::SnapshotWindow(list, picture, error)) << error;
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.back().CtlID, static_cast<UINT>(kComboId));
    // Without this flag the parent knows that it draws a row of the list and not the field. The
    // row's height is accordingly 25, not 20.
    EXPECT_EQ(drawn.back().itemState & ODS_COMBOBOXEDIT, 0u);
    EXPECT_EQ(drawn.back().rcItem.bottom - drawn.back().rcItem.top, 25);
}

TEST_F(ComboBoxTest, AListBoxSelectsWithMouseAndKeysAndKeepsTheSelectionInView)
{
    HWND list = CreateWindowExW(0, WC_LISTBOXW, u"", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, 10, 10,
                                100, 60, dialog, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kComboId)), nullptr,
                                nullptr);
    ASSERT_NE(list, nullptr);
    for (const char16_t* text : {u"one", u"two", u"three", u"four", u"five", u"six", u"seven", u"eight"})
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    const int rowHeight = static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
    // The border takes a pixel at the top and one at the bottom, and the division drops a row that
    // shows only in part: rows 16 high would give 58 / 16 = 3. Fewer than eight must fit, or
    // nothing would scroll.
    const int rows = (60 - 2) / rowHeight;
    ASSERT_LT(rows, 8);

    const RECT screen = ScreenRect(list);
    ClickAt({screen.left + 10, screen.top + 1 + rowHeight + 1});
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(GetFocus(), list);
    EXPECT_EQ(Heard(), (std::vector<WORD>{LBN_SETFOCUS, LBN_SELCHANGE}));

    Log().clear();
    SendMessageW(list, WM_KEYDOWN, VK_END, 0);
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 7);
    // The last item comes in as the bottom row, so with 3 rows in view the top one would be 5.
    EXPECT_EQ(SendMessageW(list, LB_GETTOPINDEX, 0, 0), 8 - rows);
    SendMessageW(list, WM_CHAR, u't', 0);
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 1) << "going round to the first item with t";
    // The list scrolls up only as far as it must to show item 1, which therefore becomes the top
    // row.
    EXPECT_EQ(SendMessageW(list, LB_GETTOPINDEX, 0, 0), 1);
    EXPECT_EQ(Heard(), (std::vector<WORD>{LBN_SELCHANGE, LBN_SELCHANGE}));
    // Unlike CB_SETCURSEL, which clears the selection for an index beyond the items, this leaves
    // it as it was.
    EXPECT_EQ(SendMessageW(list, LB_SETCURSEL, 8, 0), LB_ERR);
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 1);
}

TEST_F(ComboBoxTest, AFocusedDropDownListAndItsDroppedListLookClassic)
{
    HWND combo = Combo(CBS_DROPDOWNLIST, 80);
    Fill(combo, {u"Samplix", u"Samplix and TR Recurra Pod", u"Tx 3"});
    SendMessageW(combo, CB_SETCURSEL, 0, 0);
    HWND disabled = CreateWindowExW(0, WC_COMBOBOXW, u"", WS_CHILD | WS_VISIBLE | WS_DISABLED | CBS_DROPDOWNLIST, 140,
                                    10, 80, 80, dialog, nullptr, nullptr, nullptr);
    Fill(disabled, {u"Tx 1"});
    SendMessageW(disabled, CB_SETCURSEL, 0, 0);
    SetFocus(combo);

    PlatformWindows::WindowPicture picture;
    std::string error;
    ASSERT_TRUE(PlatformWindows::SnapshotWindow(dialog, picture, error)) << error;
    const RECT field = ScreenRect(combo);
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    // A COLORREF has red in its lowest byte, while the picture's pixels have it in the third, so
    // red and blue change places: 0x0000FF becomes 0xFF0000.
    const std::uint32_t highlightPixel =
        ((highlight & 0xFF) << 16) | (highlight & 0xFF00) | ((highlight >> 16) & 0xFF);
    // The picture starts at the window's corner, so its screen position (10, 20) is taken off. The
    // point is 4 pixels inside the field's left edge, at x = 20 - 10 + 4 = 14, and halfway down.
    EXPECT_EQ(picture.At(field.left - 10 + 4, (field.top + field.bottom) / 2 - 20), highlightPixel)
        << "a focused drop-down list shows its selection highlighted";
    EXPECT_TRUE(DrawsAsPicture(dialog, "combobox"));

    // Opened and moved one down, the list shows item 1 highlighted. It is a top-level window and
    // so needs a picture of its own.
    SendMessageW(combo, WM_KEYDOWN, VK_F4, 0);
    SendMessageW(combo, WM_KEYDOWN, VK_DOWN, 0);
    HWND list = DroppedList();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(DrawsAsPicture(list, "combobox-dropped"));
}

// A modal answer picks in a combo box as the user would: the dialog hears the change, and a
// text that names no item of a drop-down list is refused with the reason.
TEST_F(ComboBoxTest, AModalAnswerPicksAnItemAndRefusesOneTheListLacks)
{
    // Static because the dialog procedure becomes a plain function pointer and can't capture a
    // local. It outlives the test, so it is cleared first in case the test runs again in the same
    // process.
    static std::vector<int> picked;
    picked.clear();
    const DLGPROC procedure = [](HWND dialog, UINT message, WPARAM wParam, LPARAM) -> INT_PTR {
        if (message == WM_INITDIALOG) {
            for (const char16_t* text : {u"Samplix", u"Samplix and TR Recurra Pod"})
                SendDlgItemMessageW(dialog, 1111, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
            // Starting at item 0 makes the answer for item 1 a real change. This selection by
            // message sends no CBN_SELCHANGE, so picked stays empty until the answer is applied.
            SendDlgItemMessageW(dialog, 1111, CB_SETCURSEL, 0, 0);
            return TRUE;
        }
        // The index is read while the notification is handled, so the new selection must already
        // be in force by then.
        if (message == WM_COMMAND && LOWORD(wParam) == 1111 && HIWORD(wParam) == CBN_SELCHANGE)
            picked.push_back(static_cast<int>(SendDlgItemMessageW(dialog, 1111, CB_GETCURSEL, 0, 0)));
        if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
            EndDialog(dialog, LOWORD(wParam));
            return TRUE;
        }
        return FALSE;
    };
    ModalScript::Reset();
    // Queued beforehand because DialogBoxParamW returns only when the dialog has ended. The text
    // differs from the item in case and must still find it.
    ModalScript::QueueDialogAnswer(IDOK, {{u"1111", u"samplix and tr recurra pod"}}, u"Combo Test");
    EXPECT_EQ(DialogBoxParamW(GetModuleHandleW(nullptr), u"COMBODIALOG", nullptr, procedure, 0), IDOK);
    EXPECT_EQ(picked, std::vector<int>{1});

    ModalScript::QueueDialogAnswer(IDOK, {{u"1111", u"Zurid Uvez"}}, u"Combo Test");
    // IDOK was queued, but an answer that can't be entered ends the dialog with IDCANCEL instead,
    // and the reason goes into the record.
    EXPECT_EQ(DialogBoxParamW(GetModuleHandleW(nullptr), u"COMBODIALOG", nullptr, procedure, 0), IDCANCEL);
    // One record for each dialog, the refused one second. The count relies on the reset at the
    // start.
    ASSERT_EQ(ModalScript::Recorded().size(), 2u);
    EXPECT_EQ(ModalScript::Recorded()[1].error, u"field 1111: the list has no item \"Zurid Uvez\"");
    EXPECT_EQ(picked, std::vector<int>{1});
    ModalScript::Reset();
}

} // namespace
