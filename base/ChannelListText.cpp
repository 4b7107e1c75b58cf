/*
 * Reads a typed channel list with a Boost.Spirit Classic grammar and searches text for a keyword
 * regardless of case. When the grammar matches an item, its action reads the digits again with
 * NumberAt and sets the bits, number n at bit n - 1. Items matched before the parse stops
 * therefore stay in the set.
 */
#include "base/ChannelListText.h"

#include "platform/win32/WideChar.h"

#include <boost/spirit/include/classic.hpp>

#include <string>

namespace VYR {

namespace {

namespace sp = boost::spirit::classic;
using Iterator = const char16_t*;

// The value of the digits at the start of the text; the grammar has bounded them already.
ULONG NumberAt(Iterator& first, Iterator last)
{
    ULONG value = 0;
    for (; first != last && *first >= u'0' && *first <= u'9'; ++first)
        value = value * 10 + static_cast<ULONG>(*first - u'0');
    return value;
}

struct SetNumber {
    Bitset& set;
    void operator()(Iterator first, Iterator last) const { set.Set(NumberAt(first, last) - 1); }
};

struct SetRange {
    Bitset& set;
    void operator()(Iterator first, Iterator last) const
    {
        const ULONG from = NumberAt(first, last);
        ++first; // the dash
        const ULONG to = NumberAt(first, last);
        set.Set(from - 1);
        set.Set(to - 1);
        // Both ends are set already, so 3-5 adds only 4 here, and 5-3 runs no step at all.
        for (ULONG number = from + 1; number < to; ++number)
            set.Set(number - 1);
    }
};

std::u16string Lowered(std::u16string_view text)
{
    std::u16string lowered(text);
    for (char16_t& unit : lowered)
        unit = towlower16(unit);
    return lowered;
}

} // namespace

std::size_t ParseChannelList(std::u16string_view text, std::u16string_view separator, Bitset& set)
{
    const auto number = sp::limit_d(1u, kMaxChannelNumber)[sp::uint_parser<ULONG, 10, 1, -1>()];
    const auto digit = sp::range_p(u'0', u'9');
    const auto range = (number >> sp::ch_p(u'-') >> number)[SetRange{set}];
    // A number that starts a range out of bounds is no number of its own.
    const auto single = (number >> ~sp::eps_p(sp::ch_p(u'-') >> digit))[SetNumber{set}];
    // 5-9999 fits neither: its second number is too large for a range, and single refuses a dash
    // followed by a digit. In 5- no digit follows the dash, so 5 counts alone.
    const auto item = range | single;
    const auto list = item >> *(sp::str_p(separator.data(), separator.data() + separator.size()) >> item);

    const Iterator first = text.data();
    const sp::parse_info<Iterator> info = sp::parse(first, first + text.size(), list);
    // A separator with no item after it is not counted: with a comma as separator, 1,3-5, answers
    // 5.
    return info.hit ? info.length : 0;
}

bool ContainsKeyword(std::u16string_view text, std::u16string_view keyword)
{
    return !keyword.empty() && Lowered(text).find(Lowered(keyword)) != std::u16string::npos;
}

} // namespace VYR
