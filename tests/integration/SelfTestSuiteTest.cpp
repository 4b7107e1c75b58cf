// The real Recurra.so in the stand-in host: registering adds its self-test suite to the host's
// registry, the host's runner runs its eight tests and they pass, and a host whose enumerator
// breaks a rule sees the test of that rule fail with the rule's text.
#include "host/app/ExecutablePath.h"
#include "host/app/KymorexHost.h"
#include "host/app/UnitTestRunner.h"
#include "platform/win32/WideChar.h"

#include <gtest/gtest.h>

namespace {

using Kymorex::KymorexHost;
using Kymorex::UnitTestRunner;

void LoadRecurra(KymorexHost& host)
{
    std::string error;
    ASSERT_TRUE(host.LoadModule(Kymorex::PathBesideExecutable(u"Recurra.so"), error)) << error;
    ASSERT_EQ(host.RegisterModule(), kClassObjectsRegistered);
}

TEST(SelfTestSuite, RegistersItsSuiteWhoseEightTestsPassInTheHostsRunner)
{
    KymorexHost host;
    LoadRecurra(host);
    ASSERT_EQ(host.UnitTests().Suites().size(), 1u);
    UnitTestRunner runner(host.UnitTests());
    EXPECT_TRUE(runner.Problems().empty());
    ASSERT_EQ(runner.Tests().size(), 8u);
    for (const auto& test : runner.Tests()) {
        const Kymorex::UnitTestOutcome outcome = runner.Run(test);
        EXPECT_TRUE(outcome.passed) << Utf16ToUtf8(test.name) << ": " << Utf16ToUtf8(outcome.message);
    }
}

TEST(SelfTestSuite, ReportsTheRuleThatABrokenHostEnumeratorBreaks)
{
    KymorexHost host;
    LoadRecurra(host);
    host.Calculations().SetFault(Kymorex::Calc::EnumFault::PositionOffByOne);
    UnitTestRunner runner(host.UnitTests());
    ASSERT_EQ(runner.Tests().size(), 8u);
    const Kymorex::UnitTestOutcome outcome = runner.Run(runner.Tests()[5]);
    EXPECT_EQ(Utf16ToUtf8(outcome.test.name), "Recurra_UnitTests::test_setsourcesTutorix");
    EXPECT_FALSE(outcome.passed);
    EXPECT_NE(outcome.message.find(u"[posok], [Incorrect position after SetSources (17000 instead of 16999 in "
                                   u"record with 17000 ticks).]"),
              std::u16string::npos)
        << Utf16ToUtf8(outcome.message);
}

TEST(SelfTestSuite, GoesWithTheModuleWhenTheHostLetsGoOfItsSuites)
{
    KymorexHost host;
    LoadRecurra(host);
    IUnitTest* suite = host.UnitTests().Suites().at(0);
    suite->AddRef();
    // The registry's reference and ours: the module kept none of its own.
    EXPECT_EQ(suite->Release(), 1u);
    EXPECT_TRUE(host.UnloadModule());
    EXPECT_TRUE(host.UnitTests().Suites().empty());
}

} // namespace
