/*
 * Checks interlocked counters, critical sections and one-time initialisation, mostly with real
 * threads. Threads are joined before the test reads what they wrote, so those reads need no lock.
 */
#include "platform/win32/CriticalSection.h"
#include "platform/win32/InitOnce.h"
#include "platform/win32/Interlocked.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

TEST(Interlocked, CountsAreExactUnderContention)
{
    LONG count = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 10000; ++i) {
                InterlockedIncrement(&count);
                InterlockedIncrement(&count);
                InterlockedDecrement(&count);
            }
        });
    for (auto& thread : threads)
        thread.join();
    // Each pass adds 1 + 1 - 1 = 1, so 8 threads of 10000 passes give 80000; a lost update would
    // change the total.
    EXPECT_EQ(count, 80000);
    EXPECT_EQ(InterlockedCompareExchange(&count, 5, 80000), 80000);
    EXPECT_EQ(count, 5);
    // The old value is returned either way; 9 is not stored, because 5 differs from the expected
    // 1.
    EXPECT_EQ(InterlockedCompareExchange(&count, 9, 1), 5);
    EXPECT_EQ(count, 5);
}

TEST(CriticalSection, IsRecursiveAndExcludesOtherThreads)
{
    CRITICAL_SECTION section;
    ASSERT_TRUE(InitializeCriticalSectionEx(&section, 4000, 0));
    EnterCriticalSection(&section);
    EnterCriticalSection(&section); // the owner may enter again
    bool otherGotIn = true;
    std::thread([&] { otherGotIn = TryEnterCriticalSection(&section) != FALSE; }).join();
    EXPECT_FALSE(otherGotIn);
    // Two enters need two leaves before another thread can get in.
    LeaveCriticalSection(&section);
    LeaveCriticalSection(&section);
    std::thread([&] {
        otherGotIn = TryEnterCriticalSection(&section) != FALSE;
        if (otherGotIn)
            LeaveCriticalSection(&section);
    }).join();
    EXPECT_TRUE(otherGotIn);
    DeleteCriticalSection(&section);
}

TEST(InitOnce, RunsOnceAcrossThreadsAndHandsOutTheContext)
{
    // A lambda without captures can use these only because they are static.
    static INIT_ONCE once = INIT_ONCE_STATIC_INIT;
    static LONG runs = 0;
    static int value = 7;
    auto init = [](PINIT_ONCE, PVOID, PVOID* context) -> BOOL {
        InterlockedIncrement(&runs);
        // Gives other threads a chance to arrive while the first run is still under way.
        std::this_thread::yield();
        *context = &value;
        return TRUE;
    };
    std::vector<std::thread> threads;
    std::vector<void*> seen(8);
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] { InitOnceExecuteOnce(&once, init, nullptr, &seen[t]); });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(runs, 1);
    for (void* context : seen)
        EXPECT_EQ(context, &value);
}

TEST(InitOnce, AFailedRunLeavesItForTheNextCaller)
{
    INIT_ONCE once = INIT_ONCE_STATIC_INIT;
    int calls = 0;
    auto flaky = [](PINIT_ONCE, PVOID parameter, PVOID*) -> BOOL {
        int& count = *static_cast<int*>(parameter);
        return ++count >= 2 ? TRUE : FALSE;
    };
    EXPECT_FALSE(InitOnceExecuteOnce(&once, flaky, &calls, nullptr));
    EXPECT_TRUE(InitOnceExecuteOnce(&once, flaky, &calls, nullptr));
    EXPECT_TRUE(InitOnceExecuteOnce(&once, flaky, &calls, nullptr));
    // The third call finds the work done and does not run flaky again.
    EXPECT_EQ(calls, 2);
}

} // namespace
