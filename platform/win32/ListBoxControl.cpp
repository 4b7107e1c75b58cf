// "ListBox" and the combo box's dropped list "ComboLBox": single selection, fixed item height,
// the items and the selection in a state object that the window's first extra value points to.
// The user selects with the mouse and, in a list box of its own, with the keys; a dropped list
// only highlights what the mouse is over and tells its combo box what was picked.
#include "platform/win32/BuiltInControls.h"
#include "platform/win32/ControlPainting.h"
#include "platform/win32/DialogCodes.h"
#include "platform/win32/KeyboardInput.h"
#include "platform/win32/ListBoxInternals.h"
#include "platform/win32/ListBoxItems.h"
#include "platform/win32/WideChar.h"
#include "platform/win32/Window.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Fonts.h"
#include "platform/gdi/GdiObjects.h"

#include <algorithm>
#include <cstring>

namespace BuiltInControls {
namespace {

// Byte offsets into the window's extra storage: the state pointer comes first and the font follows
// it, so with 8-byte pointers they lie at 0 and 8. Together they fill the two LONG_PTR slots that
// kListBoxExtra reserves.
constexpr int kState = 0;
constexpr int kFont = sizeof(LONG_PTR);

// The limit in pixels for a row. A taller answer to WM_MEASUREITEM is cut down to it, while
// LB_SETITEMHEIGHT refuses a taller value outright.
constexpr int kMaxItemHeight = 255;

// The selection is -1 or an index of an existing item, and top is the first row shown. Code that
// adds, removes or resizes must keep both in step with the items, as Inserted, Delete and the
// clamps to LastTop do.
struct ListBox {
    ListBoxItems items;
    int selection = -1;
    int top = 0;
    int itemHeight = 1;
    HWND combo = nullptr; // set for a combo box's dropped list
    bool focused = false;
    bool tracking = false; // the left button went down in the rows and is still down
};

// Null until WM_NCCREATE has stored the pointer and again once WM_NCDESTROY has cleared it.
ListBox* StateOf(HWND window)
{
    return reinterpret_cast<ListBox*>(GetWindowLongPtrW(window, kState));
}

DWORD StyleOf(HWND window)
{
    return static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
}

bool OwnerDrawn(DWORD style)
{
    return (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
}

// Owner-drawn lists keep texts only when asked to; the others always do.
bool HasStrings(DWORD style)
{
    return !OwnerDrawn(style) || (style & LBS_HASSTRINGS) != 0;
}

// Computed afresh from the client size, styles and item count on each call, so painting and hit
// testing agree without a cached copy. For example, a bordered client area of 120 by 100 leaves 98
// pixels of height; at 16 per row that is 6 rows. Ten items under WS_VSCROLL then need the bar,
// which takes x from 102 to 119 and ends the rows at 102.
ListLayout Layout(HWND window, const ListBox& list)
{
    ListLayout layout;
    RECT rect = ControlPainting::ClientRect(window);
    const DWORD style = StyleOf(window);
    if (static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE)) & kClientEdgeStyle)
        InflateRect(&rect, -2, -2);
    else if (style & WS_BORDER)
        InflateRect(&rect, -1, -1);
    // A height of at least 1 keeps the division below, and those in ItemAt and LB_ITEMFROMPOINT,
    // from dividing by zero.
    layout.itemHeight = std::max(1, list.itemHeight);
    // Only whole rows count, but at least one, so a list lower than one row can still scroll
    // through its items.
    layout.rows = std::max(1, static_cast<int>(rect.bottom - rect.top) / layout.itemHeight);
    layout.items = rect;
    if ((style & WS_VSCROLL) && list.items.Count() > layout.rows) {
        layout.scroll = {std::max(rect.left, rect.right - kScrollWidth), rect.top, rect.right, rect.bottom};
        layout.items.right = layout.scroll.left;
    }
    layout.top = list.top;
    return layout;
}

// The largest first row that still fills the list: 10 items with 6 rows showing give 4, and a list
// that fits whole gives 0.
int LastTop(HWND window, const ListBox& list)
{
    return std::max(0, list.items.Count() - Layout(window, list).rows);
}

// Takes any row number and clamps it, so callers may step past either end. Nothing is repainted
// when the clamped value is the present one.
void SetTop(HWND window, ListBox& list, int top)
{
    top = std::clamp(top, 0, LastTop(window, list));
    if (top != list.top) {
        list.top = top;
        InvalidateRect(window, nullptr, TRUE);
    }
}

// Moves the list as little as possible. With 6 rows and top at 0, index 8 gives top 3, which puts
// it in the last whole row; an index above the top becomes the top row itself.
void ScrollIntoView(HWND window, ListBox& list, int index)
{
    if (index < 0)
        return;
    const int rows = Layout(window, list).rows;
    if (index < list.top)
        SetTop(window, list, index);
    else if (index >= list.top + rows)
        SetTop(window, list, index - rows + 1);
}

// Changes the selection without notifying anyone, which suits both messages from the program and
// the hover highlight of a dropped list. An index of -1 clears it. Scrolling happens even when the
// selection stays the same, since the item may have been scrolled out of view.
void Select(HWND window, ListBox& list, int index)
{
    if (index != list.selection) {
        list.selection = index;
        InvalidateRect(window, nullptr, TRUE);
    }
    ScrollIntoView(window, list, index);
}

// The row under a client point, or -1.
int ItemAt(HWND window, const ListBox& list, POINT point)
{
    const ListLayout layout = Layout(window, list);
    if (PtInRect(&layout.items, point) == FALSE)
        return -1;
    // The test above ensures that the offset is not negative. A partly visible row at the bottom
    // still counts as a hit, and the check below rejects the blank space after the last item.
    const int index = list.top + static_cast<int>(point.y - layout.items.top) / layout.itemHeight;
    return index < list.items.Count() ? index : -1;
}

// Who hears of the list: its parent, or for a dropped list the combo box's parent in the
// combo box's name.
struct Owner {
    HWND window;
    UINT id;
    UINT type;
    HWND item;
};

Owner OwnerOf(HWND window, const ListBox& list)
{
    if (list.combo != nullptr)
        return {GetParent(list.combo), static_cast<UINT>(GetDlgCtrlID(list.combo)), ODT_COMBOBOX, list.combo};
    return {GetParent(window), static_cast<UINT>(GetDlgCtrlID(window)), ODT_LISTBOX, window};
}

// WM_COMMAND carries the control's id in the low word and the code in the high word: id 7 with
// LBN_SELCHANGE gives 0x00010007. A dropped list stays silent here because it reports to its combo
// box through kComboListClosed.
void Notify(HWND window, const ListBox& list, WORD code)
{
    if (list.combo != nullptr || !(StyleOf(window) & LBS_NOTIFY))
        return;
    if (HWND parent = GetParent(window))
        SendMessageW(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(window)), code),
                     reinterpret_cast<LPARAM>(window));
}

