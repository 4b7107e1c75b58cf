/*
 * Drives built-in buttons, progress bars and statics through messages and dialog-item calls, and
 * checks the state they keep and what their parent hears. The fixture makes a parent window for
 * each test, Control puts children in it, and Commands picks the parent's WM_COMMAND messages out
 * of the recorder's log. That log also holds whatever came before, so a test that compares exact
 * commands clears it after making its controls. The last two tests, on dialog units and window
 * classes, work without the fixture and clean up their own windows and classes.
 */
#include "MessageRecorder.h"

#include "platform/win32/Window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using MessageRecorder::Log;

class BuiltInControlsTest : public MessageRecorder::Fixture {
protected:
    void SetUp() override
    {
        // This override hides the base's SetUp, so it is called by name before the parent window
        // is made.
        Fixture::SetUp();
        dialog = Make();
    }

    // For a child window the menu argument carries the control's id, hence the casts. The control
    // is hidden unless the style adds WS_VISIBLE. The check is an EXPECT because a fatal assertion
    // can't be used in a function that returns a value.
    HWND Control(LPCWSTR className, DWORD style, int id, LPCWSTR text = u"")
    {
        HWND control = CreateWindowExW(0, className, text, WS_CHILD | style, 0, 0, 50, 14, dialog,
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
        EXPECT_NE(control, nullptr);
        return control;
    }

    // The WM_COMMAND messages the dialog received, as (id, code, control).
    std::vector<std::tuple<int, int, HWND>> Commands() const
    {
        std::vector<std::tuple<int, int, HWND>> commands;
        // The window test leaves out messages that went to the controls themselves.
        for (const auto& received : Log()) {
            if (received.window == dialog && received.message == WM_COMMAND)
                commands.emplace_back(LOWORD(received.wParam), HIWORD(received.wParam),
                                      reinterpret_cast<HWND>(received.lParam));
        }
        return commands;
    }

    // Parent of the controls that Control makes; null until SetUp.
    HWND dialog = nullptr;
};

TEST_F(BuiltInControlsTest, AClickReachesTheParentUnlessTheButtonIsDisabled)
{
    HWND start = Control(u"BUTTON", BS_PUSHBUTTON, 1001, u"Start"); // class names ignore case
    HWND group = Control(WC_BUTTONW, BS_GROUPBOX, 1002, u"Schedule");
    // Drops what creating the controls logged, so that the list below holds the results of the
    // three clicks alone.
    Log().clear();
    SendMessageW(start, BM_CLICK, 0, 0); // hidden, yet clicked
    SendMessageW(group, BM_CLICK, 0, 0);
    EnableWindow(start, FALSE);
    SendMessageW(start, BM_CLICK, 0, 0);
    // One entry from three clicks: neither the group box nor the disabled button may add one.
    EXPECT_EQ(Commands(), (std::vector<std::tuple<int, int, HWND>>{{1001, BN_CLICKED, start}}));
    EXPECT_EQ(SendMessageW(start, BM_GETCHECK, 0, 0), static_cast<LRESULT>(BST_UNCHECKED));
    WCHAR text[16];
    // The buffer size of 16 counts the terminator, but the returned 5 doesn't.
    EXPECT_EQ(GetDlgItemTextW(dialog, 1001, text, 16), 5u);
    EXPECT_EQ(std::u16string(text), u"Start");
}

TEST_F(BuiltInControlsTest, CheckBoxesAndRadioButtonsKeepTheirState)
{
    HWND autoCheck = Control(WC_BUTTONW, BS_AUTOCHECKBOX | WS_GROUP, 1);
    HWND plainCheck = Control(WC_BUTTONW, BS_CHECKBOX, 2);
    // WS_GROUP starts a group that runs to the next control with that style, so buttons 3 and 4
    // exclude each other and 5 stands apart.
    HWND first = Control(WC_BUTTONW, BS_AUTORADIOBUTTON | WS_GROUP, 3);
    HWND second = Control(WC_BUTTONW, BS_AUTORADIOBUTTON, 4);
    HWND nextGroup = Control(WC_BUTTONW, BS_AUTORADIOBUTTON | WS_GROUP, 5);
    auto checked = [](HWND button) { return SendMessageW(button, BM_GETCHECK, 0, 0); };

    SendMessageW(autoCheck, BM_CLICK, 0, 0);
    EXPECT_EQ(checked(autoCheck), static_cast<LRESULT>(BST_CHECKED));
    SendMessageW(autoCheck, BM_CLICK, 0, 0);
    EXPECT_EQ(checked(autoCheck), static_cast<LRESULT>(BST_UNCHECKED));
    SendMessageW(plainCheck, BM_CLICK, 0, 0); // the parent decides for a plain one
    EXPECT_EQ(checked(plainCheck), static_cast<LRESULT>(BST_UNCHECKED));
    SendMessageW(plainCheck, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(checked(plainCheck), static_cast<LRESULT>(BST_CHECKED));

    // Checked before the clicks, so the end of the test can show that clicks in the neighbouring
    // group leave it alone.
    SendMessageW(nextGroup, BM_SETCHECK, BST_CHECKED, 0);
    SendMessageW(first, BM_CLICK, 0, 0);
    SendMessageW(second, BM_CLICK, 0, 0);
    EXPECT_EQ(checked(first), static_cast<LRESULT>(BST_UNCHECKED));
    EXPECT_EQ(checked(second), static_cast<LRESULT>(BST_CHECKED));
    EXPECT_EQ(checked(nextGroup), static_cast<LRESULT>(BST_CHECKED)); // another group
    // Two clicks on the automatic check box, one on the plain one and one on each of the first two
    // radio buttons; BM_SETCHECK sends no command.
    EXPECT_EQ(Commands().size(), 5u);                                 // every click, whatever it changed
}

TEST_F(BuiltInControlsTest, AProgressBarKeepsItsPositionInsideItsRange)
{
    HWND bar = Control(PROGRESS_CLASSW, 0, 1);
    auto position = [&] { return SendMessageW(bar, PBM_GETPOS, 0, 0); };
    EXPECT_EQ(SendMessageW(bar, PBM_GETRANGE, FALSE, 0), 100); // until a range is set
    struct Step {
        int set;
        LRESULT previous;
        LRESULT now;
    };
    // Each step starts where the last one ended: 40 is kept, 150 is cut to 100 and -5 is raised to
    // 0. PBM_SETPOS answers with the position before the change.
    for (const Step& step : {Step{40, 0, 40}, Step{150, 40, 100}, Step{-5, 100, 0}}) {
        EXPECT_EQ(SendMessageW(bar, PBM_SETPOS, static_cast<WPARAM>(step.set), 0), step.previous) << step.set;
        EXPECT_EQ(position(), step.now) << step.set;
    }
    SendMessageW(bar, PBM_SETPOS, 90, 0);
    // The answer packs the old range, with the low limit 0 in the low word and the high limit 100
    // in the high word.
    EXPECT_EQ(SendMessageW(bar, PBM_SETRANGE32, 10, 50), MAKELRESULT(0, 100));
    EXPECT_EQ(position(), 50); // a narrower range takes the position along
    // 50 - 100 gives -50, which is raised to the low limit 10. The answer is again the position
    // before the step.
    EXPECT_EQ(SendMessageW(bar, PBM_DELTAPOS, static_cast<WPARAM>(-100), 0), 50);
    EXPECT_EQ(position(), 10);
    PBRANGE range{};
    // TRUE asks for the low limit as the answer, where FALSE above asked for the high one; the
    // structure receives both.
    EXPECT_EQ(SendMessageW(bar, PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range)), 10);
    EXPECT_EQ(range.iHigh, 50);
    EXPECT_GT(PlatformWindows::InvalidationCount(bar), 0u);
}

TEST_F(BuiltInControlsTest, AStaticKeepsItsTextAndDialogItemsAreFoundById)
{
    HWND label = Control(WC_STATICW, SS_LEFT, 2001, u"Next sample in");
    EXPECT_EQ(GetDlgItem(dialog, 2001), label);
    EXPECT_EQ(GetDlgItem(dialog, 2002), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_CONTROL_ID_NOT_FOUND);
    EXPECT_TRUE(SetDlgItemTextW(dialog, 2001, u"00:00:05"));
    EXPECT_FALSE(SetDlgItemTextW(dialog, 2002, u"nowhere"));
    WCHAR text[16] = u"junk";
    EXPECT_EQ(GetDlgItemTextW(dialog, 2001, text, 16), 8u);
    EXPECT_EQ(std::u16string(text), u"00:00:05");
    EXPECT_EQ(GetDlgItemTextW(dialog, 2002, text, 16), 0u);
    // The buffer held the label's text until now, so a failed read has to empty it.
    EXPECT_EQ(text[0], 0);
    // One redraw for the one text set; creating the label and the failed call for 2002 add none.
    EXPECT_EQ(PlatformWindows::InvalidationCount(label), 1u);
    WCHAR name[32];
    GetClassNameW(label, name, 32);
    EXPECT_EQ(std::u16string(name), u"Static");
}

// A window procedure is a plain function with no place for a test's data, so the procedure it
// replaced and the texts it saw are kept in globals.
WNDPROC gStaticProcedure = nullptr;
std::vector<std::u16string> gTextsSeen;

// Records the text, then passes the message on to the replaced procedure, without which the label
// would not keep it.
LRESULT CALLBACK WatchingStaticProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SETTEXT)
        gTextsSeen.emplace_back(reinterpret_cast<LPCWSTR>(lParam));
    return CallWindowProcW(gStaticProcedure, window, message, wParam, lParam);
}

