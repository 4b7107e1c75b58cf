/*
 * Backs the task allocator with malloc, realloc and free, requesting one byte for size zero.
 */
#include "platform/win32/TaskMemory.h"

#include <cstdlib>

LPVOID CoTaskMemAlloc(SIZE_T size)
{
    return std::malloc(size == 0 ? 1 : size);
}

LPVOID CoTaskMemRealloc(LPVOID block, SIZE_T size)
{
    return std::realloc(block, size == 0 ? 1 : size);
}

void CoTaskMemFree(LPVOID block)
{
    std::free(block);
}
