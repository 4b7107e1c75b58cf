// RunBounceTest and RunSetSourcesTest: an enumerator placed anywhere in a record reports what a
// full read of the record finds there.
#include "testsuite/unittesthelperlib/Ran1.h"
#include "testsuite/unittesthelperlib/RoutineSupport.h"
#include "testsuite/unittesthelperlib/StandardRoutines.h"

#include "platform/win32/Clock.h"

#include <cmath>
#include <string>

namespace stdtests {

namespace {

constexpr LONG kToRecordEnd = 2147483647;
constexpr int kBounces = 50;

VYR::String Utf8(const std::string& text)
{
    return VYR::String(text.c_str(), VYR::String::kFromUtf8);
}

// An index in 0 .. count - 1 from a random number in (0, 1).
std::size_t Pick(std::size_t count, float random)
{
    // Scaling by just under count and cutting off the fraction keeps the result below count: for 5
    // and 0.5, 2.4999 becomes 2. count must be at least 1, which RunBounceTest checks for its
    // records and their events.
    return static_cast<std::size_t>((static_cast<double>(count) - 1 + 0.999999999) * random);
}

} // namespace

// Reads each record once in full as the reference, then repeatedly picks a record, an event in it
// and a starting tick from which that event should come first. Only the first event that Next
// returns is compared.
void RunBounceTest(const EnumTestConfig& config, bool reuseEnumerator)
{
    const LONG n = config.mNumSamplesToTest;
    const LONG records = config.mNumRecords;
    UT_CHECK(records > 0, "config.mNumRecords>0");
    // The places depend on the clock, so one run's failure need not show up in the next.
    Ran1State random = Ran1FromTime(static_cast<LONG>(static_cast<ULONG>(PlatformClock::NowUtc() / 1000000)));

    ComPtr<IKymoDataDocument> document = NewTestDocument();
    ComPtr<FormulaDataAdder> adder = NewFormulaAdder(document.Get());
    for (LONG i = 0; i < records; ++i)
        adder->AddRecord(config.mSourceExpressions, n, config.mSourceSampleRates, 0.0);
    AddDocumentObjects(config.mDocumentObjects, document.Get());

    std::vector<std::vector<VYREventBase>> results(static_cast<std::size_t>(records));
    {
        ExtLib::EventEnumDataGetter edg(document.Get(), 1);
        UT_CHECK(edg.CreateEnum(config.mEnumID, config.mArithString),
                 "edg.CreateEnum(config.mEnumID, config.mArithString)");
        for (LONG i = 0; i < records; ++i) {
            std::vector<VYREventBase>& nn = results[static_cast<std::size_t>(i)];
            UT_CHECK(edg.GetRecordData<VYREventBase>(i, nn), "edg.GetRecordData<TBufType>(i,results[i])");
            UT_CHECK(nn.size() > 0, "nn>0");
        }
    }

    ExtLib::EventEnumDataGetter edg2(document.Get(), 1);
    if (reuseEnumerator)
        edg2.CreateEnum(config.mEnumID, config.mArithString);
    for (int pass = 0; pass < kBounces; ++pass) {
        const std::size_t o = Pick(static_cast<std::size_t>(records), Ran1(random));
        const std::vector<VYREventBase>& events = results[o];
        std::size_t e = Pick(events.size(), Ran1(random));
        // Start ticks that should find event e run from just after the event before it up to its
        // own tick, or one less if a negative offset puts it before that tick. With events at 100
        // and 250, the latter at offset -0.3, the range is 101 to 249.
        const LONG lower = e == 0 ? 0 : events[e - 1].mPosition.mTickPosition + 1;
        const LONG upper = events[e].mPosition.mTickPosition - (events[e].mPosition.mTickOffset < 0 ? 1 : 0);
        // Neighbouring events can leave no range, for instance lower 101 and upper 100; the start
        // is then upper.
        LONG g = upper;
        if (lower < upper)
            g = lower + static_cast<LONG>((static_cast<double>(upper) - lower + 0.999999999) * Ran1(random));
        // The converted tick may lie before events that precede e, so e steps back past each one
        // that is still ahead of g.
        if (config.mOnline) {
            g = ConvertToOnlinePosition(static_cast<LONG>(o), g, document.Get());
            while (e > 0 && events[e - 1].mPosition.mTickPosition > g)
                --e;
        }
        // Dropping first gives each pass a new enumerator; otherwise the one made before the loop
        // is moved by SetSources alone.
        if (!reuseEnumerator) {
            edg2.DropEnum();
            edg2.CreateEnum(config.mEnumID, config.mArithString);
        }
        edg2.SetSources(TickPosition(static_cast<LONG>(o), g), TickIntervalOf(document.Get(), static_cast<LONG>(o)));
        ComPtr<IEventEnum> found = EventsOf(edg2);
        VYREventBase buffer[10];
        ULONG count = 0;
        LONG nut = 0;
        // count starts at 0, so a call that hands out nothing shows up in the n>0 check rather
        // than through its result.
        found->Next(sizeof(buffer), kToRecordEnd, buffer, &count, &nut);
        UT_CHECK_MSG(count <= 10, "n<=10", u"Next returned more events than the buffer holds.");
        UT_CHECK(count > 0, "n>0");
        edg2.DetachSources();

        const VYREventBase& got = buffer[0];
        const VYREventBase& expected = events[e];
        const LONG tp1 = got.mPosition.mTickPosition;
        const LONG tp2 = expected.mPosition.mTickPosition;
        UT_CHECK_MSG(tp1 == tp2, "tp1 == tp2",
                     Utf8("Bounce gave different result! Peak was at " + std::to_string(tp1) +
                          ", but bouncing put it at " + std::to_string(tp2) + "."));
        const float to1 = got.mPosition.mTickOffset;
        const float to2 = expected.mPosition.mTickOffset;
        // Ticks must match exactly, while offsets only have to agree to within 0.01.
        UT_CHECK(std::fabs(to1 - to2) < 0.01, "fabs( to1 - to2 ) < 0.01");
    }
}

// Only the position right after SetSources is judged; the enumerator placed there is not asked for
// events. The record has a fixed 17000 ticks instead of the configured number.
void RunSetSourcesTest(const EnumTestConfig& config)
{
    constexpr LONG kTicks = 17000;
    ComPtr<IKymoDataDocument> document = NewTestDocument();
    ComPtr<FormulaDataAdder> adder = NewFormulaAdder(document.Get());
    adder->AddRecord(config.mSourceExpressions, kTicks, config.mSourceSampleRates, 0.0);
    AddDocumentObjects(config.mDocumentObjects, document.Get());

    ExtLib::EventEnumDataGetter edg1(document.Get(), 1);
    UT_CHECK(edg1.CreateEnum(config.mEnumID, config.mArithString),
             "edg1.CreateEnum(config.mEnumID, config.mArithString)");
    std::vector<VYREventBase> vec;
    UT_CHECK(edg1.GetRecordData<VYREventBase>(0, vec), "edg1.GetRecordData<TBufType>(0,vec)");

    ExtLib::EventEnumDataGetter edg2(document.Get(), 1);
    UT_CHECK(edg2.CreateEnum(config.mEnumID, config.mArithString),
             "edg2.CreateEnum(config.mEnumID, config.mArithString)");
    // Ticks count from 0, so the last of 17000 is 16999.
    const LONG ticknum = kTicks - 1;
    UT_CHECK(edg2.SetSources(TickPosition(0, ticknum), TickIntervalOf(document.Get(), 0)),
             "edg2.SetSources(TickPosition(0,ticknum))");
    ComPtr<IEventEnum> events = EventsOf(edg2);
    // Starts at a value that differs from ticknum, so a GetPosition that writes nothing fails the
    // comparison.
    LONG p = -1;
    events->GetPosition(&p);
    const bool posok = p == ticknum;
    UT_CHECK_MSG(posok, "posok",
                 Utf8("Incorrect position after SetSources (" + std::to_string(p) + " instead of " +
                      std::to_string(ticknum) + " in record with " + std::to_string(kTicks) + " ticks)."));
    edg2.DetachSources();
}

} // namespace stdtests
