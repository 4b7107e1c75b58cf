// advance-until 09:00: the host's loop runs until the local clock next reads that time (now,
// when it reads it already).
#include "host/cli/scenario/ScenarioContext.h"
#include "host/cli/scenario/ScenarioError.h"
#include "host/cli/scenario/ScenarioStep.h"
#include "host/cli/scenario/ScenarioValues.h"

namespace Kymorex {

namespace {

// Turns a wall-clock time into a point on the virtual clock and runs the host's loop up to it.
// Parse reads the time as seconds since midnight, and Run does the rest when the step executes,
// because the target depends on what the clock reads then. The comparison is made in local time,
// and the result goes back to UTC for RunUntil.
constexpr char kUsage[] = "advance-until HH:MM[:SS]";
constexpr char kMeaning[] =
    "The host's loop runs until the local clock next reads that time (at once when it reads it now).";
constexpr char kExample[] = "advance-until 09:02";
constexpr PlatformClock::Microseconds kSecond = 1000000;
constexpr PlatformClock::Microseconds kDay = 86400 * kSecond;

PlatformClock::Microseconds FloorDay(PlatformClock::Microseconds local)
{
    // Division truncates toward zero, so a negative time needs one day less: -1 gives 0 days,
    // corrected to -1, the midnight before.
    PlatformClock::Microseconds days = local / kDay;
    if (local % kDay < 0)
        --days;
    return days * kDay;
}

class AdvanceUntilStep final : public ScenarioStep {
public:
    explicit AdvanceUntilStep(int secondsOfDay) : mSecondsOfDay(secondsOfDay) {}

    void Run(ScenarioContext& context) override
    {
        if (!context.HasVirtualClock())
            throw ScenarioError("advance-until needs the virtual clock: begin the scenario with a clock line");
        const PlatformClock::Microseconds offset = PlatformClock::CurrentOffset() * kSecond;
        const PlatformClock::Microseconds local = PlatformClock::NowUtc() + offset;
        // Today's occurrence first. For 09:00, a local 08:59:30 runs 30 seconds, 09:00:00.4 stays
        // at the present moment, and 09:00:01 waits for tomorrow.
        PlatformClock::Microseconds target = FloorDay(local) + mSecondsOfDay * kSecond;
        // A clock that crept past the time by less than a second still reads it.
        if (target + kSecond <= local)
            target += kDay;
        else if (target < local)
            target = local;
        context.RunUntil(target - offset);
    }

private:
    int mSecondsOfDay;
};

std::unique_ptr<ScenarioStep> Parse(const ScenarioLine& line)
{
    line.ExpectArguments(1, 1, kUsage);
    return std::make_unique<AdvanceUntilStep>(ParseTimeOfDay(line.Argument(0)));
}

const ScenarioCommandRegistration kRegistration("advance-until", kUsage, Parse, kMeaning, kExample);

} // namespace

} // namespace Kymorex
