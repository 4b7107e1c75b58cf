// The event engine on known signals: the cycle peaks of a sine, the small data set whose edges
// decide what a cycle is, the per-cycle maximum and what the record's end does to both; and the
// same events however the data arrives or the reading is cut.
#include "CalcTestSupport.h"

#include <cmath>

namespace {

using namespace CalcTesting;

constexpr double kPi = 3.141592653589793;

TEST(EventDetection, FindsEachPeakOfASineAtItsNearestSampleAndNotTheOneTheRecordCutsOff)
{
    auto sine = Finished(Sampled(10240, [](double t) { return 10 * std::sin(10 * t); }));
    Reading reading = ReadEvents(EventsOver(u"PeakCyc(ch1,1,0,300)", sine).Get());

    std::vector<LONG> ticks;
    for (const KymoEventRecord& event : reading.events) {
        ticks.push_back(event.tick);
        EXPECT_NEAR(event.value, 10.0, 1e-3);
        EXPECT_LE(std::fabs(event.tickOffset), 0.5f);
    }
    // The seventeenth peak, near tick 10210, has not fallen by the hysteresis before the end.
    EXPECT_EQ(ticks, (std::vector<LONG>{157, 785, 1414, 2042, 2670, 3299, 3927, 4555, 5184, 5812, 6440, 7069, 7697,
                                        8325, 8954, 9582}));
    // The offset moves each peak to where the sine's top really lies.
    for (std::size_t m = 0; m < reading.events.size(); ++m)
        EXPECT_NEAR(reading.events[m].tick + reading.events[m].tickOffset, (4 * m + 1) * 50 * kPi, 0.01);
    EXPECT_EQ(reading.results.back(), S_FALSE);
    EXPECT_EQ(reading.lastTick, kRecordEndOffset);
}

TEST(EventDetection, TakesABumpBelowTheHysteresisForNoCycleAndLeavesTheLastCycleWithoutAMaximum)
{
    auto edges = Finished({0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.999f, 0.0f, 1.0f, 1.001f, 0.0f, 0.0f});
    Reading reading = ReadEvents(EventsOver(u"EventMax(ch1,PeakCyc(ch1,1,0,300))", edges).Get());

    ASSERT_EQ(reading.events.size(), 3u);
    EXPECT_EQ(reading.events[0].tick, 1);
    EXPECT_EQ(reading.events[0].value, 1.0);
    EXPECT_EQ(reading.events[1].tick, 3);
    EXPECT_EQ(reading.events[1].value, 1.0) << "the cycle from tick 3 holds the 0.999 bump, below 1.0";
    EXPECT_EQ(reading.events[2].tick, 8);
    EXPECT_TRUE(std::isnan(reading.events[2].value)) << "the last cycle has no end in the record";
    // 1.0 then 1.001: the top lies between the two samples, just after the first.
    EXPECT_NEAR(reading.events[2].tickOffset, -0.5, 0.001);
}

TEST(EventDetection, KeepsTheCycleLimitsInSeconds)
{
    // A cosine of 1 s cycles with a bump of 3 on each falling edge, 100 ms after the top.
    auto rippled = Finished(Sampled(3000, [](double t) {
        const double phase = std::fmod(t, 1.0);
        return 10 * std::cos(2 * kPi * t) + (phase >= 0.1 && phase < 0.11 ? 3.0 : 0.0);
    }));
    auto ticksOf = [](const Reading& reading) {
        std::vector<LONG> ticks;
        for (const KymoEventRecord& event : reading.events)
            ticks.push_back(event.tick);
        return ticks;
    };
    // The first top is the record's first sample: nothing rose to it. Each bump rises well
    // above the falling edge, so without a shortest cycle it is a cycle of its own.
    EXPECT_EQ(ticksOf(ReadEvents(EventsOver(u"PeakCyc(ch1, 1, 0, 0)", rippled).Get())),
              (std::vector<LONG>{100, 1000, 1100, 2000, 2100}));
    EXPECT_EQ(ticksOf(ReadEvents(EventsOver(u"PeakCyc(ch1, 1, 0.2, 0)", rippled).Get())),
              (std::vector<LONG>{100, 1000, 2000}));

    // A drift so slow that its rise takes 2 s: within a longest cycle of 1 s it never arms.
    auto drift = Finished(Sampled(6000, [](double t) { return t < 2.0 ? t : 4.0 - t; }));
    EXPECT_EQ(ReadEvents(EventsOver(u"PeakCyc(ch1,1,0,10)", drift).Get()).events.size(), 1u);
    EXPECT_TRUE(ReadEvents(EventsOver(u"PeakCyc(ch1,1,0,1)", drift).Get()).events.empty());
}

// The suite's signal: 1.5 sin(10 t), 3000 ticks, events of the cycle maximum.
std::shared_ptr<GrowingSamples> SuiteSignal(int ticks = 3000)
{
    return Finished(Sampled(ticks, [](double t) { return 1.5 * std::sin(10 * t); }));
}

constexpr char16_t kSuiteExpression[] = u"EventMax(ch1,PeakCyc(ch1,1,0,300))";

TEST(EventDetection, GivesTheSameEventsForARecordCutAtAnyTickWhileItGrowsAsWhenItIsComplete)
{
    auto complete = SuiteSignal();
    const Reading offline = ReadEvents(EventsOver(kSuiteExpression, complete).Get(), 3);
    ASSERT_EQ(offline.events.size(), 5u);

    for (std::size_t cut = 1; cut < complete->samples.size(); cut += 7) {
        auto growing = std::make_shared<GrowingSamples>();
        growing->samples.assign(complete->samples.begin(), complete->samples.begin() + cut);
        ComPtr<IEventEnum> events = EventsOver(kSuiteExpression, growing);
        Reading before = ReadEvents(events.Get(), 3);
        ASSERT_LE(before.lastTick, static_cast<LONG>(cut)) << "cut at " << cut;
        growing->samples = complete->samples;
        growing->finished = true;
        Reading after = ReadEvents(events.Get(), 3);
        before.events.insert(before.events.end(), after.events.begin(), after.events.end());
        ASSERT_TRUE(SameEvents(before.events, offline.events)) << "cut at " << cut;
        EXPECT_EQ(after.lastTick, kRecordEndOffset);
    }
}

TEST(EventDetection, ExaminesTheDataUpToTheEndTickWhenItReturnsLessThanTheBufferHolds)
{
    auto complete = SuiteSignal();
    const Reading whole = ReadEvents(EventsOver(kSuiteExpression, complete).Get(), 100);
    for (LONG endTick = 1; endTick < 3000; endTick += 13) {
        ComPtr<IEventEnum> events = EventsOver(kSuiteExpression, complete);
        Reading first = ReadEvents(events.Get(), 1, endTick);
        EXPECT_EQ(first.lastTick, endTick);
        Reading rest = ReadEvents(events.Get(), 1);
        first.events.insert(first.events.end(), rest.events.begin(), rest.events.end());
        ASSERT_TRUE(SameEvents(first.events, whole.events)) << "end tick " << endTick;
    }
}

TEST(EventDetection, RepositionedReportsTheFirstEventAtOrAfterThePositionAsAFullReadFindsIt)
{
    auto complete = SuiteSignal();
    const Reading whole = ReadEvents(EventsOver(kSuiteExpression, complete).Get(), 100);
    for (LONG tick = 0; tick < 3000; tick += 11) {
        ComPtr<IEventEnum> events = EventsOver(kSuiteExpression, complete, tick);
        LONG position = -1;
        events->GetPosition(&position);
        EXPECT_EQ(position, tick);
        const Reading from = ReadEvents(events.Get(), 100);
        auto expected = std::find_if(whole.events.begin(), whole.events.end(),
                                     [tick](const KymoEventRecord& event) { return event.tick >= tick; });
        ASSERT_TRUE(SameEvents(from.events, std::vector<KymoEventRecord>(expected, whole.events.end())))
            << "from tick " << tick;
    }
}

TEST(EventDetection, ClonesSkipsAndResetsWithinTheRecord)
{
    auto complete = SuiteSignal();
    ComPtr<IEventEnum> events = EventsOver(kSuiteExpression, complete);
    const Reading whole = ReadEvents(EventsOver(kSuiteExpression, complete).Get(), 100);

    ULONG skipped = 0;
    EXPECT_EQ(events->Skip(2, &skipped), S_OK);
    EXPECT_EQ(skipped, 2u);
    ComPtr<IEventEnum> clone;
    ASSERT_EQ(events->Clone(clone.Out()), S_OK);
    const Reading rest = ReadEvents(events.Get());
    EXPECT_TRUE(SameEvents(ReadEvents(clone.Get()).events, rest.events)) << "the clone goes on from the same place";
    EXPECT_TRUE(SameEvents(rest.events, std::vector<KymoEventRecord>(whole.events.begin() + 2, whole.events.end())));

    EXPECT_EQ(events->Skip(1, &skipped), S_FALSE) << "past the record's end";
    EXPECT_EQ(skipped, 0u);
    EXPECT_EQ(events->Reset(), S_OK);
    EXPECT_TRUE(SameEvents(ReadEvents(events.Get()).events, whole.events));
}

TEST(EventDetection, KeepsTheRulesOfNextAtTheRecordsEndAndRefusesWhatItCannotDo)
{
    ComPtr<IEventEnum> events = EventsOver(kSuiteExpression, SuiteSignal(500));
    KymoEventRecord buffer[4];
    ULONG count = 99;
    LONG tick = 0;
    EXPECT_EQ(events->Next(15, kRecordEndOffset, buffer, &count, &tick), E_INVALIDARG) << "room for no event";
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(events->Next(sizeof(buffer), kRecordEndOffset, nullptr, &count, &tick), E_POINTER);
    for (int call = 0; call < 3; ++call) {
        // Once the record is done, every further call says so again.
        HRESULT hr = events->Next(sizeof(buffer), kRecordEndOffset, buffer, &count, &tick);
        EXPECT_EQ(tick, kRecordEndOffset);
        EXPECT_EQ(hr, S_FALSE);
    }
    events->GetPosition(&tick);
    EXPECT_EQ(tick, kRecordEndOffset);
}

} // namespace
