// The punctuation for a locale name that the standard library rejected: the locale that took
// its place knows nothing of the user's separators, so the Windows ones are carried here.
#pragma once

#include "base/NoThousandsSep.h"

class LocaleInfo;

class CRTBug_UserRadix_NoThousandsSep : public NoThousandsSep {
public:
    // The first characters of the decimal and thousands separators of `settings`; the rest as
    // NoThousandsSep of `name`.
    CRTBug_UserRadix_NoThousandsSep(const char* name, const LocaleInfo& settings, std::size_t refs = 0);
};
