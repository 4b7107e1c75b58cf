// The real Recurra.so in the stand-in host, running a schedule on the virtual clock: one bare
// window-timer dispatch through the event queue; one tick of a running schedule between two
// recordings with the painting it causes, beside that dispatch in the same run so that the
// engine's share shows, and the same tick within a long run that paints only as it returns;
// the running panel painted anew beside a bare fill of its area; and a month of eight data
// files recorded hour after hour. Each counts the heap allocations of
// the panel's ticks, those between recordings and those of the ticks that start and end them.
#include "host/app/DocumentManager.h"
#include "host/app/ExecutablePath.h"
#include "host/app/HostCommands.h"
#include "host/app/KymorexHost.h"
#include "host/app/MemoryDataFileStore.h"
#include "host/cli/scenario/SettingsDialogAnswer.h"
#include "host/framework/HOXFrameWork.h"
#include "platform/gdi/Shapes.h"
#include "platform/gdi/SystemColours.h"
#include "platform/win32/Clock.h"
#include "platform/win32/EventQueue.h"
#include "platform/win32/MessageBox.h"
#include "platform/win32/MessageDispatch.h"
#include "platform/win32/ModalScript.h"
#include "platform/win32/WideChar.h"
#include "platform/win32/Window.h"
#include "platform/win32/WindowMessages.h"
#include "platform/win32/WindowTimer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// Every operator new of the process comes here: the program's definitions take the place of the
// standard library's for the shared libraries too, the module among them.
namespace {

std::atomic<std::uint64_t> gAllocations{0};
std::atomic<std::uint64_t> gAllocatedBytes{0};

void* Allocate(std::size_t size, std::size_t alignment = 0)
{
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    gAllocatedBytes.fetch_add(size, std::memory_order_relaxed);
    if (size == 0)
        size = 1;
    void* memory = nullptr;
    if (alignment > alignof(std::max_align_t)) {
        if (posix_memalign(&memory, alignment, size) != 0)
            memory = nullptr;
    } else {
        memory = std::malloc(size);
    }
    return memory;
}

void* AllocateOrThrow(std::size_t size, std::size_t alignment = 0)
{
    void* memory = Allocate(size, alignment);
    if (memory == nullptr)
        throw std::bad_alloc();
    return memory;
}

} // namespace

