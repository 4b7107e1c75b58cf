// Modal dialogs: each answer of the modal script is one thing the user does in the dialog.
#include "platform/win32/Dialog.h"

#include "platform/win32/ComboBox.h"

#include "platform/win32/DialogState.h"
#include "platform/win32/MessageBox.h"
#include "platform/win32/ModalScript.h"
#include "platform/win32/Resource.h"
#include "platform/win32/WideChar.h"
#include "platform/win32/Window.h"

#include <string>

namespace {

// A dialog that this many answers have not ended waits for something the script never does.
constexpr int kMaxAnswers = 32;
constexpr char16_t kOn[] = u"on";
constexpr char16_t kOff[] = u"off";

bool IsClass(HWND window, LPCWSTR className)
{
    char16_t name[32] = {};
    return GetClassNameW(window, name, 32) != 0 && wcsicmp16(name, className) == 0;
}

DWORD ButtonType(HWND window)
{
    return static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)) & BS_TYPEMASK;
}

bool IsCheckable(HWND window)
{
    if (!IsClass(window, WC_BUTTONW))
        return false;
    const DWORD type = ButtonType(window);
    return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON ||
           type == BS_3STATE || type == BS_AUTO3STATE;
}

bool IsRadio(HWND window)
{
    const DWORD type = ButtonType(window);
    return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

// The item of a combo box whose text is the field's value, ignoring case; -1 when none is.
int ComboItem(HWND combo, const std::u16string& value)
{
    return static_cast<int>(
        SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(value.c_str())));
}

bool IsDropDownList(HWND combo)
{
    return (static_cast<DWORD>(GetWindowLongW(combo, GWL_STYLE)) & 0x3) == CBS_DROPDOWNLIST;
}

void NotifyParent(HWND control, WORD code)
{
    if (HWND parent = GetParent(control))
        SendMessageW(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(control)), code),
                     reinterpret_cast<LPARAM>(control));
}

// As the user picks the item of that text, or types it into a drop-down's text part.
void ChooseInCombo(HWND combo, const std::u16string& value)
{
    const int item = ComboItem(combo, value);
    if (item < 0) {
        SetWindowTextW(combo, value.c_str());
        NotifyParent(combo, CBN_EDITUPDATE);
        NotifyParent(combo, CBN_EDITCHANGE);
        return;
    }
    if (SendMessageW(combo, CB_GETCURSEL, 0, 0) == item)
        return;
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
    NotifyParent(combo, CBN_SELCHANGE);
}

// The control that a field names by its id in decimal; null for anything else.
HWND FieldControl(HWND dialog, const std::u16string& name)
{
    if (name.empty() || name.size() > 6)
        return nullptr;
    int id = 0;
    for (char16_t c : name) {
        if (c < u'0' || c > u'9')
            return nullptr;
        id = id * 10 + (c - u'0');
    }
    return GetDlgItem(dialog, id);
}

std::u16string CheckFields(HWND dialog, const ModalScript::Fields& fields)
{
    for (const auto& [name, value] : fields) {
        HWND control = FieldControl(dialog, name);
        if (control == nullptr)
            return u"field " + name + u": the dialog has no control of that id (give a control id in decimal)";
        if (IsCheckable(control)) {
            if (value != kOn && (value != kOff || IsRadio(control)))
                return u"field " + name + u": a " +
                       (IsRadio(control) ? u"radio button takes on" : u"check box takes on or off") + u", not \"" +
                       value + u"\"";
        }
        if (IsClass(control, WC_COMBOBOXW) && IsDropDownList(control) && ComboItem(control, value) < 0)
            return u"field " + name + u": the list has no item \"" + value + u"\"";
        if (!IsWindowEnabled(control))
            return u"field " + name + u": the control is disabled";
    }
    return {};
}

