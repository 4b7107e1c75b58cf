// The task allocator as an interface: what CoGetMalloc and the shell's SHGetMalloc answer. It
// allocates and frees as CoTaskMemAlloc and CoTaskMemFree do, so a block from either side may
// be freed by the other. One object for the process; references do not end it.
#pragma once

#include "platform/com/Unknown.h"

inline constexpr IID IID_IMalloc = {0x00000002, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

struct IMalloc : IUnknown {
    virtual void* STDMETHODCALLTYPE Alloc(SIZE_T size) = 0;                // 3
    virtual void* STDMETHODCALLTYPE Realloc(void* block, SIZE_T size) = 0; // 4
    virtual void STDMETHODCALLTYPE Free(void* block) = 0;                  // 5
    virtual SIZE_T STDMETHODCALLTYPE GetSize(void* block) = 0;             // 6: unknown here, (SIZE_T)-1
    virtual int STDMETHODCALLTYPE DidAlloc(void* block) = 0;               // 7: -1, cannot tell
    virtual void STDMETHODCALLTYPE HeapMinimize() = 0;                     // 8

protected:
    ~IMalloc() = default;
};

// The allocator with a reference; `context` must be 1 (MEMCTX_TASK).
HRESULT CoGetMalloc(DWORD context, IMalloc** allocator);
HRESULT SHGetMalloc(IMalloc** allocator);
