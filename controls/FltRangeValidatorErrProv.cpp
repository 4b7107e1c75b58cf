#include "controls/FltRangeValidatorErrProv.h"

#include "base/OFormatStringStream.h"
#include "controls/ErrorProvider.h"
#include "controls/ValidatorMessages.h"
#include "platform/win32/Window.h"

namespace VYRControls {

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
    VYR::OFormatStringStream content(ValidatorMessages::RangeFormat());
    content << mMin << mMax;
    mErrorProvider->mTitle = ValidatorMessages::RangeTitle();
    mErrorProvider->mContent = content.str();
    mErrorProvider->ShowWindow(SW_SHOW);
}

} // namespace VYRControls