// The user's choice: selected, shown, and told when it changed.
void UserSelect(HWND window, ListBox& list, int index)
{
    if (list.items.Count() == 0)
        return;
    // Lets the key handling pass positions beyond the ends. Down on the last of 10 items asks for
    // 10 and gets 9, which is no change and so sends no notification.
    index = std::clamp(index, 0, list.items.Count() - 1);
    const bool changed = index != list.selection;
    // The new selection is stored before the parent hears of it, so a parent that answers with
    // LB_GETCURSEL reads the new index.
    Select(window, list, index);
    if (changed)
        Notify(window, list, LBN_SELCHANGE);
}

// Finds the one height that all rows share. A list box of its own that is owner-drawn asks its
// parent once, with itemID 0; the others take the height of a font line.
int Measure(HWND window, const ListBox& list)
{
    const int line = FontLineHeight(window, kFont);
    if (!OwnerDrawn(StyleOf(window)) || list.combo != nullptr)
        return line;
    const Owner owner = OwnerOf(window, list);
    // The font's line height is filled in beforehand, so it stands if the parent leaves the
    // message unanswered. A height set to 0 also falls back to it.
    MEASUREITEMSTRUCT measure{ODT_LISTBOX, owner.id, 0, 0, static_cast<UINT>(line), 0};
    if (owner.window != nullptr)
        SendMessageW(owner.window, WM_MEASUREITEM, owner.id, reinterpret_cast<LPARAM>(&measure));
    return measure.itemHeight > 0 ? static_cast<int>(std::min<UINT>(measure.itemHeight, kMaxItemHeight)) : line;
}

