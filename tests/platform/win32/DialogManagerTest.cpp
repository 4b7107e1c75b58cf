// The dialog manager over the templates beside this file: lookup by id and language, what a
// dialog does when it is made, what its procedure answers, and modal dialogs driven by the
// modal script.
#include "MessageRecorder.h"
#include "TestRect.h"

#include "platform/gdi/Brushes.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/SystemColours.h"
#include "platform/win32/DateTimePicker.h"
#include "platform/win32/Dialog.h"
#include "platform/win32/Library.h"
#include "platform/win32/MessageBox.h"
#include "platform/win32/ModalScript.h"
#include "platform/win32/Resource.h"
#include "platform/win32/Window.h"
#include "platform/win32/WindowObject.h"
#include "platform/win32/WindowSnapshot.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using MessageRecorder::Log;

constexpr WORD kTestDialog = 500;
constexpr WORD kUnknownClassDialog = 501;
constexpr LANGID kGerman = MAKELANGID(7, 1);
constexpr LANGID kFrench = MAKELANGID(12, 1);
// Private messages start at WM_USER, so they cannot be mistaken for a system message. The tests
// below take the numbers after this one for their own messages.
constexpr UINT kAskAnswer = WM_USER + 5;
constexpr LPCWSTR kRecordingControl = u"RecordingControl";

// The buffer holds 127 units and the terminator; a longer text would be cut.
std::u16string Text(HWND window)
{
    char16_t text[128] = {};
    GetWindowTextW(window, text, 128);
    return text;
}

// Windows calls a dialog procedure as a plain function, so the fixture reaches its test through
// the static pointer. Messages go to Procedure, which notes a few of them and passes the rest to
// the handler the test has set in onMessage.
class DialogManagerTest : public MessageRecorder::Fixture {
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        ModalScript::Reset();
        // A modal dialog or box that no test queued an answer for fails the test here and is
        // answered with Cancel.
        ModalScript::SetUnexpectedHandler([](const ModalScript::Moment& moment) {
            ADD_FAILURE() << "unexpected modal moment, caption of " << moment.caption.size() << " units";
            return IDCANCEL;
        });
        // The class must be registered before a dialog is made, since a control of an unknown
        // class makes the whole dialog fail.
        WNDCLASSEXW control{};
        control.cbSize = sizeof(control);
        control.lpfnWndProc = MessageRecorder::Procedure;
        control.lpszClassName = kRecordingControl;
        control.hInstance = self;
        ASSERT_NE(RegisterClassExW(&control), 0);
        current = this;
    }
    void TearDown() override
    {
        // The windows go first: a class cannot be unregistered while a window of it exists, and
        // dialogs still being destroyed call Procedure, which needs the current pointer that is
        // cleared further down.
        PlatformWindows::DestroyAllWindows();
        EXPECT_TRUE(UnregisterClassW(kRecordingControl, self));
        ModalScript::SetUnexpectedHandler({});
        ModalScript::Reset();
        current = nullptr;
        Fixture::TearDown();
    }

    // The dialog procedure: records what it is given and lets a test act.
    static INT_PTR CALLBACK Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // For WM_INITDIALOG, wParam is the control about to get the focus and lParam the value
        // passed when the dialog was created.
        if (message == WM_INITDIALOG) {
            current->initParam = lParam;
            current->initFocus = reinterpret_cast<HWND>(wParam);
        }
        if (message == WM_COMMAND)
            current->commands.push_back(LOWORD(wParam));
        // This message is answered here, before onMessage is asked, so the result slot can be
        // tested without a handler.
        if (message == kAskAnswer) {
            // The returned TRUE only says that the message was handled; the sender gets the value
            // from this slot, so it must be written before returning.
            SetWindowLongPtrW(dialog, DWLP_MSGRESULT, 42);
            return TRUE;
        }
        // Without a handler the answer is FALSE, which leaves the message to the dialog manager's
        // default handling.
        return current->onMessage ? current->onMessage(dialog, message, wParam, lParam) : FALSE;
    }

    // The 77 is the creation parameter, which a test expects to find again in initParam.
    HWND Make(LPCWSTR name, HWND parent = nullptr) { return CreateDialogParamW(self, name, parent, Procedure, 77); }
    HWND CreateIndirect(const DLGTEMPLATE* dialogTemplate)
    {
        return CreateDialogIndirectParamW(self, dialogTemplate, nullptr, Procedure, 0);
    }

    static DialogManagerTest* current;
    HINSTANCE self = GetModuleHandleW(nullptr);
    LPARAM initParam = 0;
    HWND initFocus = nullptr;
    std::vector<int> commands;
    // TearDown destroys the remaining dialogs while this handler is still set, but after the
    // test's locals are gone. A handler that captures locals by reference therefore needs its
    // dialog ended or destroyed before the test body returns.
    std::function<INT_PTR(HWND, UINT, WPARAM, LPARAM)> onMessage;
};

