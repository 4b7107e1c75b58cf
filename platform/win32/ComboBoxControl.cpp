// "ComboBox": a selection field, a button, and a "ComboLBox" list that drops below the field.
// The items live in the list; the combo box passes its item messages on to it. The window is
// made as tall as the field; the height it was made with is kept as the height of field and
// dropped list together.
//
// A drop-down's text part is an edit child (ComboBoxEdit.h): the combo box passes its text
// messages on to it and tells its parent of what the user types there. What the combo box
// writes into it itself (a selection's text, WM_SETTEXT) tells nobody.
#include "platform/win32/BuiltInControls.h"
#include "platform/win32/ComboBoxEdit.h"
#include "platform/win32/ControlPainting.h"
#include "platform/win32/DialogCodes.h"
#include "platform/win32/EditControl.h"
#include "platform/win32/KeyboardInput.h"
#include "platform/win32/ListBoxInternals.h"
#include "platform/win32/Window.h"

#include "platform/gdi/DeviceContext.h"

#include <algorithm>
#include <string>

namespace BuiltInControls {
namespace {

constexpr int kState = 0;
constexpr int kFont = sizeof(LONG_PTR);

// The field's frame: a two-pixel sunken edge and a pixel inside it.
constexpr int kFieldFrame = 3;
constexpr int kMaxItemHeight = 255;
// Dropped rows when the combo box was made no taller than its field.
constexpr int kMinDroppedRows = 1;

struct ComboBox {
    HWND list = nullptr;
    HWND edit = nullptr;   // the text part of a drop-down
    int fieldHeight = 1;   // the selection field's item height
    int droppedHeight = 0; // field and dropped list together, as the window was made
    bool dropped = false;
    int selectionAtDrop = -1;
    bool focused = false; // the combo box or its text part has the focus
    bool resizing = false;
    bool writingText = false; // the text part's change is the combo box's own
};

ComboBox* StateOf(HWND window)
{
    return reinterpret_cast<ComboBox*>(GetWindowLongPtrW(window, kState));
}

DWORD StyleOf(HWND window)
{
    return static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
}

bool IsDropDownList(HWND window)
{
    return (StyleOf(window) & 0x3) == CBS_DROPDOWNLIST;
}

bool OwnerDrawn(DWORD style)
{
    return (style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0;
}

int WindowHeight(const ComboBox& combo)
{
    return combo.fieldHeight + 2 * kFieldFrame;
}

// Where the button begins: inside the sunken edge, at the right.
int ButtonLeft(HWND window)
{
    return ControlPainting::ClientRect(window).right - kFieldFrame + 1 - kScrollWidth;
}

void Notify(HWND window, WORD code)
{
    if (HWND parent = GetParent(window))
        SendMessageW(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(window)), code),
                     reinterpret_cast<LPARAM>(window));
}

LRESULT ToList(const ComboBox& combo, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return SendMessageW(combo.list, message, wParam, lParam);
}

int Selection(const ComboBox& combo)
{
    return static_cast<int>(ToList(combo, LB_GETCURSEL));
}

int Count(const ComboBox& combo)
{
    return static_cast<int>(ToList(combo, LB_GETCOUNT));
}

// The height of a row of the dropped list, never 0.
int RowHeight(const ComboBox& combo)
{
    return std::max(1, static_cast<int>(ToList(combo, LB_GETITEMHEIGHT)));
}

std::u16string ItemText(const ComboBox& combo, int index)
{
    const LRESULT length = ToList(combo, LB_GETTEXTLEN, static_cast<WPARAM>(index));
    if (length < 0 || (OwnerDrawn(StyleOf(combo.list)) && !(StyleOf(combo.list) & LBS_HASSTRINGS)))
        return {};
    std::u16string text(static_cast<std::size_t>(length) + 1, u'\0');
    ToList(combo, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

std::u16string EditText(const ComboBox& combo)
{
    const auto length = static_cast<std::size_t>(SendMessageW(combo.edit, WM_GETTEXTLENGTH, 0, 0));
    std::u16string text(length + 1, u'\0');
    const auto copied = static_cast<std::size_t>(
        SendMessageW(combo.edit, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data())));
    text.resize(std::min(copied, length));
    return text;
}

// The text the field shows and WM_GETTEXT answers.
std::u16string FieldText(HWND window, const ComboBox& combo)
{
    if (combo.edit != nullptr)
        return EditText(combo);
    return IsDropDownList(window) ? ItemText(combo, Selection(combo)) : std::u16string();
}

// Writes the text part without telling the parent; the list's selection stays.
void WriteEdit(ComboBox& combo, const std::u16string& text)
{
    combo.writingText = true;
    SendMessageW(combo.edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    combo.writingText = false;
}

// After the selection changed: a drop-down's text part takes the item's text, all selected.
void SelectionShown(HWND window, ComboBox& combo)
{
    if (combo.edit != nullptr) {
        const int selection = Selection(combo);
        WriteEdit(combo, selection >= 0 ? ItemText(combo, selection) : std::u16string());
        SendMessageW(combo.edit, EM_SETSEL, 0, -1);
    }
    InvalidateRect(window, nullptr, TRUE);
}

// What the user typed moves the list to the first item that begins with it; the item is
// selected only while the list is dropped, else the typed text stands for no item.
void ListFollowsText(ComboBox& combo, bool select)
{
    const std::u16string text = EditText(combo);
    const LRESULT found =
        text.empty() ? LB_ERR
                     : ToList(combo, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str()));
    if (found >= 0)
        ToList(combo, LB_SETTOPINDEX, static_cast<WPARAM>(found));
    ToList(combo, LB_SETCURSEL, select && found >= 0 ? static_cast<WPARAM>(found) : static_cast<WPARAM>(-1));
}

// The text part lies where a drop-down list shows its item: inside the frame, left of the button.
void PlaceEdit(HWND window, const ComboBox& combo)
{
    if (combo.edit == nullptr)
        return;
    const int right = std::max(kFieldFrame, ButtonLeft(window) - 1);
    SetWindowPos(combo.edit, nullptr, kFieldFrame, kFieldFrame, right - kFieldFrame, combo.fieldHeight,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void FitHeight(HWND window, ComboBox& combo)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    if (rect.bottom - rect.top == WindowHeight(combo))
        return;
    combo.resizing = true;
    SetWindowPos(window, nullptr, 0, 0, rect.right - rect.left, WindowHeight(combo),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    combo.resizing = false;
}

// Owner-drawn combo boxes ask their parent for the heights of field (-1) and items (0).
void Measure(HWND window, ComboBox& combo)
{
    const int line = FontLineHeight(window, kFont);
    int field = line + 2;
    int item = line;
    if (OwnerDrawn(StyleOf(window))) {
        const auto id = static_cast<UINT>(GetDlgCtrlID(window));
        HWND parent = GetParent(window);
        for (const UINT which : {static_cast<UINT>(-1), 0u}) {
            MEASUREITEMSTRUCT measure{ODT_COMBOBOX, id, which, 0, static_cast<UINT>(which == 0 ? item : field), 0};
            if (parent != nullptr)
                SendMessageW(parent, WM_MEASUREITEM, id, reinterpret_cast<LPARAM>(&measure));
            const int height = static_cast<int>(std::min<UINT>(measure.itemHeight, kMaxItemHeight));
            if (height > 0)
                (which == 0 ? item : field) = height;
        }
    }
    combo.fieldHeight = field;
    ToList(combo, LB_SETITEMHEIGHT, 0, MAKELPARAM(static_cast<WORD>(item), 0));
    FitHeight(window, combo);
}

bool Create(HWND window, ComboBox& combo, const CREATESTRUCTW& create)
{
    const DWORD style = static_cast<DWORD>(create.style);
    DWORD listStyle = WS_POPUP | WS_BORDER | WS_VSCROLL;
    if (style & CBS_OWNERDRAWFIXED)
        listStyle |= LBS_OWNERDRAWFIXED;
    if (style & CBS_OWNERDRAWVARIABLE)
        listStyle |= LBS_OWNERDRAWVARIABLE;
    if (style & CBS_HASSTRINGS)
        listStyle |= LBS_HASSTRINGS;
    if (style & CBS_SORT)
        listStyle |= LBS_SORT;
    combo.list = CreateWindowExW(0, kComboListClass, u"", listStyle, 0, 0, std::max(1, create.cx), 1, window, nullptr,
                                 create.hInstance, window);
    if (combo.list == nullptr)
        return false;
    if ((style & 0x3) != CBS_DROPDOWNLIST) {
        combo.edit = MakeComboEdit(window, style, create.hInstance);
        if (combo.edit == nullptr)
            return false;
    }
    combo.droppedHeight = create.cy;
    Measure(window, combo);
    PlaceEdit(window, combo);
    return true;
}

// Where the list drops: below the field, as wide as it, with as many rows as the height the
// combo box was made with leaves room for, and no more than there are items.
RECT DroppedRect(HWND window, const ComboBox& combo)
{
    RECT field{};
    GetWindowRect(window, &field);
    const int itemHeight = RowHeight(combo);
    const int room = std::max(kMinDroppedRows, (combo.droppedHeight - WindowHeight(combo) - 2) / itemHeight);
    const int rows = std::clamp(Count(combo), kMinDroppedRows, room);
    return {field.left, field.bottom, field.right, field.bottom + rows * itemHeight + 2};
}

void Drop(HWND window, ComboBox& combo)
{
    if (combo.dropped || !IsWindowEnabled(window))
        return;
    Notify(window, CBN_DROPDOWN); // the parent may still fill the list
    // A drop-down's list opens at what the text part holds, unless that is the selected item.
    if (combo.edit != nullptr && ItemText(combo, Selection(combo)) != EditText(combo))
        ListFollowsText(combo, true);
    combo.selectionAtDrop = Selection(combo);
    const RECT rect = DroppedRect(window, combo);
    SetWindowPos(combo.list, HWND_TOPMOST, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
    if (combo.selectionAtDrop >= 0)
        ToList(combo, LB_SETCURSEL, static_cast<WPARAM>(combo.selectionAtDrop));
    combo.dropped = true;
    InvalidateRect(window, nullptr, TRUE);
    SetCapture(combo.list);
}

// Closes the list: with `keep` the selection it shows stays, else the one from before.
void CloseUp(HWND window, ComboBox& combo, bool keep)
{
    if (!combo.dropped)
        return;
    combo.dropped = false;
    if (GetCapture() == combo.list)
        ReleaseCapture();
    ShowWindow(combo.list, SW_HIDE);
    InvalidateRect(window, nullptr, TRUE);
    if (!keep)
        ToList(combo, LB_SETCURSEL, static_cast<WPARAM>(combo.selectionAtDrop));
    Notify(window, keep ? CBN_SELENDOK : CBN_SELENDCANCEL);
    Notify(window, CBN_CLOSEUP);
    const int selection = Selection(combo);
    const bool changed = selection != combo.selectionAtDrop;
    // A drop-down takes the text of the item picked, also when the list opened at it.
    if (keep && (changed || (combo.edit != nullptr && selection >= 0 && ItemText(combo, selection) != EditText(combo))))
        SelectionShown(window, combo);
    if (keep && changed)
        Notify(window, CBN_SELCHANGE);
}

// The user moved the selection with a key: shown and told at once, dropped or not.
void UserSelect(HWND window, ComboBox& combo, int index)
{
    const int count = Count(combo);
    if (count == 0)
        return;
    index = std::clamp(index, 0, count - 1);
    if (index == Selection(combo))
        return;
    ToList(combo, LB_SETCURSEL, static_cast<WPARAM>(index));
    if (combo.dropped)
        combo.selectionAtDrop = index;
    SelectionShown(window, combo);
    Notify(window, CBN_SELCHANGE);
}

int PageRows(const ComboBox& combo, HWND window)
{
    const RECT rect = DroppedRect(window, combo);
    const int itemHeight = RowHeight(combo);
    return std::max(1, static_cast<int>(rect.bottom - rect.top - 2) / itemHeight - 1);
}

void KeyDown(HWND window, ComboBox& combo, WPARAM key)
{
    const int current = Selection(combo);
    const bool list = IsDropDownList(window);
    switch (key) {
    case VK_F4:
        if (combo.dropped)
            CloseUp(window, combo, true);
        else
            Drop(window, combo);
        break;
    case VK_RETURN:
        CloseUp(window, combo, true);
        break;
    case VK_ESCAPE:
        CloseUp(window, combo, false);
        break;
    case VK_LEFT:
        if (list)
            UserSelect(window, combo, current < 0 ? 0 : current - 1);
        break;
    case VK_UP:
        UserSelect(window, combo, current < 0 ? 0 : current - 1);
        break;
    case VK_RIGHT:
        if (list)
            UserSelect(window, combo, current + 1);
        break;
    case VK_DOWN:
        UserSelect(window, combo, current + 1);
        break;
    case VK_HOME:
        if (list)
            UserSelect(window, combo, 0);
        break;
    case VK_END:
        if (list)
            UserSelect(window, combo, Count(combo) - 1);
        break;
    case VK_PRIOR:
        UserSelect(window, combo, current - PageRows(combo, window));
        break;
    case VK_NEXT:
        UserSelect(window, combo, std::max(current, 0) + PageRows(combo, window));
        break;
    default:
        break;
    }
}

// A drop-down list's letter selects the next item that begins with it.
void Typed(HWND window, ComboBox& combo, char16_t unit)
{
    if (!IsDropDownList(window) || unit < 0x20)
        return;
    const std::u16string letter(1, unit);
    const LRESULT found =
        ToList(combo, LB_FINDSTRING, static_cast<WPARAM>(Selection(combo)), reinterpret_cast<LPARAM>(letter.c_str()));
    if (found != LB_ERR)
        UserSelect(window, combo, static_cast<int>(found));
}

LRESULT SetText(HWND window, ComboBox& combo, LPCWSTR text)
{
    const std::u16string value = text != nullptr ? text : u"";
    if (IsDropDownList(window)) {
        // A drop-down list shows items only: the text selects the item of that text.
        const LRESULT found = ToList(combo, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                     reinterpret_cast<LPARAM>(value.c_str()));
        if (found == LB_ERR)
            return CB_ERR;
        ToList(combo, LB_SETCURSEL, static_cast<WPARAM>(found));
    } else if (combo.edit != nullptr) {
        WriteEdit(combo, value); // the limit is for typing, as an edit control's is
    }
    InvalidateRect(window, nullptr, TRUE);
    return TRUE;
}

LRESULT GetText(HWND window, const ComboBox& combo, WPARAM size, LPARAM buffer)
{
    auto* out = reinterpret_cast<LPWSTR>(buffer);
    if (out == nullptr || size == 0)
        return 0;
    const std::u16string text = FieldText(window, combo);
    const std::size_t copied = std::min<std::size_t>(text.size(), static_cast<std::size_t>(size) - 1);
    std::copy_n(text.begin(), copied, out);
    out[copied] = 0;
    return static_cast<LRESULT>(copied);
}

void ButtonDown(HWND window, ComboBox& combo, LPARAM lParam)
{
    if (!combo.focused)
        SetFocus(window);
    if (combo.dropped) {
        CloseUp(window, combo, false);
        return;
    }
    // A drop-down drops only from its button; its text part is for typing.
    if (!IsDropDownList(window) && GET_X_LPARAM(lParam) < ButtonLeft(window))
        return;
    Drop(window, combo);
}

void GainFocus(HWND window, ComboBox& combo)
{
    if (combo.focused)
        return;
    combo.focused = true;
    if (combo.edit != nullptr)
        SendMessageW(combo.edit, EM_SETSEL, 0, -1);
    InvalidateRect(window, nullptr, TRUE);
    Notify(window, CBN_SETFOCUS);
}

void LoseFocus(HWND window, ComboBox& combo)
{
    if (!combo.focused)
        return;
    CloseUp(window, combo, false);
    combo.focused = false;
    if (combo.edit != nullptr)
        SendMessageW(combo.edit, EM_SETSEL, static_cast<WPARAM>(-1), 0);
    InvalidateRect(window, nullptr, TRUE);
    Notify(window, CBN_KILLFOCUS);
}

// Whether the focus now lies with the combo box or one of its parts.
bool FocusStaysWithin(HWND window, const ComboBox& combo)
{
    HWND focus = GetFocus();
    return focus != nullptr && (focus == window || focus == combo.edit || focus == combo.list);
}

void EditNotified(HWND window, ComboBox& combo, WORD code)
{
    switch (code) {
    case EN_UPDATE:
        if (!combo.writingText)
            Notify(window, CBN_EDITUPDATE);
        break;
    case EN_CHANGE:
        if (!combo.writingText) {
            ListFollowsText(combo, combo.dropped);
            if (combo.dropped)
                combo.selectionAtDrop = Selection(combo); // what was typed is no pick of the user's
            Notify(window, CBN_EDITCHANGE);
        }
        break;
    case EN_SETFOCUS:
        GainFocus(window, combo);
        break;
    case EN_KILLFOCUS:
        if (!FocusStaysWithin(window, combo))
            LoseFocus(window, combo);
        break;
    default:
        break;
    }
}

LRESULT ItemMessage(HWND window, ComboBox& combo, UINT message, WPARAM wParam, LPARAM lParam, bool& handled)
{
    handled = true;
    switch (message) {
    case CB_ADDSTRING:
        return ToList(combo, LB_ADDSTRING, 0, lParam);
    case CB_INSERTSTRING:
        return ToList(combo, LB_INSERTSTRING, wParam, lParam);
    case CB_DELETESTRING: {
        const LRESULT left = ToList(combo, LB_DELETESTRING, wParam);
        InvalidateRect(window, nullptr, TRUE);
        return left;
    }
    case CB_RESETCONTENT:
        CloseUp(window, combo, false);
        ToList(combo, LB_RESETCONTENT);
        if (combo.edit != nullptr)
            WriteEdit(combo, u"");
        InvalidateRect(window, nullptr, TRUE);
        return CB_OKAY;
    case CB_GETCOUNT:
        return Count(combo);
    case CB_GETCURSEL:
        return Selection(combo);
    case CB_SETCURSEL: {
        // An index that names no item clears the selection.
        LRESULT result = ToList(combo, LB_SETCURSEL, wParam);
        if (result == LB_ERR) {
            ToList(combo, LB_SETCURSEL, static_cast<WPARAM>(-1));
            result = CB_ERR;
        }
        SelectionShown(window, combo);
        return result;
    }
    case CB_SELECTSTRING: {
        const LRESULT found = ToList(combo, LB_SELECTSTRING, wParam, lParam);
        if (found != LB_ERR)
            SelectionShown(window, combo);
        return found;
    }
    case CB_GETLBTEXT:
        return ToList(combo, LB_GETTEXT, wParam, lParam);
    case CB_GETLBTEXTLEN:
        return ToList(combo, LB_GETTEXTLEN, wParam);
    case CB_GETITEMDATA:
        return ToList(combo, LB_GETITEMDATA, wParam);
    case CB_SETITEMDATA: {
        const LRESULT result = ToList(combo, LB_SETITEMDATA, wParam, lParam);
        InvalidateRect(window, nullptr, TRUE);
        return result;
    }
    case CB_FINDSTRING:
        return ToList(combo, LB_FINDSTRING, wParam, lParam);
    case CB_FINDSTRINGEXACT:
        return ToList(combo, LB_FINDSTRINGEXACT, wParam, lParam);
    case CB_SHOWDROPDOWN:
        if (wParam)
            Drop(window, combo);
        else
            CloseUp(window, combo, true);
        return TRUE;
    case CB_GETDROPPEDSTATE:
        return combo.dropped ? TRUE : FALSE;
    case CB_GETDROPPEDCONTROLRECT:
        if (auto* rect = reinterpret_cast<RECT*>(lParam)) {
            *rect = DroppedRect(window, combo);
            rect->top -= WindowHeight(combo);
            return TRUE;
        }
        return CB_ERR;
    case CB_SETITEMHEIGHT: {
        const auto height = static_cast<int>(LOWORD(static_cast<DWORD_PTR>(lParam)));
        if (height <= 0 || height > kMaxItemHeight)
            return CB_ERR;
        if (static_cast<int>(wParam) == -1) {
            combo.fieldHeight = height;
            FitHeight(window, combo);
            InvalidateRect(window, nullptr, TRUE);
            return CB_OKAY;
        }
        return ToList(combo, LB_SETITEMHEIGHT, 0, lParam);
    }
    case CB_GETITEMHEIGHT:
        return static_cast<int>(wParam) == -1 ? combo.fieldHeight : ToList(combo, LB_GETITEMHEIGHT);
    case CB_LIMITTEXT:
        if (combo.edit != nullptr)
            SendMessageW(combo.edit, EM_LIMITTEXT, wParam, 0);
        return TRUE;
    case CB_GETEDITSEL:
        return combo.edit != nullptr ? SendMessageW(combo.edit, EM_GETSEL, wParam, lParam) : CB_ERR;
    case CB_SETEDITSEL: {
        // Start and end as signed words: -1 as the start removes the selection, as the end
        // selects to the end.
        if (combo.edit == nullptr)
            return CB_ERR;
        const auto start = static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lParam)));
        const auto end = static_cast<SHORT>(HIWORD(static_cast<DWORD_PTR>(lParam)));
        SendMessageW(combo.edit, EM_SETSEL, static_cast<WPARAM>(static_cast<INT_PTR>(start)), end);
        return TRUE;
    }
    default:
        handled = false;
        return 0;
    }
}

void Draw(HWND window, HDC dc)
{
    const ComboBox& combo = *StateOf(window);
    ControlPainting::SelectControlFont(window, dc, kFont);
    ComboLook look;
    look.style = StyleOf(window);
    look.focused = combo.focused;
    look.dropped = combo.dropped;
    look.enabled = IsWindowEnabled(window) != FALSE;
    look.selection = Selection(combo);
    look.text = IsDropDownList(window) ? FieldText(window, combo) : std::u16string();
    look.itemData = look.selection >= 0
                        ? static_cast<ULONG_PTR>(ToList(combo, LB_GETITEMDATA, static_cast<WPARAM>(look.selection)))
                        : 0;
    PaintComboBox(window, dc, look);
}

} // namespace

LRESULT CALLBACK ComboBoxProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    ComboBox* combo = StateOf(window);
    if (message == WM_NCCREATE) {
        SetWindowLongPtrW(window, kState, reinterpret_cast<LONG_PTR>(ControlStates<ComboBox>::Make(window)));
        return DefWindowProcW(window, message, wParam, lParam);
    }
    if (combo == nullptr)
        return DefWindowProcW(window, message, wParam, lParam);
    bool handled = false;
    if (const LRESULT result = ItemMessage(window, *combo, message, wParam, lParam, handled); handled)
        return result;
    switch (message) {
    case WM_CREATE:
        return Create(window, *combo, *reinterpret_cast<const CREATESTRUCTW*>(lParam)) ? 0 : -1;
    case WM_NCDESTROY:
        SetWindowLongPtrW(window, kState, 0);
        ControlStates<ComboBox>::Forget(window);
        break;
    case WM_DESTROY:
        // The list is owned by the top-level window, not by the combo box: it goes with it.
        CloseUp(window, *combo, false);
        if (combo->list != nullptr)
            DestroyWindow(combo->list);
        combo->list = nullptr;
        combo->edit = nullptr; // it goes as the combo box's child
        break;
    case kComboListClosed:
        CloseUp(window, *combo, wParam != FALSE);
        return 0;
    case WM_SETTEXT:
        return SetText(window, *combo, reinterpret_cast<LPCWSTR>(lParam));
    case WM_GETTEXT:
        if (combo->edit != nullptr)
            return SendMessageW(combo->edit, message, wParam, lParam);
        return GetText(window, *combo, wParam, lParam);
    case WM_GETTEXTLENGTH:
        if (combo->edit != nullptr)
            return SendMessageW(combo->edit, message, wParam, lParam);
        return static_cast<LRESULT>(FieldText(window, *combo).size());
    case WM_COMMAND:
        if (combo->edit != nullptr && reinterpret_cast<HWND>(lParam) == combo->edit)
            EditNotified(window, *combo, HIWORD(wParam));
        return 0;
    case WM_SETFONT: {
        LRESULT result = 0;
        ControlPainting::HandleFont(window, message, wParam, lParam, kFont, result);
        SendMessageW(combo->list, WM_SETFONT, wParam, 0);
        if (combo->edit != nullptr)
            SendMessageW(combo->edit, WM_SETFONT, wParam, lParam);
        if (!OwnerDrawn(StyleOf(window)))
            Measure(window, *combo);
        PlaceEdit(window, *combo);
        return result;
    }
    case WM_WINDOWPOSCHANGED: {
        // A new height is taken for field and list together; the window keeps the field's.
        const auto* position = reinterpret_cast<const WINDOWPOS*>(lParam);
        if (position != nullptr && (position->flags & SWP_HIDEWINDOW))
            CloseUp(window, *combo, false);
        if (!combo->resizing && position != nullptr && !(position->flags & SWP_NOSIZE) &&
            position->cy != WindowHeight(*combo)) {
            combo->droppedHeight = position->cy;
            FitHeight(window, *combo);
        }
        if (position != nullptr && !(position->flags & SWP_NOSIZE))
            PlaceEdit(window, *combo);
        break;
    }
    case WM_SETFOCUS:
        // A drop-down's focus lives in its text part, which tells of it.
        if (combo->edit != nullptr && IsWindowEnabled(combo->edit)) {
            SetFocus(combo->edit);
            return 0;
        }
        GainFocus(window, *combo);
        return 0;
    case WM_KILLFOCUS:
        if (!FocusStaysWithin(window, *combo))
            LoseFocus(window, *combo);
        return 0;
    case WM_ENABLE:
        if (!wParam)
            CloseUp(window, *combo, false);
        if (combo->edit != nullptr)
            EnableWindow(combo->edit, wParam != 0 ? TRUE : FALSE);
        InvalidateRect(window, nullptr, TRUE);
        return 0;
    case WM_SHOWWINDOW:
        if (!wParam)
            CloseUp(window, *combo, false);
        break;
    case WM_GETDLGCODE:
        // A dialog leaves arrows and characters to the combo box, and every key while the list is
        // dropped (Enter and Escape close it there, not the dialog).
        return DLGC_WANTARROWS | DLGC_WANTCHARS | (combo->dropped ? DLGC_WANTALLKEYS : 0);
    case WM_KEYDOWN:
        if (combo->edit != nullptr && !IsComboKey(wParam, combo->dropped))
            return SendMessageW(combo->edit, message, wParam, lParam);
        KeyDown(window, *combo, wParam);
        return 0;
    case WM_CHAR:
        if (combo->edit != nullptr)
            return SendMessageW(combo->edit, message, wParam, lParam);
        Typed(window, *combo, static_cast<char16_t>(wParam));
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        ButtonDown(window, *combo, lParam);
        return 0;
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
        // The dropped list and the text part ask their combo box; the parent decides.
        if (HWND parent = GetParent(window))
            return SendMessageW(parent, message, wParam, reinterpret_cast<LPARAM>(window));
        return 0;
    case WM_ERASEBKGND:
    case WM_PAINT:
        return ControlPainting::PaintCycle(window, message, Draw);
    default:
        break;
    }
    return ControlPainting::DefControlProc(window, message, wParam, lParam, kFont);
}

} // namespace BuiltInControls
