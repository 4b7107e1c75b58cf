/*
 * Checks the framework as a module reaches it: through the exported DllGetClassObject and, from
 * there, the class registry. One object stands behind the framework's interfaces, and it lasts for
 * the process, so what one test registers is visible to the next until it is removed. Lookups
 * separate two failures, an unknown class or number and a known one asked for an interface it
 * lacks, and both clear the output. Services are found under their numbers in the same registry as
 * the module's class objects.
 */
#include "host/framework/HOXFrameWork.h"
#include "host/api/HostIds.h"
#include "host/api/IHOXDocumentClassService.h"
#include "host/api/IHOXDocumentService.h"
#include "host/api/IHOXMessageObjectFactory.h"
#include "host/api/IHOXMessageService.h"
#include "platform/win32/Library.h"
#include "platform/win32/WideChar.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// A class object that counts nothing; the registry keeps it and finds it by its class id.
class PlainClassObject final : public IHOXClassObject {
public:
    ~PlainClassObject() = default;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        *object = iid == IID_IUnknown || iid == IID_IHOXClassObject ? this : nullptr;
        return *object != nullptr ? S_OK : E_NOINTERFACE;
    }
    // The constant answer means no lifetime is tracked: the object lives as long as the test's
    // local variable, whatever the registry holds.
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    LONG STDMETHODCALLTYPE GetClassId() override { return 0x00010000; }
    const GUID* STDMETHODCALLTYPE GetCLSID() override { return &GUID_NULL; }
    HRESULT STDMETHODCALLTYPE GetName(BSTR* name) override
    {
        *name = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE IsClass(const GUID*) override { return S_FALSE; }
};

TEST(HOXFrameWork, TheLibraryExportsDllGetClassObject)
{
    // The link /proc/self/exe leads to the running test program, so the library is looked for
    // beside it and not in the current directory.
    std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    HMODULE library = LoadLibraryW(Utf8ToUtf16((folder / "Hox.dll").string()).c_str());
    ASSERT_NE(library, nullptr);
    // Equal addresses show that the export is the very function the tests call directly, so both
    // ways reach the same framework object.
    EXPECT_EQ(GetProcAddress(library, "DllGetClassObject"), reinterpret_cast<FARPROC>(&DllGetClassObject));
    FreeLibrary(library);
}

