/*
 * Makes a dialog window from a template and shares its messages between the object's handlers and
 * the dialog manager. Create and Execute pass the object as the creation parameter;
 * StandardDialogProcedure binds it at WM_INITDIALOG and puts DialogWindowProcedure in front. From
 * then on messages go through Receive, and DefaultProcessing hands on those that want the default.
 * mCurrent points to the message in progress and is put back after nested ones, while the
 * message's flags stop it from being dispatched or defaulted twice.
 */
#include "platform/owl/Dialog.h"

#include "platform/owl/Application.h"
#include "platform/win32/MessageBox.h"
#include "platform/win32/Window.h"

#include <string>

namespace owl {

namespace {

// Names a template in an error text: a name such as ABOUT comes out in quotes, the number 101 as
// plain digits.
std::u16string ResourceText(const TResId& id)
{
    if (!id.IsInt())
        return u"\"" + std::u16string(id.GetPointerRepresentation()) + u"\"";
    // For a numbered resource the pointer's value is itself the number and must not be read
    // through.
    const std::string digits = std::to_string(reinterpret_cast<ULONG_PTR>(id.GetPointerRepresentation()));
    return std::u16string(digits.begin(), digits.end());
}

// The answers of these messages are the procedure's result itself.
bool AnswersDirectly(UINT message)
{
    // The range takes in the colour messages of edits, list boxes, buttons, dialogs, scroll bars
    // and static controls. Their answer is a brush handle, which a dialog procedure returns
    // directly.
    return message == WM_INITDIALOG || (message >= WM_CTLCOLOREDIT && message <= WM_CTLCOLORSTATIC);
}

} // namespace

TDialog::TDialog(TWindow* parent, TResId resourceId, TModule* module)
    : TWindow(parent, nullptr, module), mResourceId(resourceId)
{
    mDialog = true;
    Attr.Style = 0; // the template's
}

TDialog::TDialog(HWND parent, TResId resourceId, TModule* module)
    : TWindow(static_cast<TWindow*>(nullptr), nullptr, module), mResourceId(resourceId), mParentHandle(parent)
{
    mDialog = true;
}

TDialog::~TDialog() = default;

const DLGTEMPLATE* TDialog::GetTemplate() const
{
    const TApplication* application = GetApplicationObject();
    const LANGID language = application != nullptr ? application->GetLangId() : LANG_NEUTRAL_DEFAULT;
    return PlatformDialogs::FindTemplate(GetInstance(), mResourceId, language, nullptr);
}

bool TDialog::Create()
{
    if (GetHandle() != nullptr)
        return true;
    // Cleared because the end of this method takes an empty text as success.
    SetCreationError({});
    const DLGTEMPLATE* dialogTemplate = GetTemplate();
    if (dialogTemplate == nullptr) {
        SetCreationError(u"the module has no dialog template " + ResourceText(mResourceId));
        return false;
    }
    HWND parent = GetParentO() != nullptr ? GetParentO()->GetHandle() : mParentHandle;
    HWND handle = CreateDialogIndirectParamW(GetInstance(), dialogTemplate, parent, StandardDialogProcedure,
                                             reinterpret_cast<LPARAM>(this));
    if (handle == nullptr) {
        // A reason recorded during the set-up says more than the platform's, so it is kept.
        if (GetCreationError().empty())
            SetCreationError(u"dialog " + ResourceText(mResourceId) + u": " + PlatformDialogs::LastCreationError());
        return false;
    }
    // An error recorded while WM_INITDIALOG was handled makes this false even though a window was
    // made.
    return GetCreationError().empty();
}

int TDialog::Execute()
{
    SetCreationError({});
    const DLGTEMPLATE* dialogTemplate = GetTemplate();
    if (dialogTemplate == nullptr) {
        SetCreationError(u"the module has no dialog template " + ResourceText(mResourceId));
        return -1;
    }
    HWND owner = GetParentO() != nullptr ? GetParentO()->GetHandle() : mParentHandle;
    // Set before the call, which returns only when the dialog has ended: a Destroy from a handler
    // meanwhile must see it to choose EndDialog.
    mModal = true;
    const INT_PTR result = DialogBoxIndirectParamW(GetInstance(), dialogTemplate, owner, StandardDialogProcedure,
                                                   reinterpret_cast<LPARAM>(this));
    mModal = false;
    // -1 may also be a value given to EndDialog, so it counts as a failure only when the platform
    // has an error to tell.
    if (result == -1 && GetCreationError().empty() && !PlatformDialogs::LastCreationError().empty())
        SetCreationError(u"dialog " + ResourceText(mResourceId) + u": " + PlatformDialogs::LastCreationError());
    return static_cast<int>(result);
}

void TDialog::Destroy(int returnValue)
{
    // A modal dialog's loop ends through EndDialog, which makes Execute return the value.
    if (mModal && GetHandle() != nullptr)
        EndDialog(GetHandle(), returnValue);
    else
        TWindow::Destroy(returnValue);
}

void TDialog::CmOk()
{
    if (CanClose())
        Destroy(IDOK);
}

void TDialog::CmCancel()
{
    // CanClose is not asked, so a field with invalid text cannot keep the user from cancelling.
    Destroy(IDCANCEL);
}

bool TDialog::EvInitDialog(HWND /*focus*/)
{
    // The template's controls exist by now, so the control objects can be bound to them.
    SetupWindow();
    return true;
}

LRESULT TDialog::DefaultProcessing()
{
    if (mCurrent == nullptr || mCurrent->reflected)
        return TWindow::DefaultProcessing();
    TCurrentMessage& current = *mCurrent;
    if (current.viaDialogProcedure) {
        // The dialog manager does the default once the procedure answers FALSE.
        current.defaulted = true;
        // The zero is not used as an answer: DialogFunction sees `defaulted` and returns FALSE.
        return 0;
    }
    // Once for the message, however often its handlers ask: its result is the message's.
    if (!current.defaulted) {
        current.defaultResult = PassToDialogManager(current);
        current.defaulted = true;
    }
    return current.defaultResult;
}

void TDialog::TakeWindowOver()
{
    // The earlier procedure is kept because the dialog manager's default is reached through it.
    mPreviousProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(GetHandle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(DialogWindowProcedure)));
}

