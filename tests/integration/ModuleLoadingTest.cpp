// The real Recurra.so, loaded into the stand-in host from the folder of this test program.
#include "host/app/ExecutablePath.h"
#include "host/app/KymorexHost.h"
#include "platform/win32/Library.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>

namespace {

using Kymorex::KymorexHost;

const std::u16string& ModulePath()
{
    static const std::u16string path = Kymorex::PathBesideExecutable(u"Recurra.so");
    return path;
}

void LoadRecurra(KymorexHost& host)
{
    std::string error;
    ASSERT_TRUE(host.LoadModule(ModulePath(), error)) << error;
}

TEST(ModuleLoading, LoadsRegistersNothingYetAndUnloads)
{
    KymorexHost host;
    LoadRecurra(host);

    // The loader runs the attach of the module's own DllMain, not one found in a library it uses.
    FARPROC entry = GetProcAddress(host.ModuleHandle(), "DllMain");
    ASSERT_NE(entry, nullptr);
    Dl_info info{};
    ASSERT_NE(dladdr(reinterpret_cast<void*>(entry), &info), 0);
    EXPECT_EQ(std::string(info.dli_fname).substr(std::string(info.dli_fname).find_last_of('/') + 1), "Recurra.so");

    EXPECT_EQ(host.RegisterModule(), kClassObjectsRegistered);
    EXPECT_TRUE(host.RegisteredClasses().empty());

    EXPECT_TRUE(host.UnloadModule());
    EXPECT_FALSE(host.IsModuleLoaded());
    EXPECT_EQ(GetModuleHandleW(ModulePath().c_str()), nullptr);
}

TEST(ModuleLoading, HostObjectThatSaysNoGetsNothingRegistered)
{
    KymorexHost host;
    host.HostObject().SetRegistrationAllowed(false);
    LoadRecurra(host);

    EXPECT_EQ(host.RegisterModule(), kClassObjectsRefused);
    EXPECT_TRUE(host.RegisteredClasses().empty());
    EXPECT_TRUE(host.UnloadModule());
}

TEST(ModuleLoading, EntryAnswersTrueForThreadNotices)
{
    KymorexHost host;
    LoadRecurra(host);
    auto entry = GetProcAddressAs<DllMainFunction>(host.ModuleHandle(), "DllMain");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry(host.ModuleHandle(), DLL_THREAD_ATTACH, nullptr), TRUE);
    EXPECT_EQ(entry(host.ModuleHandle(), DLL_THREAD_DETACH, nullptr), TRUE);
}

TEST(ModuleLoading, ExportsOnlyItsEntryPoints)
{
    KymorexHost host;
    LoadRecurra(host);
    EXPECT_NE(GetProcAddress(host.ModuleHandle(), "DllRegisterClassObjects"), nullptr);
    // The module's own classes stay inside it.
    EXPECT_EQ(GetProcAddress(host.ModuleHandle(), "_ZN14HOXClassObject4HeadEv"), nullptr);
}

TEST(ModuleLoading, LoadsAgainAfterAnUnload)
{
    KymorexHost host;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        LoadRecurra(host);
        EXPECT_EQ(host.RegisterModule(), kClassObjectsRegistered);
        EXPECT_TRUE(host.UnloadModule());
    }
}

} // namespace