DialogManagerTest* DialogManagerTest::current = nullptr;

TEST_F(DialogManagerTest, ATemplateIsFoundInTheLanguageAskedElseTheNeutralOne)
{
    DWORD size = 0;
    const DLGTEMPLATE* german = PlatformDialogs::FindTemplate(self, MAKEINTRESOURCEW(kTestDialog), kGerman, &size);
    const DLGTEMPLATE* french = PlatformDialogs::FindTemplate(self, MAKEINTRESOURCEW(kTestDialog), kFrench, nullptr);
    HRSRC neutral = FindResourceW(self, MAKEINTRESOURCEW(kTestDialog), RT_DIALOG);
    ASSERT_NE(german, nullptr);
    ASSERT_NE(neutral, nullptr);
    // This proves that there is no French template, so the pointer found for French above must
    // come from the fallback. The next check shows it is the very data of the neutral resource.
    EXPECT_EQ(FindResourceExW(self, RT_DIALOG, MAKEINTRESOURCEW(kTestDialog), kFrench), nullptr);
    EXPECT_EQ(french, LockResource(LoadResource(self, neutral)));
    EXPECT_NE(german, french);
    // This value in the second word marks the extended form of a dialog template.
    EXPECT_EQ(german->signature, 0xFFFF);
    // The caption and the controls follow the header, so the whole template must be larger than
    // the structure.
    EXPECT_GT(size, sizeof(DLGTEMPLATE));
    EXPECT_NE(PlatformDialogs::FindTemplate(self, u"childpane", 0, nullptr), nullptr); // names ignore case
    EXPECT_EQ(PlatformDialogs::FindTemplate(self, MAKEINTRESOURCEW(9999), 0, nullptr), nullptr);

    HWND dialog = CreateIndirect(german);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Text(dialog), u"Testdialog");
}

