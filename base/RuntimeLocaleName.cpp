#include "base/RuntimeLocaleName.h"

#include <cstring>

namespace VYR {

const char* RuntimeLocaleName(const char* name)
{
    // The fallback name must always be accepted, or the fallback itself would fail.
    if (name != nullptr && std::strcmp(name, "English") == 0)
        return "C";
    return name;
}

} // namespace VYR
