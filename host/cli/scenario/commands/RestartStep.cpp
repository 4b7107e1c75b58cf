// restart: the host ends and a fresh one starts, as when the user quits and starts Kymorex
// again; the host's preferences and the drives kept on disk keep what was saved in them.
#include "host/cli/scenario/ScenarioContext.h"
#include "host/cli/scenario/ScenarioError.h"
#include "host/cli/scenario/ScenarioStep.h"

namespace Kymorex {

namespace {

constexpr char kUsage[] = "restart";
constexpr char kMeaning[] =
    "The host ends (its data files closed, its module unloaded) and a fresh one starts without a\n"
    "module; load it again. Its preferences (among them the places of the module's windows) and\n"
    "the drives kept on disk (disk LETTER:) keep what was saved in them.";
constexpr char kExample[] = "restart";

class RestartStep final : public ScenarioStep {
public:
    void Run(ScenarioContext& context) override { context.RestartHost(); }
};

std::unique_ptr<ScenarioStep> Parse(const ScenarioLine& line)
{
    line.ExpectArguments(0, 0, kUsage);
    return std::make_unique<RestartStep>();
}

const ScenarioCommandRegistration kRegistration("restart", kUsage, Parse, kMeaning, kExample);

} // namespace

} // namespace Kymorex
