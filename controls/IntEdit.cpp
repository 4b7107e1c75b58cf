#include "controls/IntEdit.h"

#include "controls/LongRangeValidatorErrProv.h"
#include "platform/win32/WideChar.h"

#include <limits>

namespace {

// What the edits read of their text.
constexpr int kReadCharacters = 29;

} // namespace

bool IntEdit::IsValidNumber()
{
    WCHAR text[kReadCharacters + 1] = {};
    GetText(text, kReadCharacters + 1);
    const char16_t* end = text;
    wcstoll16(text, &end, 10);
    return end != text && *end == u'\0';
}

void IntEdit::SetErrorProvider(VYRControls::ErrorProvider* provider)
{
    ValidatingEdit::SetErrorProvider(provider);
    // The double range's ends as whole numbers: the smallest normal double is 0, the largest
    // double saturates.
    LONG minimum = 0;
    LONG maximum = std::numeric_limits<LONG>::max();
    if (const auto* range = dynamic_cast<const owl::TRangeValidator*>(GetValidator())) {
        minimum = range->GetMin();
        maximum = range->GetMax();
    }
    if (provider != nullptr)
        SetValidator(new VYRControls::LongRangeValidatorErrProv(minimum, maximum, provider));
    else
        SetValidator(new VYRControls::VYRRangeValidator(minimum, maximum));
}
