/*
 * Runs the self-tests a module registers with the host and turns the outcome into an exit code.
 * RunSelftest first settles what needs no module (arguments, usage, fault names), then loads and
 * registers the module, and only then builds the runner over the host's unit-test registry. The
 * chosen tests are listed or run one by one, with results on out and complaints on err. Problems
 * the runner reports count against the exit code in both cases.
 */
#include "host/cli/SelftestCommand.h"

#include "host/app/ExecutablePath.h"
#include "host/app/KymorexHost.h"
#include "host/app/UnitTestRunner.h"
#include "host/app/calc/EnumFault.h"
#include "platform/win32/WideChar.h"

#include <optional>

namespace Kymorex {

namespace {

constexpr char kUsage[] = "usage: kymorex selftest [--list] [--test NAME] [--break FAULT]\n"
                          "  runs the self-tests that Recurra.so registers: all, or the one named;\n"
                          "  --list names them without running them; --break FAULT breaks the host's\n"
                          "  event enumerators on purpose (--break list names the faults)\n";

constexpr char16_t kModuleFileName[] = u"Recurra.so";

// Filled by ParseOptions. An unset test means all tests; an unset fault means SetFault is not
// called.
struct SelftestOptions {
    bool help = false;
    bool list = false;
    std::optional<std::string> test;
    std::optional<std::string> fault;
};

// False with the reason in `error` for arguments that make no sense.
bool ParseOptions(const std::vector<std::string>& arguments, SelftestOptions& options, std::string& error)
{
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--list") {
            options.list = true;
        } else if (argument == "--test") {
            // Refused when it is the last argument or was given before. The next argument is taken
            // as it stands, even one that begins with dashes: --test --list looks for a test named
            // "--list".
            if (i + 1 >= arguments.size() || options.test) {
                error = "--test takes one test name, once";
                return false;
            }
            options.test = arguments[++i];
        } else if (argument == "--break") {
            if (i + 1 >= arguments.size() || options.fault) {
                error = "--break takes one fault name, once";
                return false;
            }
            options.fault = arguments[++i];
        } else {
            error = "unknown argument '" + argument + "'";
            return false;
        }
    }
    return true;
}

void PrintTest(std::ostream& out, const UnitTestEntry& test, const char* verdict)
{
    out << verdict << "  " << Utf16ToUtf8(test.name) << "  value " << test.value << "  owner "
        << (test.owner.empty() ? std::string("(none)") : Utf16ToUtf8(test.owner)) << "\n";
}

} // namespace

int RunSelftest(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    SelftestOptions options;
    std::string error;
    if (!ParseOptions(arguments, options, error)) {
        err << "kymorex selftest: " << error << "\n" << kUsage;
        return 2;
    }
    // Looked at only after all arguments have parsed, so --help beside an unknown argument still
    // ends with code 2.
    if (options.help) {
        out << kUsage;
        return 0;
    }
    // Resolved before the module is loaded, so --break list and a misspelt name are answered
    // without Recurra.so.
    std::optional<Calc::EnumFault> fault;
    if (options.fault) {
        fault = Calc::EnumFaultFromName(*options.fault);
        if (!fault) {
            // "list" is tried as a fault name first and, when there is none, asks for the names:
            // on out, with code 0. Any other unknown name gets the same table on err, with code 2.
            std::ostream& to = *options.fault == "list" ? out : err;
            if (*options.fault != "list")
                to << "kymorex selftest: there is no fault named '" << *options.fault << "'; the faults are:\n";
            for (const Calc::EnumFaultName& known : Calc::EnumFaultNames())
                to << "  " << known.name << "  " << known.description << "\n";
            return *options.fault == "list" ? 0 : 2;
        }
    }

    KymorexHost host;
    if (!host.LoadModule(PathBesideExecutable(kModuleFileName), error)) {
        err << "kymorex selftest: " << error << "\n";
        return 1;
    }
    if (host.RegisterModule() != kClassObjectsRegistered) {
        err << "kymorex selftest: " << Utf16ToUtf8(kModuleFileName) << " did not register its class objects\n";
        return 1;
    }

    // Set before the first test runs, so that each chosen test meets the fault.
    if (fault)
        host.Calculations().SetFault(*fault);
    UnitTestRunner runner(host.UnitTests());
    for (const std::u16string& problem : runner.Problems())
        err << "kymorex selftest: " << Utf16ToUtf8(problem) << "\n";
    std::vector<UnitTestEntry> chosen;
    for (const UnitTestEntry& test : runner.Tests()) {
        // Compared as UTF-8 and exactly, case included.
        if (!options.test || Utf16ToUtf8(test.name) == *options.test)
            chosen.push_back(test);
    }
    if (chosen.empty()) {
        if (options.test) {
            err << "kymorex selftest: there is no test named '" << *options.test << "'; the tests are:\n";
            for (const UnitTestEntry& test : runner.Tests())
                err << "  " << Utf16ToUtf8(test.name) << "\n";
        } else {
            err << "kymorex selftest: " << Utf16ToUtf8(kModuleFileName) << " registered no self-tests\n";
        }
        return 1;
    }

    if (options.list) {
        for (const UnitTestEntry& test : chosen)
            PrintTest(out, test, "test");
        return runner.Problems().empty() ? 0 : 1;
    }

    std::size_t passed = 0;
    for (const UnitTestEntry& test : chosen) {
        const UnitTestOutcome outcome = runner.Run(test);
        PrintTest(out, test, outcome.passed ? "PASS" : "FAIL");
        if (outcome.passed)
            ++passed;
        else
            out << "      " << Utf16ToUtf8(outcome.message) << "\n";
    }
    // Each problem the runner reported counts as a failure, also when --test picked a single test:
    // 9 of 10 passed with one problem prints "9 passed, 2 failed" and returns 1.
    const std::size_t failed = chosen.size() - passed + runner.Problems().size();
    out << passed << " passed, " << failed << " failed\n";
    return failed == 0 ? 0 : 1;
}

} // namespace Kymorex
