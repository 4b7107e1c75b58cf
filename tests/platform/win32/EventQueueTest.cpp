#include "platform/win32/EventQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using PlatformClock::Microseconds;
constexpr Microseconds kSecond = 1000000;

class EventQueueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EventQueue::Clear();
        start = PlatformClock::FromCalendar(2026, 3, 1, 8, 0, 0);
        PlatformClock::UseVirtual(start, 0);
    }
    void TearDown() override
    {
        EventQueue::Clear();
        PlatformClock::UseReal();
    }
    // Seconds since the start of the test, read when an item runs.
    double Elapsed() const { return static_cast<double>(PlatformClock::NowUtc() - start) / kSecond; }

    Microseconds start = 0;
};

TEST_F(EventQueueTest, RunsItemsInClockOrderAndMovesTheVirtualClock)
{
    std::vector<std::string> log;
    EventQueue::ScheduleAfter(3600 * kSecond, [&] { log.push_back("hour@" + std::to_string(Elapsed())); });
    EventQueue::ScheduleAfter(5 * kSecond, [&] { log.push_back("b@" + std::to_string(Elapsed())); });
    EventQueue::ScheduleAfter(5 * kSecond, [&] { log.push_back("c@" + std::to_string(Elapsed())); }); // same time: order kept
    EventQueue::Post([&] { log.push_back("posted@" + std::to_string(Elapsed())); });
    EXPECT_EQ(EventQueue::RunFor(10 * kSecond), 3u);
    EXPECT_EQ(Elapsed(), 10.0); // left at the end of the run
    EXPECT_EQ(EventQueue::Pending(), 1u);
    EventQueue::RunFor(24 * 3600 * kSecond);
    EXPECT_EQ(log, (std::vector<std::string>{"posted@0.000000", "b@5.000000", "c@5.000000", "hour@3600.000000"}));
}

TEST_F(EventQueueTest, WorkCanAddAndCancelItemsWhileTheQueueRuns)
{
    std::vector<double> ticks;
    EventQueue::ItemId doomed = EventQueue::ScheduleAfter(2500000, [&] { ticks.push_back(-1); });
    // A repeating one-second timer, as a window timer would be.
    std::function<void()> tick = [&] {
        ticks.push_back(Elapsed());
        if (ticks.size() == 2) {
            EXPECT_TRUE(EventQueue::Cancel(doomed));
        }
        if (ticks.size() < 4)
            EventQueue::ScheduleAfter(kSecond, tick);
    };
    EventQueue::ScheduleAfter(kSecond, tick);
    EventQueue::RunFor(60 * kSecond);
    EXPECT_EQ(ticks, (std::vector<double>{1, 2, 3, 4}));
    EXPECT_FALSE(EventQueue::Cancel(doomed)); // already gone
}

TEST_F(EventQueueTest, RunsUntilAConditionHoldsOrNothingIsLeftBeforeTheLimit)
{
    int count = 0;
    for (int i = 1; i <= 5; ++i)
        EventQueue::ScheduleAfter(i * kSecond, [&] { ++count; });
    EXPECT_TRUE(EventQueue::RunUntilCondition([&] { return count == 3; }, start + 3600 * kSecond));
    EXPECT_EQ(Elapsed(), 3.0);
    EXPECT_FALSE(EventQueue::RunUntilCondition([&] { return count == 9; }, start + 3600 * kSecond));
    EXPECT_EQ(count, 5);
    EXPECT_EQ(EventQueue::NextDue(), -1);
}

} // namespace

namespace {

// Work whose destruction uses the queue, as work holding the last reference to a host object may.
struct UsesQueueWhenDestroyed {
    std::shared_ptr<int> count;
    ~UsesQueueWhenDestroyed()
    {
        ++*count;
        EventQueue::Pending(); // would deadlock under the queue's lock
    }
};

EventQueue::Work WorkCounting(const std::shared_ptr<int>& count)
{
    auto guard = std::make_shared<UsesQueueWhenDestroyed>();
    guard->count = count;
    return [guard] {};
}

// The queue keeps the places of items that ran for new ones: an item's id still names that
// item alone, and items in kept places run in clock order like any other.
TEST_F(EventQueueTest, AnIdNamesItsItemOnlyWhenItsPlaceServesAnother)
{
    std::vector<std::string> ran;
    const EventQueue::ItemId first = EventQueue::ScheduleAfter(kSecond, [&] { ran.push_back("first"); });
    EXPECT_EQ(EventQueue::RunFor(kSecond), 1u);
    const EventQueue::ItemId later = EventQueue::ScheduleAfter(3 * kSecond, [&] { ran.push_back("later"); });
    const EventQueue::ItemId sooner = EventQueue::ScheduleAfter(kSecond, [&] { ran.push_back("sooner"); });
    const EventQueue::ItemId dropped = EventQueue::ScheduleAfter(2 * kSecond, [&] { ran.push_back("dropped"); });
    EXPECT_FALSE(EventQueue::Cancel(first));
    EXPECT_TRUE(EventQueue::Cancel(dropped));
    // The cancelled item's place serves the next one, which its id does not name.
    const EventQueue::ItemId reused = EventQueue::ScheduleAfter(4 * kSecond, [&] { ran.push_back("reused"); });
    EXPECT_FALSE(EventQueue::Cancel(dropped));
    EXPECT_NE(later, first);
    EXPECT_NE(sooner, first);
    EXPECT_NE(reused, dropped);
    EXPECT_EQ(EventQueue::RunFor(5 * kSecond), 3u);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "sooner", "later", "reused"}));
    EXPECT_FALSE(EventQueue::Cancel(later));
    EXPECT_EQ(EventQueue::Pending(), 0u);
}

