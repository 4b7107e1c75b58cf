/*
 * Makes a control's window from its attributes, or binds the object to the dialog control that has
 * its id. Create chooses by mBound, which only the resource constructor sets, and a bound object
 * that already has its window is left as it is.
 */
#include "platform/owl/Control.h"

#include "platform/win32/Window.h"

#include <string>

namespace owl {

TControl::TControl(TWindow* parent, int id, LPCWSTR title, int x, int y, int width, int height, TModule* module)
    : TWindow(parent, title, module)
{
    Attr.Id = id;
    Attr.X = x;
    Attr.Y = y;
    Attr.W = width;
    Attr.H = height;
    Attr.Style = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
}

TControl::TControl(TWindow* parent, int resourceId, TModule* module) : TWindow(parent, nullptr, module), mBound(true)
{
    Attr.Id = resourceId;
}

bool TControl::Create()
{
    if (!mBound)
        return TWindow::Create();
    if (GetHandle() != nullptr)
        return true;
    HWND parent = GetParentH();
    HWND control = parent != nullptr ? ::GetDlgItem(parent, Attr.Id) : nullptr;
    if (control == nullptr) {
        const std::string id = std::to_string(Attr.Id);
        SetCreationError(u"the dialog has no control " + std::u16string(id.begin(), id.end()) +
                         u" for its control object");
        return false;
    }
    Attach(control);
    // TWindow::Create does not run for a bound control, so the set-up is called here, once the
    // handle is attached.
    SetupWindow();
    return true;
}

} // namespace owl