// What the user does with each control: a click where the check differs, a pick in a combo
// box, else typing.
void ApplyFields(HWND dialog, const ModalScript::Fields& fields)
{
    for (const auto& [name, value] : fields) {
        HWND control = FieldControl(dialog, name);
        if (control == nullptr)
            continue;
        if (IsCheckable(control)) {
            const bool wanted = value == kOn;
            if ((SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED) != wanted)
                SendMessageW(control, BM_CLICK, 0, 0);
        } else if (IsClass(control, WC_COMBOBOXW)) {
            ChooseInCombo(control, value);
        } else {
            SetWindowTextW(control, value.c_str());
        }
    }
}

// A button of the id is clicked; without one the dialog gets the command, as Esc and Enter give it.
void Press(HWND dialog, int id)
{
    HWND button = GetDlgItem(dialog, id);
    if (button != nullptr && IsClass(button, WC_BUTTONW))
        SendMessageW(button, BM_CLICK, 0, 0);
    else if (button == nullptr)
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), 0);
}

// The texts of the dialog's visible statics, a line each: what the user reads.
std::u16string StaticTexts(HWND dialog)
{
    std::u16string texts;
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsClass(child, WC_STATICW) || !IsWindowVisible(child))
            continue;
        const int length = GetWindowTextLengthW(child);
        if (length <= 0)
            continue;
        std::u16string text(static_cast<std::size_t>(length) + 1, u'\0');
        text.resize(static_cast<std::size_t>(GetWindowTextW(child, text.data(), length + 1)));
        if (!texts.empty())
            texts += u'\n';
        texts += text;
    }
    return texts;
}

std::u16string Caption(HWND dialog)
{
    const int length = GetWindowTextLengthW(dialog);
    std::u16string caption(static_cast<std::size_t>(length > 0 ? length : 0) + 1, u'\0');
    caption.resize(static_cast<std::size_t>(GetWindowTextW(dialog, caption.data(), length + 1)));
    return caption;
}

INT_PTR Run(HINSTANCE instance, const void* data, std::size_t size, HWND owner, DLGPROC procedure, LPARAM param)
{
    HWND dialog = DialogState::Create(instance, data, size, owner, procedure, param, true);
    if (dialog == nullptr)
        return -1;
    const bool disableOwner = owner != nullptr && IsWindowEnabled(owner);
    if (disableOwner)
        EnableWindow(owner, FALSE);
    INT_PTR result = -1;
    for (int answers = 0; IsWindow(dialog); ++answers) {
        DialogState::State state;
        if (!DialogState::Read(dialog, state))
            break;
        if (state.ended) {
            result = state.result;
            break;
        }
        if (answers == kMaxAnswers)
            break;
        if (answers == 0)
            ShowWindow(dialog, SW_SHOWNORMAL);
        ModalScript::Moment moment;
        moment.kind = ModalScript::kDialogKind;
        moment.text = StaticTexts(dialog);
        moment.caption = Caption(dialog);
        moment.style = static_cast<UINT>(GetWindowLongW(dialog, GWL_STYLE));
        moment.owner = owner;
        const ModalScript::DialogAnswer answer = ModalScript::AnswerDialog(
            std::move(moment), [dialog](const ModalScript::Fields& fields) { return CheckFields(dialog, fields); });
        ApplyFields(dialog, answer.fields);
        Press(dialog, answer.result);
    }
    if (disableOwner)
        EnableWindow(owner, TRUE);
    if (IsWindow(dialog))
        DestroyWindow(dialog);
    return result;
}

} // namespace

INT_PTR DialogBoxIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate, HWND owner, DLGPROC procedure,
                                LPARAM param)
{
    return Run(instance, dialogTemplate, DialogState::kUnknownTemplateSize, owner, procedure, param);
}

INT_PTR DialogBoxParamW(HINSTANCE instance, LPCWSTR name, HWND owner, DLGPROC procedure, LPARAM param)
{
    const void* data = nullptr;
    std::size_t size = 0;
    if (!DialogState::FindByName(instance, name, data, size))
        return -1;
    return Run(instance, data, size, owner, procedure, param);
}