// The same lParam is either the item's value or a pointer to its text, depending on the style. A
// null text pointer gives an item with its default text.
ListBoxItem NewItem(HWND window, LPARAM lParam)
{
    ListBoxItem item;
    if (!HasStrings(StyleOf(window)))
        item.data = static_cast<ULONG_PTR>(lParam);
    else if (auto* text = reinterpret_cast<LPCWSTR>(lParam))
        item.text = text;
    return item;
}

// Completes an insertion made at `index`, or passes on a refused one (-1) as LB_ERR. The selection
// follows its item: with item 2 selected, inserting at 1 makes it 3. A selection of -1 is below
// any valid index and stays.
LRESULT Inserted(HWND window, ListBox& list, int index)
{
    if (index < 0)
        return LB_ERR;
    if (list.selection >= index)
        ++list.selection;
    InvalidateRect(window, nullptr, TRUE);
    return index;
}

LRESULT Add(HWND window, ListBox& list, LPARAM lParam)
{
    const DWORD style = StyleOf(window);
    ListBoxItem item = NewItem(window, lParam);
    // Sorting needs texts to compare, so LBS_SORT has no effect on items that hold only values;
    // those are appended, which is what -1 asks of Insert.
    const int index = (style & LBS_SORT) && HasStrings(style) ? list.items.InsertSorted(std::move(item))
                                                              : list.items.Insert(-1, std::move(item));
    return Inserted(window, list, index);
}

LRESULT Delete(HWND window, ListBox& list, int index)
{
    if (!list.items.Erase(index))
        return LB_ERR;
    // Deleting the selected item leaves nothing selected. Deleting one before it shifts the
    // selection down: with 3 selected, removing 1 makes it 2.
    if (list.selection == index)
        list.selection = -1;
    else if (list.selection > index)
        --list.selection;
    // With fewer items the old top could leave blank rows below the last item, so it is clamped
    // after the erase, when the count is already the new one.
    list.top = std::clamp(list.top, 0, LastTop(window, list));
    InvalidateRect(window, nullptr, TRUE);
    return list.items.Count();
}

LRESULT Find(HWND window, const ListBox& list, WPARAM start, LPARAM lParam, bool exact)
{
    const int from = static_cast<int>(start);
    if (!HasStrings(StyleOf(window))) {
        // Items without texts are found by their value.
        for (int step = 1; step <= list.items.Count(); ++step) {
            // The search begins after `from` and wraps, reaching `from` itself last: with 5 items
            // and from at 3 the order is 4, 0, 1, 2, 3. An index outside the list counts as -1 and
            // starts at item 0. An empty list skips the loop, so the remainder never divides by
            // zero.
            const int index = ((from < 0 || from >= list.items.Count() ? -1 : from) + step) % list.items.Count();
            if (list.items.At(index)->data == static_cast<ULONG_PTR>(lParam))
                return index;
        }
        return LB_ERR;
    }
    auto* text = reinterpret_cast<LPCWSTR>(lParam);
    const int found = list.items.Find(from, text != nullptr ? std::u16string_view(text) : std::u16string_view(), exact);
    return found < 0 ? LB_ERR : found;
}

// Also answers LB_GETTEXTLEN, which passes no buffer and gets just the size. For texts the answer
// excludes the NUL, so the caller's buffer needs one unit more than that; without texts it
// receives the raw value and the answer is its size in bytes.
LRESULT CopyText(HWND window, const ListBox& list, int index, LPARAM buffer)
{
    const ListBoxItem* item = list.items.At(index);
    if (item == nullptr)
        return LB_ERR;
    if (!HasStrings(StyleOf(window))) {
        if (buffer != 0)
            std::memcpy(reinterpret_cast<void*>(buffer), &item->data, sizeof item->data);
        return sizeof item->data;
    }
    if (auto* out = reinterpret_cast<LPWSTR>(buffer)) {
        std::copy(item->text.begin(), item->text.end(), out);
        out[item->text.size()] = 0;
    }
    return static_cast<LRESULT>(item->text.size());
}

