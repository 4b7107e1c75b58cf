#include "host/app/KymorexHost.h"

#include "platform/com/Bstr.h"
#include "platform/win32/WideChar.h"

namespace Kymorex {

KymorexHost::KymorexHost() : mRegistry(Hox::HOXClassRegistry::Create()), mHostObject(ModuleHost::Create()) {}

KymorexHost::~KymorexHost()
{
    UnloadModule();
    mHostObject->Release();
    mRegistry->Release();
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
    // The registered objects run the module's code, so they go before the module does.
    mRegistry->ReleaseClassObjects();
    mRegister = nullptr;
    return mModule.Free();
}

std::vector<RegisteredClass> KymorexHost::RegisteredClasses() const
{
    std::vector<RegisteredClass> classes;
    for (IHOXClassObject* classObject : mRegistry->RegisteredClassObjects()) {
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

} // namespace Kymorex
