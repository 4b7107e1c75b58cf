// The validating edit for a whole number.
#pragma once

#include "controls/ValidatingEdit.h"

class IntEdit : public ValidatingEdit {
public:
    using ValidatingEdit::ValidatingEdit;

    // The first 29 characters hold a number (as wcstol reads it, base 10) and nothing after it.
    bool IsValidNumber() override;
    // Installs, with the range of the range validator the edit had, a
    // VYRControls::LongRangeValidatorErrProv linked to the provider, or a
    // VYRControls::VYRRangeValidator without one. Without a range validator before, the range
    // is 0 to 2147483647.
    void SetErrorProvider(VYRControls::ErrorProvider* provider) override;
};