TEST_F(DialogManagerTest, ADialogIsMadeFromItsTemplateAndSetUpByItsProcedure)
{
    // TRUE for WM_INITDIALOG tells the manager to set the focus itself; the focus check below
    // depends on it.
    onMessage = [](HWND, UINT message, WPARAM, LPARAM) -> INT_PTR { return message == WM_INITDIALOG; };
    HWND dialog = Make(MAKEINTRESOURCEW(kTestDialog));
    ASSERT_NE(dialog, nullptr) << std::string(PlatformDialogs::LastCreationError().begin(),
                                              PlatformDialogs::LastCreationError().end());
    EXPECT_TRUE(PlatformDialogs::LastCreationError().empty());
    char16_t className[16] = {};
    GetClassNameW(dialog, className, 16);
    EXPECT_EQ(std::u16string(className), WC_DIALOG);
    EXPECT_EQ(Text(dialog), u"Test Dialog");
    EXPECT_TRUE(IsWindowVisible(dialog));

    // Controls in template order, by id, in pixels of the fixed base units.
    HWND ok = GetDlgItem(dialog, IDOK);
    HWND remember = GetDlgItem(dialog, 12);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(Text(ok), u"OK");
    EXPECT_EQ(GetDlgCtrlID(ok), IDOK);
    // The hidden control is still created and found by its id; it only lacks the visible style.
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, 11)));
    RECT dialogRect{};
    RECT okRect{};
    GetWindowRect(dialog, &dialogRect);
    GetWindowRect(ok, &okRect);
    // Across, a unit is a quarter of the base width 6, so 200 units are 200 * 6 / 4 = 300 pixels.
    // Down, it is an eighth of the base height 13, so 100 units are 162.5 pixels, of which 162 are
    // kept.
    EXPECT_EQ(dialogRect.right - dialogRect.left, 300); // 200 units
    EXPECT_EQ(dialogRect.bottom - dialogRect.top, 162); // 100 units
    EXPECT_EQ(okRect, (RECT{dialogRect.left + 135, dialogRect.top + 130, dialogRect.left + 210, dialogRect.top + 152}));
    EXPECT_EQ(GetDialogBaseUnits(), static_cast<LONG>(MAKELONG(6, 13)));

    // WM_INITDIALOG with the param and the first tab stop, which takes the focus as the
    // procedure answered TRUE; the font of the template went to each control before.
    EXPECT_EQ(initParam, 77);
    EXPECT_EQ(initFocus, remember);
    EXPECT_EQ(GetFocus(), remember);
    HWND recorder = GetDlgItem(dialog, 13);
    // The recording control has logged its messages since it was created, so this also shows that
    // the font was sent once and not repeated.
    EXPECT_EQ(MessageRecorder::MessagesOf(recorder, {WM_SETFONT}).size(), 1u);

    // The default push button, and a new one.
    EXPECT_EQ(SendMessageW(dialog, DM_GETDEFID, 0, 0), MAKELRESULT(IDOK, DC_HASDEFID));
    SendMessageW(dialog, DM_SETDEFID, IDCANCEL, 0);
    EXPECT_EQ(SendMessageW(dialog, DM_GETDEFID, 0, 0), MAKELRESULT(IDCANCEL, DC_HASDEFID));
    // Changing the default also restyles the buttons: the old one becomes a plain push button and
    // the new one gets the default look. The mask keeps just the bits that hold the button type.
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(ok, GWL_STYLE)) & BS_TYPEMASK, BS_PUSHBUTTON);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(GetDlgItem(dialog, IDCANCEL), GWL_STYLE)) & BS_TYPEMASK,
              BS_DEFPUSHBUTTON);
}

TEST_F(DialogManagerTest, TheDialogsFaceIsTheBrushItAnswersForItElseTheFaceColour)
{
    HBRUSH own = CreateSolidBrush(RGB(10, 200, 30));
    bool colourOwn = false;
    // The handler reads the flag by reference, so one dialog can be drawn both ways, first with
    // its answer withheld and then with its own brush.
    onMessage = [&](HWND, UINT message, WPARAM, LPARAM) -> INT_PTR {
        return message == WM_CTLCOLORDLG && colourOwn ? reinterpret_cast<INT_PTR>(own) : FALSE;
    };
    HWND dialog = Make(MAKEINTRESOURCEW(kTestDialog));
    ASSERT_NE(dialog, nullptr);
    for (bool ownColour : {false, true}) {
        colourOwn = ownColour;
        PlatformWindows::WindowPicture picture;
        std::string error;
        ASSERT_TRUE(PlatformWindows::SnapshotWindow(dialog, picture, error)) << error;
        const COLORREF face = ownColour ? RGB(10, 200, 30) : GetSysColor(COLOR_3DFACE);
        // A COLORREF has red in its lowest byte, while the picture has it in the highest of three.
        // The parts are therefore put in reverse order: RGB(10, 200, 30) becomes 0x0AC81E.
        const std::uint32_t expected = (GetRValue(face) << 16) | (GetGValue(face) << 8) | GetBValue(face);
        // The pixel sampled lies near the lower left corner, one in from the left and one above
        // the last row, where the face itself is expected.
        EXPECT_EQ(picture.At(1, picture.height - 2), expected) << ownColour;
    }
    // The dialog goes before its brush, and before the locals that its handler captures.
    DestroyWindow(dialog);
    DeleteObject(own);
}

