// A suite as the host's runner sees it: its list before and after registering, the result of
// each run whatever the test throws, and indices beyond the list refused.
#include "OneHost.h"
#include "testsuite/unittesthelperlib/ETB.h"
#include "testsuite/unittesthelperlib/TestCheck.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Drives a four-test suite through IUnitTest, the interface the host's runner uses, and reads each
// outcome back with GetResult. The fixture makes a fresh SampleSuite for every test; Initialise
// has to come before a run, since it is what fills the list. TakeText attaches a returned string
// to a VYR::String and hands back a copy of its text. The set-up and tear-down counters and the
// deleted flag show what the interface does not report.
std::u16string TakeText(IVYRString* text)
{
    VYR::String held;
    held.Attach(text);
    return std::u16string(held.View());
}

class SampleSuite final : public ETB {
public:
    // Constructor and destructor are private, so a suite lives on the heap and ends through
    // Release, not through a delete from outside.
    static SampleSuite* Create(bool* deleted) { return new SampleSuite(deleted); }
    int setUps = 0;
    int tearDowns = 0;

private:
    explicit SampleSuite(bool* deleted) : mDeleted(deleted) {}
    // Written through a pointer because the suite itself is gone when the test looks; the flag
    // must therefore outlive the suite.
    ~SampleSuite() override { *mDeleted = true; }

    void RegisterTests() override
    {
        // The tests are addressed by their place in this list, 0 to 3, and each value is 60 plus
        // that index. Reordering them breaks the expectations below.
        AddTest([] {}, u"passes", 60.0);
        AddTest([] { UT_CHECK(false, "x==1"); }, u"fails a check", 61.0);
        AddTest([] { throw std::runtime_error("disk full"); }, u"throws", 62.0);
        AddTest([] { throw 7; }, u"throws anything", 63.0);
    }
    void SetOwner() override { SetOwnerAddress(u"sample", true); }
    void SetUp() override { ++setUps; }
    void TearDown() override { ++tearDowns; }

    bool* mDeleted;
};

struct UnitTestBaseTest : ::testing::Test {
    // Members are initialised in order of declaration, so the host exists before the suite is
    // created.
    Kymorex::KymorexHost& host = TheHost();
    bool deleted = false;
    SampleSuite* suite = SampleSuite::Create(&deleted);
    IUnitTest* tests = suite;
    ~UnitTestBaseTest() override
    {
        // The reference-count test gives up the last reference itself; another Release would then
        // reach a destroyed object.
        if (!deleted)
            tests->Release();
    }

    std::pair<bool, std::u16string> Result()
    {
        VARIANT_BOOL passed = VARIANT_FALSE;
        IVYRString* message = nullptr;
        EXPECT_EQ(tests->GetResult(&passed, &message), S_OK);
        return {passed == VARIANT_TRUE, TakeText(message)};
    }
};

TEST_F(UnitTestBaseTest, ListsItsTestsOnceRegisteredAndAgainWhenRegisteredTwice)
{
    LONG count = -1;
    EXPECT_EQ(tests->GetTestCount(&count), S_OK);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(tests->GetTestCount(nullptr), E_FAIL);
    EXPECT_EQ(Result(), std::make_pair(true, std::u16string())) << "before any run";

    tests->Initialise();
    tests->GetTestCount(&count);
    EXPECT_EQ(count, 4);
    IVYRString* name = nullptr;
    ASSERT_EQ(tests->GetTestName(1, &name), S_OK);
    EXPECT_EQ(TakeText(name), u"fails a check");
    DOUBLE value = 0;
    EXPECT_EQ(tests->GetTestValue(3, &value), S_OK);
    EXPECT_EQ(value, 63.0);
    IVYRString* owner = nullptr;
    ASSERT_EQ(tests->GetOwner(&owner), S_OK);
    EXPECT_EQ(TakeText(owner), u"sample@recurra.example");

    // A second Initialise adds the tests again without clearing the list: 4 + 4 = 8.
    tests->Initialise();
    tests->GetTestCount(&count);
    EXPECT_EQ(count, 8);
}

TEST_F(UnitTestBaseTest, ReportsEveryWayATestEndsAsItsResultAndNeverThrows)
{
    tests->Initialise();
    // S_OK says only that the test was run; whether it passed is in GetResult, which can be read
    // repeatedly.
    EXPECT_EQ(tests->RunTest(1), S_OK);
    EXPECT_EQ(Result().first, false);
    EXPECT_NE(Result().second.find(u", Line "), std::u16string::npos);
    EXPECT_NE(Result().second.find(u" [x==1]"), std::u16string::npos);
    EXPECT_EQ(suite->tearDowns, 0) << "a failed check ends the run before the tear-down";

    EXPECT_EQ(tests->RunTest(0), S_OK);
    EXPECT_EQ(Result(), std::make_pair(true, std::u16string())) << "a pass after a failure";
    // Both runs were set up, but only the passing one reached its tear-down.
    EXPECT_EQ(suite->setUps, 2);
    EXPECT_EQ(suite->tearDowns, 1);

    EXPECT_EQ(tests->RunTest(2), S_OK);
    EXPECT_EQ(Result(), std::make_pair(false, std::u16string(u"The test stopped with an exception instead of a failed "
                                                             u"check: disk full")));
    EXPECT_EQ(tests->RunTest(3), S_OK);
    EXPECT_EQ(Result().second, u"The test stopped with an exception of an unknown kind instead of a failed check.");
}

TEST_F(UnitTestBaseTest, RefusesAnIndexBeyondTheListAndSaysWhy)
{
    tests->Initialise();
    // A refused index also replaces the stored result, so the runner can show the reason.
    EXPECT_EQ(tests->RunTest(4), E_INVALIDARG);
    EXPECT_EQ(Result(), std::make_pair(false, std::u16string(u"There is no test 4: the suite has 4 tests, numbered "
                                                             u"from 0.")));
    // Starts as a non-null pointer that is never followed, so the null below shows that the
    // refused call cleared it.
    IVYRString* name = reinterpret_cast<IVYRString*>(1);
    EXPECT_EQ(tests->GetTestName(4, &name), E_INVALIDARG);
    EXPECT_EQ(name, nullptr);
    DOUBLE value = 1;
    // The largest 32-bit index would be -1 if it were taken as signed; it has to be refused as
    // well.
    EXPECT_EQ(tests->GetTestValue(0xFFFFFFFF, &value), E_INVALIDARG);
    EXPECT_EQ(value, 0.0);
}

TEST_F(UnitTestBaseTest, StartsWithItsCreatorsReferenceAndGoesWithTheLast)
{
    tests->AddRef();
    EXPECT_EQ(tests->Release(), 1u);
    EXPECT_FALSE(deleted);
    EXPECT_EQ(tests->Release(), 0u);
    EXPECT_TRUE(deleted);
}

} // namespace
