/*
 * Prints the scenario language as plain text: an introduction, a block for each entry of
 * ScenarioCommands(), the settings dialog's fields and the exit codes. Split breaks an entry's
 * packed usage, meaning and example strings into lines, and WriteStep indents them.
 */
#include "host/cli/HelpCommand.h"

#include "host/cli/scenario/ScenarioRunner.h"
#include "host/cli/scenario/ScenarioStep.h"
#include "host/cli/scenario/SettingsDialogAnswer.h"

#include <string>
#include <string_view>
#include <vector>

namespace Kymorex {

namespace {

constexpr std::string_view kIntroduction =
    "kymorex run FILE runs a scenario: a text file (.kys) of steps, one per line, in a fresh stand-in\n"
    "host. Blank lines and lines that begin with # are skipped. Every line is checked before the first\n"
    "one runs; then the steps run in order and the host's loop delivers what is due between two lines.\n"
    "A word is a run of characters without blanks, or a text in double quotes that may hold blanks;\n"
    "in a quoted text \\\" \\\\ \\n and \\t are escapes. NAME is a data file's name (its file name,\n"
    "with or without .vyrkym, or the title given to create) and may hold blanks without quotes.\n"
    "DURATION is whole numbers with the units d, h, m, s and ms, largest first: 1h30m, 90s, 500ms.\n";

constexpr std::string_view kExitCodes = "kymorex run exits with 0 when every step ran and every expectation held, 1 when a\n"
                                        "step failed (FILE:LINE: why, on the standard error), 2 for a wrong command line.\n";

// Cuts at each separator and keeps empty parts: "a | b" gives "a" and "b", and a text ending in
// the separator gives an empty last part. An empty text gives no parts at all. The separator must
// not be empty, or find would match at the same place for ever.
std::vector<std::string> Split(const std::string& text, std::string_view separator)
{
    std::vector<std::string> parts;
    if (text.empty())
        return parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos)
            return parts;
        start = at + separator.size();
    }
}

// An empty field prints nothing, so a command without an example gets no "e.g." line. The blanks
// around the bar matter: a bare "|" inside a form does not split it.
void WriteStep(std::ostream& out, const ScenarioCommand& command)
{
    for (const std::string& form : Split(command.usage, " | "))
        out << "  " << form << "\n";
    for (const std::string& line : Split(command.meaning, "\n"))
        out << "      " << line << "\n";
    for (const std::string& line : Split(command.example, "\n"))
        out << "      e.g. " << line << "\n";
}

} // namespace

void WriteScenarioHelp(std::ostream& out)
{
    out << kIntroduction << "\nThe steps:\n";
    for (const ScenarioCommand& command : ScenarioCommands()) {
        WriteStep(out, command);
        out << "\n";
    }
    out << SettingsDialogFieldsHelp() << "\n" << kExitCodes;
}

} // namespace Kymorex
