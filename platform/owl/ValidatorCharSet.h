// OWL's character set for filter validators: the characters of a text, where "a-z" stands for
// the range from a to z. A '-' at the start or the end of the text is itself.
//
//   owl::TCharSet digits(u"0-9+-");
//   digits -= u'-';
#pragma once

#include <bitset>
#include <memory>
#include <string_view>

namespace owl {

class TCharSet {
public:
    TCharSet() : mBits(std::make_unique<std::bitset<0x10000>>()) {}
    explicit TCharSet(std::u16string_view characters);
    TCharSet(const TCharSet& other) : mBits(std::make_unique<std::bitset<0x10000>>(*other.mBits)) {}
    TCharSet& operator=(const TCharSet& other);

    bool Has(char16_t c) const { return mBits->test(c); }
    // Whether every character of the text is in the set (true for an empty text).
    bool HasAll(std::u16string_view text) const;
    TCharSet& operator+=(char16_t c);
    TCharSet& operator+=(std::u16string_view characters);
    TCharSet& operator-=(char16_t c);

private:
    std::unique_ptr<std::bitset<0x10000>> mBits;
};

} // namespace owl
