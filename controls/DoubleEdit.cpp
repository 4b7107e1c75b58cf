/*
 * Checks, validates and formats a real number in an edit control, using the user's locale for both
 * reading and writing. SetErrorProvider swaps the validator but carries its range over.
 */
#include "controls/DoubleEdit.h"

#include "base/LocaleInfo.h"
#include "base/OStringStream.h"
#include "controls/FltRangeValidatorErrProv.h"
#include "platform/win32/WideChar.h"

#include <ios>
#include <limits>

namespace {

constexpr int kReadCharacters = 29;
constexpr std::int32_t kDefaultPrecision = 9;

} // namespace

DoubleEdit::DoubleEdit(owl::TWindow* parent, int resourceId, std::int32_t precision, bool fixed)
    : ValidatingEdit(parent, resourceId), mPrecision(precision), mFixed(fixed)
{
}

bool DoubleEdit::IsValidNumber()
{
    // Reading the user's settings switches the run time to the user's decimal notation.
    LocaleInfo::Get();
    WCHAR text[kReadCharacters + 1] = {};
    GetText(text, kReadCharacters + 1);
    const char16_t* end = text;
    wcstod16(text, &end);
    // The first test rejects text with no number, such as an empty field; the second rejects
    // leftovers, as in "12x", where reading stops at the x.
    return end != text && *end == u'\0';
}

void DoubleEdit::SetErrorProvider(VYRControls::ErrorProvider* provider)
{
    ValidatingEdit::SetErrorProvider(provider);
    double maximum = std::numeric_limits<double>::max();
    double minimum = std::numeric_limits<double>::min();
    // The range is copied out before SetValidator replaces the validator holding it. Both
    // validators take the maximum first.
    if (const auto* range = dynamic_cast<const FltRangeValidator*>(GetValidator())) {
        maximum = range->mMax;
        minimum = range->mMin;
    }
    if (provider != nullptr)
        SetValidator(new VYRControls::FltRangeValidatorErrProv(maximum, minimum, provider));
    else
        SetValidator(new FltRangeValidator(maximum, minimum));
}

void DoubleEdit::SetValue(double value)
{
    VYR::OStringStream text;
    text.imbue(LocaleInfo::Get().mLocale);
    text.precision(mPrecision < 1 ? kDefaultPrecision : mPrecision);
    // With precision 3, 2.5 becomes 2.500 when fixed and 2.5 otherwise, while 1234.5 unfixed
    // becomes 1.23e+03, given a point as decimal sign.
    if (mFixed)
        text << std::fixed << std::showpoint;
    text << value;
    SetText(text.c_str());
}