// Computes a target from the present selection and leaves range checks to UserSelect. With nothing
// selected, Up, Down and Home all choose item 0.
void KeyDown(HWND window, ListBox& list, WPARAM key)
{
    const int rows = Layout(window, list).rows;
    const int current = list.selection;
    switch (key) {
    case VK_UP:
    case VK_LEFT:
        UserSelect(window, list, current < 0 ? 0 : current - 1);
        break;
    case VK_DOWN:
    case VK_RIGHT:
        UserSelect(window, list, current + 1);
        break;
    case VK_HOME:
        UserSelect(window, list, 0);
        break;
    case VK_END:
        UserSelect(window, list, list.items.Count() - 1);
        break;
    case VK_PRIOR:
        // A page is one row less than shows, so one row stays in view as a landmark: 5 items at a
        // time with 6 rows. The minimum of 1 keeps the key working in a list of one row.
        UserSelect(window, list, current - std::max(1, rows - 1));
        break;
    case VK_NEXT:
        // No selection counts as item 0 here; starting from -1 would land one item short.
        UserSelect(window, list, std::max(current, 0) + std::max(1, rows - 1));
        break;
    default:
        break;
    }
}

// A click on the scroll bar: the arrows move by a row, the track by a page.
void ScrollClick(HWND window, ListBox& list, POINT point)
{
    const ListLayout layout = Layout(window, list);
    // The two arrows share a bar too short for both: at 20 pixels high each gets 10 and no track
    // remains between them.
    const int arrow = std::min<int>(kScrollWidth, (layout.scroll.bottom - layout.scroll.top) / 2);
    if (point.y < layout.scroll.top + arrow)
        SetTop(window, list, list.top - 1);
    else if (point.y >= layout.scroll.bottom - arrow)
        SetTop(window, list, list.top + 1);
    else if (point.y < (layout.scroll.top + layout.scroll.bottom) / 2)
        SetTop(window, list, list.top - layout.rows);
    else
        SetTop(window, list, list.top + layout.rows);
}

// The order of the tests matters: a press outside closes a dropped list, then the scroll bar takes
// its clicks, and only what remains can choose a row.
void ButtonDown(HWND window, ListBox& list, POINT point, bool doubleClick)
{
    const ListLayout layout = Layout(window, list);
    if (list.combo != nullptr) {
        const RECT whole = ControlPainting::ClientRect(window);
        if (PtInRect(&whole, point) == FALSE) {
            SendMessageW(list.combo, kComboListClosed, FALSE, 0);
            return;
        }
    } else {
        // Focus moves before the selection does, so the parent gets LBN_SETFOCUS ahead of
        // LBN_SELCHANGE.
        SetFocus(window);
    }
    if (!IsRectEmpty(&layout.scroll) && PtInRect(&layout.scroll, point)) {
        ScrollClick(window, list, point);
        return;
    }
    const int index = ItemAt(window, list, point);
    if (index < 0)
        return;
    list.tracking = true;
    if (list.combo != nullptr) {
        // In a dropped list the press only highlights; the choice is reported when the button is
        // released, in ButtonUp.
        Select(window, list, index);
        return;
    }
    // With the capture, moves and the release still arrive when the mouse leaves the window, and
    // MouseMove goes on selecting only while it is held.
    SetCapture(window);
    UserSelect(window, list, index);
    // Sent after any LBN_SELCHANGE, so the double-clicked item is already the selection when the
    // parent acts on it.
    if (doubleClick)
        Notify(window, list, LBN_DBLCLK);
}

