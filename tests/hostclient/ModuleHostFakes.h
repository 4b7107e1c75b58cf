// Small fakes of what the host puts in the COM class table for the module's entry, its
// registration and its window helpers: the framework (its class registry optional), the
// application (main window, version report, settings) and the unit-test registry. Each is a
// static-lifetime object that counts nothing but what the tests look at.
#pragma once

#include "host/api/HostIds.h"
#include "host/api/IHOXClassRegistry.h"
#include "host/api/IKymoApplication.h"
#include "host/api/IKymoModuleHost.h"
#include "host/api/IKymoSettings.h"
#include "host/api/IUnitTestRegistry.h"
#include "hostclient/ApplicationVisible.h"
#include "hostclient/FrameworkAccessors.h"
#include "platform/com/ClassTable.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#define MODULE_FAKE_SLOT(n)                                                                                            \
    HRESULT STDMETHODCALLTYPE Reserved##n() override                                                                   \
    {                                                                                                                  \
        return E_NOTIMPL;                                                                                              \
    }

namespace ModuleHostFakes {

// IUnknown for objects that live as long as the test: no counting, no deleting.
#define MODULE_FAKE_UNKNOWN(Interface, iidValue)                                                                       \
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override                                       \
    {                                                                                                                  \
        *object = nullptr;                                                                                             \
        if (iid != IID_IUnknown && !(answers && iid == iidValue))                                                      \
            return E_NOINTERFACE;                                                                                      \
        *object = static_cast<Interface*>(this);                                                                       \
        return S_OK;                                                                                                   \
    }                                                                                                                  \
    ULONG STDMETHODCALLTYPE AddRef() override                                                                          \
    {                                                                                                                  \
        return 2;                                                                                                      \
    }                                                                                                                  \
    ULONG STDMETHODCALLTYPE Release() override                                                                         \
    {                                                                                                                  \
        return 1;                                                                                                      \
    }

// The framework's class object; without `answers` it has no class registry.
struct Framework final : IHOXClassRegistry {
    // When false, QueryInterface still hands out IUnknown but refuses IID_IHOXClassRegistry with
    // E_NOINTERFACE, so the object can be found yet lacks the registry.
    bool answers = true;
    // Holds the pointers in call order, duplicates included, without a reference: a test may
    // follow one only while the module keeps that class object alive.
    std::vector<IHOXClassObject*> registered;

    // The macro's QueryInterface reads a member called answers, so a struct that uses it must
    // declare one. AddRef and Release return constants, so an unbalanced reference goes unnoticed
    // here.
    MODULE_FAKE_UNKNOWN(IHOXClassRegistry, IID_IHOXClassRegistry)
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown*, DWORD, REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOTIMPL;
    }
    // Nulls the out pointer before failing, as COM callers expect, and refuses whatever the
    // arguments are.
    HRESULT STDMETHODCALLTYPE GetClassObject(DWORD, REFIID, void** object) override
    {
        *object = nullptr;
        return CLASS_E_CLASSNOTAVAILABLE;
    }
    HRESULT STDMETHODCALLTYPE RegisterClassObject(IHOXClassObject* classObject) override
    {
        registered.push_back(classObject);
        return S_OK;
    }
    // The number is pasted into the method name, and override makes the build fail if the
    // interface has no such method. Vtable order comes from the interface, not from the order used
    // here.
    MODULE_FAKE_SLOT(4)
};

// The host settings object: "vyr\application\visible" holds `visible`, or nothing.
struct Settings final : IKymoSettings {
    bool answers = true;
    // Empty is not the same as FALSE: an empty value makes ReadBoolean return S_FALSE and leave
    // the caller's variable untouched.
    std::optional<BOOL> visible;
    std::vector<std::u16string> asked;

    MODULE_FAKE_UNKNOWN(IKymoSettings, IID_IKymoSettings)
    HRESULT STDMETHODCALLTYPE ReadBoolean(IVYRString* path, BOOL* value) override
    {
        // Recorded ahead of the path check, so a test also sees the paths that get no answer.
        asked.push_back(path->GetText());
        // S_FALSE passes SUCCEEDED, so a caller has to compare with S_OK before it relies on the
        // value.
        if (std::u16string(path->GetText()) != u"vyr\\application\\visible" || !visible)
            return S_FALSE;
        *value = *visible;
        return S_OK;
    }
    // clang-format off
    MODULE_FAKE_SLOT(3) MODULE_FAKE_SLOT(4) MODULE_FAKE_SLOT(5) MODULE_FAKE_SLOT(6) MODULE_FAKE_SLOT(7)
    MODULE_FAKE_SLOT(8) MODULE_FAKE_SLOT(9) MODULE_FAKE_SLOT(10) MODULE_FAKE_SLOT(11) MODULE_FAKE_SLOT(12)
    MODULE_FAKE_SLOT(13) MODULE_FAKE_SLOT(14) MODULE_FAKE_SLOT(15)
    // clang-format on
};

