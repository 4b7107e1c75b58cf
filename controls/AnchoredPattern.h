// A regular expression of the small syntax that the time edit's patterns use: '^' and '$'
// anchors, character sets "[...]" with ranges and '\' escapes, '*' and '+' after an item, and
// any other character as itself. The whole pattern is compiled once; a pattern outside that
// syntax matches nothing.
//
//   AnchoredPattern pattern(u"^[0-9]*[\\:][0-9]*$");
//   pattern.Matches(u"2:03"); // true
#pragma once

#include <string>
#include <string_view>
#include <vector>

class AnchoredPattern {
public:
    explicit AnchoredPattern(std::u16string_view pattern);

    bool IsValid() const noexcept { return mValid; }
    // Whether the pattern matches somewhere in `text` (everywhere, with both anchors).
    bool Matches(std::u16string_view text) const;

private:
    struct Item {
        std::vector<std::pair<char16_t, char16_t>> ranges; // inclusive
        std::size_t minimum = 1;
        bool unbounded = false;

        bool Accepts(char16_t unit) const;
    };

    bool MatchFrom(std::size_t item, std::u16string_view rest) const;

    std::vector<Item> mItems;
    bool mAnchoredStart = false;
    bool mAnchoredEnd = false;
    bool mValid = true;
};
