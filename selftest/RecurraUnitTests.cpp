/*
 * Registers the suite's tests under prefixed names and prepares the configuration they share. The
 * standard routines from stdtests run on mConfig, while the three test_ methods build their own
 * data. SetUp has to run before a test that uses mConfig, though not before registration.
 */
#include "selftest/RecurraUnitTests.h"

#include "testsuite/unittesthelperlib/StandardRoutines.h"

namespace {

constexpr OLECHAR kSuiteUser[] = u"recurra";
constexpr OLECHAR kNamePrefix[] = u"Recurra_UnitTests::";

// The suite's source channel and event expression.
constexpr OLECHAR kSourceFormula[] = u"1.5*sin(10*t)";
constexpr OLECHAR kEventExpression[] = u"EventMax(ch1,PeakCyc(ch1,1,0,300))";

// "test_basic" becomes "Recurra_UnitTests::test_basic".
VYR::String TestName(const OLECHAR* name)
{
    VYR::String text(kNamePrefix);
    text.Append(name);
    return text;
}

} // namespace

void Recurra_UnitTests::RegisterTests()
{
    // The lambdas capture `this` and read mConfig when they run, so they see what SetUp stored;
    // the suite object must outlive them.
    AddTest([this] { stdtests::RunBounceTest(mConfig, false); }, TestName(u"EventEnumBounceTest"), kTestValue);
    AddTest([this] { stdtests::RunBounceTest(mConfig, true); }, TestName(u"EventEnumBounceTest2"), kTestValue);
    AddTest([this] { stdtests::RunNextOfflineTest(mConfig, mEventRecordSize); },
            TestName(u"EventEnumTestNextOffline"), kTestValue);
    AddTest([this] { stdtests::RunNextOnlineTest(mConfig, mEventRecordSize); }, TestName(u"EventEnumTestNextOnline"),
            kTestValue);
    AddTest([this] { stdtests::RunOnlineOfflineComparison(mConfig); },
            TestName(u"EventEnumOnlineOfflineComparison"), kTestValue);
    AddTest([this] { test_setsourcesTutorix(); }, TestName(u"test_setsourcesTutorix"), kTestValue);
    AddTest([this] { test_edgecases(); }, TestName(u"test_edgecases"), kTestValue);
    AddTest([this] { test_basic(); }, TestName(u"test_basic"), kTestValue);
}

void Recurra_UnitTests::SetOwner()
{
    SetOwnerAddress(kSuiteUser, true);
}

void Recurra_UnitTests::SetUp()
{
    mConfig = stdtests::MakeEnumTestConfig(kSourceFormula, kEventExpression);
    // Handed only to the two Next tests.
    mEventRecordSize = 16;
}
