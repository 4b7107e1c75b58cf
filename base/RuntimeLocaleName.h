// Locale names as the module writes them for the Windows run time, translated for this one.
#pragma once

namespace VYR {

// The run time's name for `name`: "English" is the classic locale here, every other name is
// passed on unchanged (null included).
const char* RuntimeLocaleName(const char* name);

} // namespace VYR
