// OWL dialogs from the templates beside this file: a child dialog inside a window, control
// objects bound by id, the template's language, and modal dialogs answered by the modal script.
#include "platform/owl/Dialog.h"
#include "platform/gdi/SystemColours.h"
#include "platform/owl/Application.h"
#include "platform/owl/Button.h"
#include "platform/owl/CheckBox.h"
#include "platform/owl/Static.h"
#include "platform/win32/Library.h"
#include "platform/win32/MessageBox.h"
#include "platform/win32/ModalScript.h"
#include "platform/win32/Window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

constexpr int kTestDialog = 600;
constexpr int kChildPane = 601;
constexpr int kUnknownClassDialog = 602;

class TPane : public owl::TDialog {
public:
    TPane(TWindow* parent, int resourceId, owl::TModule* module)
        : TDialog(parent, resourceId, module), mRow(new owl::TStatic(this, 20)), mOpen(new owl::TButton(this, 21))
    {
    }
    ~TPane() override
    {
        delete mOpen;
        delete mRow;
    }
    void SetupWindow() override
    {
        TDialog::SetupWindow();
        mRow->SetText(u"Rat 3");
        ++setups;
    }
    void CmOpen() { ++opened; }

    owl::TStatic* mRow;
    owl::TButton* mOpen;
    int setups = 0;
    int opened = 0;

    DECLARE_RESPONSE_TABLE(TPane);
};

// clang-format off
DEFINE_RESPONSE_TABLE1(TPane, owl::TDialog)
    EV_COMMAND(21, CmOpen),
END_RESPONSE_TABLE;
// clang-format on

class TQuestion : public owl::TDialog {
public:
    TQuestion(TWindow* parent, owl::TModule* module)
        : TDialog(parent, kTestDialog, module), mManual(new owl::TCheckBox(this, 12))
    {
    }
    // OK only with the manual box checked.
    bool CanClose() override { return mManual->IsChecked() && TDialog::CanClose(); }

    owl::TCheckBox* mManual;
};

// A pane whose answer to kAsk renames it on the way, a message its table leaves to the dialog
// manager.
class TRenamingPane : public owl::TDialog {
public:
    static constexpr UINT kAsk = WM_USER + 7;
    using TDialog::TDialog;
    LRESULT EvAsk(WPARAM, LPARAM)
    {
        SetCaption(u"Renamed");
        return 42;
    }

    DECLARE_RESPONSE_TABLE(TRenamingPane);
};

// clang-format off
DEFINE_RESPONSE_TABLE1(TRenamingPane, owl::TDialog)
    EV_MESSAGE(kAsk, EvAsk),
END_RESPONSE_TABLE;
// clang-format on

// A pane that answers some messages itself and passes WM_SETFONT on, counting what it sees.
class TAnsweringPane : public owl::TDialog {
public:
    static constexpr UINT kAsk = WM_USER + 9;
    using TDialog::TDialog;
    LRESULT EvAsk(WPARAM, LPARAM)
    {
        ++asked;
        return 42;
    }
    LRESULT EvSetFont(WPARAM, LPARAM)
    {
        ++fontsSet;
        return DefaultProcessing();
    }
    LRESULT EvCtlColorStatic(WPARAM, LPARAM) { return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW)); }
    LRESULT EvCtlColorDlg(WPARAM, LPARAM) { return 0; } // no brush: the dialog manager's

    int asked = 0;
    int fontsSet = 0;

    DECLARE_RESPONSE_TABLE(TAnsweringPane);
};

// clang-format off
DEFINE_RESPONSE_TABLE1(TAnsweringPane, owl::TDialog)
    EV_MESSAGE(kAsk, EvAsk),
    EV_MESSAGE(WM_SETFONT, EvSetFont),
    EV_MESSAGE(WM_CTLCOLORSTATIC, EvCtlColorStatic),
    EV_MESSAGE(WM_CTLCOLORDLG, EvCtlColorDlg),
END_RESPONSE_TABLE;
// clang-format on

// A later subclass of a window, counting the messages it passes on.
WNDPROC gWatchedProcedure = nullptr;
int gWatchedAsks = 0;

