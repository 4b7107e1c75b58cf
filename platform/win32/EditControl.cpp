// "Edit": the text lives with DefWindowProcW; selection, scroll position, limit, flags and font
// live in the window's extra values, so that a window removed without messages leaves nothing
// behind. Every change of the text is stored first and told to the parent after, so that a
// parent may change the field again while it hears of it.
#include "platform/win32/EditControl.h"

#include "platform/gdi/Brushes.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Shapes.h"
#include "platform/gdi/SystemColours.h"
#include "platform/win32/BuiltInControls.h"
#include "platform/win32/ControlPainting.h"
#include "platform/win32/EditLayout.h"
#include "platform/win32/KeyboardInput.h"
#include "platform/win32/MessageBeep.h"
#include "platform/win32/WideChar.h"
#include "platform/win32/Window.h"

#include <algorithm>
#include <string>

namespace BuiltInControls {

void PaintEdit(HWND window, HDC dc, std::u16string_view text, std::size_t anchor, std::size_t caret, std::size_t first);

namespace {

// Byte offsets into the window's extra bytes: 0, 8, 16, 24 and 32 where LONG_PTR has 8 bytes.
// Anchor and caret are indexes into the text in UTF-16 units. The anchor is the end of the
// selection that stays put, so it may lie after the caret; equal values mean no selection.
constexpr int kAnchor = 0;
constexpr int kCaret = sizeof(LONG_PTR);
constexpr int kFirst = 2 * sizeof(LONG_PTR);
constexpr int kLimit = 3 * sizeof(LONG_PTR); // 0 until EM_LIMITTEXT: the default
constexpr int kFlags = 4 * sizeof(LONG_PTR);
constexpr int kFont = EditLayout::kFontSlot;

constexpr LONG_PTR kModified = 0x1;

DWORD Style(HWND window)
{
    return static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
}

std::size_t Slot(HWND window, int slot)
{
    return static_cast<std::size_t>(GetWindowLongPtrW(window, slot));
}

void SetSlot(HWND window, int slot, std::size_t value)
{
    SetWindowLongPtrW(window, slot, static_cast<LONG_PTR>(value));
}

std::u16string TextOf(HWND window)
{
    const auto length = static_cast<std::size_t>(DefWindowProcW(window, WM_GETTEXTLENGTH, 0, 0));
    // WM_GETTEXT counts the terminator in the buffer size, hence the extra unit, which the resize
    // below drops again.
    std::u16string text(length + 1, u'\0');
    const auto copied = static_cast<std::size_t>(
        DefWindowProcW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data())));
    text.resize(std::min(copied, length));
    return text;
}

std::size_t Limit(HWND window)
{
    // A zero slot stands for the default, so a new window needs no setup message to have a limit.
    const std::size_t limit = Slot(window, kLimit);
    return limit != 0 ? limit : static_cast<std::size_t>(kEditDefaultLimit);
}

void SetModified(HWND window, bool modified)
{
    // Changes the one bit and keeps the others in the slot.
    const LONG_PTR flags = GetWindowLongPtrW(window, kFlags);
    SetWindowLongPtrW(window, kFlags, modified ? flags | kModified : flags & ~kModified);
}

void Notify(HWND window, WORD code)
{
    // The id goes in the low word and the code in the high one: id 101 with EN_CHANGE (0x0300)
    // gives 0x03000065. SendMessageW returns only after the parent has handled it, so slots read
    // before this call may have changed by the time it returns.
    if (HWND parent = GetParent(window))
        SendMessageW(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(window)), code),
                     reinterpret_cast<LPARAM>(window));
}

int ClientWidth(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    return client.right - client.left;
}

// Moves the selection and scrolls the caret into view; repaints when anything changed.
void Select(HWND window, std::size_t anchor, std::size_t caret)
{
    const std::u16string text = TextOf(window);
    // Callers may pass positions past the end, as EM_SETSEL does with a program's numbers; both
    // are cut to the text here.
    anchor = std::min(anchor, text.size());
    caret = std::min(caret, text.size());
    std::size_t first = 0;
    if (Style(window) & ES_AUTOHSCROLL)
        first =
            EditLayout::FirstShown(EditLayout::Measure(window, text), ClientWidth(window), Slot(window, kFirst), caret);
    // Stops a drag within one character, or a key press at the end of the text, from repainting
    // for nothing.
    if (anchor == Slot(window, kAnchor) && caret == Slot(window, kCaret) && first == Slot(window, kFirst))
        return;
    SetSlot(window, kAnchor, anchor);
    SetSlot(window, kCaret, caret);
    SetSlot(window, kFirst, first);
    InvalidateRect(window, nullptr, TRUE);
}

