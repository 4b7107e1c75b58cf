/*
 * Creates push buttons on the standard button window class, either from given coordinates or from
 * a dialog resource.
 */
#include "platform/owl/Button.h"

#include "platform/win32/Window.h"

namespace owl {

TButton::TButton(TWindow* parent, int id, LPCWSTR text, int x, int y, int width, int height, bool isDefault,
                 TModule* module)
    : TControl(parent, id, text, x, y, width, height, module)
{
    // Added to the styles TControl has set, which stay in force.
    Attr.Style |= isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
}

TButton::TButton(TWindow* parent, int resourceId, TModule* module) : TControl(parent, resourceId, module) {}

LPCWSTR TButton::GetClassName() const
{
    return WC_BUTTONW;
}

} // namespace owl
