// A WM_TIMER through the event queue to a window procedure, beside the same number of bare
// event-queue items: what the window manager adds to each tick of the virtual clock.
#include "platform/win32/Clock.h"
#include "platform/win32/EventQueue.h"
#include "platform/win32/Window.h"

#include <benchmark/benchmark.h>

#include <functional>

namespace {

constexpr PlatformClock::Microseconds kMillisecond = 1000;
constexpr int kTicks = 1000;

int gTicks = 0;

LRESULT CALLBACK CountingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TIMER) {
        ++gTicks;
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void StartVirtualClock()
{
    EventQueue::Clear();
    PlatformClock::UseVirtual(PlatformClock::FromCalendar(2026, 3, 1, 8, 0, 0), 0);
    gTicks = 0;
}

// Baseline: a repeating item that schedules its successor, as a timer does, without windows.
void BareQueueItems(benchmark::State& state)
{
    StartVirtualClock();
    std::function<void()> tick = [&] {
        ++gTicks;
        EventQueue::ScheduleAfter(10 * kMillisecond, tick);
    };
    EventQueue::ScheduleAfter(10 * kMillisecond, tick);
    for (auto _ : state)
        EventQueue::RunFor(kTicks * 10 * kMillisecond);
    EventQueue::Clear();
    state.SetItemsProcessed(gTicks);
}

void WindowTimerTicks(benchmark::State& state)
{
    StartVirtualClock();
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = CountingProcedure;
    windowClass.lpszClassName = u"BenchTimerWindow";
    RegisterClassExW(&windowClass);
    HWND window = CreateWindowExW(0, u"BenchTimerWindow", u"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    SetTimer(window, 1, 10, nullptr);
    for (auto _ : state)
        EventQueue::RunFor(kTicks * 10 * kMillisecond);
    DestroyWindow(window);
    UnregisterClassW(u"BenchTimerWindow", nullptr);
    EventQueue::Clear();
    if (gTicks != static_cast<int>(state.iterations()) * kTicks)
        state.SkipWithError("timer ticks went missing");
    state.SetItemsProcessed(gTicks);
}

BENCHMARK(BareQueueItems);
BENCHMARK(WindowTimerTicks);

} // namespace
