/*
 * Wraps the CoTaskMem functions in one static IMalloc object, whose address CoGetMalloc and
 * SHGetMalloc hand out. The object keeps no reference count, so neither handing it out nor
 * answering QueryInterface calls AddRef.
 */
#include "platform/com/Malloc.h"

#include "platform/win32/TaskMemory.h"

namespace {

class TaskAllocator final : public IMalloc {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (object == nullptr)
            return E_POINTER;
        if (iid == IID_IUnknown || iid == IID_IMalloc) {
            *object = static_cast<IMalloc*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // Fixed answers in place of a count: the object has static storage and must not be deleted by
    // a Release. Neither answer is zero, which a caller would read as the object having gone.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    void* STDMETHODCALLTYPE Alloc(SIZE_T size) override { return CoTaskMemAlloc(size); }
    void* STDMETHODCALLTYPE Realloc(void* block, SIZE_T size) override { return CoTaskMemRealloc(block, size); }
    void STDMETHODCALLTYPE Free(void* block) override { CoTaskMemFree(block); }
    SIZE_T STDMETHODCALLTYPE GetSize(void* /*block*/) override { return static_cast<SIZE_T>(-1); }
    int STDMETHODCALLTYPE DidAlloc(void* /*block*/) override { return -1; }
    void STDMETHODCALLTYPE HeapMinimize() override {}
};

TaskAllocator theAllocator;

} // namespace

HRESULT CoGetMalloc(DWORD context, IMalloc** allocator)
{
    if (allocator == nullptr)
        return E_POINTER;
    *allocator = nullptr;
    if (context != 1)
        return E_INVALIDARG;
    *allocator = &theAllocator;
    return S_OK;
}

HRESULT SHGetMalloc(IMalloc** allocator)
{
    return CoGetMalloc(1, allocator);
}
