// stimulator fit | stimulator remove | stimulator state STATE condition CONDITION |
// stimulator writes fail|work: the recording unit, which every data file records through, gains
// a stimulator output or loses it while the host runs (the host then tells the data files that
// their hardware changed); the output reports a readiness; its parameter writes fail or work.
#include "host/cli/scenario/ScenarioContext.h"
#include "host/cli/scenario/ScenarioError.h"
#include "host/cli/scenario/ScenarioStep.h"
#include "host/cli/scenario/ScenarioValues.h"

namespace Kymorex {

namespace {

// Changes the stimulator output of the recording unit that the context's documents share. Parse
// maps each form of the line to a Change, and Run acts on it in two groups: fit and remove go
// through the unit, while the others write straight into the fields of the stimulator already
// there. A fit must therefore come before state or writes, and the effects last beyond the step.
constexpr char kUsage[] = "stimulator fit | stimulator remove | stimulator state STATE condition CONDITION | "
                          "stimulator writes fail|work";
constexpr char kMeaning[] =
    "The recording unit that every data file records through gains a stimulator output: ready, with\n"
    "its baseline voltage (parameter 1) and parameter 2 at 0.\n"
    "The stimulator output goes; the host tells the open data files that their hardware changed.\n"
    "The output reports this state and condition, each 0 to 255; it is ready at state 2, condition 0.\n"
    "Every later write of a parameter fails and changes nothing, or writes work again.";
constexpr char kExample[] = "stimulator fit\n"
                            "stimulator remove\n"
                            "stimulator state 1 condition 0\n"
                            "stimulator writes fail";
// The highest value that ParseCount is given for both the state and the condition.
constexpr std::size_t kMostStateValue = 255;

enum class Change { kFit, kRemove, kState, kFailWrites, kWorkingWrites };

class StimulatorStep final : public ScenarioStep {
public:
    // The defaults serve the changes that carry no readiness; Run reads both numbers only for
    // kState.
    StimulatorStep(Change change, LONG state = 0, LONG condition = 0)
        : mChange(change), mState(state), mCondition(condition)
    {
    }

    void Run(ScenarioContext& context) override
    {
        RecordingUnitDevice& unit = context.Documents().RecordingUnit();
        if (mChange == Change::kFit) {
            if (!unit.FitStimulator())
                throw ScenarioError("the recording unit has a stimulator already");
            return;
        }
        if (mChange == Change::kRemove) {
            if (!unit.RemoveStimulator())
                throw ScenarioError("the recording unit has no stimulator to remove");
            // Reported after the removal has succeeded, so a data file that looks at the unit in
            // response finds the output gone. A refused removal throws before this and reports
            // nothing.
            context.Documents().ReportHardwareChanged();
            return;
        }
        // Fetched anew on each run and not kept in the step, since an earlier remove line may have
        // taken the stimulator away; a null pointer means that none is fitted.
        SimulatedStimulator* stimulator = unit.Stimulator();
        if (stimulator == nullptr)
            throw ScenarioError("the recording unit has no stimulator: fit one first (stimulator fit)");
        if (mChange == Change::kState) {
            stimulator->state = mState;
            stimulator->condition = mCondition;
        } else if (mChange == Change::kFailWrites) {
            // The field is optional: holding a code makes parameter writes fail, and the reset
            // below empties it so that they work again.
            stimulator->failWrites = E_FAIL;
        } else {
            stimulator->failWrites.reset();
        }
    }

private:
    Change mChange;
    LONG mState;
    LONG mCondition;
};

std::unique_ptr<ScenarioStep> Parse(const ScenarioLine& line)
{
    line.ExpectArguments(1, 4, kUsage);
    const std::string& what = line.Argument(0);
    if (line.ArgumentCount() == 1 && (what == "fit" || what == "remove"))
        return std::make_unique<StimulatorStep>(what == "fit" ? Change::kFit : Change::kRemove);
    // All four arguments are needed, with the word condition third: "state 1 condition 0" takes 1
    // from the second argument and 0 from the fourth. A state alone falls through to the usage
    // error.
    if (what == "state" && line.ArgumentCount() == 4 && line.Argument(2) == "condition")
        return std::make_unique<StimulatorStep>(Change::kState,
                                                static_cast<LONG>(ParseCount(line.Argument(1), kMostStateValue)),
                                                static_cast<LONG>(ParseCount(line.Argument(3), kMostStateValue)));
    if (what == "writes" && line.ArgumentCount() == 2 && (line.Argument(1) == "fail" || line.Argument(1) == "work"))
        return std::make_unique<StimulatorStep>(line.Argument(1) == "fail" ? Change::kFailWrites
                                                                           : Change::kWorkingWrites);
    // ExpectArguments allows one to four arguments for the forms together, so a wrong count for a
    // single form, such as fit with a second word, ends here.
    throw ScenarioError(std::string("usage: ") + kUsage);
}

const ScenarioCommandRegistration kRegistration("stimulator", kUsage, Parse, kMeaning, kExample);

} // namespace

} // namespace Kymorex