// Replaces the selection with `insert`. What the user types must fit the limit whole (and the
// width, without ES_AUTOHSCROLL) or is refused; what a program inserts is cut to the limit.
bool ReplaceSelection(HWND window, std::u16string_view insert, bool typed)
{
    std::u16string text = TextOf(window);
    // The slots are cut to the text and put in order, since the caret may lie before the anchor.
    // With "abcdefgh", anchor 4, caret 2 and limit 10, from is 2, to is 4, kept is 6 and room is
    // 4. A program's "vwxyz" is then cut to "vwxy", and the caret ends at 6.
    const std::size_t from = std::min({Slot(window, kAnchor), Slot(window, kCaret), text.size()});
    const std::size_t to = std::min(std::max(Slot(window, kAnchor), Slot(window, kCaret)), text.size());
    const std::size_t kept = text.size() - (to - from);
    const std::size_t limit = Limit(window);
    // The text can already be longer than the limit, because WM_SETTEXT does not check it and
    // EM_LIMITTEXT does not shorten what is there. Without the comparison the unsigned subtraction
    // would wrap to a huge room.
    const std::size_t room = limit > kept ? limit - kept : 0;
    if (insert.size() > room) {
        Notify(window, EN_MAXTEXT);
        if (typed) {
            MessageBeep(0);
            return false;
        }
        insert = insert.substr(0, room);
    }
    text.replace(from, to - from, insert);
    // The width is measured on the local copy, before anything is stored, so a refusal leaves the
    // field's text and selection alone.
    if (typed && !(Style(window) & ES_AUTOHSCROLL) &&
        !EditLayout::Fits(EditLayout::Measure(window, text), ClientWidth(window))) {
        Notify(window, EN_MAXTEXT);
        MessageBeep(0);
        return false;
    }
    // Goes straight to DefWindowProcW. Sending WM_SETTEXT to the window would run EditProcedure's
    // case, which puts the caret at 0, clears the modified flag and notifies the parent a second
    // time.
    DefWindowProcW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    SetModified(window, true);
    const std::size_t caret = from + insert.size();
    SetSlot(window, kAnchor, caret);
    SetSlot(window, kCaret, caret);
    Select(window, caret, caret);
    // Select returns early when the scroll position stays the same, since the slots already hold
    // the new caret. The text has changed all the same, so the repaint is asked for here.
    InvalidateRect(window, nullptr, TRUE);
    Notify(window, EN_UPDATE);
    Notify(window, EN_CHANGE);
    return true;
}

bool IsReadOnly(HWND window)
{
    return (Style(window) & ES_READONLY) != 0;
}

bool HasSelection(HWND window)
{
    return Slot(window, kAnchor) != Slot(window, kCaret);
}

// Backspace and Delete: the selection, else the character before or after the caret.
void Erase(HWND window, bool before)
{
    if (IsReadOnly(window)) {
        MessageBeep(0);
        return;
    }
    if (!HasSelection(window)) {
        const std::size_t caret = Slot(window, kCaret);
        const std::size_t length = TextOf(window).size();
        if (before ? caret == 0 : caret >= length)
            return;
        // Selects the one character to remove and lets ReplaceSelection do the rest. With the
        // caret at 3, Backspace sets the anchor to 2 and removes index 2; Delete sets it to 4 and
        // removes index 3. An empty insert always fits, so the limit cannot refuse it.
        SetSlot(window, kAnchor, before ? caret - 1 : caret + 1);
    }
    ReplaceSelection(window, u"", false);
}

void TypeCharacter(HWND window, char16_t c)
{
    // Must come before the control character test, which would drop Backspace (0x08). KeyDown
    // ignores the key, so one press erases once.
    if (c == VK_BACK) {
        Erase(window, true);
        return;
    }
    if (c < 0x20 || c == 0x7F)
        return; // Enter, Tab, Escape and control keys do nothing in a single-line field
    const DWORD style = Style(window);
    // These style rules bind typing only. EM_REPLACESEL calls ReplaceSelection directly, so a
    // program can insert into a read-only field.
    if ((style & ES_READONLY) || ((style & ES_NUMBER) && !iswdigit16(c))) {
        MessageBeep(0);
        return;
    }
    if (style & ES_UPPERCASE)
        c = towupper16(c);
    else if (style & ES_LOWERCASE)
        c = towlower16(c);
    ReplaceSelection(window, std::u16string_view(&c, 1), true);
}

