// OWL's radio button. One without the automatic style is checked by its object when it is
// clicked (never unchecked: a click on a checked radio button leaves it checked); the parent
// hears the click after that. The automatic style unchecks the group's others itself.
#pragma once

#include "platform/owl/CheckBox.h"

namespace owl {

class TRadioButton : public TCheckBox {
public:
    TRadioButton(TWindow* parent, int id, LPCWSTR title, int x, int y, int width, int height, TModule* module = nullptr);
    TRadioButton(TWindow* parent, int resourceId, TModule* module = nullptr);

protected:
    void BNClicked();

    DECLARE_RESPONSE_TABLE(TRadioButton);
};

} // namespace owl
