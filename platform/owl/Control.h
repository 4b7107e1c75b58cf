// OWL's control: the object of a control window, either made by the object (with a position
// and size) or bound by its id to a control of its dialog's template.
#pragma once

#include "platform/owl/Window.h"

namespace owl {

class TControl : public TWindow {
public:
    TControl(TWindow* parent, int id, LPCWSTR title, int x, int y, int width, int height, TModule* module = nullptr);
    // Bound to the dialog control of the id once the dialog is set up.
    TControl(TWindow* parent, int resourceId, TModule* module = nullptr);

    // Binds or makes the window; false, saying why, when the dialog has no control of the id.
    bool Create() override;
    bool IsBoundToResource() const noexcept { return mBound; }

private:
    bool mBound = false;
};

} // namespace owl
