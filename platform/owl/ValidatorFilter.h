// OWL's filter validator: a text is acceptable, typed or whole, when every character of it is
// in the set of valid characters.
#pragma once

#include "platform/owl/Validator.h"
#include "platform/owl/ValidatorCharSet.h"

namespace owl {

class TFilterValidator : public TValidator {
public:
    explicit TFilterValidator(const TCharSet& validChars);

    // "Invalid character in input".
    void Error(TWindow* owner) override;
    bool IsValidInput(LPWSTR input, bool suppressFill) override;
    bool IsValid(LPCWSTR input) override;

    const TCharSet& GetValidChars() const noexcept { return mValidChars; }
    void SetValidChars(const TCharSet& validChars) { mValidChars = validChars; }

protected:
    TCharSet mValidChars;
};

} // namespace owl
