#include "hostclient/ModuleInstance.h"

#include "platform/win32/Library.h"

#include <atomic>

namespace {

// Any address inside this module identifies it.
const char kInsideModule = 0;

} // namespace

HINSTANCE GetModuleInstance()
{
    // Kept once known; not before: the loader knows a library only once loading it has
    // finished, and static initialisation asks earlier.
    static std::atomic<HMODULE> kept{nullptr};
    if (HMODULE known = kept.load(std::memory_order_acquire))
        return known;
    HMODULE module = nullptr;
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCWSTR>(&kInsideModule), &module))
        return nullptr;
    kept.store(module, std::memory_order_release);
    return module;
}