TEST_F(DialogManagerTest, TheProcedureAnswersThroughTheResultSlotAndCommandsReachIt)
{
    HWND dialog = Make(MAKEINTRESOURCEW(kTestDialog));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(SendMessageW(dialog, kAskAnswer, 0, 0), 42);

    // A click, and the close box, which cancels instead of destroying.
    SendMessageW(GetDlgItem(dialog, 12), BM_CLICK, 0, 0);
    SendMessageW(dialog, WM_CLOSE, 0, 0);
    // The check box click arrives as its id 12 and the close box as Cancel. No handler ends the
    // dialog on Cancel, so it is still there afterwards.
    EXPECT_EQ(commands, (std::vector<int>{12, IDCANCEL}));
    EXPECT_TRUE(IsWindow(dialog));
    EXPECT_EQ(IsDlgButtonChecked(dialog, 12), BST_CHECKED);
    EXPECT_TRUE(CheckDlgButton(dialog, 12, BST_UNCHECKED));
    EXPECT_EQ(IsDlgButtonChecked(dialog, 12), BST_UNCHECKED);
    // An id without a control makes the call fail, and a message sent to it answers 0.
    EXPECT_FALSE(CheckDlgButton(dialog, 99, BST_CHECKED));
    EXPECT_EQ(SendDlgItemMessageW(dialog, 99, BM_GETCHECK, 0, 0), 0);
}