LRESULT CALLBACK WatchingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == TAnsweringPane::kAsk)
        ++gWatchedAsks;
    return CallWindowProcW(gWatchedProcedure, window, message, wParam, lParam);
}

// An object that takes an existing window over, as a control object takes its control.
class TTakeover : public owl::TWindow {
public:
    TTakeover() : TWindow(static_cast<TWindow*>(nullptr)) {}
    void TakeOver(HWND handle) { Attach(handle); }
};

class OwlDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        PlatformWindows::DestroyAllWindows();
        ModalScript::Reset();
        ModalScript::SetUnexpectedHandler([](const ModalScript::Moment&) {
            ADD_FAILURE() << "unexpected modal moment";
            return IDCANCEL;
        });
        ASSERT_TRUE(frame.Create());
    }
    void TearDown() override
    {
        ModalScript::SetUnexpectedHandler({});
        ModalScript::Reset();
        PlatformWindows::DestroyAllWindows();
    }

    owl::TModule module{u"tests", GetModuleHandleW(nullptr)};
    owl::TWindow frame{static_cast<owl::TWindow*>(nullptr), u"Frame", &module};
};

TEST_F(OwlDialogTest, AChildDialogIsMadeInItsParentWithItsControlsBound)
{
    TPane pane(&frame, kChildPane, &module);
    ASSERT_TRUE(pane.Create()) << std::string(pane.GetCreationError().begin(), pane.GetCreationError().end());
    EXPECT_EQ(GetParent(pane.GetHandle()), frame.GetHandle());
    EXPECT_TRUE(GetWindowLongW(pane.GetHandle(), GWL_STYLE) & WS_VISIBLE);
    EXPECT_EQ(pane.setups, 1);
    EXPECT_EQ(pane.mRow->GetHandle(), pane.GetDlgItem(20));
    EXPECT_EQ(GetWindowLongW(pane.mRow->GetHandle(), GWL_STYLE) & WS_CHILD, static_cast<LONG>(WS_CHILD));
    char16_t text[16] = {};
    GetWindowTextW(pane.GetDlgItem(20), text, 16);
    EXPECT_EQ(std::u16string(text), u"Rat 3");

    pane.mOpen->Click();
    EXPECT_EQ(pane.opened, 1);

    HWND handle = pane.GetHandle();
    pane.Destroy();
    EXPECT_FALSE(IsWindow(handle));
}

TEST_F(OwlDialogTest, ADialogWindowWhoseObjectIsNoDialogIsLeftToTheDialogManager)
{
    TPane pane(&frame, kChildPane, &module);
    ASSERT_TRUE(pane.Create());
    pane.mOpen->Click();
    ASSERT_EQ(pane.opened, 1);

    auto takeover = std::make_unique<TTakeover>();
    takeover->TakeOver(pane.GetHandle());
    ASSERT_EQ(owl::TWindow::FromHandle(pane.GetHandle()), takeover.get());
    pane.mOpen->Click(); // reaches the dialog's procedure, which must not take the object for a dialog
    EXPECT_EQ(pane.opened, 1);
    takeover.reset(); // destroys the window it took over
    EXPECT_FALSE(IsWindow(pane.GetDlgItem(21)));
}

TEST_F(OwlDialogTest, AMessageLeftToTheDialogManagerInsideAnAnsweredOneLeavesTheAnswer)
{
    TRenamingPane pane(&frame, kChildPane, &module);
    ASSERT_TRUE(pane.Create());
    EXPECT_EQ(pane.SendMessage(TRenamingPane::kAsk), 42);
    EXPECT_EQ(pane.GetWindowText(), u"Renamed"); // the inner WM_SETTEXT, done by the dialog manager
    EXPECT_EQ(pane.SendMessage(TRenamingPane::kAsk + 1), 0);
}

