// expect ...: what must hold at this point of the scenario.
//   expect comment NAME TEXT                 a comment of the data file holds TEXT
//   expect recordings NAME N                 the data file has recorded N blocks
//   expect message TEXT                      a message box so far held TEXT
//   expect timeline TEXT                     a line of the timeline holds TEXT
//   expect command ID|NAME enabled|disabled  the command's state
//   expect starts NAME at DATE TIME every DURATION count N [then ...]
//                                            the data file's recordings started then
//   expect saved PATH comment TEXT | expect saved PATH stream BYTES
//                                            what the file kept on disk holds
//   expect file PATH line TEXT               a line of the file reads TEXT
#include "host/cli/scenario/HostCommandLookup.h"
#include "host/cli/scenario/ScenarioContext.h"
#include "host/cli/scenario/ScenarioError.h"
#include "host/cli/scenario/ScenarioStep.h"
#include "host/cli/scenario/ScenarioValues.h"
#include "host/cli/scenario/commands/ExpectFile.h"
#include "host/cli/scenario/commands/ExpectSaved.h"
#include "host/cli/scenario/commands/ExpectStarts.h"
#include "host/framework/HOXFrameWork.h"
#include "platform/win32/ModalScript.h"
#include "platform/win32/WideChar.h"

#include <functional>

