// The settings dialog's plain text field 1097, which keeps the path of the last schedule file
// saved or cloned; up to 254 characters.
#pragma once

#include "platform/owl/Edit.h"

class StringEdit : public owl::TEdit {
public:
    static constexpr int kControlId = 1097;

    explicit StringEdit(owl::TWindow* parent);
};
