#include "base/XHResult.h"

#include <cstdio>

XHResult::XHResult(HRESULT code) noexcept : code_(code)
{
    std::snprintf(text_, sizeof(text_), "HRESULT 0x%08X", static_cast<unsigned>(code));
}