void KeyDown(HWND window, WPARAM key)
{
    // GetKeyState sets the high bit while the key is down, which makes the SHORT negative.
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const std::size_t anchor = Slot(window, kAnchor);
    const std::size_t caret = Slot(window, kCaret);
    const std::size_t length = TextOf(window).size();
    std::size_t to = caret;
    switch (key) {
    case VK_LEFT:
        // Without Shift a selection collapses to its start.
        to = !shift && anchor != caret ? std::min(anchor, caret) : (caret > 0 ? caret - 1 : 0);
        break;
    case VK_RIGHT:
        // With anchor 2 and caret 5, Right alone collapses to 5 and Left alone to 2. With Shift
        // the anchor stays at 2 and the caret moves to 6 or 4, within the text.
        to = !shift && anchor != caret ? std::max(anchor, caret) : std::min(caret + 1, length);
        break;
    case VK_HOME:
        to = 0;
        break;
    case VK_END:
        to = length;
        break;
    case VK_DELETE:
        Erase(window, false);
        // Erase has already placed the caret, so the Select below must not run with the old
        // position.
        return;
    default:
        return;
    }
    // Without Shift the anchor follows the caret, which leaves no selection.
    Select(window, shift ? anchor : to, to);
}

std::size_t BoundaryAt(HWND window, LPARAM lParam)
{
    // Only the x coordinate counts, as there is one line. It is read as signed: during a drag with
    // the mouse captured it can lie left of the window.
    const std::u16string text = TextOf(window);
    return EditLayout::BoundaryAt(EditLayout::Measure(window, text), Style(window), ClientWidth(window),
                                  Slot(window, kFirst), GET_X_LPARAM(lParam));
}

// EM_SETSEL: -1 as the start removes the selection, as the end selects to the end of the text.
void SetSelection(HWND window, WPARAM start, LPARAM end)
{
    const auto from = static_cast<LONG_PTR>(start);
    const LONG_PTR to = end;
    const std::size_t length = TextOf(window).size();
    if (from < 0) {
        const std::size_t caret = Slot(window, kCaret);
        Select(window, caret, caret);
        return;
    }
    // The order is kept: 5 and 2 put the anchor at 5 and the caret at 2, while 0 and -1 select
    // everything with the caret at the end.
    Select(window, static_cast<std::size_t>(from), to < 0 ? length : static_cast<std::size_t>(to));
}

LRESULT GetSelection(HWND window, WPARAM start, LPARAM end)
{
    // Reports the lower end first, whichever way the selection was made. Either pointer may be
    // null. The DWORDs carry full positions, but the packed result holds 16 bits each, so 70000
    // appears there as 0xFFFF.
    const std::size_t from = std::min(Slot(window, kAnchor), Slot(window, kCaret));
    const std::size_t to = std::max(Slot(window, kAnchor), Slot(window, kCaret));
    if (auto* out = reinterpret_cast<DWORD*>(start))
        *out = static_cast<DWORD>(from);
    if (auto* out = reinterpret_cast<DWORD*>(end))
        *out = static_cast<DWORD>(to);
    return MAKELRESULT(static_cast<WORD>(std::min<std::size_t>(from, 0xFFFF)),
                       static_cast<WORD>(std::min<std::size_t>(to, 0xFFFF)));
}

// EM_GETLINE: the first WORD of the buffer holds its size in characters; no terminator.
LRESULT GetLine(HWND window, WPARAM line, LPARAM buffer)
{
    auto* target = reinterpret_cast<WCHAR*>(buffer);
    if (target == nullptr || line != 0)
        return 0;
    // Has to be read before the copy, which overwrites this same first character.
    const std::size_t size = static_cast<WORD>(*target);
    const std::u16string text = TextOf(window);
    const std::size_t count = std::min(size, text.size());
    std::copy_n(text.begin(), count, target);
    return static_cast<LRESULT>(count);
}

