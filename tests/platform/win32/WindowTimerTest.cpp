/*
 * Checks window timers against a virtual clock, so that seconds of ticking cost no real time and
 * the tick times are exact. Setting a timer queues an event, running the queue advances the clock
 * and delivers WM_TIMER to the recording handler, and the handler stamps the clock's time into the
 * log entry. The tests then compare the list of tick times, along with the number of events still
 * pending. A handler has to be installed with StampTimers before the queue runs, or the recorded
 * times mean nothing.
 */
#include "MessageRecorder.h"

#include "platform/win32/Clock.h"
#include "platform/win32/EventQueue.h"
#include "platform/win32/Window.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using MessageRecorder::CurrentHandler;
using MessageRecorder::Log;
using PlatformClock::Microseconds;
// The clock counts in microseconds, whereas SetTimer takes milliseconds, so 1000 there equals one
// kSecond here.
constexpr Microseconds kSecond = 1000000;

// Adds tick times to the shared message log; the log, the current handler and the start time come
// from the base fixture.
class WindowTimerTest : public MessageRecorder::Fixture {
protected:
    // Seconds since the start at each WM_TIMER the window received with the id.
    std::vector<double> Ticks(HWND window, UINT_PTR id) const
    {
        std::vector<double> ticks;
        for (const auto& received : Log()) {
            // Two windows may use the same id, so both the handle and the id have to match.
            if (received.window == window && received.message == WM_TIMER && received.wParam == id)
                ticks.push_back(static_cast<double>(received.lParam) / kSecond);
        }
        return ticks;
    }
    // Records the time of each WM_TIMER in its lParam slot of the log.
    void StampTimers(std::function<void(UINT_PTR id)> also = nullptr)
    {
        CurrentHandler() = [this, also](HWND, UINT message, WPARAM wParam, LPARAM, LRESULT&) {
            if (message != WM_TIMER)
                return false;
            // The message is already in the log when the handler runs, so the last entry is the
            // one being handled. It must be stamped before the extra callback, which may itself
            // read the ticks or cause further messages.
            Log().back().lParam = static_cast<LPARAM>(PlatformClock::NowUtc() - start);
            if (also)
                also(wParam);
            return true;
        };
    }
};

TEST_F(WindowTimerTest, ARepeatingTimerTicksOnTheVirtualClock)
{
    HWND panel = Make();
    StampTimers();
    EXPECT_EQ(SetTimer(panel, 7, 1000, nullptr), 7u);
    EventQueue::RunFor(3 * kSecond);
    EXPECT_EQ(Ticks(panel, 7), (std::vector<double>{1, 2, 3}));
    // A repeating timer keeps just its next tick in the queue, here the one due at 4 s.
    EXPECT_EQ(EventQueue::Pending(), 1u);
}

TEST_F(WindowTimerTest, SettingTheSameIdReplacesTheTimerAndKillingStopsIt)
{
    HWND panel = Make();
    HWND other = Make();
    StampTimers();
    SetTimer(panel, 1, 1000, nullptr);
    SetTimer(other, 1, 1500, nullptr); // same id on another window: a timer of its own
    EventQueue::RunFor(kSecond / 2);
    SetTimer(panel, 1, 2000, nullptr); // from 0.5 s on, every 2 s
    EventQueue::RunFor(4 * kSecond);
    // The replacement counts from the moment it was set: 0.5 + 2 = 2.5, then 4.5. The old tick due
    // at 1 s never arrives. A tick due exactly at the end of the run is still delivered.
    EXPECT_EQ(Ticks(panel, 1), (std::vector<double>{2.5, 4.5}));
    EXPECT_EQ(Ticks(other, 1), (std::vector<double>{1.5, 3.0, 4.5}));

    EXPECT_TRUE(KillTimer(panel, 1));
    EXPECT_FALSE(KillTimer(panel, 1));
    EXPECT_FALSE(KillTimer(panel, 99));
    EventQueue::RunFor(10 * kSecond);
    EXPECT_EQ(Ticks(panel, 1).size(), 2u);
    // The clock went from 4.5 to 14.5 s, which adds 6, 7.5, 9, 10.5, 12 and 13.5 to the three
    // ticks before.
    EXPECT_EQ(Ticks(other, 1).size(), 9u);
    // Set again after it was killed, as a schedule does after each recording.
    SetTimer(panel, 1, 1000, nullptr);
    EventQueue::RunFor(2 * kSecond);
    EXPECT_EQ(Ticks(panel, 1), (std::vector<double>{2.5, 4.5, 15.5, 16.5}));

    EXPECT_EQ(SetTimer(reinterpret_cast<HWND>(0x4321), 1, 1000, nullptr), 0u);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
}

