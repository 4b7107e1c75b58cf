#include "host/framework/HOXFrameWork.h"
#include "host/api/HostIds.h"
#include "platform/win32/Library.h"
#include "platform/win32/WideChar.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// A class object that counts nothing; the registry only keeps it.
class PlainClassObject final : public IHOXClassObject {
public:
    ~PlainClassObject() = default;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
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
    std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    HMODULE library = LoadLibraryW(Utf8ToUtf16((folder / "Hox.dll").string()).c_str());
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(GetProcAddress(library, "DllGetClassObject"), reinterpret_cast<FARPROC>(&DllGetClassObject));
    FreeLibrary(library);
}

TEST(HOXFrameWork, OneObjectAnswersTheFrameworkInterfaces)
{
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
    Hox::HOXClassRegistry& kept = Hox::HOXFrameWork::Instance().ClassRegistry();
    EXPECT_EQ(kept.RegisteredClassObjects(), std::vector<IHOXClassObject*>{&classObject});
    kept.ReleaseClassObjects();

    // Services come later.
    void* service = reinterpret_cast<void*>(1);
    EXPECT_EQ(registry->GetClassObject(kServiceCommandManager, IID_IUnknown, &service), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(service, nullptr);
    registry->Release();
}

} // namespace
