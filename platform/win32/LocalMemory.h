// Local heap blocks, as FormatMessageW hands them out.
#pragma once

#include "platform/win32/WinTypes.h"

inline constexpr UINT LMEM_FIXED = 0x0000;
inline constexpr UINT LMEM_ZEROINIT = 0x0040;
inline constexpr UINT LPTR = LMEM_FIXED | LMEM_ZEROINIT;

HLOCAL LocalAlloc(UINT flags, SIZE_T bytes);
// Answers null on success, as on Windows.
HLOCAL LocalFree(HLOCAL block);
