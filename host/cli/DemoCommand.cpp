#include "host/cli/DemoCommand.h"

#include "host/app/ExecutablePath.h"
#include "host/app/KymorexHost.h"
#include "host/framework/HOXFrameWork.h"
#include "platform/win32/WideChar.h"

#include <cstdio>

namespace Kymorex {

namespace {

std::string Hex(LONG value)
{
    char text[16];
    std::snprintf(text, sizeof(text), "0x%08X", static_cast<unsigned>(value));
    return text;
}

std::string NameText(const std::u16string& name)
{
    return name.empty() ? std::string("(no name)") : Utf16ToUtf8(name);
}

} // namespace

int RunDemo(std::ostream& out, std::ostream& err)
{
    out << "Starting the Kymorex stand-in host.\n";
    KymorexHost host;
    std::vector<std::string> hostClasses = host.HostClassObjects();
    out << "The host registered in the class table:";
    for (std::size_t i = 0; i < hostClasses.size(); ++i)
        out << (i == 0 ? " " : ", ") << hostClasses[i];
    out << (hostClasses.empty() ? " nothing.\n" : ".\n");

    std::u16string path = PathBesideExecutable(u"Recurra.so");
    out << "Loading " << Utf16ToUtf8(path) << ".\n";
    std::string error;
    if (!host.LoadModule(path, error)) {
        err << "kymorex: " << error << "\n";
        return 1;
    }
    out << "Recurra.so is loaded.\n";

    out << "Calling DllRegisterClassObjects.\n";
    std::optional<INT> answer = host.RegisterModule();
    out << "DllRegisterClassObjects answered " << answer.value_or(-1) << ".\n";

    std::vector<RegisteredClass> classes = host.RegisteredClasses();
    out << "Registered class objects:";
    if (classes.empty())
        out << " nothing registered\n";
    else
        out << "\n";
    for (const RegisteredClass& entry : classes) {
        out << "  " << NameText(entry.name) << ", class id " << Hex(entry.classId) << "\n";
    }

    std::size_t suites = host.UnitTests().Suites().size();
    out << "Test suites added: " << (suites == 0 ? std::string("none") : std::to_string(suites)) << "\n";

    const std::vector<GlobalSingletonRecord>& singletons = host.Singletons();
    out << "Global singletons initialised:" << (singletons.empty() ? " none\n" : "\n");
    for (const GlobalSingletonRecord& singleton : singletons)
        out << "  " << NameText(singleton.name) << ": Initialize answered " << Hex(singleton.initializeResult) << "\n";

    std::vector<std::u16string> reports = host.Application().VersionReports();
    out << "Version reports:" << (reports.empty() ? " none\n" : "\n");
    for (const std::u16string& report : reports)
        out << "  " << Utf16ToUtf8(report) << "\n";

    std::vector<Hox::Delivery> deliveries = Hox::HOXFrameWork::Instance().Dispatcher().Deliveries();
    out << "Messages delivered:" << (deliveries.empty() ? " none\n" : "\n");
    for (const Hox::Delivery& delivery : deliveries)
        out << "  " << Hex(static_cast<LONG>(delivery.id)) << ", flags " << Hex(static_cast<LONG>(delivery.flags))
            << ", answered " << delivery.result << "\n";

    out << "Terminating the global singletons.\n";
    host.TerminateSingletons();
    for (const GlobalSingletonRecord& singleton : singletons) {
        if (singleton.terminateResult.has_value())
            out << "  " << NameText(singleton.name) << ": Terminate answered " << Hex(*singleton.terminateResult)
                << "\n";
        else
            out << "  " << NameText(singleton.name) << ": not started, not terminated\n";
    }

    out << "Unloading Recurra.so.\n";
    if (!host.UnloadModule()) {
        err << "kymorex: Recurra.so could not be unloaded\n";
        return 1;
    }
    out << "Recurra.so is unloaded. The host stops.\n";
    return answer == kClassObjectsRegistered ? 0 : 1;
}

} // namespace Kymorex
