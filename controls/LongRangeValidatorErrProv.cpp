/*
 * Reports a value outside the integer range through the linked error provider, or through the base
 * validator's own report when the provider pointer is null.
 */
#include "controls/LongRangeValidatorErrProv.h"

#include "controls/RangeErrorMarker.h"

namespace VYRControls {

LongRangeValidatorErrProv::LongRangeValidatorErrProv(LONG minimum, LONG maximum, ErrorProvider* provider)
    : VYRRangeValidator(minimum, maximum), mErrorProvider(provider)
{
}

void LongRangeValidatorErrProv::Error(owl::TWindow* owner)
{
    if (mErrorProvider == nullptr) {
        VYRRangeValidator::Error(owner);
        return;
    }
    ShowRangeError(*mErrorProvider, mMin, mMax);
}

} // namespace VYRControls
