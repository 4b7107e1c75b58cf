#include "hostclient/ModuleEntry.h"

#include "host/api/DllRegisterClassObjects.h"
#include "host/api/IHOXClassRegistry.h"
#include "hostclient/HOXClassObject.h"
#include "platform/win32/Library.h"

namespace {

// The framework registry that the listed class objects go to. The framework accessors take
// this over; until they exist the module knows no registry and registers nothing.
IHOXClassRegistry* ClassRegistryForRegistration()
{
    return nullptr;
}

void RegisterListedClassObjects()
{
    IHOXClassRegistry* registry = ClassRegistryForRegistration();
    if (registry == nullptr)
        return;
    for (HOXClassObject* node = HOXClassObject::Head(); node != nullptr; node = node->next) {
        if (IHOXClassObject* classObject = node->GetClassObject())
            registry->RegisterClassObject(classObject);
    }
}

} // namespace

BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID /*reserved*/)
{
    try {
        switch (reason) {
        case DLL_PROCESS_ATTACH:
            // The module object for this instance is created first, here.
            DisableThreadLibraryCalls(instance);
            // The pre-release version report follows here.
            break;
        case DLL_PROCESS_DETACH:
            // The module object is deleted here.
            break;
        default:
            break;
        }
    } catch (...) {
        // Nothing that attach or detach does may stop the host from loading or unloading.
    }
    return TRUE;
}

INT DllRegisterClassObjects(IKymoModuleHost* host, ...)
{
    try {
        if (host != nullptr && host->CanRegisterClassObjects(0) == 0)
            return kClassObjectsRefused;
        RegisterListedClassObjects();
        return kClassObjectsRegistered;
    } catch (...) {
        return E_FAIL;
    }
}
