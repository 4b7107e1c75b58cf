/*
 * Wraps the check box styles of the button class, reading the state from the window itself and
 * keeping no copy of it.
 */
#include "platform/owl/CheckBox.h"

#include "platform/win32/Window.h"

namespace owl {

TCheckBox::TCheckBox(TWindow* parent, int id, LPCWSTR title, int x, int y, int width, int height, TModule* module)
    : TButton(parent, id, title, x, y, width, height, false, module)
{
    // The button type is a number in the low bits, not a set of flags, so the push-button type
    // from TButton is cleared first.
    Attr.Style = (Attr.Style & ~BS_TYPEMASK) | BS_AUTOCHECKBOX;
}

TCheckBox::TCheckBox(TWindow* parent, int resourceId, TModule* module) : TButton(parent, resourceId, module) {}

UINT TCheckBox::GetCheck() const
{
    return static_cast<UINT>(SendMessageW(GetHandle(), BM_GETCHECK, 0, 0));
}

void TCheckBox::SetCheck(UINT state)
{
    SendMessageW(GetHandle(), BM_SETCHECK, state, 0);
}

void TCheckBox::Toggle()
{
    const DWORD type = static_cast<DWORD>(GetWindowLongW(GetHandle(), GWL_STYLE)) & BS_TYPEMASK;
    const bool threeState = type == BS_3STATE || type == BS_AUTO3STATE;
    // Three-state boxes cycle 0, 1, 2 and back to 0, while others flip between unchecked and
    // checked.
    SetCheck(threeState ? (GetCheck() + 1) % 3 : (IsChecked() ? BST_UNCHECKED : BST_CHECKED));
}

void TCheckBox::BNClicked()
{
    const DWORD type = static_cast<DWORD>(GetWindowLongW(GetHandle(), GWL_STYLE)) & BS_TYPEMASK;
    // The automatic styles toggle themselves.
    if (type == BS_CHECKBOX || type == BS_3STATE)
        Toggle();
    // Passes the click on only after the toggle, so the parent reads the new state.
    DefaultProcessing();
}

// clang-format off
DEFINE_RESPONSE_TABLE1(TCheckBox, TButton)
    EV_NOTIFY_AT_CHILD(BN_CLICKED, BNClicked),
END_RESPONSE_TABLE;
// clang-format on

} // namespace owl
