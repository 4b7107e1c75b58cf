// fail-saves NAME [full|denied|off]: from now on every save of the data file fails, as on a
// drive that is full (the default) or in a folder that the user cannot write; off lets saves
// work again. Permissions cannot make a save fail for a user who may write anywhere, such as
// root: this fails it in the host.
#include "host/cli/scenario/ScenarioContext.h"
#include "host/cli/scenario/ScenarioError.h"
#include "host/cli/scenario/ScenarioStep.h"

#include <cerrno>
#include <cstring>

namespace Kymorex {

namespace {

constexpr char kUsage[] = "fail-saves NAME [full|denied|off]";
constexpr char kMeaning[] =
    "Every later save of the data file fails, as on a full drive (full, the default) or in a folder\n"
    "that cannot be written (denied); off lets saves work again. The host tells of a failed save in\n"
    "a message box, which the scenario answers (answer OK \"cannot be saved\") or fails with.";
constexpr char kExample[] = "fail-saves Rat 1 full";

class FailSavesStep final : public ScenarioStep {
public:
    FailSavesStep(std::string name, std::string reason) : mName(std::move(name)), mReason(std::move(reason)) {}

    void Run(ScenarioContext& context) override { context.Document(mName).FailSaves(mReason); }

private:
    std::string mName;
    std::string mReason;
};

std::unique_ptr<ScenarioStep> Parse(const ScenarioLine& line)
{
    if (line.ArgumentCount() < 1)
        throw ScenarioError(std::string("usage: ") + kUsage);
    const std::size_t last = line.ArgumentCount() - 1;
    const std::string& how = line.Argument(last);
    const bool given = how == "full" || how == "denied" || how == "off";
    if (given && last == 0)
        throw ScenarioError(std::string("usage: ") + kUsage);
    std::string name = given ? line.TextBetween(0, last) : line.TextFrom(0);
    // The texts the system gives for these failures.
    std::string reason = how == "off"      ? std::string()
                         : how == "denied" ? std::string("cannot write in its folder: ") + std::strerror(EACCES)
                                           : std::string(std::strerror(ENOSPC));
    return std::make_unique<FailSavesStep>(std::move(name), std::move(reason));
}

const ScenarioCommandRegistration kRegistration("fail-saves", kUsage, Parse, kMeaning, kExample);

} // namespace

} // namespace Kymorex
