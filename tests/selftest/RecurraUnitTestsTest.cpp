// The module's suite of eight self-tests against the stand-in host: its list as the runner sees
// it, and every test passing on its own, in any order.
#include "selftest/RecurraUnitTests.h"

#include "host/app/KymorexHost.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Drives the suite through its interface as a runner would, on one host built for the whole group
// of tests, with a fresh suite object for each test. Initialise comes first, since the suite
// counts no tests before it. Strings the suite hands out go through TakeText, which attaches them
// to a holder and returns a copy that outlives it.
std::u16string TakeText(IVYRString* text)
{
    VYR::String held;
    held.Attach(text);
    return std::u16string(held.View());
}

struct RecurraUnitTestsTest : ::testing::Test {
    static void SetUpTestSuite() { host = std::make_unique<Kymorex::KymorexHost>(); }
    static void TearDownTestSuite() { host.reset(); }
    static inline std::unique_ptr<Kymorex::KymorexHost> host;

    // Made when the fixture is constructed, after SetUpTestSuite has built the host, and released
    // before TearDownTestSuite destroys it.
    IUnitTest* suite = Recurra_UnitTests::Create();
    ~RecurraUnitTestsTest() override { suite->Release(); }
};

TEST_F(RecurraUnitTestsTest, RegistersItsEightTestsInOrderEachWithTheValue60)
{
    // Starts at -1, so the 0 expected below must have been written by the call.
    LONG count = -1;
    suite->GetTestCount(&count);
    EXPECT_EQ(count, 0);
    ASSERT_EQ(suite->Initialise(), S_OK);
    suite->GetTestCount(&count);
    ASSERT_EQ(count, 8);
    const char16_t* names[] = {u"EventEnumBounceTest",
                               u"EventEnumBounceTest2",
                               u"EventEnumTestNextOffline",
                               u"EventEnumTestNextOnline",
                               u"EventEnumOnlineOfflineComparison",
                               u"test_setsourcesTutorix",
                               u"test_edgecases",
                               u"test_basic"};
    for (ULONG i = 0; i < 8; ++i) {
        IVYRString* name = nullptr;
        ASSERT_EQ(suite->GetTestName(i, &name), S_OK);
        EXPECT_EQ(TakeText(name), u"Recurra_UnitTests::" + std::u16string(names[i]));
        DOUBLE value = 0;
        suite->GetTestValue(i, &value);
        EXPECT_EQ(value, 60.0);
    }
    IVYRString* owner = nullptr;
    ASSERT_EQ(suite->GetOwner(&owner), S_OK);
    EXPECT_EQ(TakeText(owner), u"recurra@recurra.example");
}

TEST_F(RecurraUnitTestsTest, PassesEveryTestOnItsOwnInAnyOrder)
{
    suite->Initialise();
    // The decrement sits in the condition, so the body sees 7 down to 0 and the unsigned counter
    // ends the loop before its wrapped value is used. A test that needed an earlier one to have
    // run would fail here.
    for (ULONG i = 8; i-- > 0;) {
        ASSERT_EQ(suite->RunTest(i), S_OK);
        VARIANT_BOOL passed = VARIANT_FALSE;
        IVYRString* message = nullptr;
        suite->GetResult(&passed, &message);
        const std::u16string text = TakeText(message);
        EXPECT_EQ(passed, VARIANT_TRUE) << i << ": " << std::string(text.begin(), text.end());
    }
}

} // namespace