// A dropped list highlights whatever row is under the mouse, button down or not. A list box of its
// own follows only a drag that began on one of its rows, and tells its parent of each change.
void MouseMove(HWND window, ListBox& list, POINT point)
{
    const bool dropped = list.combo != nullptr;
    if (!dropped && (!list.tracking || GetCapture() != window))
        return;
    const int index = ItemAt(window, list, point);
    if (index < 0)
        return;
    if (dropped)
        Select(window, list, index);
    else
        UserSelect(window, list, index);
}

void ButtonUp(HWND window, ListBox& list, POINT point)
{
    const bool wasTracking = list.tracking;
    list.tracking = false;
    if (list.combo != nullptr) {
        // The release that follows the press which dropped the list lies on the combo box.
        if (wasTracking || ItemAt(window, list, point) >= 0) {
            if (ItemAt(window, list, point) >= 0)
                Select(window, list, ItemAt(window, list, point));
            SendMessageW(list.combo, kComboListClosed, TRUE, 0);
        }
        return;
    }
    if (GetCapture() == window)
        ReleaseCapture();
}

POINT PointOf(LPARAM lParam)
{
    return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

// This and DataOfItem are the readers that PaintList calls for each item. They take a window
// rather than the list because the ListBox type is private to this file, and give an empty text or
// 0 for an index without an item.
std::u16string TextOfItem(HWND window, int index)
{
    const ListBox* list = StateOf(window);
    const ListBoxItem* item = list != nullptr ? list->items.At(index) : nullptr;
    return item != nullptr ? item->text : std::u16string();
}

ULONG_PTR DataOfItem(HWND window, int index)
{
    const ListBox* list = StateOf(window);
    const ListBoxItem* item = list != nullptr ? list->items.At(index) : nullptr;
    return item != nullptr ? item->data : 0;
}

// Takes a snapshot of everything the painter needs. For a dropped list the owner fields name the
// combo box and its parent, so WM_DRAWITEM appears to come from the combo box.
void Paint(HWND window, ListBox& list, HDC dc)
{
    ListLook look;
    look.layout = Layout(window, list);
    const Owner owner = OwnerOf(window, list);
    look.owner = owner.window;
    look.ownerId = owner.id;
    look.ownerType = owner.type;
    look.itemWindow = owner.item;
    look.style = StyleOf(window);
    look.exStyle = static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE));
    look.ownerDrawn = OwnerDrawn(look.style);
    look.focused = list.focused;
    look.enabled = IsWindowEnabled(window) != FALSE;
    look.selection = list.selection;
    look.count = list.items.Count();
    ControlPainting::SelectControlFont(window, dc, kFont);
    PaintList(window, dc, look, TextOfItem, DataOfItem);
}

