// The stand-in Kymorex application. While it lives, the COM class table holds the framework's
// class object, the application object and the unit-test registry, as the real host registers
// them before it loads a module; it loads, registers and unloads an extension module as the
// real host does.
#pragma once

#include "host/api/DllRegisterClassObjects.h"
#include "host/app/KymoApplication.h"
#include "host/app/ModuleHost.h"
#include "host/app/ModuleLibrary.h"
#include "host/app/UnitTestRegistry.h"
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
    // Unloads the module, then revokes the host's class objects.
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
    // The names of the host's objects that are in the class table, in registration order.
    std::vector<std::string> HostClassObjects() const;

    // The framework's registry, one per process.
    Hox::HOXClassRegistry& ClassRegistry() { return mRegistry; }
    UnitTestRegistry& UnitTests() { return *mUnitTests; }
    ModuleHost& HostObject() { return *mHostObject; }

private:
    struct HostRegistration {
        std::string name;
        DWORD cookie;
    };
    void RegisterHostClass(REFCLSID clsid, IUnknown* object, const char* name);

    Hox::HOXClassRegistry& mRegistry;
    KymoApplication* mApplication;
    UnitTestRegistry* mUnitTests;
    ModuleHost* mHostObject;
    std::vector<HostRegistration> mRegistrations;
    ModuleLibrary mModule;
    DllRegisterClassObjectsFunction mRegister = nullptr;
};

} // namespace Kymorex
