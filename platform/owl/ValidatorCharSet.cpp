/*
 * Keeps a set of UTF-16 code units as 65536 bits, one for each char16_t value, so no character can
 * index outside it.
 */
#include "platform/owl/ValidatorCharSet.h"

#include <algorithm>

namespace owl {

TCharSet::TCharSet(std::u16string_view characters) : TCharSet()
{
    *this += characters;
}

// Copies the bits into the bitset already owned, so nothing is allocated and self-assignment
// changes nothing.
TCharSet& TCharSet::operator=(const TCharSet& other)
{
    *mBits = *other.mBits;
    return *this;
}

bool TCharSet::HasAll(std::u16string_view text) const
{
    return std::all_of(text.begin(), text.end(), [this](char16_t c) { return Has(c); });
}

TCharSet& TCharSet::operator+=(char16_t c)
{
    mBits->set(c);
    return *this;
}

TCharSet& TCharSet::operator+=(std::u16string_view characters)
{
    for (std::size_t i = 0; i < characters.size(); ++i) {
        // A range needs a character on both sides of the '-': "0-9+-" gives the range 0 to 9, then
        // '+' and the last '-' singly.
        const bool range = i + 2 < characters.size() && characters[i + 1] == u'-';
        if (!range) {
            mBits->set(characters[i]);
            continue;
        }
        const char16_t from = std::min(characters[i], characters[i + 2]);
        const char16_t to = std::max(characters[i], characters[i + 2]);
        // The wider counter lets a range ending at 0xFFFF finish; a char16_t would wrap to 0 and
        // loop forever.
        for (char32_t c = from; c <= to; ++c)
            mBits->set(static_cast<char16_t>(c));
        i += 2;
    }
    return *this;
}

TCharSet& TCharSet::operator-=(char16_t c)
{
    mBits->reset(c);
    return *this;
}

} // namespace owl
