// An OWL combo box with the valid-state mix-in, bound to the template's combo box; the base of
// the time-unit combo box.
#pragma once

#include "controls/ValidControl.h"
#include "platform/owl/ComboBox.h"

class ValidComboBox : public owl::TComboBox, public ValidControl {
public:
    ValidComboBox(owl::TWindow* parent, int resourceId);
};
