// Number punctuation without digit grouping: numbers are written and read without thousands
// separators, so that a typed value reads back as it was shown. The module's UTF-16 streams
// write numbers through the 8-bit punctuation (WideStreamLocale), so this one facet serves
// them and the 8-bit streams alike.
#pragma once

#include <cstddef>
#include <locale>
#include <string>

class NoThousandsSep : public std::numpunct<char> {
public:
    // The separators of a locale name: "" is the user's default locale (the regional
    // settings), any other name the run time's locale of that name. Throws std::runtime_error
    // for a null name or one that the run time does not know.
    explicit NoThousandsSep(const char* name, std::size_t refs = 0);

protected:
    char do_decimal_point() const override { return mDecimalPoint; }
    char do_thousands_sep() const override { return mThousandsSep; }
    std::string do_grouping() const override { return {}; }

    char mDecimalPoint = '.';
    char mThousandsSep = ',';
};