LRESULT PositionOf(HWND window, WPARAM index)
{
    const std::u16string text = TextOf(window);
    // An index equal to the length is valid and means the position after the last character, so
    // `edges` needs one entry more than the text has characters.
    if (index > text.size())
        return -1;
    const EditLayout::Line line = EditLayout::Measure(window, text);
    const int left = EditLayout::TextLeft(line, Style(window), ClientWidth(window), Slot(window, kFirst));
    // A character scrolled off to the left has a negative x. The cast keeps its low 16 bits, so -5
    // becomes 0xFFFB, and a caller gets -5 back by reading the word as signed.
    return MAKELRESULT(static_cast<WORD>(left + line.edges[index]), static_cast<WORD>(EditLayout::kTop));
}

RECT FrameWidths(HWND window)
{
    // One pixel for the border and two for the sunken edge, three with both. PaintFrame draws into
    // exactly this margin, so the two must change together.
    LONG width = 0;
    if (Style(window) & WS_BORDER)
        width += 1;
    if (static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE)) & WS_EX_CLIENTEDGE)
        width += 2;
    return {width, width, width, width};
}

void CalculateClient(HWND window, WPARAM whole, LPARAM lParam)
{
    // The message carries a parameter block when wParam is set and a plain RECT otherwise. Either
    // way the rectangle arrives as the window's and is shrunk in place to the client area.
    RECT* rect = whole ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : reinterpret_cast<RECT*>(lParam);
    const RECT frame = FrameWidths(window);
    rect->left += frame.left;
    rect->top += frame.top;
    // Keeps a tiny window from getting an inverted client area: with both frames, 0 to 4 would
    // become 3 to 1, and is held at 3 to 3.
    rect->right = std::max(rect->left, rect->right - frame.right);
    rect->bottom = std::max(rect->top, rect->bottom - frame.bottom);
}

void PaintFrame(HWND window)
{
    const DWORD exStyle = static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE));
    if (!(Style(window) & WS_BORDER) && !(exStyle & WS_EX_CLIENTEDGE))
        return;
    HDC dc = GetWindowDC(window);
    if (dc == nullptr)
        return;
    RECT whole{};
    GetWindowRect(window, &whole);
    // A window DC has its origin at the window's own corner, so the screen rectangle is moved to
    // 0, 0.
    RECT rect{0, 0, whole.right - whole.left, whole.bottom - whole.top};
    if (Style(window) & WS_BORDER) {
        FrameRect(dc, &rect, GetSysColorBrush(COLOR_WINDOWFRAME));
        // Steps inside the border just drawn, so that the sunken edge does not paint over it.
        InflateRect(&rect, -1, -1);
    }
    if (exStyle & WS_EX_CLIENTEDGE)
        DrawEdge(dc, &rect, EDGE_SUNKEN, BF_RECT);
    ReleaseDC(window, dc);
}

void Draw(HWND window, HDC dc)
{
    // The font must be in the DC before PaintEdit draws with it.
    ControlPainting::SelectControlFont(window, dc, kFont);
    PaintEdit(window, dc, TextOf(window), Slot(window, kAnchor), Slot(window, kCaret), Slot(window, kFirst));
}

} // namespace

