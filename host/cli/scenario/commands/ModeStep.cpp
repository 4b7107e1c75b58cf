// mode NAME monitor|record: the data file's recording unit is switched to monitor mode (it
// samples without keeping the data) or back to recording, as the user does in the host.
#include "host/cli/scenario/ScenarioContext.h"
#include "host/cli/scenario/ScenarioError.h"
#include "host/cli/scenario/ScenarioStep.h"

namespace Kymorex {

namespace {

constexpr char kUsage[] = "mode NAME monitor|record";
constexpr char kMeaning[] =
    "The data file's recording unit samples without keeping the data (monitor) or records again.";
constexpr char kExample[] = "mode Rat 1 monitor";

class ModeStep final : public ScenarioStep {
public:
    ModeStep(std::string name, bool recording) : mName(std::move(name)), mRecording(recording) {}

    void Run(ScenarioContext& context) override { context.Document(mName).SetRecordMode(mRecording); }

private:
    std::string mName;
    bool mRecording;
};

std::unique_ptr<ScenarioStep> Parse(const ScenarioLine& line)
{
    if (line.ArgumentCount() < 2)
        throw ScenarioError(std::string("usage: ") + kUsage);
    const std::size_t last = line.ArgumentCount() - 1;
    const std::string& mode = line.Argument(last);
    if (mode != "monitor" && mode != "record")
        throw ScenarioError("a mode is monitor or record, got \"" + mode + "\"");
    return std::make_unique<ModeStep>(line.TextBetween(0, last), mode == "record");
}

const ScenarioCommandRegistration kRegistration("mode", kUsage, Parse, kMeaning, kExample);

} // namespace

} // namespace Kymorex
