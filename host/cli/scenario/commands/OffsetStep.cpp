// offset +02:00: the UTC offset changes at this moment, as at a daylight-saving change (the
// local clock jumps, UTC goes on).
#include "host/cli/scenario/ScenarioContext.h"
#include "host/cli/scenario/ScenarioError.h"
#include "host/cli/scenario/ScenarioStep.h"
#include "host/cli/scenario/ScenarioValues.h"

namespace Kymorex {

namespace {

// Parse turns the single argument into an offset through ParseOffset, and Run hands it to
// PlatformClock. The offset is set on the clock itself and not on the context, so it stays in
// force after the step is gone.
constexpr char kUsage[] = "offset +HH:MM (local minus UTC from now on, such as +02:00 or -05:00)";
constexpr char kMeaning[] =
    "The UTC offset changes now, as at a daylight-saving change: local time jumps, UTC goes on.";
constexpr char kExample[] = "offset +02:00";

class OffsetStep final : public ScenarioStep {
public:
    explicit OffsetStep(LONG offset) : mOffset(offset) {}

    void Run(ScenarioContext& context) override
    {
        // Checked here and not in Parse, which sees only its line and no context. It comes before
        // SetOffset, so a refused step leaves the offset alone.
        if (!context.HasVirtualClock())
            throw ScenarioError("offset needs the virtual clock: begin the scenario with a clock line");
        PlatformClock::SetOffset(mOffset);
    }

private:
    LONG mOffset;
};

std::unique_ptr<ScenarioStep> Parse(const ScenarioLine& line)
{
    line.ExpectArguments(1, 1, kUsage);
    return std::make_unique<OffsetStep>(ParseOffset(line.Argument(0)));
}

const ScenarioCommandRegistration kRegistration("offset", kUsage, Parse, kMeaning, kExample);

} // namespace

} // namespace Kymorex
