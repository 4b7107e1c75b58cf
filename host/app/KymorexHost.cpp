/*
 * Sets up a host around the framework's single instance, runs one module at a time in it and takes
 * everything down again. The constructor offers the host's services and class objects before a
 * module can ask for them. LoadModule finds the registration export, RegisterModule calls it and
 * starts the singletons that it brought, and UnloadModule ends them and removes what the module
 * left behind while its code is still loaded. mRunning holds a reference to each singleton still
 * to be terminated and points by index into mSingletonRecords, which keeps the results.
 */
#include "host/app/KymorexHost.h"

#include "platform/win32/EventQueue.h"

#include "host/api/HostIds.h"
#include "host/app/SqliteDataFileStore.h"
#include "host/framework/CommandTargetService.h"
#include "host/framework/HOXFrameWork.h"
#include "platform/com/Bstr.h"
#include "platform/com/ClassTable.h"
#include "platform/win32/Library.h"
#include "platform/win32/WideChar.h"

#include <cstdio>
#include <dlfcn.h>

namespace Kymorex {

namespace {

// Pads to eight digits: 0x2A becomes "0000002A", which fits the buffer with its terminator.
std::string HexText(DWORD value)
{
    char text[16];
    std::snprintf(text, sizeof(text), "%08X", static_cast<unsigned>(value));
    return text;
}

} // namespace

KymorexHost::KymorexHost() : KymorexHost(std::string()) {}

// Members are initialised in the order the header declares them, so mApplication must stay
// declared ahead of mWindowPlacements and mProgressWindows, which are built from it.
KymorexHost::KymorexHost(const std::string& preferenceFile)
    : mRegistry(Hox::HOXFrameWork::Instance().ClassRegistry()), mApplication(KymoApplication::Create(preferenceFile)),
      mUnitTests(UnitTestRegistry::Create()), mHostObject(ModuleHost::Create()), mHostCommands(HostCommands::Create()),
      mWindowPlacements(WindowPlacementStore::Create(mApplication->Preferences())),
      mProgressWindows(ProgressWindows::Create(&mApplication->Documents().History()))
{
    mRegistry.AddService(kServiceWindowPlacements, static_cast<IMessageHandler*>(mWindowPlacements));
    mHostObject->SetApplication(mApplication);
    // The host's data files are databases on disk.
    Documents().SetStore(std::make_unique<SqliteDataFileStore>());
    Hox::CommandManager& commands = Hox::HOXFrameWork::Instance().Commands();
    Timeline* timeline = &Documents().History();
    // The listener keeps a bare pointer to the timeline reached through mApplication, so the
    // destructor takes the listener off before it releases the application.
    commands.SetStateListener([&commands, timeline](DWORD id, DWORD before, DWORD after) {
        // The exclusive or leaves just the bits that changed; a change that spares the disabled
        // bit is not noted.
        if (((before ^ after) & kCommandStateDisabled) == 0)
            return;
        // A command that is not found or has no name is noted by number: id 42 gives "command
        // 0x0000002A disabled".
        Hox::HOXCommand* command = commands.Find(id);
        std::string name = command != nullptr && !command->Texts().name.empty()
                               ? QuotedText(command->Texts().name)
                               : "0x" + HexText(id);
        timeline->Add("command " + name + ((after & kCommandStateDisabled) != 0 ? " disabled" : " enabled"));
    });
    // The framework's class object comes through the library's export, as a module would get it.
    IUnknown* framework = nullptr;
    if (SUCCEEDED(DllGetClassObject(CLSID_HOXFrameWork, IID_IUnknown, reinterpret_cast<void**>(&framework)))) {
        RegisterHostClass(CLSID_HOXFrameWork, framework, "HOX framework");
        // Gives back the reference from DllGetClassObject; the class table holds its own.
        framework->Release();
    }
    RegisterHostClass(CLSID_KymoApplication, mApplication, "Kymorex application");
    RegisterHostClass(CLSID_UnitTestRegistry, mUnitTests, "unit-test registry");
    mCalculations = std::make_unique<Calc::CalculationServices>(Documents(), mRegistry,
                                                                Hox::HOXFrameWork::Instance().Messages());
    WORD progressClass = 0;
    if (SUCCEEDED(Hox::HOXFrameWork::Instance().Messages().GetClassNumber(GUID_HostProgressClass, &progressClass))) {
        // The class number goes in the high word and the index is added to it: class number 3
        // gives 0x00030000 plus the index. Widening to DWORD first keeps the shift out of signed
        // arithmetic, which a class number from 0x8000 up would overflow.
        mProgressWindowsId = (DWORD{progressClass} << 16) + kProgressFactoryIndex;
        mRegistry.AddService(mProgressWindowsId, static_cast<IKymoProgressFactory*>(mProgressWindows));
    }
}

KymorexHost::~KymorexHost()
{
    Hox::HOXFrameWork::Instance().Commands().SetStateListener({});
    // The module hears of the closings before it terminates, so that it keeps nothing of them.
    Documents().CloseEveryDocument();
    // Events that are due run now, while the module's code is loaded and its singletons have not
    // been terminated.
    EventQueue::RunDue();
    UnloadModule();
    // The module's singletons have written their preferences while they terminated.
    mApplication->Preferences().Flush();
    // The calculations were built on the document manager and the registry, so they go before the
    // application is released.
    mCalculations.reset();
    if (mProgressWindowsId != 0)
        mRegistry.RemoveService(mProgressWindowsId, static_cast<IKymoProgressFactory*>(mProgressWindows));
    mProgressWindows->Release();
    mRegistry.RemoveService(kServiceWindowPlacements, static_cast<IMessageHandler*>(mWindowPlacements));
    mWindowPlacements->Release();
    mHostCommands->Remove();
    mHostCommands->Release();
    for (auto it = mRegistrations.rbegin(); it != mRegistrations.rend(); ++it)
        CoRevokeClassObject(it->cookie);
    mHostObject->Release();
    mUnitTests->Release();
    mApplication->Release();
}

// A failed registration is passed over without a record, so HostClassObjects names just what was
// registered and the destructor revokes only cookies that were handed out.
void KymorexHost::RegisterHostClass(REFCLSID clsid, IUnknown* object, const char* name)
{
    DWORD cookie = 0;
    if (SUCCEEDED(CoRegisterClassObject(clsid, object, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie)))
        mRegistrations.push_back({name, cookie});
}

bool KymorexHost::LoadModule(const std::u16string& path, std::string& error)
{
    // This comes before the records are cleared because terminating a singleton writes its result
    // into mSingletonRecords by index.
    UnloadModule();
    mSingletonRecords.clear(); // they told of the module before
    error.clear();
    if (!mModule.Load(path)) {
        error = "cannot load " + Utf16ToUtf8(path) + " (error " + std::to_string(mModule.LastError()) + ")";
        return false;
    }
    mRegister = reinterpret_cast<DllRegisterClassObjectsFunction>(mModule.Find(kDllRegisterClassObjectsName));
    if (mRegister == nullptr) {
        error = Utf16ToUtf8(path) + " has no " + kDllRegisterClassObjectsName + " export";
        // Without the export the module is of no use, and freeing it here keeps IsModuleLoaded
        // false after a failed load.
        mModule.Free();
        return false;
    }
    return true;
}

std::optional<INT> KymorexHost::RegisterModule()
{
    if (mRegister == nullptr)
        return std::nullopt;
    INT answer = mRegister(mHostObject, 0, 0);
    // With any other answer no singleton is started, and the caller gets the answer as it came.
    if (answer == kClassObjectsRegistered)
        InitializeSingletons();
    return answer;
}

namespace {

std::u16string NameOf(IHOXClassObject* classObject)
{
    std::u16string text;
    BSTR name = nullptr;
    // The length comes from the BSTR itself, so a null character inside the name does not cut it
    // short. A failed call gives an empty name.
    if (SUCCEEDED(classObject->GetName(&name)) && name != nullptr)
        text.assign(name, SysStringLen(name));
    SysFreeString(name);
    return text;
}

} // namespace

// Goes through the class objects in registration order. The reference that QueryInterface gives
// either moves into mRunning or is released before the next turn. A singleton whose Initialize
// failed is not in mRunning, so a later registration tries it again and adds another record.
void KymorexHost::InitializeSingletons()
{
    for (IHOXClassObject* classObject : mRegistry.RegisteredClassObjects()) {
        IGlobalSingleton* singleton = nullptr;
        if (FAILED(classObject->QueryInterface(IID_IGlobalSingleton, reinterpret_cast<void**>(&singleton))) ||
            singleton == nullptr)
            continue;
        // A module that registers again keeps its singletons running; they start once.
        bool running = false;
        // Singletons are told apart by their interface pointer.
        for (const RunningSingleton& known : mRunning)
            running = running || known.singleton == singleton;
        if (running) {
            singleton->Release();
            continue;
        }
        GlobalSingletonRecord record;
        record.classId = classObject->GetClassId();
        record.name = NameOf(classObject);
        try {
            record.initializeResult = singleton->Initialize(static_cast<IKymoModuleHost*>(mHostObject));
        } catch (...) {
            record.initializeResult = E_FAIL; // nothing of the module's may bring the host down
        }
        // Failures are recorded as well, so positions here and in mRunning can differ: if the
        // first of two singletons fails, mRunning has one entry, and its record is 1.
        mSingletonRecords.push_back(std::move(record));
        if (SUCCEEDED(mSingletonRecords.back().initializeResult)) {
            // An index stays good when a later push_back moves the records to new memory; a
            // pointer would not.
            mRunning.push_back({singleton, mSingletonRecords.size() - 1});
            WatchHostSubjects(classObject);
        } else {
            singleton->Release();
        }
    }
}

void KymorexHost::WatchHostSubjects(IHOXClassObject* classObject)
{
    // The documents that open and close, and the host's commands that run.
    IObserver* observer = nullptr;
    if (FAILED(classObject->QueryInterface(IID_IObserver, reinterpret_cast<void**>(&observer))) ||
        observer == nullptr)
        return;
    try {
        // One try covers both calls: if the first throws, the second is not made.
        observer->Register(static_cast<ISubject*>(&Documents()));
        observer->Register(static_cast<ISubject*>(&Hox::HOXFrameWork::Instance().Commands()));
    } catch (...) {
        // The module's own failure; the host goes on without its observing.
    }
    observer->Release();
}

void KymorexHost::TerminateSingletons()
{
    while (!mRunning.empty()) {
        RunningSingleton last = mRunning.back();
        // The entry leaves the list before Terminate runs, so a nested call from the singleton
        // cannot terminate it a second time.
        mRunning.pop_back();
        HRESULT result = E_FAIL;
        try {
            result = last.singleton->Terminate();
        } catch (...) {
            result = E_FAIL;
        }
        mSingletonRecords[last.record].terminateResult = result;
        last.singleton->Release();
    }
}

bool KymorexHost::IsModuleObject(const void* object) const
{
    if (object == nullptr || !mModule.IsLoaded())
        return false;
    // Asked of the system loader, which adds no module record for the libraries it names.
    Dl_info info{};
    // A COM object begins with the pointer to its interface table, so the object must still be
    // alive when it is asked about. The loader then names the image in which that table lies, and
    // its base address is compared with the module's.
    const void* table = *static_cast<const void* const*>(object);
    return dladdr(table, &info) != 0 && info.dli_fbase == ModuleImageBase(mModule.Handle());
}

// Must run before the module is freed: afterwards IsModuleObject answers false for everything, and
// nothing would be removed.
void KymorexHost::RemoveModuleObjectsFromFramework()
{
    // Subjects and commands outlive the module; what they would call of it must go first.
    Hox::HOXFrameWork& framework = Hox::HOXFrameWork::Instance();
    framework.Observers().RemoveObserversIf([this](IObserver* observer) { return IsModuleObject(observer); });
    mWindowPlacements->DropHooksIf([this](IMessageHandler* window) { return IsModuleObject(window); });
    // A command is judged by its handler, not by its own address; one with a null handler stays.
    framework.Commands().RemoveCommandsIf(
        [this](Hox::HOXCommand* command) { return IsModuleObject(command->Handler()); });
    framework.Messages().ReleaseMessageClassesIf(
        [this](IMsgIdMessageClassObject* object) { return IsModuleObject(object); });
    // Command targets too: a document class that outlives its release must not be called.
    IHOXCommandTargetService* targets = nullptr;
    if (SUCCEEDED(mRegistry.GetClassObject(kServiceCommandTargets, IID_IHOXCommandTargetService,
                                           reinterpret_cast<void**>(&targets))) &&
        targets != nullptr) {
        // The cast relies on the framework's own CommandTargetService being the object registered
        // under this id.
        static_cast<Hox::CommandTargetService*>(targets)->RemoveTargetsIf(
            [this](IHOXCommandHandler* handler) { return IsModuleObject(handler); });
        targets->Release();
    }
}

bool KymorexHost::UnloadModule()
{
    if (mModule.IsLoaded())
        Documents().ReleaseParts();
    TerminateSingletons();
    // What the module left in the framework runs its code, so it goes before the module does.
    RemoveModuleObjectsFromFramework();
    // Releasing a class object of the module runs the module's code, so this too has to come
    // before Free.
    mRegistry.ReleaseClassObjects();
    mUnitTests->ReleaseSuites();
    // The pointer leads into the module; once it is null, RegisterModule returns nothing instead
    // of calling unloaded code. The singleton records stay readable until the next LoadModule.
    mRegister = nullptr;
    return mModule.Free();
}

// Names are asked of the class objects at each call; one that gives no name is listed with an
// empty one.
std::vector<RegisteredClass> KymorexHost::RegisteredClasses() const
{
    std::vector<RegisteredClass> classes;
    for (IHOXClassObject* classObject : mRegistry.RegisteredClassObjects())
        classes.push_back({classObject->GetClassId(), NameOf(classObject)});
    return classes;
}

std::vector<std::string> KymorexHost::HostClassObjects() const
{
    std::vector<std::string> names;
    for (const HostRegistration& registration : mRegistrations)
        names.push_back(registration.name);
    return names;
}

} // namespace Kymorex
