/*
 * Keeps a failure code and formats its text at construction.
 */
#include "base/XHResult.h"

#include <cstdio>

XHResult::XHResult(HRESULT code) noexcept : mCode(code)
{
    // The text takes 18 characters plus the NUL, within mText's 24.
    std::snprintf(mText, sizeof(mText), "HRESULT 0x%08X", static_cast<unsigned>(code));
}
