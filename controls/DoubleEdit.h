// The validating edit for a real number, shown with a number of significant digits.
#pragma once

#include "controls/ValidatingEdit.h"

#include <cstdint>

class DoubleEdit : public ValidatingEdit {
public:
    DoubleEdit(owl::TWindow* parent, int resourceId, std::int32_t precision = 0, bool fixed = false);

    // The first 29 characters hold a number (as wcstod reads it) and nothing after it.
    bool IsValidNumber() override;
    // Installs, with the range of the FltRangeValidator the edit had, a
    // VYRControls::FltRangeValidatorErrProv linked to the provider, or a FltRangeValidator
    // without one. Without one before, the range is the smallest normal to the largest double.
    void SetErrorProvider(VYRControls::ErrorProvider* provider) override;
    // The value with mPrecision significant digits (9 below 1), in the user's decimal notation;
    // with mFixed, mPrecision decimals and the decimal point always shown.
    void SetValue(double value);

    std::int32_t mPrecision;
    bool mFixed;
};
