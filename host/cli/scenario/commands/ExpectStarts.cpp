#include "host/cli/scenario/commands/ExpectStarts.h"

#include "host/app/CalendarTime.h"
#include "host/cli/scenario/ScenarioContext.h"
#include "host/cli/scenario/ScenarioError.h"
#include "host/cli/scenario/ScenarioValues.h"

#include <algorithm>

namespace Kymorex {

namespace {

constexpr char kUsage[] = "expect starts NAME at DATE TIME every DURATION count N [then at ...]";
constexpr std::size_t kMostStarts = 100000;

// One run of starts: the first at a local time, the others a fixed period apart.
struct StartRun {
    PlatformClock::Microseconds firstLocal = 0; // local time, counted as if it were UTC
    PlatformClock::Microseconds period = 0;
    std::size_t count = 0;
};

class ExpectStartsStep final : public ScenarioStep {
public:
    ExpectStartsStep(std::string name, std::vector<StartRun> runs) : mName(std::move(name)), mRuns(std::move(runs)) {}

    void Run(ScenarioContext& context) override
    {
        std::vector<std::string> expected;
        for (const StartRun& run : mRuns) {
            for (std::size_t k = 0; k < run.count; ++k)
                expected.push_back(
                    CalendarText(ToCalendar(run.firstLocal + static_cast<PlatformClock::Microseconds>(k) * run.period, 0)));
        }
        std::vector<std::string> actual;
        for (const RecordedBlock& block : context.Document(mName).Content().blocks)
            actual.push_back(CalendarText(ToCalendar(block.startUtc, block.startOffset)));
        if (actual == expected)
            return;

        std::size_t first = 0;
        while (first < actual.size() && first < expected.size() && actual[first] == expected[first])
            ++first;
        std::string message = "\"" + mName + "\" started " + std::to_string(actual.size()) + " recordings, " +
                              std::to_string(expected.size()) + " expected; the first difference is start " +
                              std::to_string(first + 1) + ": ";
        message += first < actual.size() ? actual[first] : std::string("none");
        message += " where ";
        message += first < expected.size() ? expected[first] : std::string("none");
        message += " was expected";
        throw ScenarioError(message);
    }

private:
    std::string mName;
    std::vector<StartRun> mRuns;
};

[[noreturn]] void Usage()
{
    throw ScenarioError(std::string("usage: ") + kUsage);
}

} // namespace

std::unique_ptr<ScenarioStep> ParseExpectStarts(const ScenarioLine& line)
{
    // The name runs up to the first "at"; the words after `starts` start at argument 1.
    std::size_t at = 1;
    while (at < line.ArgumentCount() && line.Argument(at) != "at")
        ++at;
    if (at == 1 || at >= line.ArgumentCount())
        Usage();
    std::string name = line.TextBetween(1, at);

    std::vector<StartRun> runs;
    std::size_t index = at;
    std::size_t total = 0;
    while (index < line.ArgumentCount()) {
        if (index + 7 > line.ArgumentCount() || line.Argument(index) != "at" || line.Argument(index + 3) != "every" ||
            line.Argument(index + 5) != "count")
            Usage();
        int year = 0;
        int month = 0;
        int day = 0;
        ParseDate(line.Argument(index + 1), year, month, day);
        const int seconds = ParseTimeOfDay(line.Argument(index + 2));
        StartRun run;
        run.firstLocal = PlatformClock::FromCalendar(year, month, day, seconds / 3600, seconds / 60 % 60, seconds % 60);
        run.period = ParseDuration(line.Argument(index + 4));
        run.count = ParseCount(line.Argument(index + 6), kMostStarts);
        total += run.count;
        if (total > kMostStarts)
            throw ScenarioError("at most " + std::to_string(kMostStarts) + " starts can be expected");
        runs.push_back(run);
        index += 7;
        if (index < line.ArgumentCount()) {
            if (line.Argument(index) != "then")
                Usage();
            ++index;
            if (index >= line.ArgumentCount())
                Usage();
        }
    }
    return std::make_unique<ExpectStartsStep>(std::move(name), std::move(runs));
}

} // namespace Kymorex