// Handles the edit messages by passing them to the helpers above, which read the state from the
// window anew for each message. Cases that `break` and unlisted messages end in DefControlProc,
// which is given the font slot.
LRESULT CALLBACK EditProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETTEXT: {
        const LRESULT stored = DefWindowProcW(window, WM_SETTEXT, wParam, lParam);
        // Nothing is reset or announced when the text could not be stored, so the old selection
        // still matches the old text.
        if (!stored)
            return FALSE;
        // Old positions mean nothing in the new text. They are cleared before the parent is told,
        // so it sees the caret at 0 and an unmodified field, and whatever it sets in reply is
        // kept.
        SetSlot(window, kAnchor, 0);
        SetSlot(window, kCaret, 0);
        SetSlot(window, kFirst, 0);
        SetModified(window, false);
        InvalidateRect(window, nullptr, TRUE);
        Notify(window, EN_UPDATE);
        Notify(window, EN_CHANGE);
        return TRUE;
    }
    case WM_CHAR:
        TypeCharacter(window, static_cast<char16_t>(wParam));
        return 0;
    case WM_KEYDOWN:
        KeyDown(window, wParam);
        return 0;
    case WM_CLEAR:
        // Without a selection ReplaceSelection would change no text but still set the modified
        // flag and send EN_CHANGE.
        if (!IsReadOnly(window) && HasSelection(window))
            ReplaceSelection(window, u"", false);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case EM_GETSEL:
        return GetSelection(window, wParam, lParam);
    case EM_SETSEL:
        SetSelection(window, wParam, lParam);
        return 0;
    case EM_SCROLLCARET:
        // Passes the selection back unchanged, so only the scroll position can move.
        Select(window, Slot(window, kAnchor), Slot(window, kCaret));
        return TRUE;
    case EM_REPLACESEL: {
        const auto* text = reinterpret_cast<LPCWSTR>(lParam);
        // A null text counts as empty and so deletes the selection.
        ReplaceSelection(window, text != nullptr ? std::u16string_view(text) : std::u16string_view(), false);
        return 0;
    }
    case EM_GETMODIFY:
        return (GetWindowLongPtrW(window, kFlags) & kModified) ? TRUE : FALSE;
    case EM_SETMODIFY:
        SetModified(window, wParam != 0);
        return 0;
    case EM_GETLINECOUNT:
        return 1;
    case EM_LINELENGTH:
        return static_cast<LRESULT>(TextOf(window).size());
    case EM_GETLINE:
        return GetLine(window, wParam, lParam);
    case EM_LIMITTEXT:
        // Zero asks for the largest limit. It is stored as that number, because a zero in the slot
        // would be read as the default.
        SetSlot(window, kLimit,
                wParam != 0 ? static_cast<std::size_t>(std::min<WPARAM>(wParam, kEditLargestLimit))
                            : static_cast<std::size_t>(kEditLargestLimit));
        return 0;
    case EM_GETLIMITTEXT:
        return static_cast<LRESULT>(Limit(window));
    case EM_CANUNDO:
        return FALSE;
    case EM_SETREADONLY: {
        const DWORD style = Style(window);
        SetWindowLongW(window, GWL_STYLE, static_cast<LONG>(wParam ? style | ES_READONLY : style & ~ES_READONLY));
        InvalidateRect(window, nullptr, TRUE);
        return TRUE;
    }
    case EM_POSFROMCHAR:
        return PositionOf(window, wParam);
    case EM_CHARFROMPOS:
        return static_cast<LRESULT>(BoundaryAt(window, lParam));
    case WM_SETFOCUS:
        InvalidateRect(window, nullptr, TRUE);
        Notify(window, EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        // Ends a drag in progress; otherwise mouse moves would go on changing the selection after
        // the focus has left.
        if (GetCapture() == window)
            ReleaseCapture();
        InvalidateRect(window, nullptr, TRUE);
        Notify(window, EN_KILLFOCUS);
        return 0;
    case WM_ENABLE:
        InvalidateRect(window, nullptr, TRUE);
        return 0;
    case WM_LBUTTONDOWN: {
        if (GetFocus() != window)
            SetFocus(window);
        if (GetFocus() != window)
            return 0; // a parent that took the focus elsewhere keeps it there
        // Found only after the focus change, during which the parent may have altered the text or
        // its scrolling.
        const std::size_t at = BoundaryAt(window, lParam);
        // A Shift click extends from the present anchor; a plain click starts a new selection at
        // the clicked place.
        Select(window, GetKeyState(VK_SHIFT) < 0 ? Slot(window, kAnchor) : at, at);
        // Lets the drag go on outside the window. WM_MOUSEMOVE takes the capture as the sign that
        // a drag is running.
        SetCapture(window);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (GetCapture() == window)
            Select(window, Slot(window, kAnchor), BoundaryAt(window, lParam));
        return 0;
    case WM_LBUTTONUP:
        if (GetCapture() == window)
            ReleaseCapture();
        return 0;
    case WM_SETCURSOR:
        // Sets the text cursor over the client area only; the frame is left to the default
        // handling.
        if (LOWORD(static_cast<DWORD_PTR>(lParam)) == HTCLIENT) {
            SetCursor(LoadCursorW(nullptr, IDC_IBEAM));
            return TRUE;
        }
        break;
    case WM_NCCALCSIZE:
        CalculateClient(window, wParam, lParam);
        return 0;
    case WM_NCPAINT:
        PaintFrame(window);
        return 0;
    case WM_ERASEBKGND:
    case WM_PAINT:
        // Both messages go to the same helper, with Draw as the callback that paints the contents.
        return ControlPainting::PaintCycle(window, message, Draw);
    default:
        break;
    }
    return ControlPainting::DefControlProc(window, message, wParam, lParam, kFont);
}

} // namespace BuiltInControls
