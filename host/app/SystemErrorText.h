// The system's text for an errno value, for reasons shown to the user.
#pragma once

#include <string>
#include <system_error>

namespace Kymorex {

inline std::string SystemErrorText(int code)
{
    return std::error_code(code, std::generic_category()).message();
}

} // namespace Kymorex