TEST_F(OwlDialogTest, TheTableAnswersADialogsMessagesAndTheDialogManagerDoesWhatItLeavesOnce)
{
    TAnsweringPane pane(&frame, kChildPane, &module);
    ASSERT_TRUE(pane.Create());
    HWND handle = pane.GetHandle();

    EXPECT_EQ(SendMessageW(handle, TAnsweringPane::kAsk, 0, 0), 42);
    EXPECT_EQ(SendMessageW(handle, WM_CTLCOLORSTATIC, 0, 0), reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW)));
    EXPECT_EQ(SendMessageW(handle, WM_CTLCOLORDLG, 0, reinterpret_cast<LPARAM>(handle)),
              reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_3DFACE)));
    // WM_SETFONT reaches the table once and the dialog manager keeps the font once.
    const LRESULT font = SendMessageW(handle, WM_GETFONT, 0, 0);
    ASSERT_NE(font, 0);
    SendMessageW(handle, WM_SETFONT, 0, FALSE);
    EXPECT_EQ(SendMessageW(handle, WM_GETFONT, 0, 0), 0);
    SendMessageW(handle, WM_SETFONT, static_cast<WPARAM>(font), FALSE);
    EXPECT_EQ(SendMessageW(handle, WM_GETFONT, 0, 0), font);
    EXPECT_EQ(pane.fontsSet, 2);

    // The dialog manager called directly still asks the object through the dialog's procedure.
    EXPECT_EQ(DefDlgProcW(handle, TAnsweringPane::kAsk, 0, 0), 42);
    EXPECT_EQ(pane.asked, 2);

    // A later subclass sees the messages first and passes them on; the close box still cancels.
    gWatchedAsks = 0;
    gWatchedProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WatchingProcedure)));
    EXPECT_EQ(SendMessageW(handle, TAnsweringPane::kAsk, 0, 0), 42);
    EXPECT_EQ(gWatchedAsks, 1);
    EXPECT_EQ(pane.asked, 3);
    SendMessageW(handle, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(handle));
    EXPECT_EQ(pane.GetHandle(), nullptr);
}

TEST_F(OwlDialogTest, ADialogThatCannotBeMadeSaysWhy)
{
    struct Case {
        int resourceId;
        const char16_t* error;
    };
    const Case cases[] = {
        {9999, u"the module has no dialog template 9999"},
        {kUnknownClassDialog,
         u"dialog 602: control 30 of the dialog is of the window class \"SysNobodysControl32\", which is not registered"},
    };
    for (const Case& c : cases) {
        owl::TDialog dialog(&frame, c.resourceId, &module);
        EXPECT_FALSE(dialog.Create());
        EXPECT_EQ(dialog.GetCreationError(), c.error);
        EXPECT_EQ(dialog.GetHandle(), nullptr);
    }

    // A control object whose id the template lacks.
    owl::TDialog pane(&frame, kChildPane, &module);
    new owl::TStatic(&pane, 77);
    EXPECT_FALSE(pane.Create());
    EXPECT_EQ(pane.GetCreationError(), u"the dialog has no control 77 for its control object");
}

TEST_F(OwlDialogTest, ExecuteRunsTheDialogModallyUntilItCanClose)
{
    TQuestion question(&frame, &module);
    ModalScript::QueueDialogAnswer(IDOK, {}, u"Owl Test");               // refused: the box is unchecked
    ModalScript::QueueDialogAnswer(IDOK, {{u"12", u"on"}}, u"Owl Test"); // the manual box, checked by its object
    EXPECT_EQ(question.Execute(), IDOK);
    EXPECT_EQ(question.GetHandle(), nullptr);
    EXPECT_EQ(ModalScript::Recorded().size(), 2u);
    EXPECT_TRUE(frame.IsWindowEnabled());

    ModalScript::QueueDialogAnswer(IDCANCEL, {}, u"Owl Test");
    EXPECT_EQ(question.Execute(), IDCANCEL);
}

TEST_F(OwlDialogTest, TheTemplateIsTakenInTheApplicationsLanguage)
{
    owl::TApplication german(MAKELANGID(7, 1));
    ASSERT_EQ(owl::GetApplicationObject(), &german);
    owl::TDialog dialog(&frame, kTestDialog, &module);
    ModalScript::QueueDialogAnswer(IDOK, {}, u"Eulentest");
    EXPECT_EQ(dialog.Execute(), IDOK);

    german.SetLangId(MAKELANGID(12, 1)); // no French template: the neutral one
    ModalScript::QueueDialogAnswer(IDCANCEL, {}, u"Owl Test");
    EXPECT_EQ(dialog.Execute(), IDCANCEL);
}

} // namespace
