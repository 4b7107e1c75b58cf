/*
 * Owns at most one library handle, which Load replaces and the destructor frees.
 */
#include "host/app/ModuleLibrary.h"

#include "platform/win32/LastError.h"

namespace Kymorex {

ModuleLibrary::~ModuleLibrary()
{
    Free();
}

bool ModuleLibrary::Load(const std::u16string& path)
{
    Free();
    mModule = LoadLibraryW(path.c_str());
    mLastError = mModule == nullptr ? GetLastError() : 0;
    return mModule != nullptr;
}

bool ModuleLibrary::Free()
{
    if (mModule == nullptr)
        return true;
    HMODULE module = mModule;
    // The handle is forgotten before the unload is tried, so after a failure IsLoaded is false and
    // a second Free does nothing.
    mModule = nullptr;
    if (!FreeLibrary(module)) {
        mLastError = GetLastError();
        return false;
    }
    return true;
}

FARPROC ModuleLibrary::Find(const char* name) const
{
    return mModule == nullptr ? nullptr : GetProcAddress(mModule, name);
}

} // namespace Kymorex
