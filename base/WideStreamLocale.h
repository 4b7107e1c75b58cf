// Locales for UTF-16 streams. The standard library ships character classification and number
// formatting for char and wchar_t only, so a char16_t stream needs facets of our own before
// it can pad, widen or insert numbers.
#pragma once

#include <locale>

namespace VYR {

// The given locale with the char16_t classification and number-writing facets added. Numbers
// follow the 8-bit number punctuation of that locale; a locale that already carries the facets
// is answered unchanged.
std::locale WideStreamLocale(const std::locale& base);

// The same for the current global locale; repeated calls share one combined locale while the
// global locale stays the same.
std::locale WideStreamLocale();

} // namespace VYR
