/*
 * Runs an edit control and checks its text with an optional validator. EvChar checks while the
 * user types, EvKillFocus when the focus moves to a sibling, and CanClose when the window is to
 * close. A failed focus check is posted as WM_CHILDINVALID, so EvChildInvalid reports it after the
 * focus change; mValidatorReFocus links the two.
 */
#include "platform/owl/Edit.h"

#include "platform/win32/EditControl.h"
#include "platform/win32/KeyboardInput.h"
#include "platform/win32/MessageBeep.h"
#include "platform/win32/MessageBox.h"
#include "platform/win32/Window.h"

#include <algorithm>

namespace owl {

namespace {

// The filter is one function for all fields: it finds the field from the message's window, and
// answers false for a window that has no TEdit object.
bool AskTheField(MSG& message)
{
    auto* field = dynamic_cast<TEdit*>(TWindow::FromHandle(message.hwnd));
    return field != nullptr && field->PreProcessMsg(message);
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TEdit, TStatic)
    EV_MESSAGE(WM_CHAR, EvChar),
    EV_MESSAGE(WM_KILLFOCUS, EvKillFocus),
    EV_MESSAGE(WM_CHILDINVALID, EvChildInvalid),
END_RESPONSE_TABLE;
// clang-format on

TEdit::TEdit(TWindow* parent, int id, LPCWSTR text, int x, int y, int width, int height, UINT textLimit, bool multiline,
             TModule* module)
    : TStatic(parent, id, text, x, y, width, height, module), mTextLimit(textLimit)
{
    PlatformKeyboard::SetFilter(AskTheField);
    // Only for a window made by the object; a bound field keeps the style of its template.
    Attr.Style = (Attr.Style & ~SS_LEFT) | WS_TABSTOP | WS_BORDER | ES_LEFT | ES_AUTOHSCROLL;
    if (multiline)
        Attr.Style |= ES_MULTILINE | ES_AUTOVSCROLL;
}

TEdit::TEdit(TWindow* parent, int resourceId, UINT textLimit, TModule* module)
    : TStatic(parent, resourceId, module), mTextLimit(textLimit)
{
    PlatformKeyboard::SetFilter(AskTheField);
}

TEdit::~TEdit() = default;

LPCWSTR TEdit::GetClassName() const
{
    return WC_EDITW;
}

void TEdit::SetupWindow()
{
    TStatic::SetupWindow();
    if (mTextLimit != 0)
        SetTextLimit(mTextLimit);
}

int TEdit::GetText(LPWSTR text, int size) const
{
    if (text == nullptr || size <= 0)
        return 0;
    const std::u16string whole = GetWindowText();
    // One unit is kept for the closing null: size 5 with u"abcdef" copies u"abcd" and answers 4.
    const std::size_t count = std::min(whole.size(), static_cast<std::size_t>(size - 1));
    std::copy_n(whole.begin(), count, text);
    text[count] = u'\0';
    return static_cast<int>(count);
}

int TEdit::GetTextLen() const
{
    return static_cast<int>(GetWindowText().size());
}

void TEdit::GetSelection(int& start, int& end) const
{
    DWORD from = 0;
    DWORD to = 0;
    // Both stay 0 if the message is not answered; equal values mean a caret with no selection.
    SendMessageW(GetHandle(), EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    start = static_cast<int>(from);
    end = static_cast<int>(to);
}

void TEdit::SetSelection(int start, int end)
{
    SendMessageW(GetHandle(), EM_SETSEL, static_cast<WPARAM>(start), end);
}

void TEdit::Insert(LPCWSTR text)
{
    // TRUE lets the user undo the insertion, which replaces any selected text.
    SendMessageW(GetHandle(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text));
}

void TEdit::DeleteSelection()
{
    SendMessageW(GetHandle(), WM_CLEAR, 0, 0);
}

void TEdit::SetTextLimit(UINT limit)
{
    mTextLimit = limit;
    // The limit counts the closing null: 11 lets the user type 10 characters. It never sends 0,
    // which the control takes as its largest limit, so 0 and 1 both allow one character.
    if (GetHandle() != nullptr)
        SendMessageW(GetHandle(), EM_LIMITTEXT, limit > 1 ? limit - 1 : 1, 0);
}

bool TEdit::IsModified() const
{
    return SendMessageW(GetHandle(), EM_GETMODIFY, 0, 0) != 0;
}

void TEdit::ClearModify()
{
    SendMessageW(GetHandle(), EM_SETMODIFY, FALSE, 0);
}

void TEdit::SetReadOnly(bool readOnly)
{
    SendMessageW(GetHandle(), EM_SETREADONLY, readOnly ? TRUE : FALSE, 0);
}

bool TEdit::IsReadOnly() const
{
    // Read from the window's style, where the control keeps the state that EM_SETREADONLY changes.
    return (static_cast<DWORD>(GetWindowLongW(GetHandle(), GWL_STYLE)) & ES_READONLY) != 0;
}

void TEdit::SetValidator(TValidator* validator)
{
    // The field takes ownership, and the validator it had before is released; null removes the
    // check.
    mValidator.reset(validator);
}

bool TEdit::IsValid(bool reportError)
{
    if (!mValidator)
        return true;
    const std::u16string text = GetWindowText();
    return reportError ? mValidator->Valid(text.c_str(), this) : mValidator->IsValid(text.c_str());
}

void TEdit::ValidatorError()
{
    if (mValidator)
        mValidator->Error(this);
    if (GetHandle() != nullptr) {
        ::SetFocus(GetHandle());
        // 0 to -1 selects the whole text, so that typing replaces it.
        SetSelection(0, -1);
    }
}

bool TEdit::PreProcessMsg(MSG& /*message*/)
{
    return false;
}

bool TEdit::CanClose()
{
    if (!TStatic::CanClose())
        return false;
    // A disabled field does not hold the window open, since the user could not correct it.
    if (!mValidator || !IsWindowEnabled() || IsValid(true))
        return true;
    ::SetFocus(GetHandle());
    SetSelection(0, -1);
    return false;
}

LRESULT TEdit::EvChar(WPARAM key, LPARAM /*data*/)
{
    // Backspace goes unchecked, so the user can always shorten the text.
    if (!mValidator || key == VK_BACK)
        return DefaultProcessing();
    // Text and selection are taken before the default, which puts the character in.
    const std::u16string before = GetWindowText();
    int start = 0;
    int end = 0;
    GetSelection(start, end);
    const LRESULT result = DefaultProcessing();
    std::u16string typed = GetWindowText();
    // Room for what a filling validator may add.
    std::u16string buffer = typed;
    // With 3 characters typed and a limit of 10 the buffer has 11 units, the last for the null.
    buffer.resize(std::max<std::size_t>(typed.size(), mTextLimit) + 1, u'\0');
    if (!mValidator->IsValidInput(buffer.data(), false)) {
        // Setting the text loses the selection, so it is put back after it.
        SetCaption(before.c_str());
        SetSelection(start, end);
        MessageBeep(0);
    } else if (std::u16string filled(buffer.c_str()); filled != typed) {
        // The validator added to the text in the buffer: show it, with the caret at its end.
        SetCaption(filled.c_str());
        SetSelection(static_cast<int>(filled.size()), static_cast<int>(filled.size()));
    }
    return result;
}

LRESULT TEdit::EvKillFocus(WPARAM gettingFocus, LPARAM /*unused*/)
{
    const LRESULT result = DefaultProcessing();
    HWND next = reinterpret_cast<HWND>(gettingFocus);
    // Checked only when the focus moves to another control of the same window, not to Cancel.
    const HWND parent = GetParentH();
    // `next` is null when the focus leaves for another program, and then nothing is checked.
    const bool staysHere = next != nullptr && parent != nullptr && ::IsChild(parent, next) != FALSE;
    if (mValidator && !mValidatorReFocus && staysHere && GetDlgCtrlID(next) != IDCANCEL && IsWindowEnabled() &&
        !IsValid(false)) {
        // Holds back further posts until EvChildInvalid has run.
        mValidatorReFocus = true;
        // Posted rather than sent, so the focus change is complete before ValidatorError takes the
        // focus back.
        PostMessageW(GetHandle(), WM_CHILDINVALID, reinterpret_cast<WPARAM>(GetHandle()), 0);
    }
    return result;
}

LRESULT TEdit::EvChildInvalid(WPARAM, LPARAM)
{
    mValidatorReFocus = false;
    ValidatorError();
    return 0;
}

} // namespace owl
