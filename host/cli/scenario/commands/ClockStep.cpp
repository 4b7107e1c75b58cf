// clock 2026-03-02 08:00[:SS] [offset +01:00]: the scenario runs on the virtual clock from this
// local time on.
#include "host/cli/scenario/ScenarioContext.h"
#include "host/cli/scenario/ScenarioError.h"
#include "host/cli/scenario/ScenarioStep.h"
#include "host/cli/scenario/ScenarioValues.h"

namespace Kymorex {

namespace {

constexpr char kUsage[] = "clock YYYY-MM-DD HH:MM[:SS] [offset +HH:MM]";
constexpr char kMeaning[] = "The scenario runs on the virtual clock from this local time on; only as its first step.";
constexpr char kExample[] = "clock 2026-03-02 08:00 offset +01:00";

class ClockStep final : public ScenarioStep {
public:
    ClockStep(PlatformClock::Microseconds utc, LONG offset) : mUtc(utc), mOffset(offset) {}
    void Run(ScenarioContext& context) override { context.UseVirtualClock(mUtc, mOffset); }

private:
    PlatformClock::Microseconds mUtc;
    LONG mOffset;
};

std::unique_ptr<ScenarioStep> Parse(const ScenarioLine& line)
{
    line.ExpectArguments(2, 4, kUsage);
    int year = 0, month = 0, day = 0;
    ParseDate(line.Argument(0), year, month, day);
    int seconds = ParseTimeOfDay(line.Argument(1));
    LONG offset = 0;
    if (line.ArgumentCount() > 2) {
        // Either no offset or the word and its value: three arguments fail here, before
        // Argument(3) is read.
        if (line.ArgumentCount() != 4 || line.Argument(2) != "offset")
            throw ScenarioError(std::string("usage: ") + kUsage);
        offset = ParseOffset(line.Argument(3));
    }
    // The time of day comes as seconds since midnight, so 08:00:30 is 28830 and splits into 8
    // hours, 480 % 60 = 0 minutes and 30 seconds.
    PlatformClock::Microseconds local =
        PlatformClock::FromCalendar(year, month, day, seconds / 3600, seconds / 60 % 60, seconds % 60);
    // Local time less the offset is UTC: an offset of 3600 seconds turns 08:00 local into 07:00.
    // The cast comes before the multiplication because 3600 * 1000000 does not fit a 32-bit LONG.
    return std::make_unique<ClockStep>(local - static_cast<PlatformClock::Microseconds>(offset) * 1000000, offset);
}

const ScenarioCommandRegistration kRegistration("clock", kUsage, Parse, kMeaning, kExample);

} // namespace

} // namespace Kymorex