// A repeating item goes back into the queue with its own work (a mutable count here) and takes
// its turn as an item scheduled when it asked.
TEST_F(EventQueueTest, AnItemRunsAgainWithItsWorkInTheOrderOfItsRequest)
{
    std::vector<std::string> ran;
    EventQueue::ItemId repeating = 0;
    EventQueue::ItemId firstId = EventQueue::ScheduleAfter(kSecond, [&, runs = 0]() mutable {
        ran.push_back("repeating " + std::to_string(++runs));
        if (runs == 1) {
            EventQueue::ScheduleAfter(kSecond, [&] { ran.push_back("asked before"); });
            repeating = EventQueue::RunAgainAt(start + 2 * kSecond);
            EventQueue::ScheduleAfter(kSecond, [&] { ran.push_back("asked after"); });
        } else if (runs < 4) {
            repeating = EventQueue::RunAgainAt(PlatformClock::NowUtc() + kSecond);
        }
    });
    EXPECT_EQ(EventQueue::RunFor(2 * kSecond), 4u);
    EXPECT_EQ(ran, (std::vector<std::string>{"repeating 1", "asked before", "repeating 2", "asked after"}));
    EXPECT_NE(repeating, 0u);
    EXPECT_FALSE(EventQueue::Cancel(firstId)); // the id it had before names nothing
    EXPECT_EQ(EventQueue::Pending(), 1u);
    EXPECT_EQ(EventQueue::NextDue(), start + 3 * kSecond);
    EXPECT_EQ(EventQueue::RunFor(5 * kSecond), 2u); // it stops asking after its fourth run
    EXPECT_EQ(ran.back(), "repeating 4");
    EXPECT_EQ(EventQueue::Pending(), 0u);

    // Cancelled by its new id, from its own work or from outside, it runs no more; nor once the
    // queue is cleared meanwhile.
    struct Case {
        const char* what;
        int stopRun; // the run that stops it from its own work; 0: stopped from outside
        bool clears;
    };
    for (const Case& test : {Case{"its own work", 2, false}, Case{"outside", 0, false}, Case{"clearing", 3, true}}) {
        SCOPED_TRACE(test.what);
        int runs = 0;
        EventQueue::ScheduleAfter(kSecond, [&] {
            ++runs;
            repeating = EventQueue::RunAgainAt(PlatformClock::NowUtc() + kSecond);
            if (runs != test.stopRun)
                return;
            if (test.clears) {
                EventQueue::Clear();
            } else {
                EXPECT_TRUE(EventQueue::Cancel(repeating));
            }
        });
        EventQueue::RunFor(kSecond);
        if (test.stopRun == 0) {
            EXPECT_TRUE(EventQueue::Cancel(repeating));
        }
        EventQueue::RunFor(5 * kSecond);
        EXPECT_EQ(runs, std::max(test.stopRun, 1));
        EXPECT_EQ(EventQueue::Pending(), 0u);
        EXPECT_FALSE(EventQueue::Cancel(repeating));
    }
}

TEST_F(EventQueueTest, OnlyTheWorkOfATimedItemCanAskToRunAgain)
{
    EXPECT_EQ(EventQueue::RunAgainAt(start + kSecond), 0u);
    EventQueue::ItemId fromReturnWork = 1;
    int returnRuns = 0;
    EventQueue::AtReturn([&] {
        ++returnRuns;
        fromReturnWork = EventQueue::RunAgainAt(start + kSecond);
    });
    EventQueue::RunDue();
    EXPECT_EQ(fromReturnWork, 0u);
    EXPECT_EQ(returnRuns, 1);
    EXPECT_EQ(EventQueue::Pending(), 0u);

    // Inside an item, a nested run's items ask for themselves, and the outer one for itself.
    std::vector<std::string> ran;
    EventQueue::ScheduleAfter(kSecond, [&] {
        ran.push_back("outer");
        if (ran.size() > 1)
            return;
        EventQueue::ScheduleAfter(0, [&] { ran.push_back("inner"); });
        EventQueue::RunDue();
        EventQueue::RunAgainAt(PlatformClock::NowUtc() + kSecond);
    });
    EXPECT_EQ(EventQueue::RunFor(3 * kSecond), 2u); // the inner item counts in the nested run
    EXPECT_EQ(ran, (std::vector<std::string>{"outer", "inner", "outer"}));
}

TEST_F(EventQueueTest, WorkIsDestroyedOutsideTheQueuesLock)
{
    auto ran = std::make_shared<int>(0), cancelled = std::make_shared<int>(0), cleared = std::make_shared<int>(0);
    EventQueue::Post(WorkCounting(ran));
    EventQueue::ItemId item = EventQueue::ScheduleAfter(kSecond, WorkCounting(cancelled));
    EventQueue::ScheduleAfter(2 * kSecond, WorkCounting(cleared));
    EventQueue::RunDue();
    EventQueue::Cancel(item);
    EventQueue::Clear();
    EXPECT_EQ(*ran, 1);
    EXPECT_EQ(*cancelled, 1);
    EXPECT_EQ(*cleared, 1);
}

} // namespace
