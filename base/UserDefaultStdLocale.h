// The user's default locale as the run time knows it, digit grouping included: for texts
// that show numbers the way the user reads them elsewhere, such as the limits in messages.
#pragma once

#include <locale>

// A copy of a locale built on first use (from the user-interface thread) and kept. Usable
// by the module's UTF-16 streams as well as by 8-bit ones.
std::locale UserDefaultStdLocale();

// For tests: the next call builds the locale again from the current settings.
void ResetUserDefaultStdLocaleForTesting();
