// The task allocator: memory that one side allocates and the other frees, such as the shell's
// item identifier lists. CoTaskMemFree takes null.
#pragma once

#include "platform/win32/WinTypes.h"

LPVOID CoTaskMemAlloc(SIZE_T size);
LPVOID CoTaskMemRealloc(LPVOID block, SIZE_T size);
void CoTaskMemFree(LPVOID block);