TEST_F(WindowTimerTest, AHandlerThatRunsLongSkipsMissedPeriodsInsteadOfPilingThemUp)
{
    HWND panel = Make();
    std::vector<std::size_t> pendingInHandler;
    StampTimers([&](UINT_PTR) {
        // Reads 0 in every tick: the next one is not queued while the handler still runs, which is
        // what keeps ticks from piling up.
        pendingInHandler.push_back(EventQueue::Pending());
        if (pendingInHandler.size() == 1)
            PlatformClock::Advance(2 * kSecond + kSecond / 2); // the first tick takes 2.5 s
    });
    SetTimer(panel, 1, 1000, nullptr);
    EventQueue::RunFor(6 * kSecond);
    // Due again at 2 s and 3 s while the first ran: one tick at 4 s, then on the grid.
    EXPECT_EQ(Ticks(panel, 1), (std::vector<double>{1, 4, 5, 6}));
    EXPECT_EQ(pendingInHandler, (std::vector<std::size_t>{0, 0, 0, 0}));
    EXPECT_EQ(EventQueue::Pending(), 1u);
}

TEST_F(WindowTimerTest, AHandlerMayKillOrReplaceItsOwnTimer)
{
    HWND panel = Make();
    StampTimers([&](UINT_PTR id) {
        if (id == 1)
            KillTimer(panel, 1);
        // The current tick is already logged, so a count of 1 means the first one. The replacement
        // with a period of 3 s then gives 1 + 3 = 4 and 7, and it must not be overwritten when the
        // handler returns.
        if (id == 2 && Ticks(panel, 2).size() == 1)
            SetTimer(panel, 2, 3000, nullptr);
    });
    SetTimer(panel, 1, 1000, nullptr);
    SetTimer(panel, 2, 1000, nullptr);
    EventQueue::RunFor(8 * kSecond);
    EXPECT_EQ(Ticks(panel, 1), (std::vector<double>{1}));
    EXPECT_EQ(Ticks(panel, 2), (std::vector<double>{1, 4, 7}));
}

// A timer procedure gets no pointer of the caller's, so its calls are collected in a static list.
// That list outlives a test and has to be cleared before use.
std::vector<std::pair<HWND, UINT_PTR>>& ProcedureCalls()
{
    static std::vector<std::pair<HWND, UINT_PTR>> calls;
    return calls;
}

void CALLBACK CountingTimerProc(HWND window, UINT message, UINT_PTR id, DWORD)
{
    EXPECT_EQ(message, WM_TIMER);
    ProcedureCalls().emplace_back(window, id);
}

TEST_F(WindowTimerTest, ATimerProcedureIsCalledInPlaceOfTheWindowsProcedure)
{
    ProcedureCalls().clear();
    HWND panel = Make();
    SetTimer(panel, 3, 1000, CountingTimerProc);
    // Without a window the requested id is not used; the returned one identifies the timer and is
    // needed to kill it.
    const UINT_PTR windowless = SetTimer(nullptr, 0, 1000, CountingTimerProc);
    EXPECT_NE(windowless, 0u);
    EXPECT_EQ(SetTimer(nullptr, 0, 1000, nullptr), 0u); // nobody to tell
    // Drops what creating the window logged, so that an empty log afterwards proves no WM_TIMER
    // went to the window.
    Log().clear();
    EventQueue::RunFor(2 * kSecond);
    EXPECT_TRUE(Log().empty());
    // Both timers fall due at the same moments, and they are called in the order in which they
    // were set.
    EXPECT_EQ(ProcedureCalls(), (std::vector<std::pair<HWND, UINT_PTR>>{
                                    {panel, 3}, {nullptr, windowless}, {panel, 3}, {nullptr, windowless}}));
    EXPECT_TRUE(KillTimer(nullptr, windowless));
}

TEST_F(WindowTimerTest, DestroyingAWindowKillsItsTimersAndThoseOfItsChildren)
{
    HWND panel = Make();
    HWND child = Make(panel, 1);
    StampTimers();
    SetTimer(panel, 1, 1000, nullptr);
    SetTimer(child, 1, 1000, nullptr);
    EXPECT_EQ(EventQueue::Pending(), 2u);
    // The child goes with the panel, and its pending tick goes too, although only the panel was
    // named.
    DestroyWindow(panel);
    EXPECT_EQ(EventQueue::Pending(), 0u);

    // Destroyed from its own tick: the timer stops with it.
    HWND other = Make();
    // The window disappears while its own tick is being handled, so the timer must not be queued
    // again on return.
    StampTimers([&](UINT_PTR) { DestroyWindow(other); });
    SetTimer(other, 1, 1000, nullptr);
    EventQueue::RunFor(5 * kSecond);
    EXPECT_EQ(Ticks(other, 1), (std::vector<double>{1}));
    EXPECT_FALSE(IsWindow(other));
    EXPECT_EQ(EventQueue::Pending(), 0u);
}

} // namespace
