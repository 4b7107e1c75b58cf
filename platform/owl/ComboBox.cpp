/*
 * Drives a combo box window through CB_ messages, although the class derives from TListBox, whose
 * messages a combo box does not understand. Most methods are a single message whose result is
 * handed back, so errors arrive as the negative CB_ERR or CB_ERRSPACE. The text limit is the one
 * setting kept in the object, since it may be given before the window exists.
 */
#include "platform/owl/ComboBox.h"

#include "platform/win32/Window.h"

namespace owl {

TComboBox::TComboBox(TWindow* parent, int id, int x, int y, int width, int height, DWORD style, UINT textLimit,
                     TModule* module)
    : TListBox(parent, id, x, y, width, height, module), mTextLimit(textLimit)
{
    // Assigned rather than added, so no list-box style bits remain to be read as combo box ones.
    // The caller's style supplies the kind, such as CBS_DROPDOWNLIST.
    Attr.Style = WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP | WS_VSCROLL | CBS_AUTOHSCROLL | style;
}

TComboBox::TComboBox(TWindow* parent, int resourceId, UINT textLimit, TModule* module)
    : TListBox(parent, resourceId, module), mTextLimit(textLimit)
{
}

LPCWSTR TComboBox::GetClassName() const
{
    return WC_COMBOBOXW;
}

void TComboBox::SetupWindow()
{
    TListBox::SetupWindow();
    // The window exists only by now, so a limit given earlier is sent here. Zero sends nothing and
    // leaves the control's default limit.
    if (mTextLimit != 0)
        SetTextLimit(mTextLimit);
}

int TComboBox::AddString(LPCWSTR text)
{
    // Returns the index the item got, which in a CBS_SORT box depends on its text.
    return static_cast<int>(Send(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
}

int TComboBox::InsertString(LPCWSTR text, int index)
{
    // Index -1 appends; unlike AddString, this does not sort the list.
    return static_cast<int>(Send(CB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text)));
}

int TComboBox::DeleteString(int index)
{
    return static_cast<int>(Send(CB_DELETESTRING, static_cast<WPARAM>(index)));
}

void TComboBox::ClearList()
{
    Send(CB_RESETCONTENT);
}

int TComboBox::GetCount() const
{
    return static_cast<int>(Send(CB_GETCOUNT));
}

int TComboBox::GetSelIndex() const
{
    return static_cast<int>(Send(CB_GETCURSEL));
}

int TComboBox::SetSelIndex(int index)
{
    // Index -1 clears the selection, and the message then returns CB_ERR although nothing failed.
    return static_cast<int>(Send(CB_SETCURSEL, static_cast<WPARAM>(index)));
}

int TComboBox::FindString(LPCWSTR text, int startIndex) const
{
    // Matches by prefix, ignoring case. The search starts after startIndex and wraps round, so -1
    // searches from the first item.
    return static_cast<int>(Send(CB_FINDSTRING, static_cast<WPARAM>(startIndex), reinterpret_cast<LPARAM>(text)));
}

int TComboBox::FindExactString(LPCWSTR text, int startIndex) const
{
    return static_cast<int>(Send(CB_FINDSTRINGEXACT, static_cast<WPARAM>(startIndex), reinterpret_cast<LPARAM>(text)));
}

int TComboBox::SetSelString(LPCWSTR text, int startIndex)
{
    return static_cast<int>(Send(CB_SELECTSTRING, static_cast<WPARAM>(startIndex), reinterpret_cast<LPARAM>(text)));
}

int TComboBox::GetString(LPWSTR buffer, int index) const
{
    // The buffer must have room for GetStringLen(index) + 1 characters, as that length leaves out
    // the terminator.
    return static_cast<int>(Send(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer)));
}

int TComboBox::GetStringLen(int index) const
{
    return static_cast<int>(Send(CB_GETLBTEXTLEN, static_cast<WPARAM>(index)));
}

LRESULT TComboBox::GetItemData(int index) const
{
    // CB_ERR is -1, so stored data of -1 cannot be told from a bad index.
    return Send(CB_GETITEMDATA, static_cast<WPARAM>(index));
}

int TComboBox::SetItemData(int index, LPARAM data)
{
    return static_cast<int>(Send(CB_SETITEMDATA, static_cast<WPARAM>(index), data));
}

int TComboBox::GetItemHeight(int index) const
{
    // Index -1 means the selection field instead of a list item.
    return static_cast<int>(Send(CB_GETITEMHEIGHT, static_cast<WPARAM>(index)));
}

int TComboBox::SetItemHeight(int index, int height)
{
    return static_cast<int>(
        Send(CB_SETITEMHEIGHT, static_cast<WPARAM>(index), MAKELPARAM(static_cast<WORD>(height), 0)));
}

void TComboBox::SetTextLimit(UINT limit)
{
    mTextLimit = limit;
    // Without a window the value is only remembered, and SetupWindow sends it later.
    if (GetHandle() != nullptr)
        Send(CB_LIMITTEXT, limit);
}

int TComboBox::GetTextLen() const
{
    return ::GetWindowTextLengthW(GetHandle());
}

std::u16string TComboBox::GetText() const
{
    return GetWindowText();
}

void TComboBox::SetText(LPCWSTR text)
{
    // A whole-item match ignoring case is selected, so the box shows the list's own spelling. Null
    // text skips the search.
    const int found = text != nullptr ? FindExactString(text) : -1;
    if (found >= 0) {
        SetSelIndex(found);
        return;
    }
    // The kind is a number in the two lowest bits, so both are compared: CBS_DROPDOWN is 2 and
    // CBS_DROPDOWNLIST is 3. A drop-down list has no edit field for free text, so unmatched text
    // clears its selection.
    const bool dropDownList = (static_cast<DWORD>(::GetWindowLongW(GetHandle(), GWL_STYLE)) & 0x3) == CBS_DROPDOWNLIST;
    if (dropDownList)
        SetSelIndex(-1);
    else
        ::SetWindowTextW(GetHandle(), text != nullptr ? text : u"");
}

void TComboBox::ShowList(bool show)
{
    Send(CB_SHOWDROPDOWN, show ? TRUE : FALSE);
}

bool TComboBox::GetDroppedState() const
{
    return Send(CB_GETDROPPEDSTATE) != FALSE;
}

} // namespace owl
