// create NAME: the host makes a new data file, never saved, titled NAME.
#include "host/cli/scenario/ScenarioContext.h"
#include "host/cli/scenario/ScenarioError.h"
#include "host/cli/scenario/ScenarioStep.h"
#include "platform/win32/WideChar.h"

namespace Kymorex {

namespace {

constexpr char kUsage[] = "create NAME";
constexpr char kMeaning[] = "The host makes a new data file, never saved, titled NAME.";
constexpr char kExample[] = "create Lab";
// Counted in bytes of UTF-8, not letters: a name of 260 ASCII letters passes, while one of 131
// two-byte letters (262 bytes) does not.
constexpr std::size_t kNameLimit = 260;

class CreateStep final : public ScenarioStep {
public:
    explicit CreateStep(std::string name) : mName(std::move(name)) {}

    void Run(ScenarioContext& context) override
    {
        // Later steps find a data file by its name, so a second one of the same name is refused.
        // This is checked at run time because the steps before it decide what is open.
        if (context.Documents().FindByName(Utf8ToUtf16(mName)) != nullptr)
            throw ScenarioError("a data file named \"" + mName + "\" is open already");
        DataDocument* document = nullptr;
        if (FAILED(context.Documents().New(Utf8ToUtf16(mName), &document)))
            throw ScenarioError("the host cannot make the data file \"" + mName + "\"");
        // The step keeps no pointer, so it gives back the reference New handed out.
        document->Release();
    }

private:
    std::string mName;
};

std::unique_ptr<ScenarioStep> Parse(const ScenarioLine& line)
{
    std::string name = line.TextFrom(0);
    if (name.empty())
        throw ScenarioError(std::string("usage: ") + kUsage);
    if (name.size() > kNameLimit)
        throw ScenarioError("a name of at most " + std::to_string(kNameLimit) + " bytes");
    return std::make_unique<CreateStep>(std::move(name));
}

const ScenarioCommandRegistration kRegistration("create", kUsage, Parse, kMeaning, kExample);

} // namespace

} // namespace Kymorex
