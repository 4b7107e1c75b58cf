// say TEXT: writes the text, so that a scenario that people watch tells what comes next.
#include "host/cli/scenario/ScenarioContext.h"
#include "host/cli/scenario/ScenarioError.h"
#include "host/cli/scenario/ScenarioStep.h"

namespace Kymorex {

namespace {

constexpr char kUsage[] = "say TEXT";
constexpr char kMeaning[] = "Writes the text, so that people who watch the scenario know what comes next.";
constexpr char kExample[] = "say Two days pass in virtual time...";

class SayStep final : public ScenarioStep {
public:
    explicit SayStep(std::string text) : mText(std::move(text)) {}
    void Run(ScenarioContext& context) override { context.Out() << mText << "\n" << std::flush; }

private:
    std::string mText;
};

std::unique_ptr<ScenarioStep> Parse(const ScenarioLine& line)
{
    return std::make_unique<SayStep>(line.TextFrom(0));
}

const ScenarioCommandRegistration kRegistration("say", kUsage, Parse, kMeaning, kExample);

} // namespace

} // namespace Kymorex
