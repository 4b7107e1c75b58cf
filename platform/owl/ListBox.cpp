/*
 * Each list operation is one message to the list box window, sent through Send, and the window's
 * answer is handed back as an int or LRESULT. The object keeps no copy of the items, so the window
 * is the one place where they live and the calls need it to exist. Only the GetString that returns
 * a string does more, joining two of the virtual calls.
 */
#include "platform/owl/ListBox.h"

#include "platform/win32/Window.h"

#include <algorithm>

namespace owl {

TListBox::TListBox(TWindow* parent, int id, int x, int y, int width, int height, TModule* module)
    : TControl(parent, id, nullptr, x, y, width, height, module)
{
    // LBS_STANDARD includes LBS_SORT, so AddString places items by their text unless the style is
    // changed before the window is made.
    Attr.Style |= LBS_STANDARD | WS_VSCROLL;
}

TListBox::TListBox(TWindow* parent, int resourceId, TModule* module) : TControl(parent, resourceId, module) {}

LPCWSTR TListBox::GetClassName() const
{
    return WC_LISTBOXW;
}

LRESULT TListBox::Send(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return SendMessageW(GetHandle(), message, wParam, lParam);
}

int TListBox::AddString(LPCWSTR text)
{
    // In a sorted list the new item may land before others and raise their indexes by one, so
    // indexes kept from earlier calls may no longer fit.
    return static_cast<int>(Send(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
}

int TListBox::InsertString(LPCWSTR text, int index)
{
    // The item goes exactly where asked, even in a list with LBS_SORT, and can so break its order.
    return static_cast<int>(Send(LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text)));
}

int TListBox::DeleteString(int index)
{
    // Items after the deleted one move down by one index; a loop that deletes several should run
    // from the end.
    return static_cast<int>(Send(LB_DELETESTRING, static_cast<WPARAM>(index)));
}

void TListBox::ClearList()
{
    Send(LB_RESETCONTENT);
}

int TListBox::GetCount() const
{
    return static_cast<int>(Send(LB_GETCOUNT));
}

int TListBox::GetSelIndex() const
{
    return static_cast<int>(Send(LB_GETCURSEL));
}

int TListBox::SetSelIndex(int index)
{
    // Clearing with -1 answers LB_ERR although it succeeds.
    return static_cast<int>(Send(LB_SETCURSEL, static_cast<WPARAM>(index)));
}

int TListBox::FindString(LPCWSTR text, int startIndex) const
{
    // The search wraps round: with five items and startIndex 2 it looks at 3, 4, 0, 1 and 2.
    return static_cast<int>(Send(LB_FINDSTRING, static_cast<WPARAM>(startIndex), reinterpret_cast<LPARAM>(text)));
}

int TListBox::FindExactString(LPCWSTR text, int startIndex) const
{
    return static_cast<int>(Send(LB_FINDSTRINGEXACT, static_cast<WPARAM>(startIndex), reinterpret_cast<LPARAM>(text)));
}

int TListBox::SetSelString(LPCWSTR text, int startIndex)
{
    return static_cast<int>(Send(LB_SELECTSTRING, static_cast<WPARAM>(startIndex), reinterpret_cast<LPARAM>(text)));
}

int TListBox::GetString(LPWSTR buffer, int index) const
{
    return static_cast<int>(Send(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer)));
}

int TListBox::GetStringLen(int index) const
{
    return static_cast<int>(Send(LB_GETTEXTLEN, static_cast<WPARAM>(index)));
}

std::u16string TListBox::GetString(int index) const
{
    const int length = GetStringLen(index);
    // LB_ERR is negative and must be caught before it is used as a size.
    if (length < 0)
        return {};
    // One more than the length, for the terminator the window writes: "abc" needs 4. The resize
    // then cuts the string to the 3 characters reported; max turns a failed copy into an empty
    // string, where -1 would become a huge size.
    std::u16string text(static_cast<std::size_t>(length) + 1, u'\0');
    text.resize(static_cast<std::size_t>(std::max(0, GetString(text.data(), index))));
    return text;
}

LRESULT TListBox::GetItemData(int index) const
{
    // Stored data of -1 cannot be told from LB_ERR.
    return Send(LB_GETITEMDATA, static_cast<WPARAM>(index));
}

int TListBox::SetItemData(int index, LPARAM data)
{
    return static_cast<int>(Send(LB_SETITEMDATA, static_cast<WPARAM>(index), data));
}

int TListBox::GetTopIndex() const
{
    return static_cast<int>(Send(LB_GETTOPINDEX));
}

int TListBox::SetTopIndex(int index)
{
    return static_cast<int>(Send(LB_SETTOPINDEX, static_cast<WPARAM>(index)));
}

int TListBox::GetItemHeight(int index) const
{
    return static_cast<int>(Send(LB_GETITEMHEIGHT, static_cast<WPARAM>(index)));
}

int TListBox::SetItemHeight(int index, int height)
{
    // The height travels in the low word, so only its low 16 bits arrive.
    return static_cast<int>(
        Send(LB_SETITEMHEIGHT, static_cast<WPARAM>(index), MAKELPARAM(static_cast<WORD>(height), 0)));
}

} // namespace owl
