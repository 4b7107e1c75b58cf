// The real-number range validator: typing takes the signs, 'e', 'E', the digits and the user's
// decimal separator; the whole text is valid when it holds only those and the number it
// begins with (read as the C library's _wtof reads it, 0 for none) lies within mMin to mMax.
// Its message box says "Enter a value between <min> and <max>.". Callers may change mMin and
// mMax while it is installed.
#pragma once

#include "platform/owl/ValidatorFilter.h"

class FltRangeValidator : public owl::TFilterValidator {
public:
    FltRangeValidator(double maximum, double minimum);

    // A box owned by the window that is active, task-modal with the exclamation icon.
    void Error(owl::TWindow* owner) override;
    bool IsValid(LPCWSTR input) override;
    // With voTransfer: the double in `buffer` read from the text, or the text written from it
    // as "%lg"; 8 in every direction. Without it: 0, and nothing moves.
    UINT Transfer(LPWSTR text, void* buffer, owl::TTransferDirection direction) override;

    double mMax;
    double mMin;
};