TEST(HOXFrameWork, OneObjectAnswersTheFrameworkInterfaces)
{
    // By COM's identity rule, asking one object for IUnknown gives the same pointer each time, so
    // this pointer can stand for the object in the comparisons below.
    IUnknown* identity = nullptr;
    ASSERT_EQ(DllGetClassObject(CLSID_HOXFrameWork, IID_IUnknown, reinterpret_cast<void**>(&identity)), S_OK);
    for (const IID* iid :
         {&IID_IHOXClassRegistry, &IID_IMessageFactory, &IID_IHOXMessageDispatcher, &IID_IHOXObserverRegistry}) {
        IUnknown* object = nullptr;
        ASSERT_EQ(DllGetClassObject(CLSID_HOXFrameWork, *iid, reinterpret_cast<void**>(&object)), S_OK);
        ASSERT_NE(object, nullptr);
        IUnknown* back = nullptr;
        ASSERT_EQ(object->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&back)), S_OK);
        EXPECT_EQ(back, identity); // the same object, whatever was asked first
        back->Release();
        object->Release();
    }
    identity->Release();

    // Another class's CLSID is refused as an unavailable class; the framework's own CLSID with an
    // interface it lacks gives E_NOINTERFACE instead.
    void* object = reinterpret_cast<void*>(1);
    EXPECT_EQ(DllGetClassObject(CLSID_KymoApplication, IID_IUnknown, &object), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(object, nullptr);
    object = reinterpret_cast<void*>(1);
    EXPECT_EQ(DllGetClassObject(CLSID_HOXFrameWork, IID_IHOXClassObject, &object), E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(DllGetClassObject(CLSID_HOXFrameWork, IID_IUnknown, nullptr), E_POINTER);
}

TEST(HOXFrameWork, WhatModulesRegisterReachesTheHostsRegistry)
{
    IHOXClassRegistry* registry = nullptr;
    ASSERT_EQ(DllGetClassObject(CLSID_HOXFrameWork, IID_IHOXClassRegistry, reinterpret_cast<void**>(&registry)), S_OK);
    PlainClassObject classObject;
    EXPECT_EQ(registry->RegisterClassObject(&classObject), S_OK);
    // The registry a module gets by query and the one the host reaches through Instance are the
    // same, so the registration shows up here. The exact match also needs the registry to be empty
    // of class objects beforehand.
    Hox::HOXClassRegistry& kept = Hox::HOXFrameWork::Instance().ClassRegistry();
    EXPECT_EQ(kept.RegisteredClassObjects(), std::vector<IHOXClassObject*>{&classObject});

    // Found again by its class id, for the interfaces it answers.
    void* found = nullptr;
    EXPECT_EQ(registry->GetClassObject(0x00010000, IID_IHOXClassObject, &found), S_OK);
    EXPECT_EQ(found, static_cast<IHOXClassObject*>(&classObject));
    found = reinterpret_cast<void*>(1);
    // The id is found but the object turns the interface down, so the answer differs from that for
    // the unknown id 0x00020000 below.
    EXPECT_EQ(registry->GetClassObject(0x00010000, IID_IHOXCommandManager, &found), E_NOINTERFACE);
    EXPECT_EQ(found, nullptr);
    found = reinterpret_cast<void*>(1);
    EXPECT_EQ(registry->GetClassObject(0x00020000, IID_IUnknown, &found), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(found, nullptr);

    // Needed before the test returns: the registry lasts for the process, while the class object
    // is a local that would leave a dangling pointer behind.
    kept.ReleaseClassObjects();
    EXPECT_EQ(registry->GetClassObject(0x00010000, IID_IHOXClassObject, &found), CLASS_E_CLASSNOTAVAILABLE);
    registry->Release();
}

TEST(HOXFrameWork, OffersEachServiceUnderItsNumberOneObjectForTheProcess)
{
    const struct {
        DWORD number;
        const IID* iid;
    } services[] = {
        {kServiceMessageService, &IID_IHOXMessageService},
        {kServiceMessageObjectFactory, &IID_IHOXMessageObjectFactory},
        {kServiceDocumentService, &IID_IHOXDocumentService},
        {kServiceDocumentClassService, &IID_IHOXDocumentClassService},
        {kServiceCommandManager, &IID_IHOXCommandManager},
    };
    IHOXClassRegistry* registry = nullptr;
    ASSERT_EQ(DllGetClassObject(CLSID_HOXFrameWork, IID_IHOXClassRegistry, reinterpret_cast<void**>(&registry)), S_OK);
    for (const auto& service : services) {
        // Names the service number in any failure, since the same checks run for each row.
        SCOPED_TRACE(service.number);
        IUnknown* first = nullptr;
        IUnknown* again = nullptr;
        ASSERT_EQ(registry->GetClassObject(service.number, *service.iid, reinterpret_cast<void**>(&first)), S_OK);
        // Asked for twice through the same interface, so equal pointers mean that one object is
        // shared and not made anew for each request. Each success hands out a reference, hence the
        // two releases.
        ASSERT_EQ(registry->GetClassObject(service.number, *service.iid, reinterpret_cast<void**>(&again)), S_OK);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first, again);
        void* wrong = reinterpret_cast<void*>(1);
        // The service exists, so the refusal comes from the interface and not from the number.
        EXPECT_EQ(registry->GetClassObject(service.number, IID_IHOXClassObject, &wrong), E_NOINTERFACE);
        EXPECT_EQ(wrong, nullptr);
        first->Release();
        again->Release();
    }
    void* none = reinterpret_cast<void*>(1);
    EXPECT_EQ(registry->GetClassObject(0x80000001, IID_IUnknown, &none), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(none, nullptr);
    // A null output is refused even for a number that is in use.
    EXPECT_EQ(registry->GetClassObject(kServiceMessageService, IID_IUnknown, nullptr), E_POINTER);
    registry->Release();
}

} // namespace
