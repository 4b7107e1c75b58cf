#include "controls/LongRangeValidatorErrProv.h"

#include "base/OFormatStringStream.h"
#include "controls/ErrorProvider.h"
#include "controls/ValidatorMessages.h"
#include "platform/win32/Window.h"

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
    VYR::OFormatStringStream content(ValidatorMessages::RangeFormat());
    content << mMin << mMax;
    mErrorProvider->mTitle = ValidatorMessages::RangeTitle();
    mErrorProvider->mContent = content.str();
    mErrorProvider->ShowWindow(SW_SHOW);
}

} // namespace VYRControls
