#include "host/app/KymorexHost.h"
#include "host/app/ExecutablePath.h"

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
        KymorexHost host;
        std::string error;
        EXPECT_FALSE(host.LoadModule(PathBesideExecutable(c.fileName), error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_FALSE(host.IsModuleLoaded());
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

} // namespace
