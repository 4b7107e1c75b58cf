// load Recurra.so: the host loads the module beside the kymorex executable, lets it register
// and starts its global singletons, as the real host does at start-up.
#include "host/app/ExecutablePath.h"
#include "host/cli/scenario/ScenarioContext.h"
#include "host/cli/scenario/ScenarioError.h"
#include "host/cli/scenario/ScenarioStep.h"
#include "platform/win32/WideChar.h"

namespace Kymorex {

namespace {

// Works in two stages: Parse checks the file name when the line is read, and Run later loads the
// module and then asks it to register. Registration is tried only after loading has succeeded, and
// a failure of either ends the step with a ScenarioError.
constexpr char kUsage[] = "load MODULE-FILE-NAME";
constexpr char kMeaning[] =
    "The host loads the module beside kymorex, lets it register and starts its global singletons.";
constexpr char kExample[] = "load Recurra.so";

class LoadStep final : public ScenarioStep {
public:
    explicit LoadStep(std::string fileName) : mFileName(std::move(fileName)) {}

    void Run(ScenarioContext& context) override
    {
        std::string error;
        if (!context.Host().LoadModule(PathBesideExecutable(Utf8ToUtf16(mFileName)), error))
            throw ScenarioError(error);
        std::optional<INT> answer = context.Host().RegisterModule();
        // An empty answer also differs from kClassObjectsRegistered, so it fails here too, and the
        // message then shows it as -1.
        if (answer != kClassObjectsRegistered)
            throw ScenarioError(mFileName + " did not register its class objects (it answered " +
                                std::to_string(answer.value_or(-1)) + ")");
    }

private:
    std::string mFileName;
};

std::unique_ptr<ScenarioStep> Parse(const ScenarioLine& line)
{
    line.ExpectArguments(1, 1, kUsage);
    const std::string& name = line.Argument(0);
    // Run joins this name to the executable's folder, so a separator or a dot name is refused:
    // "sub/Recurra.so" would name a file in another folder.
    if (name.find_first_of("/\\") != std::string::npos || name == "." || name == "..")
        throw ScenarioError("a module is named by its file name beside kymorex, without a folder");
    return std::make_unique<LoadStep>(name);
}

const ScenarioCommandRegistration kRegistration("load", kUsage, Parse, kMeaning, kExample);

} // namespace

} // namespace Kymorex
