// The kymorex command.
#include "host/cli/DemoCommand.h"
#include "host/cli/HelpCommand.h"
#include "host/cli/SelftestCommand.h"
#include "host/cli/scenario/ScenarioRunner.h"

#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kUsage =
    "usage: kymorex <command>\n"
    "\n"
    "commands:\n"
    "  demo        start the host, load Recurra.so, register and start it, stop and unload it\n"
    "  run FILE    run the scenario in FILE (a .kys file) in the host and check its expectations\n"
    "  help        the scenario language: every step with its syntax and an example, the settings\n"
    "              dialog's fields for `answer dialog`, and the exit codes\n"
    "  selftest    run the self-tests that Recurra.so registers (kymorex selftest --help)\n";

// Returns the code it is given, so that main can print the usage and end in one statement.
int Usage(std::ostream& stream, int exitCode)
{
    stream << kUsage;
    return exitCode;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        // Without arguments the command is empty: it matches nothing below, and the usage goes to
        // the standard error with code 2 but no complaint before it.
        std::string_view command = argc > 1 ? argv[1] : "";
        if (command == "--help" || command == "-h")
            return Usage(std::cout, 0);
        if (command == "demo" && argc == 2)
            return Kymorex::RunDemo(std::cout, std::cerr);
        if (command == "run" && argc == 3)
            return Kymorex::RunScenario(argv[2], std::cout, std::cerr);
        if (command == "help" && argc == 2) {
            Kymorex::WriteScenarioHelp(std::cout);
            return 0;
        }
        // No count check here, since RunSelftest parses its own arguments. argv + 2 is in range
        // because a matched command means argc is at least 2; with nothing after it the vector is
        // empty.
        if (command == "selftest")
            return Kymorex::RunSelftest(std::vector<std::string>(argv + 2, argv + argc), std::cout, std::cerr);
        // A known command with the wrong number of arguments also gets here, and is told so
        // instead of being called unknown.
        if (command == "demo" || command == "help")
            std::cerr << "kymorex: " << command << " takes no arguments\n";
        else if (command == "run")
            std::cerr << "kymorex: run takes one scenario file\n";
        else if (!command.empty())
            std::cerr << "kymorex: unknown command '" << command << "'\n";
        return Usage(std::cerr, 2);
    } catch (const std::exception& exception) {
        // An exception ends as one line and code 1, apart from the 2 of a wrong command line.
        std::cerr << "kymorex: " << exception.what() << "\n";
        return 1;
    }
}
