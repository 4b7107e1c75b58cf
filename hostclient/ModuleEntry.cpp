#include "hostclient/ModuleEntry.h"

#include "base/String.h"
#include "host/api/DllRegisterClassObjects.h"
#include "host/api/IHOXClassRegistry.h"
#include "hostclient/FrameworkAccessors.h"
#include "hostclient/HOXClassObject.h"
#include "hostclient/LoadResourceString.h"
#include "hostclient/ModuleInstance.h"
#include "platform/owl/ModuleVersionInfo.h"
#include "platform/win32/Library.h"
#include "platform/win32/WideChar.h"
#include "schedule/DocumentClass.h"
#include "schedule/SchedFileClassObj.h"
#include "selftest/RecurraUnitTests.h"

namespace {

// A fourth file-version part from here on marks a release build.
constexpr WORD kFirstReleaseBuild = 1024;
// The report text is made in a buffer of this many characters, the NUL included.
constexpr std::size_t kReportCharacters = 256;

constexpr UINT kScheduleFileExtensionId = 231;
constexpr UINT kScheduleFileTypeNameId = 232;

constinit owl::TModule* gModule = nullptr;

bool Contains(const OLECHAR* text, const OLECHAR* part)
{
    return wcsstr16(text, part) != nullptr;
}

// The first marker found decides; alpha, beta and final-candidate builds are reported, while
// an unknown version and a development build are not.
bool IsReportedVersion(const OLECHAR* version)
{
    if (Contains(version, u"N/A"))
        return false;
    if (Contains(version, u"lpha") || Contains(version, u"eta"))
        return true;
    if (Contains(version, u"ev"))
        return false;
    return Contains(version, u"inal");
}

// "description version", cut to the report buffer.
VYR::String ReportText(const OLECHAR* description, const OLECHAR* version)
{
    OLECHAR buffer[kReportCharacters] = {};
    std::size_t used = 0;
    for (const OLECHAR* part : {description, u" ", version}) {
        for (; *part != 0 && used + 1 < kReportCharacters; ++part)
            buffer[used++] = *part;
    }
    buffer[used] = 0;
    return VYR::String(buffer);
}

void RegisterListedClassObjects(IHOXClassRegistry* registry)
{
    for (HOXClassObject* node = HOXClassObject::Head(); node != nullptr; node = node->next) {
        if (IHOXClassObject* classObject = node->GetClassObject())
            registry->RegisterClassObject(classObject);
    }
}

// The settings-file class object; it pushes itself onto the class-object list, after the walk.
void RegisterScheduleFileClass(IHOXClassRegistry* registry)
{
    static const LONG typeId =
        static_cast<LONG>(GetRecurraClassId() | KymoRecurra::SchedFileClassObj::kTypeIndex);
    VYR::String extension;
    VYR::String typeName;
    LoadResourceString(extension, GetModuleInstance(), kScheduleFileExtensionId, true);
    LoadResourceString(typeName, GetModuleInstance(), kScheduleFileTypeNameId, true);
    auto* classObject = new KymoRecurra::SchedFileClassObj(typeId, extension, typeName);
    classObject->AddRef();
    registry->RegisterClassObject(classObject);
    classObject->Release();
}

} // namespace

owl::TModule* GetModuleObject()
{
    return gModule;
}

owl::TModule* ModuleObjectOrOwn()
{
    if (owl::TModule* module = GetModuleObject())
        return module;
    static owl::TModule module(nullptr, GetModuleInstance());
    return &module;
}

void ReportPreReleaseVersion(HINSTANCE instance)
{
    try {
        IKymoApplication* application = GetHostApplication();
        if (application == nullptr)
            return;
        LONG noReport = 0;
        LONG value = 0;
        application->QueryVersionReport(0, &noReport, &value);
        if (noReport != 0)
            return;

        const owl::TModuleVersionInfo info(instance);
        if (!info.HasInfo() || LOWORD(info.GetFileVersionLS()) >= kFirstReleaseBuild)
            return;
        LPCWSTR version = u"N/A";
        LPCWSTR description = u"N/A";
        info.GetFileVersion(version);
        info.GetFileDescription(description);
        if (!IsReportedVersion(version))
            return;
        VYR::String text = ReportText(description, version);
        application->AddVersionReport(0, text.Interface());
    } catch (...) {
        // The report is a courtesy to the host; the module loads without it.
    }
}

void AddSelfTestSuite(IUnitTest* suite)
{
    if (suite == nullptr)
        return;
    try {
        if (IUnitTestRegistry* registry = GetUnitTestRegistry())
            registry->AddSuite(suite);
    } catch (...) {
        // Without a registry nobody runs the suite; it goes below all the same.
    }
    suite->Release();
}

BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID /*reserved*/)
{
    try {
        switch (reason) {
        case DLL_PROCESS_ATTACH:
            delete gModule; // an attach without a detach before it
            gModule = new owl::TModule(nullptr, instance);
            DisableThreadLibraryCalls(instance);
            ReportPreReleaseVersion(instance);
            break;
        case DLL_PROCESS_DETACH:
            delete gModule;
            gModule = nullptr;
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
        // Without the framework's registry there is nobody to hand class objects to.
        if (IHOXClassRegistry* registry = GetHOXClassRegistry()) {
            RegisterListedClassObjects(registry);
            RegisterScheduleFileClass(registry);
            // The document class belongs to the framework once registered.
            auto* documentClass = new KymoRecurra::DocumentClass();
            documentClass->AddRef();
            registry->RegisterClassObject(static_cast<ICustomDocClass*>(documentClass));
            documentClass->Release();
        }
        // The registry keeps the suite with a reference of its own; the creator's goes there.
        AddSelfTestSuite(Recurra_UnitTests::Create());
        return kClassObjectsRegistered;
    } catch (...) {
        // Nothing crosses into the host: a registration that could not be made (the framework
        // could not be started) answers as a failure, never as registered.
        return E_FAIL;
    }
}
