// The classic look of "ComboBox": a sunken field on the window colour with the selected text
// (in the highlight colours while a drop-down list has the focus), and at its right a raised
// button with a triangle, flat while the list is dropped. Disabled, the field takes the face
// colour and grey text. The owner of an owner-drawn drop-down list draws the field's item.
#include "platform/win32/ControlPainting.h"
#include "platform/win32/ListBoxInternals.h"
#include "platform/win32/Window.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Shapes.h"
#include "platform/gdi/SystemColours.h"
#include "platform/gdi/Text.h"

namespace BuiltInControls {

void PaintComboBox(HWND window, HDC dc, const ComboLook& look)
{
    RECT inner = ControlPainting::ClientRect(window);
    DrawEdge(dc, &inner, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    const RECT button{std::max(inner.left, inner.right - kScrollWidth), inner.top, inner.right, inner.bottom};
    RECT field{inner.left, inner.top, button.left, inner.bottom};
    const bool list = (look.style & 0x3) == CBS_DROPDOWNLIST;
    HBRUSH background = nullptr;
    if (look.enabled)
        background = ControlPainting::ParentBrush(window, dc, list ? WM_CTLCOLORLISTBOX : WM_CTLCOLOREDIT);
    if (background == nullptr)
        background = GetSysColorBrush(look.enabled ? COLOR_WINDOW : COLOR_BTNFACE);
    FillRect(dc, &field, background);
    PaintArrowBox(dc, button, true, look.dropped, look.enabled);
    if (!list)
        return; // a drop-down's text part draws itself over the field

    RECT item = field;
    InflateRect(&item, -1, -1);
    const bool highlighted = look.focused && !look.dropped && look.enabled;
    if (look.style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) {
        HWND parent = GetParent(window);
        DRAWITEMSTRUCT draw{};
        draw.CtlType = ODT_COMBOBOX;
        draw.CtlID = static_cast<UINT>(GetDlgCtrlID(window));
        draw.itemID = static_cast<UINT>(look.selection);
        draw.itemAction = ODA_DRAWENTIRE;
        draw.itemState = ODS_COMBOBOXEDIT | (highlighted ? ODS_SELECTED | ODS_FOCUS : 0) |
                         (look.enabled ? 0 : ODS_DISABLED);
        draw.hwndItem = window;
        draw.hDC = dc;
        draw.rcItem = item;
        draw.itemData = look.itemData;
        if (parent != nullptr)
            SendMessageW(parent, WM_DRAWITEM, draw.CtlID, reinterpret_cast<LPARAM>(&draw));
        return;
    }
    if (highlighted)
        FillRect(dc, &item, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc,
                 GetSysColor(!look.enabled ? COLOR_GRAYTEXT : highlighted ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    RECT textRect = item;
    textRect.left += 2;
    DrawTextW(dc, look.text.c_str(), -1, &textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if (highlighted)
        DrawFocusRect(dc, &item);
}

} // namespace BuiltInControls