struct Application final : IKymoApplication {
    bool answers = true;
    // While this is null, GetMainWindow still returns S_OK and hands out the null window, so
    // callers must check the handle as well as the result.
    HWND mainWindow = nullptr;
    // Not owned. The test points it at a Settings object; while it is null, GetSettingsObject
    // fails with E_FAIL.
    Settings* settings = nullptr;
    // Counts failed requests too, which shows whether the module cached the object: one failed
    // request, one successful one and any number of cached reads give 2.
    int settingsRequests = 0;
    LONG noReport = 0;
    std::vector<std::u16string> reports;

    MODULE_FAKE_UNKNOWN(IKymoApplication, IID_IKymoApplication)
    HRESULT STDMETHODCALLTYPE GetMainWindow(HWND* window) override
    {
        *window = mainWindow;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetSettingsObject(IKymoSettings** object) override
    {
        ++settingsRequests;
        *object = settings;
        return settings ? S_OK : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE QueryVersionReport(LONG reserved, LONG* noReportOut, LONG* value) override
    {
        // A wrong argument marks the running test as failed, but the call carries on and answers
        // as usual.
        EXPECT_EQ(reserved, 0);
        *noReportOut = noReport;
        *value = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE AddVersionReport(LONG reserved, IVYRString* text) override
    {
        EXPECT_EQ(reserved, 0);
        // Keeps a copy of the characters, so the report can be read after the caller has released
        // its string.
        reports.push_back(text->GetText());
        return S_OK;
    }
    // This and the stubs below leave their out parameters unwritten. The struct can be
    // instantiated only while every pure method of the interface has an override, so a method
    // added there needs one here.
    HRESULT STDMETHODCALLTYPE GetDocumentManager(IKymoDocumentManager**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetPreferenceStore(IKymoPreferenceStore**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ShowHelp(IVYRString*, IVYRString*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetUILanguage(LANGID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE BeginModal(HWND) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EndModal() override { return E_NOTIMPL; }
    // clang-format off
    MODULE_FAKE_SLOT(3) MODULE_FAKE_SLOT(4) MODULE_FAKE_SLOT(5) MODULE_FAKE_SLOT(6) MODULE_FAKE_SLOT(7)
    MODULE_FAKE_SLOT(8) MODULE_FAKE_SLOT(9) MODULE_FAKE_SLOT(11) MODULE_FAKE_SLOT(12) MODULE_FAKE_SLOT(13)
    MODULE_FAKE_SLOT(15) MODULE_FAKE_SLOT(16) MODULE_FAKE_SLOT(17) MODULE_FAKE_SLOT(19) MODULE_FAKE_SLOT(20)
    MODULE_FAKE_SLOT(22) MODULE_FAKE_SLOT(23) MODULE_FAKE_SLOT(24) MODULE_FAKE_SLOT(25) MODULE_FAKE_SLOT(26)
    MODULE_FAKE_SLOT(27) MODULE_FAKE_SLOT(28) MODULE_FAKE_SLOT(29)  MODULE_FAKE_SLOT(31)
    MODULE_FAKE_SLOT(32) MODULE_FAKE_SLOT(35)  MODULE_FAKE_SLOT(39) MODULE_FAKE_SLOT(40)
    HRESULT STDMETHODCALLTYPE IsBusy(VARIANT_BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE QueryState(LONG, LONG, VARIANT_BOOL*) override { return E_NOTIMPL; }
    MODULE_FAKE_SLOT(41) MODULE_FAKE_SLOT(42) MODULE_FAKE_SLOT(43) MODULE_FAKE_SLOT(44) MODULE_FAKE_SLOT(45)
    MODULE_FAKE_SLOT(46) MODULE_FAKE_SLOT(47) MODULE_FAKE_SLOT(48) MODULE_FAKE_SLOT(49) MODULE_FAKE_SLOT(50)
    MODULE_FAKE_SLOT(52) MODULE_FAKE_SLOT(53) MODULE_FAKE_SLOT(54) MODULE_FAKE_SLOT(55) MODULE_FAKE_SLOT(56)
    // clang-format on
};

struct UnitTests final : IUnitTestRegistry {
    bool answers = true;
    // Each entry owns one reference, taken in AddSuite and given back in ReleaseSuites.
    std::vector<IUnitTest*> suites;

    MODULE_FAKE_UNKNOWN(IUnitTestRegistry, IID_IUnitTestRegistry)
    HRESULT STDMETHODCALLTYPE AddSuite(IUnitTest* suite) override
    {
        // The caller may release its own reference once the call returns, so the list needs one of
        // its own.
        suite->AddRef();
        suites.push_back(suite);
        return S_OK;
    }
    void ReleaseSuites()
    {
        for (IUnitTest* suite : suites)
            suite->Release();
        // The released pointers may dangle from here on; an empty list also makes a second call
        // harmless.
        suites.clear();
    }
};

// The host object of DllRegisterClassObjects.
struct ModuleHost final : IKymoModuleHost {
    bool answers = true;
    // Returned unchanged by CanRegisterClassObjects; a test sets it before handing this object to
    // the module.
    LONG allowed = 1;
    std::vector<LONG> asked;

    MODULE_FAKE_UNKNOWN(IKymoModuleHost, IID_IKymoModuleHost)
    LONG STDMETHODCALLTYPE CanRegisterClassObjects(LONG reserved) override
    {
        asked.push_back(reserved);
        return allowed;
    }
    // clang-format off
    MODULE_FAKE_SLOT(3) MODULE_FAKE_SLOT(4) MODULE_FAKE_SLOT(5) MODULE_FAKE_SLOT(6) MODULE_FAKE_SLOT(7)
    MODULE_FAKE_SLOT(8) MODULE_FAKE_SLOT(9) MODULE_FAKE_SLOT(10) MODULE_FAKE_SLOT(11) MODULE_FAKE_SLOT(12)
    MODULE_FAKE_SLOT(13) MODULE_FAKE_SLOT(14) MODULE_FAKE_SLOT(15) MODULE_FAKE_SLOT(16) MODULE_FAKE_SLOT(17)
    MODULE_FAKE_SLOT(18) MODULE_FAKE_SLOT(19) MODULE_FAKE_SLOT(20) MODULE_FAKE_SLOT(21) MODULE_FAKE_SLOT(22)
    MODULE_FAKE_SLOT(23) MODULE_FAKE_SLOT(24) MODULE_FAKE_SLOT(25) MODULE_FAKE_SLOT(26) MODULE_FAKE_SLOT(27)
    MODULE_FAKE_SLOT(28) MODULE_FAKE_SLOT(29) MODULE_FAKE_SLOT(30) MODULE_FAKE_SLOT(31) MODULE_FAKE_SLOT(32)
    MODULE_FAKE_SLOT(33) MODULE_FAKE_SLOT(34) MODULE_FAKE_SLOT(35) MODULE_FAKE_SLOT(36) MODULE_FAKE_SLOT(37)
    MODULE_FAKE_SLOT(38)
    // clang-format on
};

#undef MODULE_FAKE_UNKNOWN

// Puts the fakes in the class table for one test, with every cache of the module emptied
// before and after. The framework is always registered, so that the module never starts the
// real one; the application and the unit-test registry only when asked.
class HostFixture : public testing::Test {
protected:
    void SetUp() override
    {
        // Has to come before the test's first use of the module, or a pointer cached by an earlier
        // test would be used instead of this test's fakes.
        FrameworkAccessTesting::Reset();
        ApplicationVisibleTesting::Reset();
        Register(CLSID_HOXFrameWork, &framework);
    }
    void TearDown() override
    {
        // The class table points at members of this fixture, which gtest destroys after each test,
        // so no entry may outlive TearDown.
        for (DWORD cookie : mCookies)
            CoRevokeClassObject(cookie);
        unitTests.ReleaseSuites();
        FrameworkAccessTesting::Reset();
        ApplicationVisibleTesting::Reset();
    }

    // A failed assertion leaves only this helper, not the test, and then no cookie is stored.
    // REGCLS_MULTIPLEUSE lets one registration serve repeated lookups.
    void Register(REFCLSID clsid, IUnknown* object)
    {
        DWORD cookie = 0;
        ASSERT_EQ(CoRegisterClassObject(clsid, object, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie), S_OK);
        mCookies.push_back(cookie);
    }
    // If the module has already looked for the application in this test, call
    // FrameworkAccessTesting::Reset() afterwards so that it looks again.
    void RegisterApplication() { Register(CLSID_KymoApplication, &application); }
    void RegisterUnitTests() { Register(CLSID_UnitTestRegistry, &unitTests); }

    Framework framework;
    Application application;
    // Not in the class table: the module reaches it only once a test sets application.settings to
    // its address.
    Settings settings;
    UnitTests unitTests;

private:
    // One cookie for each successful registration, needed to revoke it.
    std::vector<DWORD> mCookies;
};

} // namespace ModuleHostFakes

#undef MODULE_FAKE_SLOT