// An answer given with SetMessageResult is what DefDlgProcW answers, and whatever touches the
// result slot after it sees it or replaces it, as after SetWindowLongPtrW.
TEST_F(DialogManagerTest, AnAnswerThatWaitsIsSeenAndReplacedAsAWrittenOne)
{
    constexpr UINT kHeldAnswer = WM_USER + 6;
    constexpr UINT kInnerAnswer = WM_USER + 7;
    struct Case {
        const char* what;
        std::function<void(HWND)> after; // what the procedure does once it answered 42
        // The first number is what the sender gets, the second what the slot holds afterwards.
        // They are equal in each case, as a waiting answer must end up in the slot too.
        LRESULT answer;
        LONG_PTR stored;
    };
    // The slot holds -1 before each case. Answering -1 again must still replace the 42, so an
    // answer equal to the old content cannot be taken for no answer. The low-half case shows that
    // the write lands on the 42: over the old -1, a 64-bit slot would keep its upper bits set and
    // not read 5.
    const Case cases[] = {
        {"nothing", [](HWND) {}, 42, 42},
        {"writes it", [](HWND dialog) { SetWindowLongPtrW(dialog, DWLP_MSGRESULT, 7); }, 7, 7},
        {"writes its low half", [](HWND dialog) { SetWindowLongW(dialog, DWLP_MSGRESULT, 5); }, 5, 5},
        {"answers an inner message", [](HWND dialog) { SendMessageW(dialog, kInnerAnswer, 0, 0); }, 9, 9},
        {"answers again what the slot held", [](HWND dialog) { PlatformDialogs::SetMessageResult(dialog, -1); }, -1,
         -1},
        {"writes it, then answers what it held before",
         [](HWND dialog) {
             SetWindowLongPtrW(dialog, DWLP_MSGRESULT, 7);
             PlatformDialogs::SetMessageResult(dialog, -1);
         },
         -1, -1},
    };
    HWND dialog = Make(MAKEINTRESOURCEW(kTestDialog));
    ASSERT_NE(dialog, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // This gives each case the same known start, so nothing left by the case before can pass
        // for an answer.
        SetWindowLongPtrW(dialog, DWLP_MSGRESULT, -1);
        onMessage = [&c](HWND window, UINT message, WPARAM, LPARAM) -> INT_PTR {
            // The inner message comes while the outer one is still being handled, on the same
            // dialog. Its 9 is the later answer, so it replaces the waiting 42 for both messages.
            if (message == kInnerAnswer)
                PlatformDialogs::SetMessageResult(window, 9);
            if (message == kHeldAnswer) {
                PlatformDialogs::SetMessageResult(window, 42);
                c.after(window);
            }
            // Both messages must return TRUE, or the value set for them would not be used as the
            // answer.
            return message == kHeldAnswer || message == kInnerAnswer;
        };
        EXPECT_EQ(SendMessageW(dialog, kHeldAnswer, 0, 0), c.answer);
        EXPECT_EQ(GetWindowLongPtrW(dialog, DWLP_MSGRESULT), c.stored);
    }
    LONG_PTR seen = 0;
    onMessage = [&seen](HWND window, UINT message, WPARAM, LPARAM) -> INT_PTR {
        if (message != kHeldAnswer)
            return FALSE;
        PlatformDialogs::SetMessageResult(window, 42);
        // Reading the slot inside the procedure must already give the 42, although the procedure
        // has not returned yet.
        seen = GetWindowLongPtrW(window, DWLP_MSGRESULT);
        return TRUE;
    };
    EXPECT_EQ(SendMessageW(dialog, kHeldAnswer, 0, 0), 42);
    EXPECT_EQ(seen, 42);

    // Outside a call of its procedure the answer is written at once.
    PlatformDialogs::SetMessageResult(dialog, 3);
    EXPECT_EQ(GetWindowLongPtrW(dialog, DWLP_MSGRESULT), 3);

    // A dialog destroyed by its procedure outside any dispatch has no answer to give.
    onMessage = [](HWND window, UINT message, WPARAM, LPARAM) -> INT_PTR {
        if (message != kHeldAnswer)
            return FALSE;
        // The answer is set before the window is destroyed, so a waiting 42 exists when its dialog
        // disappears.
        PlatformDialogs::SetMessageResult(window, 42);
        DestroyWindow(window);
        return TRUE;
    };
    // The error is cleared first, so the one read below must come from the call. DefDlgProcW is
    // called directly, without SendMessageW, and has to answer 0 instead of the lost 42.
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(DefDlgProcW(dialog, kHeldAnswer, 0, 0), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
    EXPECT_FALSE(IsWindow(dialog));
}

// The procedure finds the dialog's object without a lookup, and the object bound last.
TEST_F(DialogManagerTest, TheProcedureFindsTheObjectBoundToItsDialog)
{
    constexpr UINT kRebind = WM_USER + 8;
    int first = 0;
    int second = 0;
    std::vector<void*> found;
    onMessage = [&](HWND window, UINT message, WPARAM, LPARAM) -> INT_PTR {
        if (message != kRebind)
            return FALSE;
        // The lookup is made three times within one message: it gives the first object, then the
        // second as soon as that is bound, then null. Unbinding the second does not bring the
        // first back.
        found.push_back(PlatformDialogs::BoundObject(window));
        PlatformWindows::BindObject(window, &second);
        found.push_back(PlatformDialogs::BoundObject(window));
        PlatformWindows::UnbindObject(window, &second);
        found.push_back(PlatformDialogs::BoundObject(window));
        return TRUE;
    };
    HWND dialog = Make(MAKEINTRESOURCEW(kTestDialog));
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(PlatformWindows::BindObject(dialog, &first));
    SendMessageW(dialog, kRebind, 0, 0);
    EXPECT_EQ(found, (std::vector<void*>{&first, &second, nullptr}));
    PlatformWindows::BindObject(dialog, &first);
    EXPECT_EQ(PlatformDialogs::BoundObject(dialog), &first);
    DestroyWindow(dialog);
    // Destroying the dialog drops its binding; the object itself is a local of the test and is not
    // touched.
    EXPECT_EQ(PlatformDialogs::BoundObject(dialog), nullptr);
}

TEST_F(DialogManagerTest, AControlOfAnUnregisteredClassFailsTheDialogAndSaysWhich)
{
    // The count is taken before the attempt to show that a failed creation leaves no dialog and no
    // earlier control behind.
    const std::size_t before = PlatformWindows::WindowCount();
    EXPECT_EQ(Make(MAKEINTRESOURCEW(kUnknownClassDialog)), nullptr);
    // The error code is read right after the failed call, before another call can replace it.
    EXPECT_EQ(GetLastError(), ERROR_CANNOT_FIND_WND_CLASS);
    EXPECT_EQ(PlatformDialogs::LastCreationError(),
              u"control 1098 of the dialog is of the window class \"msctls_trackbar32\", which is not registered");
    EXPECT_EQ(PlatformWindows::WindowCount(), before);

    EXPECT_EQ(Make(MAKEINTRESOURCEW(9999)), nullptr);
    // The text replaces that of the failure before, so it describes the latest attempt.
    EXPECT_EQ(PlatformDialogs::LastCreationError(), u"the module has no dialog template 9999");
}

TEST_F(DialogManagerTest, AChildDialogNeedsItsParentAndLeavesTheFocus)
{
    EXPECT_EQ(Make(u"CHILDPANE"), nullptr);
    EXPECT_EQ(PlatformDialogs::LastCreationError(), u"a child dialog needs a parent window");

    // The base class is named because Make of this fixture hides it and would make a dialog
    // instead of a plain window.
    HWND frame = Fixture::Make();
    SetFocus(frame);
    HWND pane = Make(u"CHILDPANE", frame);
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(GetParent(pane), frame);
    // The pane's own style is read here, as IsWindowVisible would also depend on its parents.
    EXPECT_TRUE(GetWindowLongW(pane, GWL_STYLE) & WS_VISIBLE);
    EXPECT_EQ(GetFocus(), frame);
}

TEST(DialogItemIntTest, NumbersAreReadWithTheirSignAndRange)
{
    struct Case {
        const char16_t* text;
        BOOL isSigned;
        BOOL translated;
        UINT value;
    };
    // The limits depend on the sign flag: 4294967295 is the largest unsigned value, and 2147483648
    // is one too many for a signed one. Blanks around the number are skipped, but a stray letter,
    // a lone minus or an empty text refuses the whole of it with 0.
    const Case cases[] = {
        {u"  42 ", FALSE, TRUE, 42},     {u"-5", TRUE, TRUE, static_cast<UINT>(-5)},
        {u"-5", FALSE, FALSE, 0},        {u"4294967295", FALSE, TRUE, 4294967295u},
        {u"2147483648", TRUE, FALSE, 0}, {u"4x", FALSE, FALSE, 0},
        {u"", FALSE, FALSE, 0},          {u"-", TRUE, FALSE, 0},
    };
    // This test runs without the fixture, so it clears the windows itself, before and after.
    PlatformWindows::DestroyAllWindows();
    // A plain static serves as the dialog, since the lookup needs just a parent with a child of
    // the given id.
    HWND dialog = CreateWindowExW(0, WC_STATICW, u"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    HWND item = CreateWindowExW(0, WC_STATICW, u"", WS_CHILD, 0, 0, 10, 10, dialog,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(5)), nullptr, nullptr);
    ASSERT_NE(item, nullptr);
    for (const Case& c : cases) {
        SetWindowTextW(item, c.text);
        // The start value 2 is neither TRUE nor FALSE, so the check below passes only when the
        // call has written its answer.
        BOOL translated = 2;
        EXPECT_EQ(GetDlgItemInt(dialog, 5, &translated, c.isSigned), c.value);
        EXPECT_EQ(translated, c.translated);
    }
    EXPECT_TRUE(SetDlgItemInt(dialog, 5, static_cast<UINT>(-12), TRUE));
    EXPECT_EQ(Text(item), u"-12");
    // The same bits without a sign read as 4294967296 - 12 = 4294967284.
    EXPECT_TRUE(SetDlgItemInt(dialog, 5, static_cast<UINT>(-12), FALSE));
    EXPECT_EQ(Text(item), u"4294967284");
    PlatformWindows::DestroyAllWindows();
}

class ModalDialogTest : public DialogManagerTest {
protected:
    // Returns what the procedure gave to EndDialog. The call comes back once the dialog has ended,
    // so the answers must be queued before it.
    INT_PTR Run(HWND owner = nullptr)
    {
        return DialogBoxParamW(self, MAKEINTRESOURCEW(kTestDialog), owner, Procedure, 5);
    }
};

TEST_F(ModalDialogTest, AnAnswerSetsTheFieldsAndPressesItsButton)
{
    HWND owner = Fixture::Make();
    // It starts as true, so the later check passes only if the handler ran and found the owner
    // disabled.
    bool ownerEnabledInside = true;
    HWND dialog = nullptr;
    onMessage = [&](HWND window, UINT message, WPARAM wParam, LPARAM) -> INT_PTR {
        if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
            dialog = window;
            ownerEnabledInside = IsWindowEnabled(owner) != FALSE;
            // The result depends on the check box, so the 7 proves that the field was set before
            // the button was pressed; an unset box would give 8.
            EndDialog(window, IsDlgButtonChecked(window, 12) == BST_CHECKED ? 7 : 8);
            return TRUE;
        }
        return FALSE;
    };
    ModalScript::QueueDialogAnswer(IDOK, {{u"12", u"on"}}, u"Test Dialog");
    // The owner is disabled while the dialog runs and must be enabled again, and the dialog
    // destroyed, once this returns.
    EXPECT_EQ(Run(owner), 7);
    EXPECT_FALSE(ownerEnabledInside);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_FALSE(IsWindow(dialog));

    const std::vector<ModalScript::Moment> recorded = ModalScript::Recorded();
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].kind, ModalScript::kDialogKind);
    EXPECT_EQ(recorded[0].caption, u"Test Dialog");
    EXPECT_EQ(recorded[0].text, u"Name:"); // the hidden static is not read
    EXPECT_EQ(recorded[0].owner, owner);
}

