// Each standard routine against the host's event enumerator broken on purpose: a routine fails
// with the check of the rule that is broken, and passes against the sound enumerator.
#include "OneHost.h"

#include "platform/win32/Clock.h"
#include "platform/win32/WideChar.h"
#include "testsuite/unittesthelperlib/StandardRoutines.h"
#include "testsuite/unittesthelperlib/TestHostServices.h"
#include "testsuite/unittesthelperlib/UnitTestException.h"

#include <functional>
#include <string>

namespace {

using Kymorex::Calc::EnumFault;

// Puts one fault at a time into the calculations of a shared host, runs a standard routine, and
// looks for the expected check in the text of the exception it throws. FailureOf turns that
// exception into a string, so an empty string means the routine passed. The clock is fixed before
// every run, because the routines draw their positions from it. Fault and clock both outlast a
// test, so the fixture's destructor puts them back.
stdtests::EnumTestConfig SuiteConfig()
{
    return stdtests::MakeEnumTestConfig(u"1.5*sin(10*t)", u"EventMax(ch1,PeakCyc(ch1,1,0,300))");
}

// What the routine failed with; empty when it passed.
std::string FailureOf(const std::function<void()>& routine)
{
    // Only a failed check is turned into text. Any other exception passes through to the test
    // framework and is reported there, not mistaken for a broken rule.
    try {
        routine();
    } catch (const UnitTestException& failure) {
        return Utf16ToUtf8(std::u16string(failure.Text().View()));
    }
    return {};
}

// Wrapping the routines gives them one signature, whatever arguments they take, so the tables
// below can point to them. The configuration is built anew in each call, so no run inherits one
// from another.
const std::function<void()> kNextOffline = [] { stdtests::RunNextOfflineTest(SuiteConfig(), 16); };
const std::function<void()> kNextOnline = [] { stdtests::RunNextOnlineTest(SuiteConfig(), 16); };
const std::function<void()> kBounce = [] { stdtests::RunBounceTest(SuiteConfig(), false); };
const std::function<void()> kBounceReusing = [] { stdtests::RunBounceTest(SuiteConfig(), true); };
const std::function<void()> kComparison = [] { stdtests::RunOnlineOfflineComparison(SuiteConfig()); };
const std::function<void()> kSetSources = [] { stdtests::RunSetSourcesTest(SuiteConfig()); };

// The repositioning routines draw their positions from a generator seeded with the time: a fixed
// time makes each case draw the same positions, so that the check that fails first is the same.
struct BrokenEnumeratorTest : ::testing::Test {
    Kymorex::KymorexHost& host = TheHost();
    // Read while the fixture is constructed, before a test body calls FixTheSeed, so it tells how
    // the clock stood on entry. The destructor goes back to the real clock only if it was real
    // then.
    const bool wasVirtual = PlatformClock::IsVirtual();
    static void FixTheSeed() { PlatformClock::UseVirtual(PlatformClock::FromCalendar(2026, 3, 2, 9, 30), 0); }
    ~BrokenEnumeratorTest() override
    {
        // The fixture only refers to the host, so a fault left set would reach the next test. The
        // test of the sound enumerator sets none itself and relies on this.
        host.Calculations().SetFault(EnumFault::None);
        if (!wasVirtual)
            PlatformClock::UseReal();
    }
};

TEST_F(BrokenEnumeratorTest, EveryRoutinePassesAgainstTheSoundEnumerator)
{
    for (const auto* routine : {&kNextOffline, &kNextOnline, &kBounce, &kBounceReusing, &kComparison, &kSetSources}) {
        // Repeated for each routine, so that each starts from the same time however long the ones
        // before took.
        FixTheSeed();
        EXPECT_EQ(FailureOf(*routine), "");
    }
}

TEST_F(BrokenEnumeratorTest, EachRoutineFailsWithTheCheckOfTheRuleThatIsBroken)
{
    const struct {
        EnumFault fault;
        const std::function<void()>* routine;
        // A piece of the failure text, searched for anywhere in it. Some rows stop before figures
        // that are not pinned, as after "Peak was at ", while others include them: with the last
        // event lost, 42 events offline stand against 41 online.
        const char* check;
    } cases[] = {
        {EnumFault::BadResult, &kNextOffline, "[hr==S_OK || hr==S_FALSE], [Bad HResult from Next.]"},
        {EnumFault::FalseBeforeEnd, &kNextOffline, "[nut==kRecordEndOffset || hr==S_OK], [Bad HResult from Next.]"},
        {EnumFault::PastEndTick, &kNextOffline,
         "[nut<=endTick || nut==kRecordEndOffset], [Bad nextUnexaminedTick from Next.]"},
        {EnumFault::ShortBuffer, &kNextOffline,
         "[nRetd == numbufelems || nut == endTick || nut == kRecordEndOffset], [nRetd and nextUnexaminedTick "
         "inconsistent in Next.]"},
        {EnumFault::NeverEnds, &kNextOffline,
         "[preventinfiniteloop<4], [Enumerator isn't returning kRecordEndOffset at end of record]"},
        {EnumFault::OkAtEnd, &kNextOffline,
         "[hr == S_FALSE], [Enumerators should return S_FALSE when out of data and not filling.]"},
        {EnumFault::WrongEndOffset, &kNextOffline, "[nut==kRecordEndOffset || hr==S_OK], [Bad HResult from Next.]"},
        {EnumFault::BadResult, &kNextOnline, "[hr==S_OK || hr==S_FALSE], [Unexpected HResult from Next]"},
        {EnumFault::FalseBeforeEnd, &kNextOnline,
         "[hr==S_OK || nut==kRecordEndOffset], [S_FALSE and kRecordEndOffset must go together.]"},
        {EnumFault::PastEndTick, &kNextOnline,
         "[nut==kRecordEndOffset || nut <= itot], [NextUnusedTick returned by Next is bad.]"},
        {EnumFault::LostEventAfterReposition, &kBounce, "[tp1 == tp2], [Bounce gave different result! Peak was at "},
        {EnumFault::LostEventAfterReposition, &kBounceReusing, "[tp1 == tp2], [Bounce gave different result!"},
        {EnumFault::OffsetAfterReposition, &kBounce, "[fabs( to1 - to2 ) < 0.01]"},
        {EnumFault::OnlineDiffers, &kComparison,
         "[EventHelper::same(buf[i],vec[ndx+i])], [Event #0 differs between online and offline ("},
        {EnumFault::OnlineLosesLast, &kComparison, "[ndx==vec.size()], [Offline found 42 events, but online found 41 "
                                                   "events!]"},
        {EnumFault::WrongEndOffset, &kComparison, "[hr==S_OK || nut==kRecordEndOffset]"},
        {EnumFault::PositionOffByOne, &kSetSources,
         "[posok], [Incorrect position after SetSources (17000 instead of 16999 in record with 17000 ticks).]"},
    };
    for (const auto& broken : cases) {
        FixTheSeed();
        // Each row's fault takes the place of the one before, so nothing is reset between rows.
        host.Calculations().SetFault(broken.fault);
        const std::string failure = FailureOf(*broken.routine);
        // A routine that misses its fault yields an empty string, in which no check is found, so
        // the row fails. The expectation does not stop the loop, and one run reports all rows that
        // are wrong.
        EXPECT_NE(failure.find(broken.check), std::string::npos)
            << "fault " << static_cast<int>(broken.fault) << " expected " << broken.check << " failed with: " << failure;
    }
}

} // namespace
