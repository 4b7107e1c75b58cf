// transmitter N battery good|low|critical|unknown | transmitter N answers after SECONDS|never:
// one of the twelve transmitters of the pod on the lowest-numbered input.
#include "host/cli/scenario/ScenarioContext.h"
#include "host/cli/scenario/ScenarioError.h"
#include "host/cli/scenario/ScenarioStep.h"
#include "host/cli/scenario/ScenarioValues.h"

#include <optional>

namespace Kymorex {

namespace {

constexpr char kUsage[] = "transmitter N battery good|low|critical|unknown | transmitter N answers after SECONDS | "
                          "transmitter N answers never";
constexpr char kMeaning[] =
    "Transmitter N (1 to 12) of the pod on the lowest-numbered input reports this battery state once\n"
    "it is selected with REMOTE high.\n"
    "It responds SECONDS (whole, 0 to 86400) after it is selected with REMOTE high and TX on, or never\n"
    "answers at all; the time starts again whenever one of the three ends.";
constexpr char kExample[] = "transmitter 3 battery critical\n"
                            "transmitter 1 answers after 25\n"
                            "transmitter 2 answers never";

// One day in seconds (24 * 60 * 60). It is the limit handed to ParseCount for a delay, and
// kMeaning quotes the same figure, so the two must change together.
constexpr std::size_t kLongestDelay = 86400;

// Each step changes either the battery or the answer delay and leaves the other as it was, so
// several lines about one transmitter add up.
class TransmitterStep final : public ScenarioStep {
public:
    TransmitterStep(int number, std::optional<TransmitterBattery> battery, std::optional<double> delay, bool setsDelay)
        : mNumber(number), mBattery(battery), mDelay(delay), mSetsDelay(setsDelay)
    {
    }

    void Run(ScenarioContext& context) override
    {
        // The pod is looked up when the step runs, not when the line is parsed, so a pod that an
        // earlier step plugged in is found.
        RecordingUnitDevice& unit = context.Documents().RecordingUnit();
        SimulatedPod* pod = nullptr;
        for (LONG input = 0; input < RecordingUnitDevice::kInputCount && pod == nullptr; ++input)
            pod = unit.PodAt(input);
        if (pod == nullptr)
            throw ScenarioError("no pod is plugged in: put one on an input first (pod plug 3)");
        // Scenario lines count from 1 and the pod from 0, so transmitter 12 is index 11. Parse has
        // refused 0, which would give -1 here.
        SimulatedTransmitter& transmitter = pod->Transmitter(mNumber - 1);
        if (mBattery)
            transmitter.battery = *mBattery;
        // An empty mDelay is itself a value, "never answers", so it cannot also mean "not given".
        // Without the flag, a battery step would overwrite a delay set earlier.
        if (mSetsDelay)
            transmitter.answerDelay = mDelay;
    }

private:
    int mNumber;
    std::optional<TransmitterBattery> mBattery;
    std::optional<double> mDelay;
    bool mSetsDelay;
};

std::unique_ptr<ScenarioStep> Parse(const ScenarioLine& line)
{
    // This only bounds the count: "3 battery low" has three arguments and "3 answers after 25" has
    // four. Each branch below checks its exact number, so "3 battery low now" passes here and ends
    // at the usage error.
    line.ExpectArguments(3, 4, kUsage);
    const std::size_t number = ParseCount(line.Argument(0), SimulatedPod::kTransmitterCount);
    if (number == 0)
        throw ScenarioError("transmitter " + line.Argument(0) + ": the transmitters are 1 to 12");
    const std::string& what = line.Argument(1);
    if (what == "battery" && line.ArgumentCount() == 3) {
        const std::string& state = line.Argument(2);
        std::optional<TransmitterBattery> battery;
        if (state == "good")
            battery = TransmitterBattery::kGood;
        else if (state == "low")
            battery = TransmitterBattery::kLow;
        else if (state == "critical")
            battery = TransmitterBattery::kCritical;
        else if (state == "unknown")
            battery = TransmitterBattery::kUnknown;
        else
            throw ScenarioError("battery " + state + ": say good, low, critical or unknown");
        return std::make_unique<TransmitterStep>(static_cast<int>(number), battery, std::nullopt, false);
    }
    if (what == "answers" && line.ArgumentCount() == 2 + 1 && line.Argument(2) == "never")
        return std::make_unique<TransmitterStep>(static_cast<int>(number), std::nullopt, std::nullopt, true);
    if (what == "answers" && line.ArgumentCount() == 4 && line.Argument(2) == "after") {
        const auto seconds = static_cast<double>(ParseCount(line.Argument(3), kLongestDelay));
        return std::make_unique<TransmitterStep>(static_cast<int>(number), std::nullopt, seconds, true);
    }
    // Reached by an unknown second word and by incomplete forms such as "3 answers after", which
    // has three arguments but no "never".
    throw ScenarioError(std::string("usage: ") + kUsage);
}

const ScenarioCommandRegistration kRegistration("transmitter", kUsage, Parse, kMeaning, kExample);

} // namespace

} // namespace Kymorex
