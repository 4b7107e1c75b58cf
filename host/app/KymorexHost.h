// The stand-in Kymorex application: it owns the framework objects and loads, registers and
// unloads an extension module as the real host does.
#pragma once

#include "host/api/DllRegisterClassObjects.h"
#include "host/app/ModuleHost.h"
#include "host/app/ModuleLibrary.h"
#include "host/framework/HOXClassRegistry.h"

#include <optional>
#include <string>
#include <vector>

namespace Kymorex {

// A class object as a module registered it.
struct RegisteredClass {
    LONG classId = 0;
    std::u16string name;
};

class KymorexHost {
public:
    KymorexHost();
    ~KymorexHost();
    KymorexHost(const KymorexHost&) = delete;
    KymorexHost& operator=(const KymorexHost&) = delete;

    // Loads the module and finds its registration export. On failure the error says why in
    // plain words and no module stays loaded.
    bool LoadModule(const std::u16string& path, std::string& error);
    // DllRegisterClassObjects with the host object; nothing when no module is loaded.
    std::optional<INT> RegisterModule();
    // Releases what the module registered, then unloads it. False when the unload failed.
    bool UnloadModule();

    bool IsModuleLoaded() const { return mModule.IsLoaded(); }
    HMODULE ModuleHandle() const { return mModule.Handle(); }
    std::vector<RegisteredClass> RegisteredClasses() const;

    Hox::HOXClassRegistry& ClassRegistry() { return *mRegistry; }
    ModuleHost& HostObject() { return *mHostObject; }

private:
    Hox::HOXClassRegistry* mRegistry;
    ModuleHost* mHostObject;
    ModuleLibrary mModule;
    DllRegisterClassObjectsFunction mRegister = nullptr;
};

} // namespace Kymorex