// Answers the LB_ messages. The separate `handled` flag is needed because 0 and -1 are genuine
// answers and cannot mean that the message was not recognised.
LRESULT ListMessage(HWND window, ListBox& list, UINT message, WPARAM wParam, LPARAM lParam, bool& handled)
{
    handled = true;
    const auto index = static_cast<int>(wParam);
    switch (message) {
    case LB_ADDSTRING:
        return Add(window, list, lParam);
    case LB_INSERTSTRING:
        // The given position is used even in an LBS_SORT list; only LB_ADDSTRING sorts.
        return Inserted(window, list, list.items.Insert(index, NewItem(window, lParam)));
    case LB_DELETESTRING:
        return Delete(window, list, index);
    case LB_RESETCONTENT:
        list.items.Clear();
        list.selection = -1;
        list.top = 0;
        InvalidateRect(window, nullptr, TRUE);
        return LB_OKAY;
    case LB_GETCOUNT:
        return list.items.Count();
    case LB_SETCURSEL:
        if (list.items.At(index) == nullptr) {
            // Clearing the selection with -1 succeeds and still answers LB_ERR, as Windows does.
            if (index == -1)
                Select(window, list, -1);
            return LB_ERR;
        }
        Select(window, list, index);
        return index;
    case LB_GETCURSEL:
        return list.selection;
    case LB_GETTEXT:
        return CopyText(window, list, index, lParam);
    case LB_GETTEXTLEN:
        return CopyText(window, list, index, 0);
    case LB_SELECTSTRING: {
        // Matches the start of an item's text, or the value when the items have no texts. A failed
        // search leaves the selection alone.
        const LRESULT found = Find(window, list, wParam, lParam, false);
        if (found != LB_ERR)
            Select(window, list, static_cast<int>(found));
        return found;
    }
    case LB_FINDSTRING:
        return Find(window, list, wParam, lParam, false);
    case LB_FINDSTRINGEXACT:
        return Find(window, list, wParam, lParam, true);
    case LB_GETTOPINDEX:
        return list.top;
    case LB_SETTOPINDEX:
        // Index 0 is accepted for an empty list although no item has it. Other valid indexes may
        // still be clamped by SetTop, so the top row can end up lower than asked.
        if (list.items.At(index) == nullptr && !(index == 0 && list.items.Count() == 0))
            return LB_ERR;
        SetTop(window, list, index);
        return LB_OKAY;
    case LB_GETITEMRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        if (list.items.At(index) == nullptr || rect == nullptr)
            return LB_ERR;
        const ListLayout layout = Layout(window, list);
        // Items scrolled out of view get a rectangle too: with top at 3 and rows of 16, item 1
        // lies 32 pixels above the first visible row.
        const int top = layout.items.top + (index - list.top) * layout.itemHeight;
        *rect = {layout.items.left, top, layout.items.right, top + layout.itemHeight};
        return 1;
    }
    case LB_GETITEMDATA:
        if (const ListBoxItem* item = list.items.At(index))
            return static_cast<LRESULT>(item->data);
        return LB_ERR;
    case LB_SETITEMDATA:
        if (ListBoxItem* item = list.items.At(index)) {
            item->data = static_cast<ULONG_PTR>(lParam);
            InvalidateRect(window, nullptr, TRUE);
            return 1;
        }
        return LB_ERR;
    case LB_SETITEMHEIGHT: {
        // Only the low word of lParam is read, and the index in wParam is ignored because all rows
        // share one height.
        const auto height = static_cast<int>(LOWORD(static_cast<DWORD_PTR>(lParam)));
        if (height <= 0 || height > kMaxItemHeight)
            return LB_ERR;
        list.itemHeight = height;
        // Taller or lower rows change how many fit, and with that the last valid top.
        list.top = std::clamp(list.top, 0, LastTop(window, list));
        InvalidateRect(window, nullptr, TRUE);
        return LB_OKAY;
    }
    case LB_GETITEMHEIGHT:
        return list.itemHeight;
    case LB_ITEMFROMPOINT: {
        const POINT point = PointOf(lParam);
        const ListLayout layout = Layout(window, list);
        const bool outside = PtInRect(&layout.items, point) == FALSE;
        int found = list.top + static_cast<int>(point.y - layout.items.top) / layout.itemHeight;
        // A point outside still yields the nearest valid index, with 1 in the high word to mark
        // it. An empty list answers index 0 with that mark.
        found = std::clamp(found, 0, std::max(0, list.items.Count() - 1));
        return MAKELRESULT(static_cast<WORD>(found), outside || ItemAt(window, list, point) < 0 ? 1 : 0);
    }
    default:
        handled = false;
        return 0;
    }
}

} // namespace

// Falls back to 1 when no context or metrics can be had, so callers always get a height they can
// divide by.
int FontLineHeight(HWND control, int fontSlot)
{
    // A memory context: taking the window's own would paint it first, at the size it is leaving.
    HDC dc = CreateCompatibleDC(nullptr);
    if (dc == nullptr)
        return 1;
    ControlPainting::SelectControlFont(control, dc, fontSlot);
    TEXTMETRICW metrics{};
    const int height = GetTextMetricsW(dc, &metrics) ? static_cast<int>(metrics.tmHeight) : 1;
    DeleteDC(dc);
    return std::max(1, height);
}

