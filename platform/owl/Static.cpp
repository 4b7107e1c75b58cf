/*
 * Supplies the window class and style of a static control, and tells whether the object is a plain
 * TStatic.
 */
#include "platform/owl/Static.h"

#include "platform/win32/Window.h"

#include <typeinfo>

namespace owl {

TStatic::TStatic(TWindow* parent, int id, LPCWSTR title, int x, int y, int width, int height, TModule* module)
    : TControl(parent, id, title, x, y, width, height, module)
{
    // A static text takes no keyboard input, so it is no tab stop.
    Attr.Style = (Attr.Style & ~WS_TABSTOP) | SS_LEFT;
}

TStatic::TStatic(TWindow* parent, int resourceId, TModule* module) : TControl(parent, resourceId, module) {}

bool TStatic::AddsNoHandling() const
{
    return typeid(*this) == typeid(TStatic);
}

LPCWSTR TStatic::GetClassName() const
{
    return WC_STATICW;
}

} // namespace owl
