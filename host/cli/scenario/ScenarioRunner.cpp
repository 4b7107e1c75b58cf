#include "host/cli/scenario/ScenarioRunner.h"

#include "host/cli/scenario/ScenarioContext.h"
#include "host/cli/scenario/ScenarioError.h"
#include "host/cli/scenario/ScenarioStep.h"
#include "platform/win32/WideChar.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

namespace Kymorex {

namespace {

struct ParsedStep {
    int line;
    std::string keyword;
    std::unique_ptr<ScenarioStep> step;
};

// Well-formed UTF-8 without control characters other than tabs.
bool IsReadableText(const std::string& text)
{
    if (Utf16ToUtf8(Utf8ToUtf16(text)) != text)
        return false;
    for (char c : text) {
        auto unit = static_cast<unsigned char>(c);
        if (unit < 0x20 && c != '\t')
            return false;
    }
    return true;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw ScenarioError("cannot be read");
    std::string content;
    char buffer[8192];
    while (file.read(buffer, sizeof(buffer)) || file.gcount() > 0) {
        content.append(buffer, static_cast<std::size_t>(file.gcount()));
        if (content.size() > kScenarioFileLimit)
            throw ScenarioError("is larger than " + std::to_string(kScenarioFileLimit / 1024) +
                                " KiB: not a scenario file");
    }
    if (file.bad())
        throw ScenarioError("cannot be read");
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
        ++number;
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
            ScenarioLine line(number, text);
            const ScenarioCommand* command = FindScenarioCommand(line.Keyword());
            if (command == nullptr)
                throw ScenarioError("unknown command \"" + line.Keyword() + "\"");
            if (line.Keyword() == "clock" && !steps.empty())
                throw ScenarioError("the clock is set once, on the first line that is not a comment");
            steps.push_back({number, line.Keyword(), command->parse(line)});
        } catch (const ScenarioError& error) {
            throw ScenarioError(StepError(path, number, error.what()));
        }
    }
    return steps;
}

} // namespace

namespace {

int RunSteps(const std::string& path, std::vector<ParsedStep>& steps, std::ostream& out, std::ostream& err)
{
    ScenarioContext context(out);
    int line = 0;
    try {
        for (ParsedStep& parsed : steps) {
            line = parsed.line;
            parsed.step->Run(context);
            context.RunDue();
            context.CheckModalMoments();
        }
        line = steps.empty() ? 0 : steps.back().line;
        context.CheckAnswersUsed();
    } catch (const ScenarioError& error) {
        err << "kymorex: " << StepError(path, line, error.what()) << "\n";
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
    std::vector<ParsedStep> steps;
    try {
        steps = ParseScenario(path, ReadFile(path));
    } catch (const ScenarioError& error) {
        std::string message = error.what();
        // ReadFile's errors name no line.
        err << "kymorex: " << (message.rfind(path + ":", 0) == 0 ? message : path + " " + message) << "\n";
        return 1;
    }
    return RunSteps(path, steps, out, err);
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