namespace Kymorex {

namespace {

// The starts, saved and file forms also stand in the kUsage of their own files, which those
// parsers throw, so a change to one of these forms is made in both places.
constexpr char kUsage[] = "expect comment NAME TEXT | expect recordings NAME N | expect message TEXT | "
                          "expect timeline TEXT | expect command ID|NAME enabled|disabled | "
                          "expect starts NAME at DATE TIME every DURATION count N [then at ...] [within DURATION] | "
                          "expect saved PATH comment TEXT|stream BYTES | expect file PATH line TEXT";
constexpr char kMeaning[] =
    "A comment of the data file holds TEXT.\n"
    "The data file has recorded N blocks.\n"
    "A message box so far held TEXT.\n"
    "A line of the timeline holds TEXT.\n"
    "The command is enabled or disabled.\n"
    "The data file's recordings started at these local times, no more and no fewer: each run gives\n"
    "its first start, a period and a count; \"then\" adds a run; \"within\" lets each start be late.\n"
    "What the data file kept at PATH holds, as the host reads it back.\n"
    "A line of the file at PATH (a drive path, or one in the scenario's folder) reads exactly TEXT.";
constexpr char kExample[] = "expect comment Rat 1 \"recording started\"\n"
                            "expect recordings Rat 1 16\n"
                            "expect message \"has been removed from the schedule.\"\n"
                            "expect timeline \"Rat 1.vyrkym: saved\"\n"
                            "expect command Start enabled\n"
                            "expect starts Rat 1 at 2026-03-02 08:00:00 every 1h count 24 within 2s\n"
                            "expect saved C:\\Rat 1.vyrkym stream 1332\n"
                            "expect file C:\\day1.vyrsched line 5.5";
// Enough of what is there to see what went wrong.
constexpr std::size_t kShown = 10;

// Lists the last kShown items, one per line: of 13 the first 3 are only counted and items 3 to 12
// are written out. An empty list gives " none", so the caller's sentence still reads on.
std::string Listed(const std::vector<std::string>& items)
{
    if (items.empty())
        return " none";
    std::string text;
    // The size is compared before subtracting, as an unsigned difference would wrap with fewer
    // than ten items.
    std::size_t first = items.size() > kShown ? items.size() - kShown : 0;
    if (first > 0)
        text += "\n  (" + std::to_string(first) + " earlier ones)";
    for (std::size_t i = first; i < items.size(); ++i)
        text += "\n  " + items[i];
    return text;
}

// One class serves the checks made here: the check is a function that returns when the expectation
// holds and throws ScenarioError when it does not. The functions below build it while the line is
// parsed, and it looks at the host only when the step runs.
class ExpectStep final : public ScenarioStep {
public:
    explicit ExpectStep(std::function<void(ScenarioContext&)> check) : mCheck(std::move(check)) {}
    void Run(ScenarioContext& context) override { mCheck(context); }

private:
    std::function<void(ScenarioContext&)> mCheck;
};

// The lambda holds copies of name and text because it runs after this function has returned. It
// stops at the first comment that contains the text; if none does, the gathered list is complete
// and goes into the message.
std::unique_ptr<ScenarioStep> ExpectComment(std::string name, std::string text)
{
    return std::make_unique<ExpectStep>([name, text](ScenarioContext& context) {
        std::u16string fragment = Utf8ToUtf16(text);
        std::vector<std::string> comments;
        for (const DataComment& comment : context.Document(name).Content().comments) {
            if (comment.text.find(fragment) != std::u16string::npos)
                return;
            comments.push_back(QuotedText(comment.text));
        }
        throw ScenarioError("no comment of \"" + name + "\" holds \"" + text + "\"; its comments:" + Listed(comments));
    });
}

// The number must be exact: with 16 expected, both 15 and 17 blocks fail.
std::unique_ptr<ScenarioStep> ExpectRecordings(std::string name, std::size_t count)
{
    return std::make_unique<ExpectStep>([name, count](ScenarioContext& context) {
        std::size_t recorded = context.Document(name).Content().blocks.size();
        if (recorded != count)
            throw ScenarioError("\"" + name + "\" has recorded " + std::to_string(recorded) + " blocks, not " +
                                std::to_string(count));
    });
}

std::unique_ptr<ScenarioStep> ExpectMessage(std::string text)
{
    return std::make_unique<ExpectStep>([text](ScenarioContext&) {
        std::u16string fragment = Utf8ToUtf16(text);
        std::vector<std::string> messages;
        // The boxes come from ModalScript rather than from the context, so the form takes no data
        // file name, and a match may be any recorded moment, not just the latest.
        for (const ModalScript::Moment& moment : ModalScript::Recorded()) {
            if (moment.text.find(fragment) != std::u16string::npos)
                return;
            messages.push_back(QuotedText(moment.text));
        }
        throw ScenarioError("no message box held \"" + text + "\"; the message boxes:" + Listed(messages));
    });
}

std::unique_ptr<ScenarioStep> ExpectTimeline(std::string text)
{
    return std::make_unique<ExpectStep>([text](ScenarioContext& context) {
        std::vector<std::string> lines = context.History().Lines();
        for (const std::string& line : lines) {
            if (line.find(text) != std::string::npos)
                return;
        }
        throw ScenarioError("no line of the timeline holds \"" + text + "\"; its last lines:" + Listed(lines));
    });
}

std::unique_ptr<ScenarioStep> ExpectCommand(std::string command, bool enabled)
{
    return std::make_unique<ExpectStep>([command, enabled](ScenarioContext&) {
        // The states are brought up to date first; otherwise the check could see a state from
        // before the latest steps.
        Hox::HOXFrameWork::Instance().Commands().UpdateStates();
        Hox::HOXCommand& found = FindHostCommand(command);
        // The two flags have opposite senses, so equal values mean a mismatch: expecting enabled
        // (true) while IsDisabled() is true throws, and so does expecting disabled (false) while
        // it is false.
        if (found.IsDisabled() == enabled)
            throw ScenarioError("the command " + CommandLabel(found) + " is " +
                                (found.IsDisabled() ? "disabled" : "enabled"));
    });
}

std::unique_ptr<ScenarioStep> Parse(const ScenarioLine& line)
{
    // ParseExpectSaved and ParseExpectFile rely on this too: they subtract 1 from the argument
    // count, which would wrap around at zero.
    if (line.ArgumentCount() < 2)
        throw ScenarioError(std::string("usage: ") + kUsage);
    const std::string& what = line.Argument(0);
    const std::size_t last = line.ArgumentCount() - 1;
    // The text is only the last argument and the name is all between, so in comment Rat 1
    // "recording started" the name keeps its space and the text needs its quotes. With too few
    // arguments the form falls through to the usage error at the end.
    if (what == "comment" && line.ArgumentCount() >= 3)
        return ExpectComment(line.TextBetween(1, last), line.TextFrom(last));
    if (what == "recordings" && line.ArgumentCount() >= 3)
        return ExpectRecordings(line.TextBetween(1, last), ParseCount(line.Argument(last), 1000000));
    if (what == "starts")
        return ParseExpectStarts(line);
    if (what == "saved")
        return ParseExpectSaved(line);
    if (what == "file")
        return ParseExpectFile(line);
    // No name comes first here, so all that follows the word is the text.
    if (what == "message")
        return ExpectMessage(line.TextFrom(1));
    if (what == "timeline")
        return ExpectTimeline(line.TextFrom(1));
    if (what == "command" && line.ArgumentCount() >= 3) {
        const std::string& state = line.Argument(last);
        // Any other word is refused here, so the comparison below can take whatever is not enabled
        // as disabled.
        if (state != "enabled" && state != "disabled")
            throw ScenarioError("a command is expected enabled or disabled, got \"" + state + "\"");
        return ExpectCommand(line.TextBetween(1, last), state == "enabled");
    }
    throw ScenarioError(std::string("usage: ") + kUsage);
}

// Constructing this at program start is what ties the word expect to Parse, which nothing here
// calls directly.
const ScenarioCommandRegistration kRegistration("expect", kUsage, Parse, kMeaning, kExample);

} // namespace

} // namespace Kymorex
