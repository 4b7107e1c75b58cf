// end-delay NAME DURATION: the data file's recording unit reports the end of each later block
// that much after the block's last sample, as a slow unit does.
#include "host/cli/scenario/ScenarioContext.h"
#include "host/cli/scenario/ScenarioError.h"
#include "host/cli/scenario/ScenarioStep.h"
#include "host/cli/scenario/ScenarioValues.h"

namespace Kymorex {

namespace {

constexpr char kUsage[] = "end-delay NAME DURATION";
constexpr char kMeaning[] = "The data file's recording unit reports the end of each later block that much after the\n"
                            "block's last sample, as a slow unit does (at most 1h).";
constexpr char kExample[] = "end-delay Rat 1 90s";

class EndDelayStep final : public ScenarioStep {
public:
    EndDelayStep(std::string name, PlatformClock::Microseconds delay) : mName(std::move(name)), mDelay(delay) {}

    void Run(ScenarioContext& context) override { context.Document(mName).SetEndOfBlockDelay(mDelay); }

private:
    std::string mName;
    PlatformClock::Microseconds mDelay;
};

std::unique_ptr<ScenarioStep> Parse(const ScenarioLine& line)
{
    if (line.ArgumentCount() < 2)
        throw ScenarioError(std::string("usage: ") + kUsage);
    const std::size_t last = line.ArgumentCount() - 1;
    const PlatformClock::Microseconds delay = ParseDuration(line.Argument(last));
    if (delay > Recorder::kLongestEndDelay)
        throw ScenarioError("an end of block comes at most an hour late");
    return std::make_unique<EndDelayStep>(line.TextBetween(0, last), delay);
}

const ScenarioCommandRegistration kRegistration("end-delay", kUsage, Parse, kMeaning, kExample);

} // namespace

} // namespace Kymorex
