// The host's test runner against suites that behave and suites that do not: whatever a suite
// answers or throws, the runner lists and runs what it can and says why for the rest.
#include "host/app/UnitTestRunner.h"

#include "host/framework/HostString.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

using Kymorex::UnitTestOutcome;
using Kymorex::UnitTestRegistry;
using Kymorex::UnitTestRunner;

// A suite of named tests, each a function that answers whether it passed and why not.
class ScriptedSuite final : public IUnitTest {
public:
    // The function returns whether the test passed and writes its reason into the string it is
    // given.
    struct Test {
        std::u16string name;
        std::function<bool(std::u16string&)> run;
    };

    // What Initialise copies into the list below. Until then the suite counts no tests, so a
    // runner has to initialise it before asking for the count.
    std::vector<Test> registered;
    std::vector<Test> tests;
    std::u16string owner = u"someone@lab.example";
    // GetTestCount returns this even though it also fills in the count, so a failure code here
    // checks that the runner heeds the answer and not just the number.
    HRESULT countAnswer = S_OK;
    bool throwOnRun = false;
    int initialised = 0;
    // Starts at 0 because the suite is a local of the test and takes no reference to itself; what
    // remains is what others hold.
    ULONG references = 0;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    // Only counts down and never deletes, since the suite lives on the test's stack.
    ULONG STDMETHODCALLTYPE Release() override { return --references; }
    HRESULT STDMETHODCALLTYPE GetTestCount(LONG* count) override
    {
        *count = static_cast<LONG>(tests.size());
        return countAnswer;
    }
    HRESULT STDMETHODCALLTYPE RunTest(ULONG index) override
    {
        // Thrown before the result fields change, so there is nothing of this run for GetResult to
        // report.
        if (throwOnRun)
            throw std::runtime_error("out of the suite");
        // The index is unsigned, so this one comparison covers the whole range. E_INVALIDARG is
        // 0x80070057, the code the runner's refusal message is expected to show.
        if (index >= tests.size())
            return E_INVALIDARG;
        // Cleared first so that a test which gives no reason does not inherit the one before it.
        // The outcome stays in the two fields until GetResult fetches it, so the two calls must
        // come in that order.
        mMessage.clear();
        mPassed = tests[index].run(mMessage);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTestName(ULONG index, IVYRString** name) override
    {
        *name = index < tests.size() ? Hox::HostString::Create(tests[index].name) : nullptr;
        return index < tests.size() ? S_OK : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE GetResult(VARIANT_BOOL* passed, IVYRString** message) override
    {
        *passed = mPassed ? VARIANT_TRUE : VARIANT_FALSE;
        *message = Hox::HostString::Create(mMessage);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Initialise() override
    {
        // Appends rather than assigns, so a second call would show: a suite with two registered
        // tests would then list four.
        ++initialised;
        tests.insert(tests.end(), registered.begin(), registered.end());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetOwner(IVYRString** text) override
    {
        *text = Hox::HostString::Create(owner);
        return S_OK;
    }
    // The value differs by index, 60.0 for test 0 and 61.0 for test 1, so a mix-up of entries
    // would be noticed.
    HRESULT STDMETHODCALLTYPE GetTestValue(ULONG index, DOUBLE* value) override
    {
        *value = 60.0 + index;
        return S_OK;
    }

private:
    bool mPassed = true;
    std::u16string mMessage;
};

ScriptedSuite::Test Passing(std::u16string name)
{
    return {std::move(name), [](std::u16string&) { return true; }};
}

ScriptedSuite::Test Failing(std::u16string name, std::u16string why)
{
    // The reason is captured by copy, because the function runs long after this call's arguments
    // are gone.
    return {std::move(name), [why](std::u16string& message) {
                message = why;
                return false;
            }};
}

struct UnitTestRunnerTest : ::testing::Test {
    // Each test gets a registry of its own, whose reference is given back by hand in the
    // destructor. That happens after the test body has ended and its local suites are gone.
    UnitTestRegistry* registry = UnitTestRegistry::Create();
    ~UnitTestRunnerTest() override { registry->Release(); }
};

TEST_F(UnitTestRunnerTest, ListsTheTestsThatEachSuiteRegistersOnceAndRunsThemByIndex)
{
    ScriptedSuite first, second;
    first.registered = {Passing(u"a"), Failing(u"b", u"Test.cpp, Line 3 [x==1]")};
    second.registered = {Passing(u"c")};
    second.owner = u"";
    registry->AddSuite(&first);
    registry->AddSuite(&second);

    std::vector<UnitTestOutcome> outcomes;
    // A second runner starts on the same registry, where the suites are already initialised. Both
    // must list two tests plus one, which gives six outcomes in all.
    for (int run = 0; run < 2; ++run) {
        UnitTestRunner runner(*registry);
        ASSERT_EQ(runner.Tests().size(), 3u) << "registered once, however often the runner starts";
        EXPECT_TRUE(runner.Problems().empty());
        for (const auto& test : runner.Tests())
            outcomes.push_back(runner.Run(test));
    }
    EXPECT_EQ(first.initialised, 1);
    EXPECT_EQ(second.initialised, 1);
    ASSERT_EQ(outcomes.size(), 6u);
    EXPECT_EQ(outcomes[0].test.name, u"a");
    EXPECT_EQ(outcomes[0].test.owner, u"someone@lab.example");
    EXPECT_EQ(outcomes[0].test.value, 60.0);
    EXPECT_TRUE(outcomes[0].passed);
    EXPECT_EQ(outcomes[1].test.value, 61.0);
    EXPECT_FALSE(outcomes[1].passed);
    EXPECT_EQ(outcomes[1].message, u"Test.cpp, Line 3 [x==1]");
    // Entries number suites from 0, and the test index starts again in each suite, so "c" is suite
    // 1, index 0.
    EXPECT_EQ(outcomes[2].test.suite, 1u);
    EXPECT_EQ(outcomes[2].test.index, 0u);
    EXPECT_TRUE(outcomes[2].passed);
    // Both runners ended with their loop rounds, so the one reference left is the registry's.
    EXPECT_EQ(first.references, 1u) << "the runner lets go of the suites it held";
    // The suites are locals of this body while the registry lasts until the fixture goes, so it
    // has to let go of them here.
    registry->ReleaseSuites();
}

TEST_F(UnitTestRunnerTest, ReportsASuiteThatMisbehavesAsAFailureWithTheReason)
{
    ScriptedSuite uncountable, throwing, silent;
    // The suite still registers a test, but without a usable count that test is not listed. The
    // two entries left belong to the throwing and the silent suite, in that order.
    uncountable.countAnswer = E_FAIL;
    uncountable.registered = {Passing(u"never listed")};
    throwing.registered = {Passing(u"throws")};
    throwing.throwOnRun = true;
    silent.registered = {Failing(u"quiet", u"")};
    for (ScriptedSuite* suite : {&uncountable, &throwing, &silent})
        registry->AddSuite(suite);

    UnitTestRunner runner(*registry);
    ASSERT_EQ(runner.Problems().size(), 1u);
    // The text numbers suites from 1 for the reader, unlike the index in an entry.
    EXPECT_NE(runner.Problems()[0].find(u"suite 1 does not tell how many tests it has"), std::u16string::npos);
    ASSERT_EQ(runner.Tests().size(), 2u);

    UnitTestOutcome thrown = runner.Run(runner.Tests()[0]);
    EXPECT_FALSE(thrown.passed);
    EXPECT_EQ(thrown.message, u"the suite threw out of the test instead of reporting its result");
    UnitTestOutcome quiet = runner.Run(runner.Tests()[1]);
    EXPECT_FALSE(quiet.passed);
    EXPECT_EQ(quiet.message, u"the test failed without saying why");

    Kymorex::UnitTestEntry missing = runner.Tests()[1];
    // The silent suite has one test, so index 7 reaches the range check in RunTest and comes back
    // as E_INVALIDARG.
    missing.index = 7;
    UnitTestOutcome refused = runner.Run(missing);
    EXPECT_FALSE(refused.passed);
    // Searching backwards from position 0 can match only at the start, so this checks the
    // beginning and leaves open what follows the code.
    EXPECT_EQ(refused.message.rfind(u"the suite refused to run the test (0x80070057)", 0), 0u);
    registry->ReleaseSuites();
}

} // namespace
