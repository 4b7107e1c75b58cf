#include "base/NoThousandsSep.h"

#include "base/RuntimeLocaleName.h"
#include "platform/win32/Locale.h"

#include <stdexcept>

namespace {

// The first byte of a setting in the ANSI code page; false when it cannot be read.
bool FirstByte(LCTYPE type, char& out)
{
    char text[8] = {};
    if (GetLocaleInfoA(LOCALE_USER_DEFAULT, type, text, static_cast<int>(sizeof text)) < 2)
        return false;
    out = text[0];
    return true;
}

} // namespace

NoThousandsSep::NoThousandsSep(const char* name, std::size_t refs) : std::numpunct<char>(refs)
{
    if (name == nullptr)
        throw std::runtime_error("bad locale name");
    if (*name == '\0') {
        // Settings that cannot be read keep the classic punctuation.
        FirstByte(LOCALE_SDECIMAL, mDecimalPoint);
        FirstByte(LOCALE_STHOUSAND, mThousandsSep);
        return;
    }
    const std::locale named(VYR::RuntimeLocaleName(name));
    const auto& punctuation = std::use_facet<std::numpunct<char>>(named);
    mDecimalPoint = punctuation.decimal_point();
    mThousandsSep = punctuation.thousands_sep();
}