void* operator new(std::size_t size)
{
    return AllocateOrThrow(size);
}
void* operator new[](std::size_t size)
{
    return AllocateOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment)
{
    return AllocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return AllocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return Allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return Allocate(size, static_cast<std::size_t>(alignment));
}
void operator delete(void* memory) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory) noexcept
{
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept
{
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept
{
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept
{
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept
{
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept
{
    std::free(memory);
}

namespace {

using Kymorex::DataDocument;
using Microseconds = PlatformClock::Microseconds;

constexpr Microseconds kSecond = 1000000;
constexpr Microseconds kMinute = 60 * kSecond;
constexpr Microseconds kDay = 86400 * kSecond;
constexpr int kFileCount = 8;
constexpr int kDays = 30;
constexpr int kRecordSeconds = 60;
constexpr int kEverySeconds = 3600;
// A pass of eight 60 s recordings with their lead times is over well within this.
constexpr Microseconds kPassLength = 15 * kMinute;
// Time kept clear of the next pass, so that a measured tick never starts one.
constexpr Microseconds kPassMargin = kMinute;
constexpr UINT_PTR kPanelTimerId = 1;
constexpr char16_t kModuleFileName[] = u"Recurra.so";

// A scenario-style failure: what went wrong, for SkipWithError.
class SetupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Modal moments that nobody queued an answer for: the first one's text, answered Cancel.
std::optional<std::string> gUnexpected;

void CheckNoUnexpectedMoment(const char* when)
{
    if (gUnexpected)
        throw SetupError(std::string("unexpected modal moment ") + when + ": " + *gUnexpected);
}

std::u16string TextOf(HWND window)
{
    const int length = GetWindowTextLengthW(window);
    if (length <= 0)
        return {};
    std::u16string text(static_cast<std::size_t>(length) + 1, u'\0');
    const int copied = GetWindowTextW(window, text.data(), length + 1);
    text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
    return text;
}

// A button's text as the user reads it.
std::u16string WithoutMnemonics(const std::u16string& text)
{
    std::u16string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        plain += text[i];
    }
    return plain;
}

HWND FindButton(HWND window, const std::u16string& text)
{
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        if (IsWindowVisible(child) && WithoutMnemonics(TextOf(child)) == text)
            return child;
    }
    return nullptr;
}

// The status panel: the visible top-level window of the module with the schedule's button.
HWND FindPanel()
{
    std::vector<HWND> windows;
    EnumWindows(
        [](HWND window, LPARAM list) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    for (HWND window : windows) {
        if (IsWindowVisible(window) && TextOf(window).find(u"Recurra") != std::u16string::npos &&
            (FindButton(window, u"Start Schedule") != nullptr || FindButton(window, u"Stop Schedule") != nullptr))
            return window;
    }
    throw SetupError("no visible window of Recurra with a Start Schedule or Stop Schedule button");
}

// The panel's timer ticks, counted on the way to the panel's own procedure.
WNDPROC gPanelProcedure = nullptr;
std::uint64_t gPanelTicks = 0;

LRESULT CALLBACK CountingPanelProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TIMER && wParam == kPanelTimerId)
        ++gPanelTicks;
    return CallWindowProcW(gPanelProcedure, window, message, wParam, lParam);
}

Hox::HOXCommand& FindCommand(const std::u16string& name)
{
    for (Hox::HOXCommand* command : Hox::HOXFrameWork::Instance().Commands().Commands()) {
        if (wcsicmp16(command->Texts().name.c_str(), name.c_str()) == 0)
            return *command;
    }
    throw SetupError("the host has no command \"" + Utf16ToUtf8(name) + "\"");
}

// Which of the host's commands that a schedule takes are disabled, as the menu sees them now.
std::vector<bool> LockedCommandsDisabled()
{
    Hox::CommandManager& commands = Hox::HOXFrameWork::Instance().Commands();
    commands.UpdateStates();
    std::vector<bool> disabled;
    for (DWORD id : Kymorex::ScheduleLockedCommandIds()) {
        Hox::HOXCommand* command = commands.Find(id);
        if (command == nullptr)
            throw SetupError("the host has no command " + std::to_string(id));
        disabled.push_back(command->IsDisabled());
    }
    return disabled;
}

// The host with the module, eight data files in memory and their schedule set: one pass of
// recordings every hour, each file recording for a minute, every day, no daily window. The
// host lives as long as this; only one lives at a time.
class ScheduleRun {
public:
    ScheduleRun()
    {
        try {
            SetUp();
        } catch (...) {
            TearDown();
            throw;
        }
    }

    ~ScheduleRun() { TearDown(); }

    ScheduleRun(const ScheduleRun&) = delete;
    ScheduleRun& operator=(const ScheduleRun&) = delete;

    const std::vector<DataDocument*>& Files() const { return mFiles; }
    HWND Panel() const { return mPanel; }
    Microseconds StartUtc() const { return mStartUtc; }

    // Stops as the user does and checks that the host has its commands back.
    void Stop()
    {
        Click(u"Stop Schedule");
        for (bool disabled : LockedCommandsDisabled()) {
            if (disabled)
                throw SetupError("a host command stays disabled after the schedule stopped");
        }
    }

    // Throws unless every file has recorded that many blocks and none samples.
    void CheckBlocks(std::size_t expected) const
    {
        for (DataDocument* file : mFiles) {
            const std::size_t blocks = file->Content().blocks.size();
            if (blocks != expected || file->IsSampling())
                throw SetupError(Utf16ToUtf8(file->Title()) + " has recorded " + std::to_string(blocks) +
                                 " blocks, not " + std::to_string(expected) +
                                 (file->IsSampling() ? ", and it samples still" : ""));
        }
    }

private:
    void SetUp()
    {
        EventQueue::Clear();
        ModalScript::Reset();
        gUnexpected.reset();
        ModalScript::SetUnexpectedHandler([](const ModalScript::Moment& moment) {
            if (!gUnexpected)
                gUnexpected = "\"" + Utf16ToUtf8(moment.caption) + "\": \"" + Utf16ToUtf8(moment.text) + "\"";
            return IDCANCEL;
        });
        // 08:00 local time on 2 March 2026, one hour east of Greenwich.
        PlatformClock::UseVirtual(PlatformClock::FromCalendar(2026, 3, 2, 7, 0, 0), 3600);

        mHost = std::make_unique<Kymorex::KymorexHost>();
        mHost->Documents().SetStore(std::make_unique<Kymorex::MemoryDataFileStore>());
        std::string error;
        if (!mHost->LoadModule(Kymorex::PathBesideExecutable(kModuleFileName), error))
            throw SetupError(error);
        if (mHost->RegisterModule() != kClassObjectsRegistered)
            throw SetupError("Recurra.so did not register its class objects");
        EventQueue::RunDue();

        for (int i = 1; i <= kFileCount; ++i) {
            const std::u16string path = u"C:\\data\\Rat " + Utf8ToUtf16(std::to_string(i)) + u".vyrkym";
            if (!mHost->Documents().Store().Save(path, {}, error))
                throw SetupError(error);
            DataDocument* document = nullptr;
            if (FAILED(mHost->Documents().Open(path, &document)))
                throw SetupError("the host cannot open " + Utf16ToUtf8(path));
            document->Release();
            EventQueue::RunDue();
        }
        mFiles = mHost->Documents().Documents();

        std::u16string fieldError;
        ModalScript::Fields fields =
            ModalScript::FieldsFromText(u"record=" + Utf8ToUtf16(std::to_string(kRecordSeconds)) +
                                            u" recordunit=s every=" + Utf8ToUtf16(std::to_string(kEverySeconds)) +
                                            u" everyunit=s window=off everyday=on files=0,1,2,3,4,5,6,7",
                                        &fieldError);
        if (!fieldError.empty())
            throw SetupError(Utf16ToUtf8(fieldError));
        // What a user does in the dialog's controls, round after round, ending with OK.
        for (Kymorex::DialogRound& round : Kymorex::SettingsDialogRounds(fields, IDOK))
            ModalScript::QueueDialogAnswer(round.press, std::move(round.fields), u"Recurra Settings");
        RunCommand(u"Recurra...");
        const std::vector<ModalScript::Moment> moments = ModalScript::Recorded();
        if (ModalScript::PendingAnswers() != 0 || moments.empty() || moments.back().answer != IDOK)
            throw SetupError("the settings dialog did not take its answer: " +
                             (moments.empty() ? std::string("it never opened") : Utf16ToUtf8(moments.back().error)));
        CheckNoUnexpectedMoment("while the settings were set");

        mPanel = FindPanel();
        gPanelTicks = 0;
        gPanelProcedure = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(mPanel, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CountingPanelProcedure)));
        if (gPanelProcedure == nullptr)
            throw SetupError("the panel's procedure cannot be watched");
        mStartUtc = PlatformClock::NowUtc();
        Click(u"Start Schedule");
        CheckNoUnexpectedMoment("when the schedule started");
        for (bool disabled : LockedCommandsDisabled()) {
            if (!disabled)
                throw SetupError("a host command stays enabled while the schedule runs");
        }
    }

    void TearDown() noexcept
    {
        // A schedule still running is stopped as the user would, so that the host goes as usual.
        try {
            if (IsWindow(mPanel) && FindButton(mPanel, u"Stop Schedule") != nullptr)
                Click(u"Stop Schedule");
        } catch (const std::exception&) {
        }
        if (IsWindow(mPanel) &&
            GetWindowLongPtrW(mPanel, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&CountingPanelProcedure))
            SetWindowLongPtrW(mPanel, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(gPanelProcedure));
        mHost.reset();
        EventQueue::Clear();
        ModalScript::Reset();
        ModalScript::SetUnexpectedHandler({});
        PlatformClock::UseReal();
    }

    void RunCommand(const std::u16string& name)
    {
        Hox::HOXFrameWork::Instance().Commands().UpdateStates();
        Hox::HOXCommand& command = FindCommand(name);
        if (command.IsDisabled())
            throw SetupError("the command \"" + Utf16ToUtf8(name) + "\" is disabled");
        if (FAILED(Hox::HOXFrameWork::Instance().Commands().Execute(command.Id())))
            throw SetupError("the command \"" + Utf16ToUtf8(name) + "\" failed");
        EventQueue::RunDue();
    }

    void Click(const std::u16string& text)
    {
        HWND button = FindButton(mPanel, text);
        if (button == nullptr || !IsWindowEnabled(button))
            throw SetupError("the panel has no enabled button \"" + Utf16ToUtf8(text) + "\"");
        SendMessageW(button, BM_CLICK, 0, 0);
        EventQueue::RunDue();
    }

    std::unique_ptr<Kymorex::KymorexHost> mHost;
    std::vector<DataDocument*> mFiles; // the manager's
    HWND mPanel = nullptr;
    Microseconds mStartUtc = 0;
};

// The schedule that the tick benchmark measures, built once and kept across its runs, with the
// time up to which ticks start no recording.
struct IdleSchedule {
    std::unique_ptr<ScheduleRun> run;
    Microseconds firstPassUtc = 0;
    Microseconds idleEndUtc = 0;
    std::size_t passes = 0;
};
std::optional<IdleSchedule> gIdle;

void EndIdleSchedule()
{
    gIdle.reset();
}

IdleSchedule& StartIdleSchedule()
{
    if (gIdle)
        return *gIdle;
    IdleSchedule idle;
    idle.run = std::make_unique<ScheduleRun>();
    EventQueue::RunUntil(idle.run->StartUtc() + kPassLength);
    idle.run->CheckBlocks(1);
    idle.passes = 1;
    // The pass begins with whichever file records first: the dialog's rows need not follow the
    // order in which the files were opened.
    idle.firstPassUtc = idle.run->Files().front()->Content().blocks.front().startUtc;
    for (DataDocument* file : idle.run->Files())
        idle.firstPassUtc = std::min(idle.firstPassUtc, file->Content().blocks.front().startUtc);
    idle.idleEndUtc = idle.firstPassUtc + kEverySeconds * kSecond - kPassMargin;
    gIdle = std::move(idle);
    return *gIdle;
}

// Lets the next pass of recordings run; the clock is between two passes again afterwards.
void SkipPass(IdleSchedule& idle)
{
    const Microseconds passUtc = idle.firstPassUtc + static_cast<Microseconds>(idle.passes) * kEverySeconds * kSecond;
    EventQueue::RunUntil(passUtc + kPassLength);
    ++idle.passes;
    idle.run->CheckBlocks(idle.passes);
    idle.idleEndUtc = passUtc + kEverySeconds * kSecond - kPassMargin;
}

// Heap allocations of the whole process so far, with their bytes.
struct Allocations {
    std::uint64_t count = 0;
    std::uint64_t bytes = 0;

    static Allocations Now()
    {
        return {gAllocations.load(std::memory_order_relaxed), gAllocatedBytes.load(std::memory_order_relaxed)};
    }
    Allocations operator-(const Allocations& earlier) const { return {count - earlier.count, bytes - earlier.bytes}; }
    Allocations& operator+=(const Allocations& more)
    {
        count += more.count;
        bytes += more.bytes;
        return *this;
    }
};

double PerUnit(std::uint64_t amount, std::uint64_t units)
{
    return units == 0 ? 0.0 : static_cast<double>(amount) / static_cast<double>(units);
}

void SetPerTickCounters(benchmark::State& state, std::uint64_t ticks, const Allocations& allocations)
{
    state.counters["ticks"] = static_cast<double>(ticks);
    state.counters["allocs/tick"] = PerUnit(allocations.count, ticks);
    state.counters["bytes/tick"] = PerUnit(allocations.bytes, ticks);
}

// Every tick of the recordings' passes, the starts and the ends among them, per recording.
void SetPerRecordingCounters(benchmark::State& state, std::uint64_t recordings, const Allocations& allocations)
{
    state.counters["recordings"] = static_cast<double>(recordings);
    state.counters["allocs/recording"] = PerUnit(allocations.count, recordings);
    state.counters["bytes/recording"] = PerUnit(allocations.bytes, recordings);
}

using WallClock = std::chrono::steady_clock;

double Nanoseconds(WallClock::duration duration)
{
    return std::chrono::duration<double, std::nano>(duration).count();
}

// A baseline's wall times in this run, for the comparisons with it: the median of its reported
// runs, so that with --benchmark_repetitions each repetition of a measured case is set beside the
// baseline's typical run rather than its last one. The runs that only find the iteration count
// run fewer iterations than the reported ones, which all run the most: only those count.
// 0 until measured.
class Baseline {
public:
    void Add(benchmark::IterationCount iterations, double nanoseconds)
    {
        if (iterations > mIterations) {
            mIterations = iterations;
            mRuns.clear();
        }
        if (iterations == mIterations)
            mRuns.push_back(nanoseconds);
    }
    double Median() const
    {
        if (mRuns.empty())
            return 0.0;
        std::vector<double> sorted = mRuns;
        std::sort(sorted.begin(), sorted.end());
        const std::size_t half = sorted.size() / 2;
        return sorted.size() % 2 != 0 ? sorted[half] : (sorted[half - 1] + sorted[half]) / 2.0;
    }

private:
    benchmark::IterationCount mIterations = 0;
    std::vector<double> mRuns;
};

// One bare dispatch, for the tick's comparison.
Baseline gBareDispatch;

std::uint64_t gBareTicks = 0;

LRESULT CALLBACK EmptyTimerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TIMER) {
        ++gBareTicks;
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// Baseline: the same virtual second with nothing but a window of our own whose timer ticks.
// Runs first, so that the tick after it is compared with it.
void BM_BareTimerDispatch(benchmark::State& state)
{
    EndIdleSchedule();
    EventQueue::Clear();
    PlatformClock::UseVirtual(PlatformClock::FromCalendar(2026, 3, 2, 7, 0, 0), 3600);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = EmptyTimerProcedure;
    windowClass.lpszClassName = u"BenchBareTimerWindow";
    RegisterClassExW(&windowClass);
    HWND window = CreateWindowExW(0, u"BenchBareTimerWindow", u"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    SetTimer(window, kPanelTimerId, 1000, nullptr);
    gBareTicks = 0;
    const Allocations before = Allocations::Now();
    const WallClock::time_point start = WallClock::now();
    for (auto _ : state)
        EventQueue::RunFor(kSecond);
    const WallClock::duration wall = WallClock::now() - start;
    const Allocations allocations = Allocations::Now() - before;
    KillTimer(window, kPanelTimerId);
    DestroyWindow(window);
    UnregisterClassW(u"BenchBareTimerWindow", nullptr);
    EventQueue::Clear();
    PlatformClock::UseReal();
    if (gBareTicks != static_cast<std::uint64_t>(state.iterations())) {
        state.SkipWithError("timer ticks went missing");
        return;
    }
    SetPerTickCounters(state, gBareTicks, allocations);
    gBareDispatch.Add(state.iterations(), Nanoseconds(wall) / static_cast<double>(gBareTicks));
}

// One virtual second of the running schedule between two passes: one tick of the panel's
// timer with the paint pass that its new status lines bring, which the loop runs as each
// second's run returns, as a real second on a screen would paint. The passes let run between
// the measured seconds are not timed, but their ticks, which start and end the recordings, are
// counted: their allocations per recording.
void BM_TickWithSchedule(benchmark::State& state)
{
    try {
        IdleSchedule& idle = StartIdleSchedule();
        const std::uint64_t ticksBefore = gPanelTicks;
        const Allocations before = Allocations::Now();
        std::uint64_t passTicks = 0;
        std::uint64_t recordings = 0;
        Allocations passAllocations;
        WallClock::duration paused{};
        // The seconds that may pass before the next pass, counted down rather than read off
        // the clock, which would time one more reading than the bare dispatch's.
        auto idleSeconds = [&idle] { return (idle.idleEndUtc - PlatformClock::NowUtc()) / kSecond; };
        Microseconds left = idleSeconds();
        const WallClock::time_point start = WallClock::now();
        for (auto _ : state) {
            if (--left < 0) {
                state.PauseTiming();
                const WallClock::time_point pauseStart = WallClock::now();
                const std::uint64_t ticks = gPanelTicks;
                const Allocations passBefore = Allocations::Now();
                SkipPass(idle);
                passAllocations += Allocations::Now() - passBefore;
                passTicks += gPanelTicks - ticks;
                recordings += kFileCount;
                left = idleSeconds() - 1;
                paused += WallClock::now() - pauseStart;
                state.ResumeTiming();
            }
            EventQueue::RunFor(kSecond);
        }
        const WallClock::duration wall = WallClock::now() - start - paused;
        Allocations allocations = Allocations::Now() - before;
        allocations.count -= passAllocations.count;
        allocations.bytes -= passAllocations.bytes;
        const std::uint64_t ticks = gPanelTicks - ticksBefore - passTicks;
        CheckNoUnexpectedMoment("while the schedule ran");
        // No measured second may have started a recording.
        idle.run->CheckBlocks(idle.passes);
        if (ticks != static_cast<std::uint64_t>(state.iterations()))
            throw SetupError("the panel's timer ticked " + std::to_string(ticks) + " times in " +
                             std::to_string(state.iterations()) + " seconds");
        SetPerTickCounters(state, ticks, allocations);
        SetPerRecordingCounters(state, recordings, passAllocations);
        // The goal: at most twice the bare dispatch of the same run.
        if (const double bare = gBareDispatch.Median(); bare > 0.0 && ticks != 0)
            state.counters["x bare"] = Nanoseconds(wall) / static_cast<double>(ticks) / bare;
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}

// The tick as a long virtual run sees it: a minute a run, so that only the minute's last
// status lines are painted, as the run returns. Between looks nobody sees a screen, so the
// month pays this tick; the one above is what a watched second costs.
void BM_TickWithScheduleUnwatched(benchmark::State& state)
{
    constexpr Microseconds kRunSeconds = 60;
    try {
        IdleSchedule& idle = StartIdleSchedule();
        const std::uint64_t ticksBefore = gPanelTicks;
        std::uint64_t passTicks = 0;
        WallClock::duration paused{};
        const WallClock::time_point start = WallClock::now();
        for (auto _ : state) {
            if ((idle.idleEndUtc - PlatformClock::NowUtc()) / kSecond < kRunSeconds) {
                state.PauseTiming();
                const WallClock::time_point pauseStart = WallClock::now();
                const std::uint64_t ticks = gPanelTicks;
                SkipPass(idle);
                passTicks += gPanelTicks - ticks;
                paused += WallClock::now() - pauseStart;
                state.ResumeTiming();
            }
            EventQueue::RunFor(kRunSeconds * kSecond);
        }
        const WallClock::duration wall = WallClock::now() - start - paused;
        const std::uint64_t ticks = gPanelTicks - ticksBefore - passTicks;
        CheckNoUnexpectedMoment("while the schedule ran");
        idle.run->CheckBlocks(idle.passes);
        if (ticks != static_cast<std::uint64_t>(state.iterations()) * kRunSeconds)
            throw SetupError("the panel's timer ticked " + std::to_string(ticks) + " times in " +
                             std::to_string(state.iterations() * kRunSeconds) + " seconds");
        state.counters["ticks"] = static_cast<double>(ticks);
        state.counters["ns/tick"] = ticks != 0 ? Nanoseconds(wall) / static_cast<double>(ticks) : 0.0;
        if (const double bare = gBareDispatch.Median(); bare > 0.0 && ticks != 0)
            state.counters["x bare"] = Nanoseconds(wall) / static_cast<double>(ticks) / bare;
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}

// One bare fill of the panel's area, for the repaint's comparison.
Baseline gBareFill;

// Baseline: the running panel's whole area filled once with the face colour through its window
// context, nothing else drawn.
void BM_BareFillRect(benchmark::State& state)
{
    try {
        IdleSchedule& idle = StartIdleSchedule();
        HWND panel = idle.run->Panel();
        // The windows have no frame: the client area is the window's whole size.
        RECT screen{};
        GetWindowRect(panel, &screen);
        const RECT area{0, 0, screen.right - screen.left, screen.bottom - screen.top};
        HDC dc = GetDC(panel);
        HBRUSH face = GetSysColorBrush(COLOR_3DFACE);
        const WallClock::time_point start = WallClock::now();
        for (auto _ : state)
            benchmark::DoNotOptimize(FillRect(dc, &area, face));
        const WallClock::duration wall = WallClock::now() - start;
        ReleaseDC(panel, dc);
        state.counters["pixels"] = static_cast<double>((area.right - area.left) * (area.bottom - area.top));
        gBareFill.Add(state.iterations(), Nanoseconds(wall) / static_cast<double>(state.iterations()));
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}

// The running panel painted anew, every control with it, as when it is uncovered: between two
// recordings, with its status lines, busy bar and buttons.
void BM_RunningPanelRepaint(benchmark::State& state)
{
    try {
        IdleSchedule& idle = StartIdleSchedule();
        HWND panel = idle.run->Panel();
        const Allocations before = Allocations::Now();
        const WallClock::time_point start = WallClock::now();
        for (auto _ : state)
            RedrawWindow(panel, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        const WallClock::duration wall = WallClock::now() - start;
        const Allocations allocations = Allocations::Now() - before;
        RECT update{};
        if (GetUpdateRect(panel, &update, FALSE))
            throw SetupError("the panel is left with a part to paint");
        const auto repaints = static_cast<std::uint64_t>(state.iterations());
        state.counters["allocs/repaint"] = PerUnit(allocations.count, repaints);
        if (const double fill = gBareFill.Median(); fill > 0.0)
            state.counters["x fillrect"] = Nanoseconds(wall) / static_cast<double>(repaints) / fill;
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}

// The goal: at most 1.5 s for the month.
void BM_ThirtyDaysEightFiles(benchmark::State& state)
{
    EndIdleSchedule();
    try {
        ScheduleRun run;
        std::uint64_t ticks = 0;
        Allocations allocations;
        double wallSeconds = 0;
        std::size_t passes = 0;
        for (auto _ : state) {
            const std::uint64_t ticksBefore = gPanelTicks;
            const Allocations before = Allocations::Now();
            const WallClock::time_point wallBefore = WallClock::now();
            EventQueue::RunUntil(PlatformClock::NowUtc() + kDays * kDay);
            wallSeconds += std::chrono::duration<double>(WallClock::now() - wallBefore).count();
            allocations += Allocations::Now() - before;
            ticks += gPanelTicks - ticksBefore;
            // A pass starts on each hour of the first one; the month's last ends within its hour.
            passes += static_cast<std::size_t>(kDays) * 86400 / kEverySeconds;
        }
        CheckNoUnexpectedMoment("while the schedule ran");
        run.CheckBlocks(passes);
        run.Stop();
        CheckNoUnexpectedMoment("when the schedule stopped");
        if (ticks != static_cast<std::uint64_t>(state.iterations()) * kDays * 86400)
            throw SetupError("the panel's timer ticked " + std::to_string(ticks) + " times, not once a second");
        SetPerTickCounters(state, ticks, allocations);
        SetPerRecordingCounters(state, passes * kFileCount, allocations);
        state.counters["wall_ms/day"] = wallSeconds * 1000.0 / (static_cast<double>(state.iterations()) * kDays);
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}

BENCHMARK(BM_BareTimerDispatch);
BENCHMARK(BM_TickWithSchedule);
BENCHMARK(BM_TickWithScheduleUnwatched);
BENCHMARK(BM_BareFillRect);
BENCHMARK(BM_RunningPanelRepaint);
BENCHMARK(BM_ThirtyDaysEightFiles)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

// The schedule kept for the tick benchmark goes with its host before the process ends.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    EndIdleSchedule();
    benchmark::Shutdown();
    return 0;
}
