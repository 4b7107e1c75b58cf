/*
 * Checks what a host does around a module: refusing files that cannot serve, answering calls made
 * with no module loaded, publishing its own class objects and holding the unit-test suites added
 * to it. A load that fails gives false and a reason in the error text, and the host then stays
 * without a module. The class objects are reached through CoGetClassObject, as a module would
 * reach them, and are there only between the host's construction and its destruction. The suites
 * are released by UnloadModule, even when no module was loaded.
 */
#include "host/app/KymorexHost.h"
#include "host/api/HostIds.h"
#include "host/api/IMessageFactory.h"
#include "host/app/ExecutablePath.h"
#include "platform/com/ClassTable.h"

#include <gtest/gtest.h>

namespace {

using Kymorex::KymorexHost;
using Kymorex::PathBesideExecutable;

TEST(KymorexHost, ModulesThatCannotServeAreRefusedWithAReason)
{
    struct Case {
        const char16_t* fileName;
        const char* reason;
    };
    // Hox.dll loads but is no extension module: it has no registration export.
    const Case cases[] = {
        {u"NoSuchModule.so", "cannot load"},
        {u"Hox.dll", "has no DllRegisterClassObjects export"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // Each case gets a new host, so one refusal cannot affect the next.
        KymorexHost host;
        std::string error;
        EXPECT_FALSE(host.LoadModule(PathBesideExecutable(c.fileName), error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_FALSE(host.IsModuleLoaded());
        // With no module there is no result code to give, so the optional is empty.
        EXPECT_FALSE(host.RegisterModule().has_value());
    }
}

TEST(KymorexHost, WithoutAModuleThereIsNothingToRegisterOrUnload)
{
    KymorexHost host;
    EXPECT_FALSE(host.RegisterModule().has_value());
    EXPECT_TRUE(host.UnloadModule());
    EXPECT_TRUE(host.RegisteredClasses().empty());
}

// Tells whether the class table has an object for this class that answers the interface. The
// reference it receives is given back at once, so asking does not keep the object alive.
bool InClassTable(REFCLSID clsid, REFIID iid)
{
    IUnknown* object = nullptr;
    if (FAILED(CoGetClassObject(clsid, CLSCTX_ALL, nullptr, iid, reinterpret_cast<void**>(&object))))
        return false;
    object->Release();
    return true;
}

TEST(KymorexHost, HoldsItsObjectsInTheClassTableWhileItLives)
{
    // The framework's class id appears twice because its one object has to answer two interfaces.
    const struct {
        const CLSID* clsid;
        const IID* iid;
    } objects[] = {
        {&CLSID_HOXFrameWork, &IID_IHOXClassRegistry},
        {&CLSID_HOXFrameWork, &IID_IMessageFactory},
        {&CLSID_KymoApplication, &IID_IKymoApplication},
        {&CLSID_UnitTestRegistry, &IID_IUnitTestRegistry},
    };
    {
        KymorexHost host;
        EXPECT_EQ(host.HostClassObjects(),
                  (std::vector<std::string>{"HOX framework", "Kymorex application", "unit-test registry"}));
        for (const auto& object : objects)
            EXPECT_TRUE(InClassTable(*object.clsid, *object.iid));
    }
    // The table belongs to the process, so entries left here would point to objects of a host that
    // is gone.
    for (const auto& object : objects)
        EXPECT_FALSE(InClassTable(*object.clsid, *object.iid));
}

// A suite that counts the references held on it.
class CountedSuite final : public IUnitTest {
public:
    ~CountedSuite() = default;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // The count starts at 0 instead of COM's usual 1, so it shows just the references others hold.
    // Release never deletes, because the suites live on the test's stack.
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    ULONG STDMETHODCALLTYPE Release() override { return --references; }
    // The suite's own methods are stubs: this test only stores suites and runs none.
    HRESULT STDMETHODCALLTYPE GetTestCount(LONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE RunTest(ULONG) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetTestName(ULONG, IVYRString**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetResult(VARIANT_BOOL*, IVYRString**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Initialise() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetOwner(IVYRString**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetTestValue(ULONG, DOUBLE*) override { return E_NOTIMPL; }

    ULONG references = 0;
};

TEST(KymorexHost, KeepsAddedSuitesUntilTheModuleIsUnloaded)
{
    KymorexHost host;
    IUnitTestRegistry* registry = nullptr;
    ASSERT_EQ(CoGetClassObject(CLSID_UnitTestRegistry, CLSCTX_ALL, nullptr, IID_IUnitTestRegistry,
                               reinterpret_cast<void**>(&registry)),
              S_OK);
    // Declared after the host, so they are destroyed before it. The registry has to let go of them
    // in UnloadModule, or the host's end would release dead objects.
    CountedSuite first, second;
    EXPECT_EQ(registry->AddSuite(&first), S_OK);
    EXPECT_EQ(registry->AddSuite(&second), S_OK);
    EXPECT_EQ(registry->AddSuite(&first), S_OK); // kept once
    EXPECT_EQ(registry->AddSuite(nullptr), E_POINTER);
    registry->Release();

    EXPECT_EQ(host.UnitTests().Suites(), (std::vector<IUnitTest*>{&first, &second}));
    // Added twice but held once: a duplicate must take no second reference, since only one would
    // be given back.
    EXPECT_EQ(first.references, 1u);
    EXPECT_TRUE(host.UnloadModule());
    EXPECT_TRUE(host.UnitTests().Suites().empty());
    EXPECT_EQ(first.references, 0u);
    EXPECT_EQ(second.references, 0u);
}

} // namespace
