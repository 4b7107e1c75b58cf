// print timeline: writes the host's timeline so far, one line per entry with its local time.
#include "host/cli/scenario/ScenarioContext.h"
#include "host/cli/scenario/ScenarioError.h"
#include "host/cli/scenario/ScenarioStep.h"

namespace Kymorex {

namespace {

// Copies the context's history to its output as it stands when the step runs; the step keeps no
// data of its own and leaves the history's entries in place.
constexpr char kUsage[] = "print timeline";
constexpr char kMeaning[] = "Writes the host's timeline so far, one line per entry with its local time.";
constexpr char kExample[] = "print timeline";

class PrintTimelineStep final : public ScenarioStep {
public:
    void Run(ScenarioContext& context) override
    {
        // The history may have let go of its earlier entries, so their number comes first and a
        // reader does not take the list for complete. Nothing is written when it is zero.
        if (std::size_t dropped = context.History().Dropped())
            context.Out() << "(" << dropped << " earlier entries dropped)\n";
        for (const std::string& line : context.History().Lines())
            context.Out() << line << "\n";
        // Flushed once after the whole list, so it shows before later steps run.
        context.Out().flush();
    }
};

std::unique_ptr<ScenarioStep> Parse(const ScenarioLine& line)
{
    line.ExpectArguments(1, 1, kUsage);
    if (line.Argument(0) != "timeline")
        throw ScenarioError(std::string("usage: ") + kUsage);
    return std::make_unique<PrintTimelineStep>();
}

const ScenarioCommandRegistration kRegistration("print", kUsage, Parse, kMeaning, kExample);

} // namespace

} // namespace Kymorex
