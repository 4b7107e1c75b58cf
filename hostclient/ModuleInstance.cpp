#include "hostclient/ModuleInstance.h"

#include "platform/win32/Library.h"

namespace {

// Any address inside this module identifies it.
const char kInsideModule = 0;

} // namespace

HINSTANCE GetModuleInstance()
{
    // Not cached: the loader knows a library only once loading it has finished.
    HMODULE module = nullptr;
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCWSTR>(&kInsideModule), &module))
        return nullptr;
    return module;
}