TEST_F(ModalDialogTest, ARefusedButtonTakesTheNextAnswer)
{
    // OK is refused while the box is unchecked; Cancel ends the dialog.
    onMessage = [&](HWND window, UINT message, WPARAM wParam, LPARAM) -> INT_PTR {
        if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL)
            EndDialog(window, IDCANCEL);
        if (message == WM_COMMAND && LOWORD(wParam) == IDOK && IsDlgButtonChecked(window, 12) == BST_CHECKED)
            EndDialog(window, IDOK);
        return message == WM_COMMAND;
    };
    // The first answer presses OK, which the procedure ignores as nothing has checked the box. The
    // dialog stays open and asks again, taking the second answer; that makes two commands and two
    // recorded moments.
    ModalScript::QueueDialogAnswer(IDOK);
    ModalScript::QueueDialogAnswer(IDCANCEL);
    EXPECT_EQ(Run(), IDCANCEL);
    EXPECT_EQ(commands, (std::vector<int>{IDOK, IDCANCEL}));
    EXPECT_EQ(ModalScript::Recorded().size(), 2u);
}

TEST_F(ModalDialogTest, AFieldTheDialogCannotTakeCancelsWithTheReason)
{
    // The handler would end the dialog with OK as readily as with Cancel, so a Cancel result shows
    // that OK was not pressed after the bad field.
    onMessage = [&](HWND window, UINT message, WPARAM wParam, LPARAM) -> INT_PTR {
        if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL))
            EndDialog(window, LOWORD(wParam));
        return message == WM_COMMAND;
    };
    const struct {
        ModalScript::Fields fields;
        const char16_t* error;
    } cases[] = {
        {{{u"99", u"x"}},
         u"field 99: the dialog has no control of that id (give a control id in decimal, pane.ID for one of a "
         u"pane inside it)"},
        {{{u"12", u"yes"}}, u"field 12: a check box takes on or off, not \"yes\""},
    };
    for (const auto& c : cases) {
        // Each case starts afresh, so the one recorded moment checked below belongs to it.
        ModalScript::Reset();
        ModalScript::QueueDialogAnswer(IDOK, c.fields);
        EXPECT_EQ(Run(), IDCANCEL);
        ASSERT_EQ(ModalScript::Recorded().size(), 1u);
        EXPECT_EQ(ModalScript::Recorded()[0].error, c.error);
    }
}

