/*
 * Checks that a text file has one line equal to a given text. ParseExpectFile splits the scenario
 * line into a path and the text and makes a step. When the step runs, it finds the real path,
 * reads the file into memory within a size limit and compares line by line. The first equal line
 * ends the check, and a file without one ends in a ScenarioError.
 */
#include "host/cli/scenario/commands/ExpectFile.h"

#include "host/cli/scenario/ScenarioContext.h"
#include "host/cli/scenario/ScenarioError.h"
#include "platform/win32/FileSystem.h"
#include "platform/win32/WideChar.h"

#include <fstream>
#include <sstream>

namespace Kymorex {

namespace {

constexpr char kUsage[] = "expect file PATH line TEXT";
// A file larger than this is not one a scenario looks into.
constexpr std::streamsize kMostBytes = 1 << 20;

bool HasDrive(const std::string& path)
{
    return path.size() >= 2 && path[1] == ':';
}

class ExpectFileStep final : public ScenarioStep {
public:
    ExpectFileStep(std::string path, std::string text) : mPath(std::move(path)), mText(std::move(text)) {}

    void Run(ScenarioContext& context) override
    {
        std::string problem;
        const std::string native =
            HasDrive(mPath) ? PlatformFiles::NativePath(Utf8ToUtf16(mPath), problem) : context.PathInFolder(mPath);
        if (!problem.empty())
            throw ScenarioError(mPath + ": " + problem);
        std::ifstream file(native, std::ios::binary);
        if (!file)
            throw ScenarioError("there is no file to read at " + mPath);
        // One byte more than the limit is asked for: getting 1048577 bytes proves the file is
        // larger, while a file of exactly 1048576 still passes.
        std::string bytes(static_cast<std::size_t>(kMostBytes) + 1, '\0');
        file.read(bytes.data(), kMostBytes + 1);
        bytes.resize(static_cast<std::size_t>(file.gcount()));
        if (bytes.size() > static_cast<std::size_t>(kMostBytes))
            throw ScenarioError("the file at " + mPath + " is larger than a scenario reads");
        std::istringstream lines(bytes);
        std::size_t count = 0;
        for (std::string line; std::getline(lines, line); ++count) {
            // The file is read in binary, so a CRLF line keeps its \r after getline; dropping it
            // lets one TEXT match both line endings.
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (line == mText)
                return;
        }
        throw ScenarioError("none of the " + std::to_string(count) + " lines of " + mPath + " reads \"" + mText + "\"");
    }

private:
    std::string mPath;
    std::string mText;
};

} // namespace

std::unique_ptr<ScenarioStep> ParseExpectFile(const ScenarioLine& line)
{
    // expect file PATH... line TEXT: the path runs up to the last "line".
    std::size_t keyword = line.ArgumentCount();
    for (std::size_t i = 2; i < line.ArgumentCount(); ++i) {
        if (line.Argument(i) == "line")
            keyword = i;
    }
    // Without the word, keyword is still the argument count; with nothing after the word, it is
    // the last index. Both fail.
    if (keyword >= line.ArgumentCount() - 1)
        throw ScenarioError(std::string("usage: ") + kUsage);
    return std::make_unique<ExpectFileStep>(line.TextBetween(1, keyword), line.TextFrom(keyword + 1));
}

} // namespace Kymorex
