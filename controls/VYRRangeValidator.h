// OWL's range validator under the controls library's own name; it changes nothing else.
#pragma once

#include "platform/owl/ValidatorRange.h"

namespace VYRControls {

class VYRRangeValidator : public owl::TRangeValidator {
public:
    VYRRangeValidator(LONG minimum, LONG maximum) : TRangeValidator(minimum, maximum) {}
};

} // namespace VYRControls
