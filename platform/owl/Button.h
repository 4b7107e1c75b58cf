// OWL's push button.
#pragma once

#include "platform/owl/Control.h"

namespace owl {

class TButton : public TControl {
public:
    TButton(TWindow* parent, int id, LPCWSTR text, int x, int y, int width, int height, bool isDefault = false,
            TModule* module = nullptr);
    TButton(TWindow* parent, int resourceId, TModule* module = nullptr);

    // As the user's click: the parent hears BN_CLICKED unless the button is disabled.
    void Click() { SendMessage(BM_CLICK); }

protected:
    LPCWSTR GetClassName() const override;
};

} // namespace owl
