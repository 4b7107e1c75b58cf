// A module loaded the way the host loads its extension modules: LoadLibraryW runs the
// module's DllMain attach, FreeLibrary its detach.
#pragma once

#include "platform/win32/Library.h"

#include <string>

namespace Kymorex {

class ModuleLibrary {
public:
    ModuleLibrary() = default;
    ~ModuleLibrary();
    ModuleLibrary(const ModuleLibrary&) = delete;
    ModuleLibrary& operator=(const ModuleLibrary&) = delete;

    // False with the loader's error code in LastError(); a module already loaded is freed first.
    bool Load(const std::u16string& path);
    bool Free();

    bool IsLoaded() const { return mModule != nullptr; }
    HMODULE Handle() const { return mModule; }
    DWORD LastError() const { return mLastError; }
    // Null when the module has no such export.
    FARPROC Find(const char* name) const;

private:
    HMODULE mModule = nullptr;
    DWORD mLastError = 0;
};

} // namespace Kymorex
