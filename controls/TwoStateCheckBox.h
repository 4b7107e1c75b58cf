// A check box of the dialogs that is only ever checked or unchecked.
#pragma once

#include "platform/owl/CheckBox.h"

class TwoStateCheckBox : public owl::TCheckBox {
public:
    TwoStateCheckBox(owl::TWindow* parent, int resourceId) : TCheckBox(parent, resourceId) {}
};
