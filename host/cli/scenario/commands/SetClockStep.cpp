// set-clock +1h, set-clock -2h, set-clock 10:30 or set-clock 2026-03-03 10:30: the user sets
// the computer's clock, by a step or to a local time (today's date unless one is given). The
// module and its comments read the moved clock; the loop's time, on which the scenario
// advances and the recording unit records, goes on unmoved, as real time does.
#include "host/cli/scenario/ScenarioContext.h"
#include "host/cli/scenario/ScenarioError.h"
#include "host/cli/scenario/ScenarioStep.h"
#include "host/cli/scenario/ScenarioValues.h"

#include <optional>

namespace Kymorex {

namespace {

constexpr char kUsage[] = "set-clock +DURATION | set-clock -DURATION | set-clock [YYYY-MM-DD] HH:MM[:SS]";
constexpr char kMeaning[] =
    "The user sets the computer's clock by a step or to a local time; the scenario's own time\n"
    "goes on unmoved.";
constexpr char kExample[] = "set-clock -2h";
constexpr PlatformClock::Microseconds kSecond = 1000000;
constexpr PlatformClock::Microseconds kDay = 86400 * kSecond;

struct LocalDate {
    int year;
    int month;
    int day;
};

class SetClockStep final : public ScenarioStep {
public:
    // Either a step, or a local time of day with or without its date.
    explicit SetClockStep(PlatformClock::Microseconds step) : mStep(step) {}
    SetClockStep(std::optional<LocalDate> date, int secondsOfDay) : mDate(date), mSecondsOfDay(secondsOfDay) {}

    void Run(ScenarioContext& context) override
    {
        if (!context.HasVirtualClock())
            throw ScenarioError("set-clock needs the virtual clock: begin the scenario with a clock line");
        if (mSecondsOfDay < 0) {
            PlatformClock::MoveSystemClock(mStep);
            return;
        }
        const PlatformClock::Microseconds offset = PlatformClock::CurrentOffset() * kSecond;
        const PlatformClock::Microseconds local = PlatformClock::SystemUtc() + offset;
        PlatformClock::Microseconds day = 0;
        if (mDate) {
            day = PlatformClock::FromCalendar(mDate->year, mDate->month, mDate->day);
        } else {
            day = local / kDay * kDay;
            if (local % kDay < 0)
                day -= kDay;
        }
        PlatformClock::MoveSystemClock(day + mSecondsOfDay * kSecond - local);
    }

private:
    PlatformClock::Microseconds mStep = 0;
    std::optional<LocalDate> mDate;
    int mSecondsOfDay = -1; // none: a step
};

std::unique_ptr<ScenarioStep> Parse(const ScenarioLine& line)
{
    line.ExpectArguments(1, 2, kUsage);
    const std::string& first = line.Argument(0);
    if (line.ArgumentCount() == 1 && (first.starts_with('+') || first.starts_with('-'))) {
        const PlatformClock::Microseconds step = ParseDuration(first.substr(1));
        return std::make_unique<SetClockStep>(first[0] == '-' ? -step : step);
    }
    if (line.ArgumentCount() == 1) {
        // "1h" is a step without its direction, not a time of day.
        if (first.size() != 5 && first.size() != 8)
            throw ScenarioError("set-clock moves the clock by +DURATION or -DURATION, or sets it to [YYYY-MM-DD] "
                                "HH:MM[:SS]; got \"" + first + "\"");
        return std::make_unique<SetClockStep>(std::nullopt, ParseTimeOfDay(first));
    }
    LocalDate date{};
    ParseDate(first, date.year, date.month, date.day);
    return std::make_unique<SetClockStep>(date, ParseTimeOfDay(line.Argument(1)));
}

const ScenarioCommandRegistration kRegistration("set-clock", kUsage, Parse, kMeaning, kExample);

} // namespace

} // namespace Kymorex
