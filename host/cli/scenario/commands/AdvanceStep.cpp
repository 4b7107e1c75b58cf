// advance 1h30m: the host's loop runs for that long on the virtual clock, delivering every
// event, timer and message on the way in time order.
#include "host/cli/scenario/ScenarioContext.h"
#include "host/cli/scenario/ScenarioError.h"
#include "host/cli/scenario/ScenarioStep.h"
#include "host/cli/scenario/ScenarioValues.h"

namespace Kymorex {

namespace {

constexpr char kUsage[] = "advance DURATION (such as 1h30m, 90s, 2d or 500ms)";
constexpr char kMeaning[] =
    "The host's loop runs for that long on the virtual clock, delivering every event, timer and\n"
    "message on the way in time order.";
constexpr char kExample[] = "advance 1h30m";

class AdvanceStep final : public ScenarioStep {
public:
    explicit AdvanceStep(PlatformClock::Microseconds duration) : mDuration(duration) {}

    void Run(ScenarioContext& context) override
    {
        if (!context.HasVirtualClock())
            throw ScenarioError("advance needs the virtual clock: begin the scenario with a clock line");
        context.RunUntil(PlatformClock::NowUtc() + mDuration);
    }

private:
    PlatformClock::Microseconds mDuration;
};

std::unique_ptr<ScenarioStep> Parse(const ScenarioLine& line)
{
    line.ExpectArguments(1, 1, kUsage);
    return std::make_unique<AdvanceStep>(ParseDuration(line.Argument(0)));
}

const ScenarioCommandRegistration kRegistration("advance", kUsage, Parse, kMeaning, kExample);

} // namespace

} // namespace Kymorex
