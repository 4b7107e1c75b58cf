// The stand-in Kymorex application. While it lives, the COM class table holds the framework's
// class object, the application object and the unit-test registry, as the real host registers
// them before it loads a module, the framework's class registry offers the calculation engine,
// and the command manager holds the host's own commands. It
// loads a module, lets it register, initialises the global singletons that it registered (and
// lets each that observes watch the document manager and the command manager), and at the end
// terminates them and unloads the module, as the real host does. Its timeline notes every
// command that is disabled or enabled.
#pragma once

#include "host/api/DllRegisterClassObjects.h"
#include "host/api/IGlobalSingleton.h"
#include "host/app/HostCommands.h"
#include "host/app/KymoApplication.h"
#include "host/app/ModuleHost.h"
#include "host/app/ModuleLibrary.h"
#include "host/app/UnitTestRegistry.h"
#include "host/app/WindowPlacementStore.h"
#include "host/app/ProgressWindows.h"
#include "host/app/calc/CalculationServices.h"
#include "host/framework/HOXClassRegistry.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Kymorex {

// A class object as a module registered it.
struct RegisteredClass {
    LONG classId = 0;
    std::u16string name;
};

// A registered class object that is a global singleton, and what it answered.
struct GlobalSingletonRecord {
    LONG classId = 0;
    std::u16string name;
    HRESULT initializeResult = S_OK;
    std::optional<HRESULT> terminateResult; // empty until it was terminated
};

class KymorexHost {
public:
    // Preferences kept in memory only, so that tests, scenarios and the demo start the same
    // way every time and never touch the user's file (PreferenceStore::DefaultFile).
    KymorexHost();
    // The preferences in `preferenceFile`, read now; an empty name keeps them in memory.
    explicit KymorexHost(const std::string& preferenceFile);
    // Closes the data files, unloads the module, writes what the preferences have not written
    // yet, then takes its commands and class objects back.
    ~KymorexHost();
    KymorexHost(const KymorexHost&) = delete;
    KymorexHost& operator=(const KymorexHost&) = delete;

    // Loads the module and finds its registration export. On failure the error says why in
    // plain words and no module stays loaded.
    bool LoadModule(const std::u16string& path, std::string& error);
    // DllRegisterClassObjects with the host object, then, when it answered that it registered,
    // Initialize with the host object on each registered class object that is a global
    // singleton, in registration order. Nothing when no module is loaded.
    std::optional<INT> RegisterModule();
    // Terminate on each singleton whose Initialize succeeded, the last initialised first; the
    // others are never terminated, as they never started. Done once; UnloadModule does it too.
    void TerminateSingletons();
    // Lets the open data files go of the module's documents, terminates the singletons, removes
    // the module's commands, command targets and observers from the framework, releases what it
    // registered, then unloads it. False when the unload failed.
    bool UnloadModule();

    bool IsModuleLoaded() const { return mModule.IsLoaded(); }
    HMODULE ModuleHandle() const { return mModule.Handle(); }
    std::vector<RegisteredClass> RegisteredClasses() const;
    // The loaded module's singletons in the order they were initialised.
    const std::vector<GlobalSingletonRecord>& Singletons() const { return mSingletonRecords; }
    // The names of the host's objects that are in the class table, in registration order.
    std::vector<std::string> HostClassObjects() const;

    // The framework's registry, one per process.
    Hox::HOXClassRegistry& ClassRegistry() { return mRegistry; }
    KymoApplication& Application() { return *mApplication; }
    UnitTestRegistry& UnitTests() { return *mUnitTests; }
    DocumentManager& Documents() { return mApplication->Documents(); }
    ModuleHost& HostObject() { return *mHostObject; }
    Calc::CalculationServices& Calculations() { return *mCalculations; }
    // Offered to the framework's class registry as kServiceWindowPlacements.
    WindowPlacementStore& WindowPlacements() { return *mWindowPlacements; }

private:
    struct HostRegistration {
        std::string name;
        DWORD cookie;
    };
    struct RunningSingleton {
        IGlobalSingleton* singleton; // one reference, until it is terminated
        std::size_t record;
    };

    void RegisterHostClass(REFCLSID clsid, IUnknown* object, const char* name);
    void InitializeSingletons();
    void WatchHostSubjects(IHOXClassObject* classObject);
    // Whether the object's code lies in the loaded module: its interface table is the module's.
    bool IsModuleObject(const void* object) const;
    void RemoveModuleObjectsFromFramework();

    Hox::HOXClassRegistry& mRegistry;
    KymoApplication* mApplication;
    UnitTestRegistry* mUnitTests;
    ModuleHost* mHostObject;
    HostCommands* mHostCommands;
    WindowPlacementStore* mWindowPlacements;
    std::unique_ptr<Calc::CalculationServices> mCalculations;
    ProgressWindows* mProgressWindows;
    DWORD mProgressWindowsId = 0; // in the class registry; 0 when not offered
    std::vector<HostRegistration> mRegistrations;
    ModuleLibrary mModule;
    DllRegisterClassObjectsFunction mRegister = nullptr;
    std::vector<GlobalSingletonRecord> mSingletonRecords;
    std::vector<RunningSingleton> mRunning;
};

} // namespace Kymorex
