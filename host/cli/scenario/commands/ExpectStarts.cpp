/*
 * Compares the start times of a data file's recorded blocks with a list worked out from the
 * scenario line. ParseExpectStarts cuts the line into a name, one or more runs and an optional
 * lateness, taking the lateness off the end first so that the runs fill what is left. When the
 * step runs, it expands the runs into single times, brings the blocks to the same local scale and
 * compares the two lists pair by pair in order.
 */
#include "host/cli/scenario/commands/ExpectStarts.h"

#include "host/app/CalendarTime.h"
#include "host/cli/scenario/ScenarioContext.h"
#include "host/cli/scenario/ScenarioError.h"
#include "host/cli/scenario/ScenarioValues.h"

#include <algorithm>

namespace Kymorex {

namespace {

constexpr char kUsage[] = "expect starts NAME at DATE TIME every DURATION count N [then at ...] [within DURATION]";
constexpr std::size_t kMostStarts = 100000;

// One run of starts: the first at a local time, the others a fixed period apart.
struct StartRun {
    PlatformClock::Microseconds firstLocal = 0; // local time, counted as if it were UTC
    PlatformClock::Microseconds period = 0;
    std::size_t count = 0;
};

class ExpectStartsStep final : public ScenarioStep {
public:
    ExpectStartsStep(std::string name, std::vector<StartRun> runs, PlatformClock::Microseconds tolerance)
        : mName(std::move(name)), mRuns(std::move(runs)), mTolerance(tolerance)
    {
    }

    void Run(ScenarioContext& context) override
    {
        std::vector<PlatformClock::Microseconds> ideal;
        for (const StartRun& run : mRuns) {
            // A run from 08:00 every hour with count 3 gives 08:00, 09:00 and 10:00. The times are
            // not sorted, so runs must be written in the order of the recordings.
            for (std::size_t k = 0; k < run.count; ++k)
                ideal.push_back(run.firstLocal + static_cast<PlatformClock::Microseconds>(k) * run.period);
        }
        std::vector<PlatformClock::Microseconds> started;
        // UTC plus the block's offset in seconds gives local time on the scale of firstLocal, so
        // the two can be subtracted.
        for (const RecordedBlock& block : context.Document(mName).Content().blocks)
            started.push_back(block.startUtc + static_cast<PlatformClock::Microseconds>(block.startOffset) * kSecond);

        // A start may come late by the tolerance, never early.
        std::size_t first = 0;
        // Here first counts the pairs that agree; passing needs both lists used up, so a missing
        // or an extra start fails too. With 2s allowed, 08:00:02 fits 08:00:00 but 08:00:03 does
        // not.
        while (first < started.size() && first < ideal.size() && started[first] >= ideal[first] &&
               started[first] - ideal[first] <= mTolerance)
            ++first;
        if (first == started.size() && first == ideal.size())
            return;

        std::vector<std::string> actual;
        // Both lists are local already, so the offset given is 0.
        for (PlatformClock::Microseconds local : started)
            actual.push_back(CalendarText(ToCalendar(local, 0)));
        std::vector<std::string> expected;
        for (PlatformClock::Microseconds local : ideal)
            expected.push_back(CalendarText(ToCalendar(local, 0)));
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
    static constexpr PlatformClock::Microseconds kSecond = 1000000;

    std::string mName;
    std::vector<StartRun> mRuns;
    PlatformClock::Microseconds mTolerance;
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

    // A last "within DURATION" is the lateness each start may have.
    std::size_t end = line.ArgumentCount();
    PlatformClock::Microseconds tolerance = 0;
    if (end >= 2 && line.Argument(end - 2) == "within") {
        tolerance = ParseDuration(line.Argument(end - 1));
        end -= 2;
    }

    std::vector<StartRun> runs;
    std::size_t index = at;
    std::size_t total = 0;
    while (index < end) {
        // A run takes seven words: at DATE TIME every DURATION count N. Their number is tested
        // first, so the reads after it stay before end.
        if (index + 7 > end || line.Argument(index) != "at" || line.Argument(index + 3) != "every" ||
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
        // The limit holds for the runs together, because Run builds one list of all their starts.
        if (total > kMostStarts)
            throw ScenarioError("at most " + std::to_string(kMostStarts) + " starts can be expected");
        runs.push_back(run);
        index += 7;
        if (index < end) {
            if (line.Argument(index) != "then")
                Usage();
            ++index;
            // A "then" with no run after it is refused; the loop would otherwise end as if the
            // line were complete.
            if (index >= end)
                Usage();
        }
    }
    return std::make_unique<ExpectStartsStep>(std::move(name), std::move(runs), tolerance);
}

} // namespace Kymorex
