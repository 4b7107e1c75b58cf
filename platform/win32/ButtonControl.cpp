// "Button": push buttons, check boxes, radio buttons and group boxes. The check state is the
// window's first extra value, the pushed and focused state the second; a click reaches the
// parent as WM_COMMAND with BN_CLICKED.
#include "platform/win32/BuiltInControls.h"

#include "platform/win32/ControlPainting.h"
#include "platform/win32/Window.h"

#include <vector>

namespace BuiltInControls {
namespace {

// Byte offsets into the window's extra bytes, one LONG_PTR slot each. The four slots fill
// kButtonExtra exactly, so a further slot needs that constant raised as well.
constexpr int kCheckState = 0;
constexpr int kState = sizeof(LONG_PTR);
constexpr int kFont = 2 * sizeof(LONG_PTR);
constexpr int kImage = 3 * sizeof(LONG_PTR);

// The type bits hold one number rather than separate flags, so callers compare the result with ==.
// It is read from the style each time, so a BM_SETSTYLE counts from the next message on.
DWORD Type(HWND button)
{
    return static_cast<DWORD>(GetWindowLongW(button, GWL_STYLE)) & BS_TYPEMASK;
}

bool IsThreeState(DWORD type)
{
    return type == BS_3STATE || type == BS_AUTO3STATE;
}

bool IsCheckable(DWORD type)
{
    return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON ||
           IsThreeState(type);
}

LONG_PTR Check(HWND button)
{
    return GetWindowLongPtrW(button, kCheckState);
}

// Values above the limit are cut to it: a state of 5 is stored as 1 on a check box and as 2 on a
// three-state one. The comparison is unsigned, so a negative number passed as WPARAM is cut as
// well.
void SetCheck(HWND button, WPARAM state)
{
    const LONG_PTR limit = IsThreeState(Type(button)) ? BST_INDETERMINATE : BST_CHECKED;
    const LONG_PTR value = state > static_cast<WPARAM>(limit) ? limit : static_cast<LONG_PTR>(state);
    // SetWindowLongPtrW returns the value it replaced, so setting the same state again causes no
    // repaint.
    if (SetWindowLongPtrW(button, kCheckState, value) != value)
        InvalidateRect(button, nullptr, TRUE);
}

// The siblings in the button's group: from the nearest window with WS_GROUP at or before it to
// the next one after it.
std::vector<HWND> Group(HWND button)
{
    std::vector<HWND> group;
    HWND parent = GetParent(button);
    if (parent == nullptr)
        return {button};
    bool found = false;
    for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        const bool starts = (static_cast<DWORD>(GetWindowLongW(child, GWL_STYLE)) & WS_GROUP) != 0;
        // A WS_GROUP window ends the group collected so far. If the button was in it, the search
        // is over; otherwise the list starts again. With children A (WS_GROUP), B, C (WS_GROUP),
        // D, button B gives A and B, while button D gives C and D.
        if (starts && !group.empty()) {
            if (found)
                break;
            group.clear();
        }
        group.push_back(child);
        found = found || child == button;
    }
    return group;
}

// Clears the others before checking this one. Only BS_AUTORADIOBUTTON siblings are cleared; plain
// radio buttons and other controls in the group keep their state. Sending BM_SETCHECK lets each
// window's own procedure handle the change.
void CheckInGroup(HWND button)
{
    for (HWND sibling : Group(button)) {
        if (sibling != button && Type(sibling) == BS_AUTORADIOBUTTON)
            SendMessageW(sibling, BM_SETCHECK, BST_UNCHECKED, 0);
    }
    SendMessageW(button, BM_SETCHECK, BST_CHECKED, 0);
}

// Shared by MouseUp and BM_CLICK. The automatic types change their check before the parent is
// told, so a handler that asks for it gets the new state. The other types leave any change to the
// parent.
void Click(HWND button)
{
    const DWORD type = Type(button);
    if (!IsWindowEnabled(button) || type == BS_GROUPBOX)
        return;
    switch (type) {
    case BS_AUTOCHECKBOX:
        SendMessageW(button, BM_SETCHECK, Check(button) == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED, 0);
        break;
    case BS_AUTO3STATE:
        // Cycles unchecked, checked, indeterminate: 0 to 1, 1 to 2, and 2 back to 0.
        SendMessageW(button, BM_SETCHECK, (static_cast<WPARAM>(Check(button)) + 1) % 3, 0);
        break;
    case BS_AUTORADIOBUTTON:
        CheckInGroup(button);
        break;
    default:
        break;
    }
    if (HWND parent = GetParent(button)) {
        const auto id = static_cast<WORD>(GetDlgCtrlID(button));
        SendMessageW(parent, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
    }
}

// Sets or clears BST_PUSHED or BST_FOCUS, repainting on a change.
void SetStateBit(HWND button, LONG_PTR bit, bool on)
{
    const LONG_PTR state = GetWindowLongPtrW(button, kState);
    const LONG_PTR changed = on ? state | bit : state & ~bit;
    // The pointer moving about within a pressed button sets the same bit again and again; without
    // this test each move would repaint.
    if (changed != state) {
        SetWindowLongPtrW(button, kState, changed);
        InvalidateRect(button, nullptr, TRUE);
    }
}

bool Inside(HWND button, LPARAM lParam)
{
    const RECT area = ControlPainting::ClientRect(button);
    // The coordinates are signed: with the mouse captured, a pointer left of or above the button
    // gives negative values.
    return PtInRect(&area, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}) != FALSE;
}

// Pressed by the mouse: pushed while the pointer stays on it, clicked when released there.
void MouseDown(HWND button)
{
    SetFocus(button);
    // Capture keeps moves and the release coming here after the pointer has left the button.
    SetCapture(button);
    SetStateBit(button, BST_PUSHED, true);
}

void MouseUp(HWND button, LPARAM lParam)
{
    // Without the capture, the press did not begin here or was broken off, so the release is no
    // click.
    if (GetCapture() != button)
        return;
    const bool clicked = Inside(button, lParam);
    // Released before Click, so that the parent's handler does not run with the mouse still
    // captured. The pushed bit is cleared by WM_CAPTURECHANGED, not here.
    ReleaseCapture();
    if (clicked)
        Click(button);
}

// Gathers the state kept in the window; PaintButton fills in the text and isDefault itself.
void Paint(HWND button, HDC dc)
{
    ButtonLook look;
    look.style = static_cast<DWORD>(GetWindowLongW(button, GWL_STYLE));
    look.check = Check(button);
    const LONG_PTR state = GetWindowLongPtrW(button, kState);
    look.pushed = (state & BST_PUSHED) != 0;
    look.focused = (state & BST_FOCUS) != 0;
    look.enabled = IsWindowEnabled(button) != FALSE;
    ControlPainting::SelectControlFont(button, dc, kFont);
    PaintButton(button, dc, look);
}

} // namespace

