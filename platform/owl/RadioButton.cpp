/*
 * Adapts TCheckBox to radio buttons: the constructor for new controls swaps the button type, and
 * the response table routes the reflected BN_CLICKED to BNClicked.
 */
#include "platform/owl/RadioButton.h"

#include "platform/win32/Window.h"

namespace owl {

TRadioButton::TRadioButton(TWindow* parent, int id, LPCWSTR title, int x, int y, int width, int height,
                           TModule* module)
    : TCheckBox(parent, id, title, x, y, width, height, module)
{
    // Button types are numbers in the masked bits, not separate flags, so the old type is cleared
    // before the new one is set.
    Attr.Style = (Attr.Style & ~BS_TYPEMASK) | BS_AUTORADIOBUTTON;
}

TRadioButton::TRadioButton(TWindow* parent, int resourceId, TModule* module) : TCheckBox(parent, resourceId, module) {}

void TRadioButton::BNClicked()
{
    const DWORD type = static_cast<DWORD>(GetWindowLongW(GetHandle(), GWL_STYLE)) & BS_TYPEMASK;
    if (type == BS_RADIOBUTTON)
        Check();
    DefaultProcessing();
}

// clang-format off
DEFINE_RESPONSE_TABLE1(TRadioButton, TCheckBox)
    EV_NOTIFY_AT_CHILD(BN_CLICKED, BNClicked),
END_RESPONSE_TABLE;
// clang-format on

} // namespace owl