// The built-in static keeps a new text without a message round trip; one whose procedure was
// replaced still sees WM_SETTEXT, and its text ends the same.
TEST_F(BuiltInControlsTest, AStaticWithAnotherProcedureStillSeesItsNewText)
{
    HWND label = Control(WC_STATICW, SS_LEFT, 2001);
    gTextsSeen.clear();
    gStaticProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(label, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WatchingStaticProcedure)));
    EXPECT_TRUE(SetWindowTextW(label, u"00:00:05"));
    EXPECT_EQ(gTextsSeen, std::vector<std::u16string>{u"00:00:05"});
    SetWindowLongPtrW(label, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(gStaticProcedure));
    EXPECT_TRUE(SetWindowTextW(label, u"00:00:04"));
    // Still one: the second text was set after the original procedure was put back.
    EXPECT_EQ(gTextsSeen.size(), 1u);
    WCHAR text[16] = {};
    GetWindowTextW(label, text, 16);
    EXPECT_EQ(std::u16string(text), u"00:00:04");
    // One redraw for each of the two texts, whichever way it reached the label.
    EXPECT_EQ(PlatformWindows::InvalidationCount(label), 2u);
}

TEST(DialogUnitsTest, MapDialogRectUsesTheFixedBaseUnits)
{
    HWND dialog = CreateWindowExW(0, u"Dialog", u"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    // Horizontal values are scaled by 6 / 4 and vertical ones by 13 / 8, with fractions cut: 8 *
    // 13 / 8 = 13 and 187 * 6 / 4 = 280.5, which becomes 280.
    RECT rect{7, 8, 187, 101};
    ASSERT_TRUE(MapDialogRect(dialog, &rect));
    EXPECT_EQ(rect.left, 10); // 7 * 6 / 4 = 10.5, cut
    EXPECT_EQ(rect.top, 13);
    EXPECT_EQ(rect.right, 280);
    EXPECT_EQ(rect.bottom, 164); // 101 * 13 / 8 = 164.125
    EXPECT_FALSE(MapDialogRect(dialog, nullptr));
    DestroyWindow(dialog);
    // The handle of a destroyed window is refused, even with a good rectangle.
    EXPECT_FALSE(MapDialogRect(dialog, &rect));
}

TEST(WindowClassTest, ClassesAreRegisteredOncePerInstanceAndGoOnlyWithoutWindows)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.cbWndExtra = 16;
    windowClass.lpszClassName = u"KymoPanel";
    const ATOM atom = RegisterClassExW(&windowClass);
    ASSERT_NE(atom, 0);
    // Class names are compared without regard to case, so this is a second registration of the
    // same class by the same instance.
    windowClass.lpszClassName = u"KYMOPANEL";
    EXPECT_EQ(RegisterClassExW(&windowClass), 0);
    EXPECT_EQ(GetLastError(), ERROR_CLASS_ALREADY_EXISTS);
    // A made-up handle value, enough for class registration to tell two modules apart.
    auto* otherModule = reinterpret_cast<HINSTANCE>(0x5000);
    windowClass.hInstance = otherModule;
    EXPECT_EQ(RegisterClassExW(&windowClass), atom); // another module's own class, one atom per name
    windowClass.cbSize = 0;
    EXPECT_EQ(RegisterClassExW(&windowClass), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);

    WNDCLASSEXW found{};
    EXPECT_EQ(GetClassInfoExW(nullptr, u"kymopanel", &found), atom);
    EXPECT_EQ(found.cbWndExtra, 16);
    EXPECT_TRUE(GetClassInfoExW(otherModule, WC_BUTTONW, &found)); // built in, for everyone
    EXPECT_FALSE(GetClassInfoExW(reinterpret_cast<HINSTANCE>(0x6000), u"KymoPanel", &found));

    HWND panel = CreateWindowExW(0, MAKEINTATOM(atom), u"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(panel, nullptr);
    // An 8-byte value at offset 8 ends at 16 and just fits the class's 16 extra bytes; at 9 it
    // would end at 17. The 0 returned here is the old value, as extra bytes start zeroed.
    EXPECT_EQ(SetWindowLongPtrW(panel, 8, 99), 0);
    EXPECT_EQ(GetWindowLongPtrW(panel, 8), 99);
    EXPECT_EQ(GetWindowLongPtrW(panel, 9), 0); // past the extra bytes
    EXPECT_FALSE(UnregisterClassW(u"KymoPanel", nullptr));
    EXPECT_EQ(GetLastError(), ERROR_CLASS_HAS_WINDOWS);
    // The class can't go while this window lives, so the window is destroyed before the next
    // attempt.
    DestroyWindow(panel);
    EXPECT_TRUE(UnregisterClassW(u"KymoPanel", nullptr));
    // Each instance's registration is removed on its own; taking away the first leaves this one in
    // place.
    EXPECT_TRUE(UnregisterClassW(u"KymoPanel", otherModule));
    EXPECT_FALSE(UnregisterClassW(u"KymoPanel", nullptr));
    EXPECT_EQ(GetLastError(), ERROR_CLASS_DOES_NOT_EXIST);
    EXPECT_FALSE(UnregisterClassW(WC_BUTTONW, nullptr));
}

} // namespace
