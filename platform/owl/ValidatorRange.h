// OWL's range validator: an integer field. Typing takes digits and the signs ('-' only when
// the minimum is negative); the whole text is valid when it holds only those and the number it
// begins with (read as the C library's atol reads it, 0 for none) lies within the range.
#pragma once

#include "platform/owl/ValidatorFilter.h"

namespace owl {

class TRangeValidator : public TFilterValidator {
public:
    TRangeValidator(LONG minimum, LONG maximum);

    // "Value is not in the range <min> to <max>."
    void Error(TWindow* owner) override;
    bool IsValid(LPCWSTR input) override;
    // With voTransfer: the LONG in `buffer` read from or written to the text; 4 in every
    // direction. Without it: 0, and nothing moves.
    UINT Transfer(LPWSTR text, void* buffer, TTransferDirection direction) override;
    // The number in the text plus `amount`, kept within the range; the selection goes to the end.
    int Adjust(std::u16string& text, UINT& begin, UINT& end, int amount) override;

    LONG GetMin() const noexcept { return mMin; }
    LONG GetMax() const noexcept { return mMax; }
    void SetMin(LONG minimum) noexcept { mMin = minimum; }
    void SetMax(LONG maximum) noexcept { mMax = maximum; }

    // The number a text begins with, as atol reads it: blanks, a sign, digits; out of range
    // it is the nearest 32-bit value.
    static LONG ReadLong(LPCWSTR text);

protected:
    LONG mMin;
    LONG mMax;
};

} // namespace owl
