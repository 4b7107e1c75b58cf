// The combo box's text part: an ordinary "Edit" whose procedure is wrapped, so that the keys of
// the list reach the combo box wherever the focus sits, and a dialog leaves every key to it
// while the list is dropped (Enter and Escape close the list there, not the dialog).
#include "platform/win32/ComboBoxEdit.h"

#include "platform/win32/ComboBox.h"
#include "platform/win32/DialogCodes.h"
#include "platform/win32/EditControl.h"
#include "platform/win32/KeyboardInput.h"
#include "platform/win32/Window.h"

namespace BuiltInControls {
namespace {

bool Dropped(HWND edit)
{
    HWND combo = GetParent(edit);
    return combo != nullptr && SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) != FALSE;
}

LRESULT CALLBACK ComboEditProcedure(HWND edit, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_KEYDOWN:
        if (IsComboKey(wParam, Dropped(edit)))
            return SendMessageW(GetParent(edit), WM_KEYDOWN, wParam, lParam);
        break;
    case WM_GETDLGCODE:
        return EditProcedure(edit, message, wParam, lParam) | (Dropped(edit) ? DLGC_WANTALLKEYS : 0);
    default:
        break;
    }
    return EditProcedure(edit, message, wParam, lParam);
}

} // namespace

bool IsComboKey(WPARAM key, bool dropped)
{
    switch (key) {
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_F4:
        return true;
    case VK_RETURN:
    case VK_ESCAPE:
        return dropped;
    default:
        return false;
    }
}

HWND MakeComboEdit(HWND combo, DWORD comboStyle, HINSTANCE instance)
{
    DWORD style = WS_CHILD | WS_VISIBLE | ES_LEFT;
    if (comboStyle & CBS_AUTOHSCROLL)
        style |= ES_AUTOHSCROLL;
    if (comboStyle & WS_DISABLED)
        style |= WS_DISABLED;
    HWND edit = CreateWindowExW(0, WC_EDITW, u"", style, 0, 0, 1, 1, combo,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(kComboEditId)), instance, nullptr);
    if (edit != nullptr)
        SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ComboEditProcedure));
    return edit;
}

} // namespace BuiltInControls
