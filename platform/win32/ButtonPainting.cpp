// The classic look of "Button": raised push buttons (sunken while pushed, framed in black when
// default), check boxes and radio buttons with their mark beside the text, group boxes with an
// etched frame under their title, and owner-drawn buttons that the parent paints.
#include "platform/win32/BuiltInControls.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Pens.h"
#include "platform/gdi/Shapes.h"
#include "platform/gdi/SystemColours.h"
#include "platform/gdi/Text.h"
#include "platform/win32/ControlPainting.h"
#include "platform/win32/Window.h"

#include <string>

namespace BuiltInControls {
namespace {

// The offsets of the tick and of the radio dot are fixed pixel counts chosen for this size, so
// they must change along with it.
constexpr int kMarkSize = 13;
constexpr int kMarkGap = 4;

std::u16string TextOf(HWND window)
{
    // GetWindowTextW counts the terminating null in the buffer size, hence the one extra
    // character. The resize to the returned length drops it again: a text of 4 is read into 5 and
    // cut to 4.
    std::u16string text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, u'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

UINT TextFormat(DWORD style, UINT alignDefault)
{
    // DT_VCENTER works only together with DT_SINGLELINE, so multi-line text starts at the top of
    // its rectangle.
    UINT format = (style & BS_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE | DT_VCENTER;
    // BS_CENTER is BS_LEFT and BS_RIGHT together, so it serves both as the mask and as one of the
    // values. With neither bit set the caller's default applies: centred for push buttons, left
    // for check boxes and radio buttons.
    switch (style & BS_CENTER) {
    case BS_LEFT:
        return format | DT_LEFT;
    case BS_RIGHT:
        return format | DT_RIGHT;
    case BS_CENTER:
        return format | DT_CENTER;
    default:
        return format | alignDefault;
    }
}

void DrawLabel(HDC dc, const std::u16string& text, RECT rect, UINT format, bool enabled)
{
    if (text.empty())
        return;
    if (!enabled) {
        ControlPainting::DrawDisabledText(dc, text.c_str(), rect, format);
        return;
    }
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    DrawTextW(dc, text.c_str(), -1, &rect, format);
}

// Paints from the back to the front: the parent's background, the black frame, the face, the edge,
// the label and last the focus rectangle. A later step covers what an earlier one drew in the same
// place.
void PaintPush(HWND window, HDC dc, const ButtonLook& look)
{
    RECT rect = ControlPainting::ClientRect(window);
    HBRUSH background = ControlPainting::ParentBrush(window, dc, WM_CTLCOLORBTN);
    if (background != nullptr)
        FillRect(dc, &rect, background);
    if (look.isDefault || look.focused) {
        FrameRect(dc, &rect, GetSysColorBrush(COLOR_WINDOWFRAME));
        // The frame takes one pixel on each side, and all that follows is laid out in the smaller
        // rectangle: 75 by 23 becomes 73 by 21.
        InflateRect(&rect, -1, -1);
    }
    FillRect(dc, &rect, GetSysColorBrush(COLOR_BTNFACE));
    if (look.pushed) {
        FrameRect(dc, &rect, GetSysColorBrush(COLOR_3DSHADOW));
    } else {
        RECT edge = rect;
        DrawEdge(dc, &edge, EDGE_RAISED, BF_RECT);
    }
    RECT textRect = rect;
    InflateRect(&textRect, -4, -2);
    // The label moves one pixel right and down with the press; the focus rectangle stays where it
    // was.
    if (look.pushed)
        OffsetRect(&textRect, 1, 1);
    DrawLabel(dc, look.text, textRect, TextFormat(look.style, DT_CENTER), look.enabled);
    if (look.focused) {
        RECT focus = rect;
        InflateRect(&focus, -3, -3);
        DrawFocusRect(dc, &focus);
    }
}

// The indeterminate state gets the same tick as the checked one, but in grey, as does a disabled
// button.
void DrawCheckMark(HDC dc, const RECT& box, LONG_PTR check, bool enabled)
{
    HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(enabled && check == BST_CHECKED ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    HGDIOBJ previous = SelectObject(dc, pen);
    // A tick of three rows, from the lower left up to the right.
    for (int row = 0; row < 3; ++row) {
        // With the box at 0,0 the first row goes from 3,5 down to 5,7 and up towards 10,2; the
        // next two repeat it one pixel lower each. LineTo leaves out its end point.
        const int x = box.left + 3;
        const int y = box.top + 5 + row;
        MoveToEx(dc, x, y, nullptr);
        LineTo(dc, x + 2, y + 2);
        LineTo(dc, x + 7, y - 3);
    }
    // The pen has to be out of the context before it is deleted, as GDI does not delete a selected
    // pen properly.
    SelectObject(dc, previous);
    DeleteObject(pen);
}

void PaintCheck(HWND window, HDC dc, const ButtonLook& look, bool radio)
{
    RECT rect = ControlPainting::ClientRect(window);
    HBRUSH background = ControlPainting::ParentBrush(window, dc, WM_CTLCOLORSTATIC);
    if (background != nullptr)
        FillRect(dc, &rect, background);
    const bool leftText = (look.style & BS_LEFTTEXT) != 0;
    // Centres the mark: in a client area 20 high it runs from 3 to 16.
    const int top = (rect.bottom - kMarkSize) / 2;
    RECT box{leftText ? rect.right - kMarkSize : 0, top, 0, top + kMarkSize};
    box.right = box.left + kMarkSize;
    const bool face = look.pushed || !look.enabled;
    if (radio) {
        HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_3DSHADOW));
        HGDIOBJ oldPen = SelectObject(dc, pen);
        HGDIOBJ oldBrush = SelectObject(dc, GetSysColorBrush(face ? COLOR_BTNFACE : COLOR_WINDOW));
        Ellipse(dc, box.left, box.top, box.right, box.bottom);
        if (look.check == BST_CHECKED) {
            // Without a pen the dot is the brush colour alone. An inset of 4 on each side leaves
            // it a 5 pixel square of the 13.
            SelectObject(dc, GetStockObject(NULL_PEN));
            SelectObject(dc, GetSysColorBrush(look.enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
            Ellipse(dc, box.left + 4, box.top + 4, box.right - 4, box.bottom - 4);
        }
        // These are the objects from before the first selection. Only the pen was created here;
        // the system brushes and the stock pen are not deleted.
        SelectObject(dc, oldBrush);
        SelectObject(dc, oldPen);
        DeleteObject(pen);
    } else {
        RECT edge = box;
        // BF_ADJUST shrinks the copy to the inside of the sunken border, so the fill does not
        // cover it. The box itself stays whole, because DrawCheckMark measures from its outer
        // corner.
        DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
        FillRect(dc, &edge, GetSysColorBrush(face || look.check == BST_INDETERMINATE ? COLOR_BTNFACE : COLOR_WINDOW));
        if (look.check != BST_UNCHECKED)
            DrawCheckMark(dc, box, look.check, look.enabled);
    }
    RECT textRect = rect;
    if (leftText)
        textRect.right = box.left - kMarkGap;
    else
        textRect.left = box.right + kMarkGap;
    DrawLabel(dc, look.text, textRect, TextFormat(look.style, DT_LEFT), look.enabled);
    if (look.focused && !look.text.empty()) {
        RECT measured = textRect;
        // DT_CALCRECT only measures. The focus rectangle goes around the text, not the whole
        // control, and is centred here from the measured height: 13 in an area 20 high gives 2 to
        // 17, with one pixel to spare on each side.
        DrawTextW(dc, look.text.c_str(), -1, &measured, TextFormat(look.style, DT_LEFT) | DT_CALCRECT);
        const int height = measured.bottom - measured.top;
        RECT focus{measured.left - 1, (rect.bottom - height) / 2 - 1, measured.right + 1,
                   (rect.bottom - height) / 2 + height + 1};
        DrawFocusRect(dc, &focus);
    }
}

// Fills only the strip behind the title and leaves the area inside the frame alone, since other
// controls may lie there.
void PaintGroup(HWND window, HDC dc, const ButtonLook& look)
{
    RECT rect = ControlPainting::ClientRect(window);
    HBRUSH background = ControlPainting::ParentBrush(window, dc, WM_CTLCOLORSTATIC);
    SIZE size{};
    GetTextExtentPoint32W(dc, u"X", 1, &size);
    RECT frame = rect;
    // The top line runs through the middle of the title: a line height of 16 puts it at 8.
    // Measuring a fixed letter gives that height even when there is no title.
    frame.top += size.cy / 2;
    DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
    if (look.text.empty())
        return;
    RECT title{8, 0, rect.right - 8, size.cy};
    DrawTextW(dc, look.text.c_str(), -1, &title, DT_SINGLELINE | DT_LEFT | DT_CALCRECT);
    // The strip cleared in the frame is 2 pixels wider than the title on each side; the rectangle
    // then shrinks back so that the text still starts at 8.
    InflateRect(&title, 2, 0);
    if (background != nullptr)
        FillRect(dc, &title, background);
    InflateRect(&title, -2, 0);
    DrawLabel(dc, look.text, title, DT_SINGLELINE | DT_LEFT, look.enabled);
}

// Draws nothing itself, not even a background. SendMessageW returns only after the parent has
// handled the message, so the item can live on this stack; the parent must not keep the pointer or
// the context.
void AskOwner(HWND window, HDC dc, const ButtonLook& look)
{
    HWND parent = GetParent(window);
    if (parent == nullptr)
        return;
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.CtlID = static_cast<UINT>(GetDlgCtrlID(window));
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState =
        (look.pushed ? ODS_SELECTED : 0) | (look.focused ? ODS_FOCUS : 0) | (look.enabled ? 0 : ODS_DISABLED);
    item.hwndItem = window;
    item.hDC = dc;
    item.rcItem = ControlPainting::ClientRect(window);
    SendMessageW(parent, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
}

} // namespace

// Takes the look by value because it completes its own copy: the text is read from the window and
// isDefault follows from the type, whatever the caller put there.
void PaintButton(HWND window, HDC dc, ButtonLook look)
{
    look.text = TextOf(window);
    switch (look.style & BS_TYPEMASK) {
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON:
        look.isDefault = (look.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
        PaintPush(window, dc, look);
        break;
    case BS_GROUPBOX:
        PaintGroup(window, dc, look);
        break;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        PaintCheck(window, dc, look, true);
        break;
    case BS_OWNERDRAW:
        AskOwner(window, dc, look);
        break;
    // Check boxes and three-state boxes come here, as does any type not listed above.
    default:
        PaintCheck(window, dc, look, false);
        break;
    }
}

} // namespace BuiltInControls
