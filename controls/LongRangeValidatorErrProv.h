// The integer range validator that reports in a linked error provider: title "Value Out of
// Range", content "Enter a value between <min> and <max>.", and shows it. Without a provider it
// is OWL's range validator, message box included. The provider is not owned.
#pragma once

#include "controls/VYRRangeValidator.h"

namespace VYRControls {

class ErrorProvider;

class LongRangeValidatorErrProv : public VYRRangeValidator {
public:
    LongRangeValidatorErrProv(LONG minimum, LONG maximum, ErrorProvider* provider);

    void Error(owl::TWindow* owner) override;

    ErrorProvider* mErrorProvider;
};

} // namespace VYRControls
