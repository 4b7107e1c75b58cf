// pod plug INPUT | pod unplug INPUT: a receiver pod goes onto an input of the recording unit,
// which every data file records through, or comes off it while the host runs; the host then
// tells the data files that their hardware changed, as it does when a device goes.
#include "host/cli/scenario/ScenarioContext.h"
#include "host/cli/scenario/ScenarioError.h"
#include "host/cli/scenario/ScenarioStep.h"
#include "host/cli/scenario/ScenarioValues.h"

namespace Kymorex {

namespace {

constexpr char kUsage[] = "pod plug INPUT | pod unplug INPUT";
constexpr char kMeaning[] =
    "A telemetry receiver pod goes onto input 0 to 15 of the recording unit that every data file\n"
    "records through; its twelve transmitters answer at once with good batteries until told otherwise.\n"
    "The pod comes off the input; the host tells the open data files that their hardware changed.";
constexpr char kExample[] = "pod plug 3\n"
                            "pod unplug 3";

class PodStep final : public ScenarioStep {
public:
    PodStep(bool plug, LONG input) : mPlug(plug), mInput(input) {}

    void Run(ScenarioContext& context) override
    {
        RecordingUnitDevice& unit = context.Documents().RecordingUnit();
        if (mPlug) {
            if (!unit.Plug(mInput))
                throw ScenarioError("input " + std::to_string(mInput) + " has a pod already");
            return;
        }
        if (!unit.Unplug(mInput))
            throw ScenarioError("input " + std::to_string(mInput) + " has no pod to unplug");
        context.Documents().ReportHardwareChanged();
    }

private:
    bool mPlug;
    LONG mInput;
};

std::unique_ptr<ScenarioStep> Parse(const ScenarioLine& line)
{
    line.ExpectArguments(2, 2, kUsage);
    const std::string& how = line.Argument(0);
    if (how != "plug" && how != "unplug")
        throw ScenarioError(std::string("usage: ") + kUsage);
    const auto input = static_cast<LONG>(ParseCount(line.Argument(1), RecordingUnitDevice::kInputCount - 1));
    return std::make_unique<PodStep>(how == "plug", input);
}

const ScenarioCommandRegistration kRegistration("pod", kUsage, Parse, kMeaning, kExample);

} // namespace

} // namespace Kymorex