LRESULT CALLBACK ButtonProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case BM_GETCHECK:
        return IsCheckable(Type(window)) ? Check(window) : BST_UNCHECKED;
    case BM_SETCHECK:
        if (IsCheckable(Type(window)))
            SetCheck(window, wParam);
        return 0;
    case BM_CLICK:
        Click(window);
        return 0;
    case BM_GETSTATE: {
        const LONG_PTR check = IsCheckable(Type(window)) ? Check(window) : BST_UNCHECKED;
        // The check takes the values 0 to 2, below BST_PUSHED (4) and BST_FOCUS (8), so the parts
        // do not overlap: checked, pushed and focused gives 13.
        return check | GetWindowLongPtrW(window, kState);
    }
    case BM_SETSTATE:
        SetStateBit(window, BST_PUSHED, wParam != 0);
        return 0;
    case BM_SETSTYLE: {
        const auto style = static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
        // Only the low word is replaced; the high word holds the general window styles, such as
        // WS_GROUP and WS_VISIBLE, which must survive.
        SetWindowLongW(window, GWL_STYLE, static_cast<LONG>((style & ~0xFFFFu) | (wParam & 0xFFFFu)));
        if (LOWORD(static_cast<DWORD_PTR>(lParam)) != 0)
            InvalidateRect(window, nullptr, TRUE);
        return 0;
    }
    case BM_SETIMAGE: {
        const LONG_PTR previous = SetWindowLongPtrW(window, kImage, lParam);
        InvalidateRect(window, nullptr, TRUE);
        return previous;
    }
    case BM_GETIMAGE:
        return GetWindowLongPtrW(window, kImage);
    case WM_SETFOCUS:
        SetStateBit(window, BST_FOCUS, true);
        return 0;
    case WM_KILLFOCUS:
        SetStateBit(window, BST_FOCUS, false);
        return 0;
    case WM_NCHITTEST:
        // A group box lets the mouse through to what lies inside it.
        if (Type(window) == BS_GROUPBOX)
            return HTTRANSPARENT;
        break;
    case WM_LBUTTONDOWN:
    // The second press of a quick pair arrives as a double click; handled as a press, it gives a
    // second click.
    case WM_LBUTTONDBLCLK:
        if (Type(window) != BS_GROUPBOX)
            MouseDown(window);
        return 0;
    case WM_MOUSEMOVE:
        // Without the capture, moves leave the pushed bit alone, so one set by BM_SETSTATE stays.
        if (GetCapture() == window)
            SetStateBit(window, BST_PUSHED, Inside(window, lParam));
        return 0;
    case WM_LBUTTONUP:
        MouseUp(window, lParam);
        return 0;
    case WM_CAPTURECHANGED:
        SetStateBit(window, BST_PUSHED, false);
        return 0;
    case WM_ERASEBKGND:
    case WM_PAINT:
        return ControlPainting::PaintCycle(window, message, Paint);
    case WM_SETTEXT:
    case WM_ENABLE:
        // This only marks the window for painting. The message still goes on to DefControlProc,
        // and the later WM_PAINT reads the text and enabled state afresh.
        InvalidateRect(window, nullptr, TRUE);
        break;
    default:
        break;
    }
    return ControlPainting::DefControlProc(window, message, wParam, lParam, kFont);
}

} // namespace BuiltInControls
