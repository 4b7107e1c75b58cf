#include "host/app/KymorexHost.h"

#include "host/api/HostIds.h"
#include "host/framework/HOXFrameWork.h"
#include "platform/com/Bstr.h"
#include "platform/com/ClassTable.h"
#include "platform/win32/WideChar.h"

namespace Kymorex {

KymorexHost::KymorexHost()
    : mRegistry(Hox::HOXFrameWork::Instance().ClassRegistry()), mApplication(KymoApplication::Create()),
      mUnitTests(UnitTestRegistry::Create()), mHostObject(ModuleHost::Create())
{
    // The framework's class object comes through the library's export, as a module would get it.
    IUnknown* framework = nullptr;
    if (SUCCEEDED(DllGetClassObject(CLSID_HOXFrameWork, IID_IUnknown, reinterpret_cast<void**>(&framework)))) {
        RegisterHostClass(CLSID_HOXFrameWork, framework, "HOX framework");
        framework->Release();
    }
    RegisterHostClass(CLSID_KymoApplication, mApplication, "Kymorex application");
    RegisterHostClass(CLSID_UnitTestRegistry, mUnitTests, "unit-test registry");
}

KymorexHost::~KymorexHost()
{
    UnloadModule();
    for (auto it = mRegistrations.rbegin(); it != mRegistrations.rend(); ++it)
        CoRevokeClassObject(it->cookie);
    mHostObject->Release();
    mUnitTests->Release();
    mApplication->Release();
}

void KymorexHost::RegisterHostClass(REFCLSID clsid, IUnknown* object, const char* name)
{
    DWORD cookie = 0;
    if (SUCCEEDED(CoRegisterClassObject(clsid, object, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie)))
        mRegistrations.push_back({name, cookie});
}

bool KymorexHost::LoadModule(const std::u16string& path, std::string& error)
{
    UnloadModule();
    error.clear();
    if (!mModule.Load(path)) {
        error = "cannot load " + Utf16ToUtf8(path) + " (error " + std::to_string(mModule.LastError()) + ")";
        return false;
    }
    mRegister = reinterpret_cast<DllRegisterClassObjectsFunction>(mModule.Find(kDllRegisterClassObjectsName));
    if (mRegister == nullptr) {
        error = Utf16ToUtf8(path) + " has no " + kDllRegisterClassObjectsName + " export";
        mModule.Free();
        return false;
    }
    return true;
}

std::optional<INT> KymorexHost::RegisterModule()
{
    if (mRegister == nullptr)
        return std::nullopt;
    return mRegister(mHostObject, 0, 0);
}

bool KymorexHost::UnloadModule()
{
    // The registered objects and suites run the module's code, so they go before the module does.
    mRegistry.ReleaseClassObjects();
    mUnitTests->ReleaseSuites();
    mRegister = nullptr;
    return mModule.Free();
}

std::vector<RegisteredClass> KymorexHost::RegisteredClasses() const
{
    std::vector<RegisteredClass> classes;
    for (IHOXClassObject* classObject : mRegistry.RegisteredClassObjects()) {
        RegisteredClass entry;
        entry.classId = classObject->GetClassId();
        BSTR name = nullptr;
        if (SUCCEEDED(classObject->GetName(&name)) && name != nullptr)
            entry.name.assign(name, SysStringLen(name));
        SysFreeString(name);
        classes.push_back(std::move(entry));
    }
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
