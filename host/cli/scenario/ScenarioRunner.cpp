/*
 * Turns a scenario's text into steps and runs them in one fresh ScenarioContext. Control goes from
 * reading through parsing to running, and a phase starts only when the one before it has
 * succeeded, so a faulty line stops the run before a host exists. Inside, failures travel as
 * ScenarioError; the Run functions catch them, put the file and line in front, write one message
 * to `err` and return 1.
 */
#include "host/cli/scenario/ScenarioRunner.h"

#include "host/cli/scenario/ScenarioContext.h"
#include "host/cli/scenario/ScenarioError.h"
#include "host/cli/scenario/ScenarioStep.h"
#include "platform/win32/WideChar.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sstream>
#include <vector>

namespace Kymorex {

namespace {

// A line that passed its parser, with the line number kept so that a failure while running can
// still name it.
struct ParsedStep {
    int line;
    std::string keyword;
    std::unique_ptr<ScenarioStep> step;
};

// Well-formed UTF-8 without control characters other than tabs.
bool IsReadableText(const std::string& text)
{
    // Ill-formed bytes do not survive the trip to UTF-16 and back unchanged, so comparing the two
    // finds them.
    if (Utf16ToUtf8(Utf8ToUtf16(text)) != text)
        return false;
    for (char c : text) {
        // Through unsigned char, bytes of multi-byte characters count as 0x80 and above and not as
        // negative values below 0x20.
        auto unit = static_cast<unsigned char>(c);
        if (unit < 0x20 && c != '\t')
            return false;
    }
    return true;
}

// The system's reason comes with a file that cannot be read.
std::string ReadFile(const std::string& path)
{
    // The deleter closes the file on every way out, including the throws below.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file)
        throw ScenarioError(std::string("cannot be read: ") + std::strerror(errno));
    std::string content;
    char buffer[8192];
    for (;;) {
        const std::size_t read = std::fread(buffer, 1, sizeof(buffer), file.get());
        content.append(buffer, read);
        // Checked after each block, so a huge or endless file is given up at most one buffer past
        // the limit.
        if (content.size() > kScenarioFileLimit)
            throw ScenarioError("is larger than " + std::to_string(kScenarioFileLimit / 1024) +
                                " KiB: not a scenario file");
        // A short read means either the end of the file or an error; ferror after the loop tells
        // which.
        if (read < sizeof(buffer))
            break;
    }
    if (std::ferror(file.get()))
        throw ScenarioError(std::string("cannot be read: ") + std::strerror(errno));
    return content;
}

std::string StepError(const std::string& path, int line, const std::string& message)
{
    return path + ":" + std::to_string(line) + ": " + message;
}

// Every line checked before anything runs, so that a mistake late in the file costs nothing.
std::vector<ParsedStep> ParseScenario(const std::string& path, const std::string& content)
{
    std::vector<ParsedStep> steps;
    std::istringstream lines(content);
    std::string text;
    int number = 0;
    while (std::getline(lines, text)) {
        // Comments and blank lines are counted too, so the numbers match what an editor shows.
        ++number;
        // getline removes only the line feed, so files with CRLF line ends still carry the
        // carriage return here.
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        try {
            if (text.size() > kScenarioLineLimit)
                throw ScenarioError("the line is longer than " + std::to_string(kScenarioLineLimit) + " bytes");
            if (!IsReadableText(text))
                throw ScenarioError("the line is not readable text (UTF-8 without control characters)");
            std::size_t first = text.find_first_not_of(" \t");
            if (first == std::string::npos || text[first] == '#')
                continue;
            // At least one non-blank character is certain here, so the line has a keyword and
            // Keyword() may be called.
            ScenarioLine line(number, text);
            const ScenarioCommand* command = FindScenarioCommand(line.Keyword());
            if (command == nullptr)
                throw ScenarioError("unknown command \"" + line.Keyword() + "\"");
            // Comments add no step, so "clock" passes only as the first step; a second one finds
            // `steps` filled and is refused as well.
            if (line.Keyword() == "clock" && !steps.empty())
                throw ScenarioError("the clock is set once, on the first line that is not a comment");
            steps.push_back({number, line.Keyword(), command->parse(line)});
        } catch (const ScenarioError& error) {
            // Parsers throw bare messages; path and line are added in this one place.
            throw ScenarioError(StepError(path, number, error.what()));
        }
    }
    // A scenario that runs nothing would pass without checking anything.
    if (steps.empty())
        throw ScenarioError(path + " holds no steps, only comments and blank lines: write one step per line "
                                   "(kymorex help lists them)");
    return steps;
}

} // namespace

namespace {

int RunSteps(const std::string& path, std::vector<ParsedStep>& steps, std::ostream& out, std::ostream& err)
{
    ScenarioContext context(out);
    // A bare file name has an empty parent path, and "." then stands for the current folder.
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    context.SetFolder(folder.empty() ? std::string(".") : folder.string());
    // Lives outside the try block so that the handlers below can name the line that was running.
    int line = 0;
    try {
        for (ParsedStep& parsed : steps) {
            line = parsed.line;
            parsed.step->Run(context);
            // What the step set off is delivered before the check, so its windows are blamed on
            // this line and not on the next.
            context.RunDue();
            context.CheckModalMoments();
        }
        line = steps.empty() ? 0 : steps.back().line;
        // Only after the last step is it certain that a queued answer will not be taken.
        context.CheckAnswersUsed();
    } catch (const ScenarioError& error) {
        err << "kymorex: " << StepError(path, line, error.what()) << "\n";
        // ScenarioError is also a std::exception, so its handler must stay ahead of the general
        // one, which would report it as a host failure.
        return 1;
    } catch (const std::exception& error) {
        err << "kymorex: " << StepError(path, line, std::string("the host failed: ") + error.what()) << "\n";
        return 1;
    }
    return 0;
}

} // namespace

int RunScenario(const std::string& path, std::ostream& out, std::ostream& err)
{
    std::string content;
    try {
        content = ReadFile(path);
    } catch (const ScenarioError& error) {
        // The message continues the path, as in "a.txt cannot be read: ...", and has no line
        // number because no line was reached.
        err << "kymorex: " << path << " " << error.what() << "\n";
        return 1;
    }
    return RunScenarioText(path, content, out, err);
}

int RunScenarioText(const std::string& name, const std::string& text, std::ostream& out, std::ostream& err)
{
    std::vector<ParsedStep> steps;
    try {
        steps = ParseScenario(name, text);
    } catch (const ScenarioError& error) {
        err << "kymorex: " << error.what() << "\n";
        return 1;
    }
    return RunSteps(name, steps, out, err);
}

} // namespace Kymorex
