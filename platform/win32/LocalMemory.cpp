/*
 * Takes local heap blocks from the C heap, with zero bytes served as one.
 */
#include "platform/win32/LocalMemory.h"

#include <cstdlib>

HLOCAL LocalAlloc(UINT flags, SIZE_T bytes)
{
    if (flags & LMEM_ZEROINIT)
        return std::calloc(1, bytes == 0 ? 1 : bytes);
    return std::malloc(bytes == 0 ? 1 : bytes);
}

HLOCAL LocalFree(HLOCAL block)
{
    std::free(block);
    return nullptr;
}