TEST_F(ModalDialogTest, AnswersReachIntoPanesSetPickersAndMayPressNothing)
{
    // The pane is made while the dialog is being set up, as its child, so it exists before the
    // first answer is applied.
    HWND pane = nullptr;
    std::vector<SYSTEMTIME> changes;
    bool paneBoxAtOk = false;
    onMessage = [&](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> INT_PTR {
        if (message == WM_INITDIALOG)
            pane = CreateDialogParamW(
                self, u"CHILDPANE", window, [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return FALSE; }, 0);
        // Changes are collected as the parent is told of them. Setting the picker from an answer
        // must give exactly one, with the new time, as a user's change would.
        if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == DTN_DATETIMECHANGE)
            changes.push_back(reinterpret_cast<const NMDATETIMECHANGE*>(lParam)->st);
        if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
            // The pane is a child and goes with the dialog, so its box is read before the dialog
            // is ended.
            paneBoxAtOk = IsDlgButtonChecked(pane, 20) == BST_CHECKED;
            EndDialog(window, LOWORD(wParam));
        }
        return message == WM_COMMAND;
    };
    // Two rounds that press nothing, then OK: the hidden box already shows "off".
    ModalScript::QueueDialogAnswer(0, {{u"1139", u"09:30"}, {u"12", u"off"}});
    // The prefix reaches a control inside a pane. The answer's button is 0, so the dialog stays
    // open and its next round takes the OK.
    ModalScript::QueueDialogAnswer(0, {{u"pane.20", u"on"}});
    ModalScript::QueueDialogAnswer(IDOK);
    EXPECT_EQ(DialogBoxParamW(self, MAKEINTRESOURCEW(502), nullptr, Procedure, 0), IDOK);
    EXPECT_TRUE(paneBoxAtOk);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].wHour, 9);
    EXPECT_EQ(changes[0].wMinute, 30);

    // The hidden box accepted "off" above because it already showed that; "on" would change it and
    // is refused. The picker needs two digits for the hour, and a name with the pane prefix does
    // not fall back to the picker 1139 of the dialog itself.
    const struct {
        ModalScript::Fields fields;
        const char16_t* error;
    } refused[] = {
        {{{u"12", u"on"}}, u"field 12: the control is hidden"},
        {{{u"1139", u"9:30"}}, u"field 1139: a date-time picker takes a time of day HH:MM or HH:MM:SS, not \"9:30\""},
        {{{u"pane.1139", u"09:30"}}, u"field pane.1139: the dialog has no control of that id"},
    };
    for (const auto& c : refused) {
        ModalScript::Reset();
        ModalScript::QueueDialogAnswer(0, c.fields);
        // This OK must stay unused: the bad field cancels the dialog first, which the Cancel
        // result shows.
        ModalScript::QueueDialogAnswer(IDOK);
        EXPECT_EQ(DialogBoxParamW(self, MAKEINTRESOURCEW(502), nullptr, Procedure, 0), IDCANCEL);
        ASSERT_FALSE(ModalScript::Recorded().empty());
        // Searching backwards from position 0 can match just at the start, so this compares the
        // beginning of the message and lets a longer hint follow.
        EXPECT_EQ(ModalScript::Recorded()[0].error.rfind(c.error, 0), 0u)
            << std::string(ModalScript::Recorded()[0].error.begin(), ModalScript::Recorded()[0].error.end());
        // Drops the unused OK, so that it cannot answer a later dialog.
        ModalScript::Reset();
    }
}

TEST_F(ModalDialogTest, ADialogEndedWhileSetUpAsksNothing)
{
    onMessage = [&](HWND window, UINT message, WPARAM, LPARAM) -> INT_PTR {
        // Ending the dialog here comes before it would ask for an answer. None is queued, so a
        // question would reach the unexpected handler and fail the test.
        if (message == WM_INITDIALOG)
            EndDialog(window, 3);
        return FALSE;
    };
    EXPECT_EQ(Run(), 3);
    EXPECT_TRUE(ModalScript::Recorded().empty());
    // A dialog that cannot be created gives -1, which sets it apart from the button ids a
    // procedure ends with.
    EXPECT_EQ(DialogBoxParamW(self, MAKEINTRESOURCEW(kUnknownClassDialog), nullptr, Procedure, 0), -1);
}

} // namespace
