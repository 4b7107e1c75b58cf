#include "hostclient/ModuleEntry.h"

#include "host/api/DllRegisterClassObjects.h"
#include "host/api/IHOXClassRegistry.h"
#include "hostclient/FrameworkAccessors.h"
#include "hostclient/HOXClassObject.h"
#include "platform/win32/Library.h"

namespace {

void RegisterListedClassObjects()
{
    IHOXClassRegistry* registry = GetHOXClassRegistry();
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
        // Nothing crosses into the host: a registration that could not be made (the framework
        // could not be started) answers as a failure, never as registered.
        return E_FAIL;
    }
}
