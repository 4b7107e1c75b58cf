// close NAME: the host closes the data file (sampling into it stops first).
#include "host/cli/scenario/ScenarioContext.h"
#include "host/cli/scenario/ScenarioError.h"
#include "host/cli/scenario/ScenarioStep.h"

namespace Kymorex {

namespace {

constexpr char kUsage[] = "close NAME";
constexpr char kMeaning[] = "The host closes the data file; sampling into it stops first.";
constexpr char kExample[] = "close Rat 2";

class CloseStep final : public ScenarioStep {
public:
    explicit CloseStep(std::string name) : mName(std::move(name)) {}

    // The name is looked up only when the step runs, so it can be that of a data file made by an
    // earlier step.
    void Run(ScenarioContext& context) override
    {
        DataDocument& document = context.Document(mName);
        // A failure code is turned into a ScenarioError so that it is not lost.
        if (FAILED(context.Documents().CloseDocument(document.Identity(), 0)))
            throw ScenarioError("the host cannot close \"" + mName + "\"");
    }

private:
    std::string mName;
};

std::unique_ptr<ScenarioStep> Parse(const ScenarioLine& line)
{
    // The name is the whole rest of the line, so Rat 2 needs no quotes.
    std::string name = line.TextFrom(0);
    if (name.empty())
        throw ScenarioError(std::string("usage: ") + kUsage);
    return std::make_unique<CloseStep>(std::move(name));
}

const ScenarioCommandRegistration kRegistration("close", kUsage, Parse, kMeaning, kExample);

} // namespace

} // namespace Kymorex
