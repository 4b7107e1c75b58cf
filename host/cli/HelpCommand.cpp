#include "host/cli/HelpCommand.h"

#include "host/cli/scenario/ScenarioRunner.h"
#include "host/cli/scenario/ScenarioStep.h"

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

// The module's settings dialog reads these from an OK answer; the host only passes them on.
constexpr std::string_view kDialogFields =
    "The settings dialog's fields, for answer dialog \"Recurra Settings\" OK NAME=VALUE ...\n"
    "(name=value pairs separated by blanks; a field not given keeps what the dialog shows):\n"
    "  record=N recordunit=UNIT  the recording time: N in UNIT, one of us, ms, s, min, h, m:ss, h:mm:ss\n"
    "                            (the clock units take clock text: record=5:00 recordunit=m:ss)\n"
    "  every=N everyunit=UNIT    the time from one pass of recordings to the next, likewise;\n"
    "                            both are whole seconds from 1 s to 7 days (604800 s)\n"
    "  window=on|off             the daily time window\n"
    "  from=HH:MM to=HH:MM       its start and end on the 24-hour clock (:SS may follow and does not\n"
    "                            count); an end not after the start is on the next day\n"
    "  everyday=on|off           every day, or\n"
    "  fordays=N                 for N days, 1 to 30\n"
    "  autosave=on|off           save the data files after each recording\n"
    "  comments=on|off           write a comment into the data file at each start and stop\n"
    "  panel=on|off              the Show panel box (the panel opens after OK all the same)\n"
    "  files=0,1                 the selected data-file rows, 0 to 7, each showing an open data file\n"
    "                            (a data file opened takes the first free row); empty for none\n"
    "  tx=1,3                    with a pod: the transmitter, 1 to 12, of each row files= lists, in order\n"
    "  save=PATH.vyrsched        after OK, the schedule written to that settings file, as the dialog's\n"
    "                            Save Schedule button writes it (open PATH.vyrsched loads it again)\n"
    "A value the dialog refuses fails the step that opened the dialog, naming the field.\n"
    "For example:\n"
    "  answer dialog \"Recurra Settings\" OK record=300 recordunit=s every=3600 everyunit=s window=on\n"
    "      from=09:00 to=17:00 everyday=off fordays=2 autosave=on comments=on files=0,1\n"
    "  (all on one line)\n";

constexpr std::string_view kExitCodes = "kymorex run exits with 0 when every step ran and every expectation held, 1 when a\n"
                                        "step failed (FILE:LINE: why, on the standard error), 2 for a wrong command line.\n";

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
    out << kDialogFields << "\n" << kExitCodes;
}

} // namespace Kymorex
