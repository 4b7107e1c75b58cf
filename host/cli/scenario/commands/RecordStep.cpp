// record NAME SECONDS: the data file samples for that long (IKymoDocument::RecordFor), as a
// module asks it to; the block ends on the clock.
#include "host/app/Recorder.h"
#include "host/cli/scenario/ScenarioContext.h"
#include "host/cli/scenario/ScenarioError.h"
#include "host/cli/scenario/ScenarioStep.h"
#include "host/cli/scenario/ScenarioValues.h"
#include "platform/win32/WideChar.h"

namespace Kymorex {

namespace {

// Parse splits the line into a data file's name and a length in seconds, and Run finds the
// document by that name, asks whether it can sample and then starts the block. The name is looked
// up only when the step runs, so an earlier line of the scenario can open the file.
constexpr char kUsage[] = "record NAME SECONDS";
constexpr char kMeaning[] = "The data file samples for that long, as a module asks it to.";
constexpr char kExample[] = "record Rat 1 300";

class RecordStep final : public ScenarioStep {
public:
    RecordStep(std::string name, double seconds) : mName(std::move(name)), mSeconds(seconds) {}

    void Run(ScenarioContext& context) override
    {
        DataDocument& document = context.Document(mName);
        std::u16string reason;
        // Asked first because CanSample gives a reason to show, while RecordFor answers only with
        // a result code.
        if (!document.CanSample(reason))
            throw ScenarioError("\"" + mName + "\" cannot record: " + Utf16ToUtf8(reason));
        if (document.RecordFor(mSeconds) != S_OK)
            throw ScenarioError("\"" + mName + "\" refused to record");
    }

private:
    std::string mName;
    double mSeconds;
};

std::unique_ptr<ScenarioStep> Parse(const ScenarioLine& line)
{
    if (line.ArgumentCount() < 2)
        throw ScenarioError(std::string("usage: ") + kUsage);
    // Names may hold spaces, so the seconds are taken from the end: "Rat 1 300" has three
    // arguments, of which the last is 300 and the first two make the name "Rat 1".
    double seconds = ParseSeconds(line.Argument(line.ArgumentCount() - 1), Recorder::kLongestBlockSeconds);
    return std::make_unique<RecordStep>(line.TextBetween(0, line.ArgumentCount() - 1), seconds);
}

const ScenarioCommandRegistration kRegistration("record", kUsage, Parse, kMeaning, kExample);

} // namespace

} // namespace Kymorex
