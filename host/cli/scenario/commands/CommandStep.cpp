// command ID|NAME: runs a command of the host's menus, the host's own or a module's, as the
// user does; a disabled command cannot be run.
#include "host/cli/scenario/HostCommandLookup.h"
#include "host/cli/scenario/ScenarioContext.h"
#include "host/cli/scenario/ScenarioError.h"
#include "host/cli/scenario/ScenarioStep.h"
#include "host/framework/HOXFrameWork.h"

#include <cstdio>

namespace Kymorex {

namespace {

constexpr char kUsage[] = "command ID|NAME";
constexpr char kMeaning[] = "Runs a command of the host's menus, the host's own or a module's, as the user does; a\n"
                            "disabled command cannot be run.";
constexpr char kExample[] = "command Recurra...";

class CommandStep final : public ScenarioStep {
public:
    explicit CommandStep(std::string command) : mCommand(std::move(command)) {}

    void Run(ScenarioContext& /*context*/) override
    {
        // The menu asks every command for its state before it opens, as the host's menus do.
        Hox::HOXFrameWork::Instance().Commands().UpdateStates();
        Hox::HOXCommand& command = FindHostCommand(mCommand);
        if (command.IsDisabled())
            throw ScenarioError("the command " + CommandLabel(command) + " is disabled");
        HRESULT hr = Hox::HOXFrameWork::Instance().Commands().Execute(command.Id());
        if (FAILED(hr)) {
            char code[16];
            std::snprintf(code, sizeof(code), "0x%08X", static_cast<unsigned>(hr));
            throw ScenarioError("the command " + CommandLabel(command) + " failed (" + code + ")");
        }
    }

private:
    std::string mCommand;
};

std::unique_ptr<ScenarioStep> Parse(const ScenarioLine& line)
{
    std::string command = line.TextFrom(0);
    if (command.empty())
        throw ScenarioError(std::string("usage: ") + kUsage);
    return std::make_unique<CommandStep>(std::move(command));
}

const ScenarioCommandRegistration kRegistration("command", kUsage, Parse, kMeaning, kExample);

} // namespace

} // namespace Kymorex