WNDPROC TDialog::EarlierProcedure() const noexcept
{
    return mPreviousProcedure != nullptr ? mPreviousProcedure : DefDlgProcW;
}

LRESULT TDialog::PassToDialogManager(TCurrentMessage& current)
{
    HWND handle = GetHandle();
    // A handler may have destroyed the window before asking for the default.
    if (handle == nullptr)
        return 0;
    TCurrentMessage* outer = mCurrent;
    // StandardDialogProcedure finds the message through mCurrent, so it must point here during the
    // call; the outer message returns afterwards.
    mCurrent = &current;
    current.toDialogManager = true;
    const LRESULT result = CallWindowProcW(EarlierProcedure(), handle, current.message, current.wParam, current.lParam);
    // Cleared again in case the earlier procedure never called the dialog procedure, which
    // otherwise clears it.
    current.toDialogManager = false;
    mCurrent = outer;
    return result;
}

LRESULT CALLBACK TDialog::DialogWindowProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    TWindow* object = FromHandle(handle);
    if (object == nullptr || !object->IsDialog()) {
        // Another object took the window over, or none holds it: the dialog class's procedure,
        // which every dialog's window had before its object.
        return DefDlgProcW(handle, message, wParam, lParam);
    }
    auto* dialog = static_cast<TDialog*>(object);
    // The dialog procedure sets the object up and lets the window go (with the dialog
    // manager's clean-up after it).
    if (message == WM_INITDIALOG || message == WM_NCDESTROY)
        return CallWindowProcW(dialog->EarlierProcedure(), handle, message, wParam, lParam);
    TCurrentMessage current{message, wParam, lParam};
    const LRESULT result = dialog->Receive(current);
    // Once the default has run, its result stands, whatever the handler returned.
    if (current.defaulted)
        return current.defaultResult;
    // As from the dialog procedure, a zero answer of these leaves them to the dialog manager.
    if (result == 0 && AnswersDirectly(message))
        return dialog->PassToDialogManager(current);
    return result;
}

INT_PTR TDialog::DialogFunction(UINT message, WPARAM wParam, LPARAM lParam)
{
    TCurrentMessage current{message, wParam, lParam};
    current.viaDialogProcedure = true;
    if (message == WM_INITDIALOG) {
        TCurrentMessage* outer = mCurrent;
        // EvInitDialog is called without Receive, so the current message is set here for any
        // default processing inside it.
        mCurrent = &current;
        const bool focus = EvInitDialog(reinterpret_cast<HWND>(wParam));
        mCurrent = outer;
        return focus ? TRUE : FALSE;
    }
    // Read before the dispatch, as a handler may destroy the window and part the object from it.
    HWND handle = GetHandle();
    const LRESULT result = Receive(current);
    if (current.defaulted)
        return FALSE;
    if (AnswersDirectly(message))
        return result;
    // A dialog procedure's TRUE only says that the message was handled; the result itself is
    // stored with the window.
    PlatformDialogs::SetMessageResult(handle, result);
    return TRUE;
}

INT_PTR CALLBACK TDialog::StandardDialogProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Another object may have taken the window over: only a TDialog answers here.
    auto* object = static_cast<TWindow*>(PlatformDialogs::BoundObject(handle));
    auto* dialog = object != nullptr && object->IsDialog() ? static_cast<TDialog*>(object) : nullptr;
    // Messages that arrive before WM_INITDIALOG find no object and are answered FALSE below.
    // lParam is the object that Create or Execute passed.
    if (dialog == nullptr && message == WM_INITDIALOG) {
        dialog = reinterpret_cast<TDialog*>(lParam);
        if (dialog != nullptr) {
            // The handle comes first, because TakeWindowOver works on GetHandle.
            dialog->MarkCreated(handle);
            dialog->TakeWindowOver();
        }
    }
    if (dialog == nullptr)
        return FALSE;
    // The object dispatched the message already and passes it on for the default.
    if (TCurrentMessage* current = dialog->mCurrent;
        current != nullptr && current->toDialogManager && current->message == message) {
        // Good for one call: if the default sends the same message again, that one is dispatched
        // as usual.
        current->toDialogManager = false;
        return FALSE;
    }
    return dialog->DialogFunction(message, wParam, lParam);
}

// clang-format off
DEFINE_RESPONSE_TABLE1(TDialog, TWindow)
    EV_COMMAND(IDOK, CmOk),
    EV_COMMAND(IDCANCEL, CmCancel),
END_RESPONSE_TABLE;
// clang-format on

} // namespace owl
