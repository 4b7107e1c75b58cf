// stop NAME: the data file stops sampling now (IKymoDocument::StopSampling).
#include "host/cli/scenario/ScenarioContext.h"
#include "host/cli/scenario/ScenarioError.h"
#include "host/cli/scenario/ScenarioStep.h"

namespace Kymorex {

namespace {

// Parse keeps the whole rest of the line as the data file's name, and Run looks the document up
// and stops its sampling at once.
constexpr char kUsage[] = "stop NAME";
constexpr char kMeaning[] = "The data file stops sampling now.";
constexpr char kExample[] = "stop Rat 1";

class StopStep final : public ScenarioStep {
public:
    explicit StopStep(std::string name) : mName(std::move(name)) {}

    void Run(ScenarioContext& context) override
    {
        // Any answer but S_OK counts as not sampling, even another success code, so a needless
        // stop fails the scenario.
        if (context.Document(mName).StopSampling() != S_OK)
            throw ScenarioError("\"" + mName + "\" is not sampling");
    }

private:
    std::string mName;
};

std::unique_ptr<ScenarioStep> Parse(const ScenarioLine& line)
{
    // The name is the last thing on the line, so it needs no quotes for its spaces: "stop Rat 1"
    // names "Rat 1".
    std::string name = line.TextFrom(0);
    if (name.empty())
        throw ScenarioError(std::string("usage: ") + kUsage);
    return std::make_unique<StopStep>(std::move(name));
}

const ScenarioCommandRegistration kRegistration("stop", kUsage, Parse, kMeaning, kExample);

} // namespace

} // namespace Kymorex
