// Modal dialogs: each answer of the modal script is one thing the user does in the dialog.
#include "platform/win32/Dialog.h"

#include "platform/win32/ComboBox.h"
#include "platform/win32/DateTimePicker.h"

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

bool IsChildDialog(HWND window)
{
    return IsClass(window, WC_DIALOG) && (static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)) & WS_CHILD) != 0;
}

HWND ControlOfId(HWND dialog, int id);

// The control of the id in a dialog inside the dialog (a pane), the first in z-order, searched
// as ControlOfId searches.
HWND ControlInPanes(HWND dialog, int id)
{
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsChildDialog(child))
            continue;
        if (HWND control = ControlOfId(child, id))
            return control;
    }
    return nullptr;
}

// The dialog's control of the id; else one of its panes'.
HWND ControlOfId(HWND dialog, int id)
{
    if (HWND control = GetDlgItem(dialog, id))
        return control;
    return ControlInPanes(dialog, id);
}

// The control that a field names by its id in decimal; "pane.ID" names one inside a dialog
// within the dialog (a pane) even where the dialog has a control of that id itself. Null for
// anything else.
HWND FieldControl(HWND dialog, std::u16string_view name)
{
    constexpr std::u16string_view kPane = u"pane.";
    const bool inPane = name.substr(0, kPane.size()) == kPane;
    if (inPane)
        name.remove_prefix(kPane.size());
    if (name.empty() || name.size() > 6)
        return nullptr;
    int id = 0;
    for (char16_t c : name) {
        if (c < u'0' || c > u'9')
            return nullptr;
        id = id * 10 + (c - u'0');
    }
    return inPane ? ControlInPanes(dialog, id) : ControlOfId(dialog, id);
}

bool IsChecked(HWND button)
{
    return SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// "HH:MM" or "HH:MM:SS" on the 24-hour clock.
bool TimeOfDay(const std::u16string& text, WORD& hour, WORD& minute, WORD& second)
{
    const std::size_t size = text.size();
    if ((size != 5 && size != 8) || text[2] != u':' || (size == 8 && text[5] != u':'))
        return false;
    int parts[3] = {0, 0, 0};
    for (std::size_t at = 0, part = 0; at < size; at += 3, ++part) {
        if (text[at] < u'0' || text[at] > u'9' || text[at + 1] < u'0' || text[at + 1] > u'9')
            return false;
        parts[part] = (text[at] - u'0') * 10 + (text[at + 1] - u'0');
    }
    if (parts[0] > 23 || parts[1] > 59 || parts[2] > 59)
        return false;
    hour = static_cast<WORD>(parts[0]);
    minute = static_cast<WORD>(parts[1]);
    second = static_cast<WORD>(parts[2]);
    return true;
}

// As the user sets the time of day in a picker: the date stays, the parent hears the change.
void SetPickerTime(HWND picker, const std::u16string& value)
{
    SYSTEMTIME time{};
    SendMessageW(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&time));
    if (!TimeOfDay(value, time.wHour, time.wMinute, time.wSecond))
        return;
    time.wMilliseconds = 0;
    SendMessageW(picker, DTM_SETSYSTEMTIME, static_cast<WPARAM>(GDT_VALID), reinterpret_cast<LPARAM>(&time));
    HWND parent = GetParent(picker);
    if (parent == nullptr)
        return;
    NMDATETIMECHANGE change{};
    change.nmhdr.hwndFrom = picker;
    change.nmhdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(picker));
    change.nmhdr.code = DTN_DATETIMECHANGE;
    change.dwFlags = static_cast<DWORD>(GDT_VALID);
    change.st = time;
    SendMessageW(parent, WM_NOTIFY, change.nmhdr.idFrom, reinterpret_cast<LPARAM>(&change));
}

std::u16string CheckFields(HWND dialog, const ModalScript::Fields& fields)
{
    for (const auto& [name, value] : fields) {
        HWND control = FieldControl(dialog, name);
        if (control == nullptr)
            return u"field " + name +
                   u": the dialog has no control of that id (give a control id in decimal, pane.ID for one of "
                   u"a pane inside it)";
        if (IsCheckable(control)) {
            if (value != kOn && (value != kOff || IsRadio(control)))
                return u"field " + name + u": a " +
                       (IsRadio(control) ? u"radio button takes on" : u"check box takes on or off") + u", not \"" +
                       value + u"\"";
            // Nothing to click: the box already shows it.
            if (IsChecked(control) == (value == kOn))
                continue;
        }
        if (IsClass(control, WC_COMBOBOXW) && IsDropDownList(control) && ComboItem(control, value) < 0)
            return u"field " + name + u": the list has no item \"" + value + u"\"";
        WORD hour = 0;
        WORD minute = 0;
        WORD second = 0;
        if (IsClass(control, DATETIMEPICK_CLASSW) && !TimeOfDay(value, hour, minute, second))
            return u"field " + name + u": a date-time picker takes a time of day HH:MM or HH:MM:SS, not \"" + value +
                   u"\"";
        // What is clicked or picked must show; a hidden field may still take typed text.
        if (!IsWindowVisible(control) && (IsCheckable(control) || IsClass(control, WC_COMBOBOXW)))
            return u"field " + name + u": the control is hidden";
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
            if (IsChecked(control) != (value == kOn))
                SendMessageW(control, BM_CLICK, 0, 0);
        } else if (IsClass(control, WC_COMBOBOXW)) {
            ChooseInCombo(control, value);
        } else if (IsClass(control, DATETIMEPICK_CLASSW)) {
            SetPickerTime(control, value);
        } else {
            SetWindowTextW(control, value.c_str());
        }
    }
}

// A button of the id is clicked; without one the dialog gets the command, as Esc and Enter give
// it. An answer of 0 presses nothing: the user only set the controls.
void Press(HWND dialog, int id)
{
    if (id == 0)
        return;
    HWND button = ControlOfId(dialog, id);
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
