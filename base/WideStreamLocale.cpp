#include "base/WideStreamLocale.h"

#include "platform/win32/WideChar.h"

#include <iterator>
#include <mutex>
#include <string>

namespace {

// ASCII follows the classic table; beyond it, white space and the Latin-1 letters are known.
std::ctype_base::mask Classify(char16_t unit)
{
    if (unit < 0x80)
        return std::ctype<char>::classic_table()[unit];
    std::ctype_base::mask mask = 0;
    if (iswspace16(unit))
        mask |= std::ctype_base::space;
    if (unit >= 0xA0) {
        mask |= std::ctype_base::print;
        if (unit != 0xA0 && !iswspace16(unit))
            mask |= std::ctype_base::graph;
        constexpr std::ctype_base::mask kLetter = std::ctype_base::alpha | std::ctype_base::alnum;
        if (towlower16(unit) != unit)
            mask |= kLetter | std::ctype_base::upper;
        else if (towupper16(unit) != unit || unit == 0xDF || unit == 0xFF)
            mask |= kLetter | std::ctype_base::lower;
        else if (unit != 0xA0 && unit < 0x100)
            mask |= std::ctype_base::punct;
    } else {
        mask |= std::ctype_base::cntrl;
    }
    return mask;
}

} // namespace

// The library declares the classification members for every character type but defines them
// only for char and wchar_t; these are the char16_t ones.
namespace std {

template <> ctype<char16_t>::~ctype() {}

template <> bool ctype<char16_t>::do_is(mask m, char16_t unit) const
{
    return (Classify(unit) & m) != 0;
}

template <> const char16_t* ctype<char16_t>::do_is(const char16_t* low, const char16_t* high, mask* masks) const
{
    for (; low < high; ++low, ++masks)
        *masks = Classify(*low);
    return high;
}

template <> const char16_t* ctype<char16_t>::do_scan_is(mask m, const char16_t* low, const char16_t* high) const
{
    while (low < high && (Classify(*low) & m) == 0)
        ++low;
    return low;
}

template <> const char16_t* ctype<char16_t>::do_scan_not(mask m, const char16_t* low, const char16_t* high) const
{
    while (low < high && (Classify(*low) & m) != 0)
        ++low;
    return low;
}

template <> char16_t ctype<char16_t>::do_toupper(char16_t unit) const
{
    return towupper16(unit);
}

template <> const char16_t* ctype<char16_t>::do_toupper(char16_t* low, const char16_t* high) const
{
    for (; low < high; ++low)
        *low = towupper16(*low);
    return high;
}

template <> char16_t ctype<char16_t>::do_tolower(char16_t unit) const
{
    return towlower16(unit);
}

template <> const char16_t* ctype<char16_t>::do_tolower(char16_t* low, const char16_t* high) const
{
    for (; low < high; ++low)
        *low = towlower16(*low);
    return high;
}

// Bytes widen as Latin-1; only ASCII narrows back, anything else gives the default.
template <> char16_t ctype<char16_t>::do_widen(char c) const
{
    return static_cast<unsigned char>(c);
}

template <> const char* ctype<char16_t>::do_widen(const char* low, const char* high, char16_t* to) const
{
    for (; low < high; ++low, ++to)
        *to = static_cast<unsigned char>(*low);
    return high;
}

template <> char ctype<char16_t>::do_narrow(char16_t unit, char fallback) const
{
    return unit < 0x80 ? static_cast<char>(unit) : fallback;
}

template <>
const char16_t* ctype<char16_t>::do_narrow(const char16_t* low, const char16_t* high, char fallback, char* to) const
{
    for (; low < high; ++low, ++to)
        *to = do_narrow(*low, fallback);
    return high;
}

} // namespace std

namespace VYR {

namespace {

// Writes numbers through the 8-bit writer of the stream's locale and widens the result, so
// flags, precision, width and the locale's punctuation apply as for 8-bit streams.
class WideNumPut final : public std::num_put<char16_t> {
public:
    WideNumPut() : std::num_put<char16_t>(0) {}

protected:
    iter_type do_put(iter_type out, std::ios_base& io, char16_t fill, bool value) const override
    {
        return Put(out, io, fill, value);
    }
    iter_type do_put(iter_type out, std::ios_base& io, char16_t fill, long value) const override
    {
        return Put(out, io, fill, value);
    }
    iter_type do_put(iter_type out, std::ios_base& io, char16_t fill, long long value) const override
    {
        return Put(out, io, fill, value);
    }
    iter_type do_put(iter_type out, std::ios_base& io, char16_t fill, unsigned long value) const override
    {
        return Put(out, io, fill, value);
    }
    iter_type do_put(iter_type out, std::ios_base& io, char16_t fill, unsigned long long value) const override
    {
        return Put(out, io, fill, value);
    }
    iter_type do_put(iter_type out, std::ios_base& io, char16_t fill, double value) const override
    {
        return Put(out, io, fill, value);
    }
    iter_type do_put(iter_type out, std::ios_base& io, char16_t fill, long double value) const override
    {
        return Put(out, io, fill, value);
    }
    iter_type do_put(iter_type out, std::ios_base& io, char16_t fill, const void* value) const override
    {
        return Put(out, io, fill, value);
    }

private:
    using NarrowIterator = std::back_insert_iterator<std::string>;
    struct NarrowPut final : std::num_put<char, NarrowIterator> {
        NarrowPut() : std::num_put<char, NarrowIterator>(1) {}
    };

    // Stands for the fill character in the 8-bit text; no number or punctuation contains it.
    static constexpr char kFillMark = '\x01';

    template <class Value> static iter_type Put(iter_type out, std::ios_base& io, char16_t fill, Value value)
    {
        static const NarrowPut narrow;
        std::string text;
        narrow.put(NarrowIterator(text), io, kFillMark, value);
        for (char c : text)
            *out++ = c == kFillMark ? fill : static_cast<char16_t>(static_cast<unsigned char>(c));
        return out;
    }
};

bool HasWideFacets(const std::locale& locale)
{
    return std::has_facet<std::ctype<char16_t>>(locale) && std::has_facet<std::num_put<char16_t>>(locale);
}

} // namespace

std::locale WideStreamLocale(const std::locale& base)
{
    if (HasWideFacets(base))
        return base;
    std::locale withClassification(base, new std::ctype<char16_t>);
    return std::locale(withClassification, new WideNumPut);
}

std::locale WideStreamLocale()
{
    // Building the combined locale allocates facet tables, so the last one is kept for as long
    // as the global locale stays the same.
    static std::mutex guard;
    static std::locale cachedGlobal = std::locale::classic();
    static std::locale cachedWide = WideStreamLocale(std::locale::classic());
    std::locale global;
    std::lock_guard<std::mutex> lock(guard);
    if (!(global == cachedGlobal)) {
        cachedWide = WideStreamLocale(global);
        cachedGlobal = global;
    }
    return cachedWide;
}

} // namespace VYR
