// The real Recurra.so, loaded and unloaded several ways in one process: what one use of the
// module left in the framework must not reach into its unloaded code at the next.
#include "host/api/HostIds.h"
#include "host/app/ExecutablePath.h"
#include "host/app/KymorexHost.h"
#include "host/framework/HOXFrameWork.h"
#include "platform/com/ClassTable.h"
#include "platform/win32/EventQueue.h"
#include "platform/win32/Library.h"

#include <gtest/gtest.h>

namespace {

bool FrameworkRegistered()
{
    IUnknown* probe = nullptr;
    if (FAILED(
            CoGetClassObject(CLSID_HOXFrameWork, CLSCTX_ALL, nullptr, IID_IUnknown, reinterpret_cast<void**>(&probe))))
        return false;
    probe->Release();
    return true;
}

TEST(ModuleLoadingSequence, AModuleUnloadedWithoutAHostLeavesNothingForTheNextHost)
{
    const std::u16string path = Kymorex::PathBesideExecutable(u"Recurra.so");
    PlatformCom::ResetOleScript();
    ASSERT_FALSE(FrameworkRegistered());
    Hox::HOXClassRegistry& registry = Hox::HOXFrameWork::Instance().ClassRegistry();
    ASSERT_TRUE(registry.RegisteredClassObjects().empty());

    // No host: the module starts the framework, registers with it and undoes it as it goes.
    HMODULE module = LoadLibraryW(path.c_str());
    ASSERT_NE(module, nullptr);
    auto registerClassObjects = GetProcAddressAs<DllRegisterClassObjectsFunction>(module, "DllRegisterClassObjects");
    ASSERT_NE(registerClassObjects, nullptr);
    ASSERT_EQ(registerClassObjects(nullptr), kClassObjectsRegistered);
    EXPECT_FALSE(registry.RegisteredClassObjects().empty());
    EXPECT_TRUE(FreeLibrary(module));
    EXPECT_FALSE(FrameworkRegistered());
    EXPECT_TRUE(registry.RegisteredClassObjects().empty()) << "the framework kept objects of an unloaded module";

    // Then a host, with a data file that gets its schedule document, in the same process.
    {
        Kymorex::KymorexHost host;
        std::string error;
        ASSERT_TRUE(host.LoadModule(path, error)) << error;
        ASSERT_EQ(host.RegisterModule(), kClassObjectsRegistered);
        IUnknown* file = nullptr;
        ASSERT_EQ(host.Documents().NewDocument(0, &file), S_OK);
        EventQueue::RunDue();
        EXPECT_EQ(host.Documents().CloseDocument(file, 0), S_OK);
        EventQueue::RunDue();
        file->Release();
        EXPECT_TRUE(host.UnloadModule());
    }
    EXPECT_TRUE(registry.RegisteredClassObjects().empty());
    EventQueue::Clear();
}

} // namespace
