// disk LETTER: the scenario's data files on that drive are kept on disk, as the host keeps
// them, in a temporary folder that stands for the drive and goes when the scenario ends; the
// other steps can then reopen what was saved.
#include "host/cli/scenario/ScenarioContext.h"
#include "host/cli/scenario/ScenarioError.h"
#include "host/cli/scenario/ScenarioStep.h"

#include <cctype>

namespace Kymorex {

namespace {

constexpr char kUsage[] = "disk LETTER:";
constexpr char kMeaning[] =
    "Data files on that drive are kept on disk as the host keeps them, in a temporary folder that\n"
    "stands for the drive and goes when the scenario ends.";
constexpr char kExample[] = "disk C:";

class DiskStep final : public ScenarioStep {
public:
    explicit DiskStep(char16_t letter) : mLetter(letter) {}
    void Run(ScenarioContext& context) override { context.UseDisk(mLetter); }

private:
    char16_t mLetter;
};

std::unique_ptr<ScenarioStep> Parse(const ScenarioLine& line)
{
    line.ExpectArguments(1, 1, kUsage);
    const std::string& drive = line.Argument(0);
    if (drive.size() != 2 || drive[1] != ':' || !std::isalpha(static_cast<unsigned char>(drive[0])))
        throw ScenarioError("a drive is a letter and a colon, such as C:, got \"" + drive + "\"");
    return std::make_unique<DiskStep>(static_cast<char16_t>(std::toupper(static_cast<unsigned char>(drive[0]))));
}

const ScenarioCommandRegistration kRegistration("disk", kUsage, Parse, kMeaning, kExample);

} // namespace

} // namespace Kymorex