LRESULT CALLBACK ListBoxProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    ListBox* list = StateOf(window);
    if (message == WM_NCCREATE) {
        ListBox* created = ControlStates<ListBox>::Make(window);
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        // The class name tells a dropped list from an ordinary one; only then is the creation
        // parameter taken as the combo box's window.
        if (create != nullptr && create->lpszClass != nullptr && lstrcmpiW(create->lpszClass, kComboListClass) == 0)
            created->combo = static_cast<HWND>(create->lpCreateParams);
        SetWindowLongPtrW(window, kState, reinterpret_cast<LONG_PTR>(created));
        return DefWindowProcW(window, message, wParam, lParam);
    }
    // Messages outside the span from WM_NCCREATE to WM_NCDESTROY find no state and get the default
    // handling.
    if (list == nullptr)
        return DefWindowProcW(window, message, wParam, lParam);
    bool handled = false;
    if (const LRESULT result = ListMessage(window, *list, message, wParam, lParam, handled); handled)
        return result;
    switch (message) {
    case WM_CREATE:
        list->itemHeight = Measure(window, *list);
        return 0;
    case WM_NCDESTROY:
        // The slot is cleared before the state is freed, so a later message finds null instead of
        // a dangling pointer. `list` must not be used after this.
        SetWindowLongPtrW(window, kState, 0);
        ControlStates<ListBox>::Forget(window);
        break;
    case WM_SETFONT:
    case WM_GETFONT: {
        LRESULT result = 0;
        ControlPainting::HandleFont(window, message, wParam, lParam, kFont, result);
        // Owner-drawn rows keep the height their owner gave, and a dropped list keeps its present
        // one.
        if (message == WM_SETFONT && !OwnerDrawn(StyleOf(window)) && list->combo == nullptr)
            list->itemHeight = FontLineHeight(window, kFont);
        return result;
    }
    case WM_SETFOCUS:
        list->focused = true;
        InvalidateRect(window, nullptr, TRUE);
        Notify(window, *list, LBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        list->focused = false;
        InvalidateRect(window, nullptr, TRUE);
        Notify(window, *list, LBN_KILLFOCUS);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS; // a dialog leaves arrows and characters to the list
    case WM_KEYDOWN:
        if (list->combo == nullptr)
            KeyDown(window, *list, wParam);
        return 0;
    case WM_CHAR:
        // Control characters such as Enter or Backspace are left out. The search starts after the
        // selection, so typing the same letter again moves through the items that begin with it.
        if (list->combo == nullptr && wParam >= 0x20 && HasStrings(StyleOf(window))) {
            const std::u16string typed(1, static_cast<char16_t>(wParam));
            const int found = list->items.Find(list->selection, typed, false);
            if (found >= 0)
                UserSelect(window, *list, found);
        }
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        ButtonDown(window, *list, PointOf(lParam), message == WM_LBUTTONDBLCLK);
        return 0;
    case WM_MOUSEMOVE:
        MouseMove(window, *list, PointOf(lParam));
        return 0;
    case WM_LBUTTONUP:
        ButtonUp(window, *list, PointOf(lParam));
        return 0;
    case WM_CAPTURECHANGED:
        list->tracking = false;
        // Losing the capture while still visible means something else took the mouse, so the combo
        // box is asked to close without a choice. A hidden list has nothing left to close.
        if (list->combo != nullptr && IsWindowVisible(window))
            SendMessageW(list->combo, kComboListClosed, FALSE, 0);
        return 0;
    case WM_MOUSEACTIVATE:
        // Clicking the dropped list must not activate it, or the focus would leave the combo box's
        // window.
        if (list->combo != nullptr)
            return MA_NOACTIVATE;
        break;
    case WM_SIZE:
        // A taller window shows more rows, which may lower the last valid top.
        list->top = std::clamp(list->top, 0, LastTop(window, *list));
        break;
    case WM_SETTEXT:
    case WM_ENABLE:
        InvalidateRect(window, nullptr, TRUE);
        break;
    case WM_ERASEBKGND:
    case WM_PAINT:
        // The lambda captures nothing and looks the state up again from the window it is given.
        return ControlPainting::PaintCycle(window, message, [](HWND self, HDC dc) { Paint(self, *StateOf(self), dc); });
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace BuiltInControls
