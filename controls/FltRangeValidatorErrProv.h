// The real-number range validator that reports in a linked error provider: title "Value Out
// of Range", content "Enter a value between <min> and <max>." with six significant digits, and
// shows it. Without a provider it is FltRangeValidator, message box included. The provider is
// not owned.
#pragma once

#include "controls/FltRangeValidator.h"

namespace VYRControls {

class ErrorProvider;

class FltRangeValidatorErrProv : public FltRangeValidator {
public:
    FltRangeValidatorErrProv(double maximum, double minimum, ErrorProvider* provider);

    void Error(owl::TWindow* owner) override;

    ErrorProvider* mErrorProvider;
};

} // namespace VYRControls
