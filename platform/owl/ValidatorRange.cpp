/*
 * Checks an integer field in two steps: the inherited filter looks at the characters, then the
 * number is read and compared with the limits. ReadLong and Number convert between text and value
 * for checking, transfer and stepping alike.
 */
#include "platform/owl/ValidatorRange.h"

#include "platform/win32/WideChar.h"

#include <algorithm>
#include <limits>
#include <string>

namespace owl {
namespace {

TCharSet RangeCharacters(LONG minimum)
{
    TCharSet characters(u"0-9+-");
    if (minimum >= 0)
        characters -= u'-';
    return characters;
}

std::u16string Number(LONGLONG value)
{
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

} // namespace

TRangeValidator::TRangeValidator(LONG minimum, LONG maximum)
    : TFilterValidator(RangeCharacters(minimum)), mMin(minimum), mMax(maximum)
{
}

LONG TRangeValidator::ReadLong(LPCWSTR text)
{
    if (text == nullptr)
        return 0;
    // Reading in 64 bits before clamping turns "3000000000" into 2147483647 instead of a wrapped
    // value.
    const LONGLONG value = wcstoll16(text, nullptr, 10);
    return static_cast<LONG>(
        std::clamp<LONGLONG>(value, std::numeric_limits<LONG>::min(), std::numeric_limits<LONG>::max()));
}

void TRangeValidator::Error(TWindow* owner)
{
    ShowMessage(owner, u"Value is not in the range " + Number(mMin) + u" to " + Number(mMax) + u".");
}

bool TRangeValidator::IsValid(LPCWSTR input)
{
    if (!TFilterValidator::IsValid(input))
        return false;
    const LONG value = ReadLong(input);
    return value >= mMin && value <= mMax;
}

UINT TRangeValidator::Transfer(LPWSTR text, void* buffer, TTransferDirection direction)
{
    if (!HasOption(voTransfer))
        return 0;
    auto* value = static_cast<LONG*>(buffer);
    // tdSizeData matches neither branch, and a null pointer moves nothing; the size is returned in
    // those cases too.
    if (direction == TTransferDirection::tdGetData && value != nullptr)
        *value = ReadLong(text);
    else if (direction == TTransferDirection::tdSetData && value != nullptr && text != nullptr) {
        const std::u16string written = Number(*value);
        std::copy(written.begin(), written.end(), text);
        text[written.size()] = u'\0';
    }
    return sizeof(LONG);
}

int TRangeValidator::Adjust(std::u16string& text, UINT& begin, UINT& end, int amount)
{
    const LONG value = ReadLong(text.c_str());
    // The 64-bit sum cannot overflow before it is clamped. With limits 0 to 100, stepping 98 by 5
    // gives 100 and returns 2. std::clamp requires that mMin is not above mMax.
    const LONG adjusted = static_cast<LONG>(std::clamp<LONGLONG>(LONGLONG{value} + amount, mMin, mMax));
    text = Number(adjusted);
    begin = end = static_cast<UINT>(text.size());
    return adjusted - value;
}

} // namespace owl
