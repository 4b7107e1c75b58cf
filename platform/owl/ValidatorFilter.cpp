/*
 * Applies one test both while typing and to the whole text: each character must be in the set, so
 * a null or empty text passes.
 */
#include "platform/owl/ValidatorFilter.h"

namespace owl {

TFilterValidator::TFilterValidator(const TCharSet& validChars) : mValidChars(validChars) {}

void TFilterValidator::Error(TWindow* owner)
{
    ShowMessage(owner, u"Invalid character in input");
}

bool TFilterValidator::IsValidInput(LPWSTR input, bool /*suppressFill*/)
{
    return input == nullptr || mValidChars.HasAll(input);
}

bool TFilterValidator::IsValid(LPCWSTR input)
{
    return input == nullptr || mValidChars.HasAll(input);
}

} // namespace owl
