/*
 * Sends a range failure to the linked error provider, or to the base class's message box when that
 * pointer is null.
 */
#include "controls/FltRangeValidatorErrProv.h"

#include "controls/RangeErrorMarker.h"

namespace VYRControls {

// The maximum comes first, unlike in the integer counterpart.
FltRangeValidatorErrProv::FltRangeValidatorErrProv(double maximum, double minimum, ErrorProvider* provider)
    : FltRangeValidator(maximum, minimum), mErrorProvider(provider)
{
}

void FltRangeValidatorErrProv::Error(owl::TWindow* owner)
{
    if (mErrorProvider == nullptr) {
        FltRangeValidator::Error(owner);
        return;
    }
    ShowRangeError(*mErrorProvider, mMin, mMax);
}

} // namespace VYRControls
