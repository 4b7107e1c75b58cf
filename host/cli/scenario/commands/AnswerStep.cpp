// answer YES|NO|CANCEL|OK [TEXT]: the answer for the next modal moment (a message box), whose
// text must hold TEXT when it is given.
#include "host/cli/scenario/ScenarioContext.h"
#include "host/cli/scenario/ScenarioError.h"
#include "host/cli/scenario/ScenarioStep.h"
#include "platform/win32/MessageBox.h"
#include "platform/win32/WideChar.h"

#include <cctype>

namespace Kymorex {

namespace {

constexpr char kUsage[] = "answer YES|NO|CANCEL|OK [TEXT]";

class AnswerStep final : public ScenarioStep {
public:
    AnswerStep(int line, int answer, std::u16string fragment)
        : mLine(line), mAnswer(answer), mFragment(std::move(fragment))
    {
    }
    void Run(ScenarioContext& context) override { context.QueueAnswer(mLine, mAnswer, mFragment); }

private:
    int mLine;
    int mAnswer;
    std::u16string mFragment;
};

std::unique_ptr<ScenarioStep> Parse(const ScenarioLine& line)
{
    if (line.ArgumentCount() < 1)
        throw ScenarioError(std::string("usage: ") + kUsage);
    std::string word;
    for (char c : line.Argument(0))
        word += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    int answer = word == "YES" ? IDYES : word == "NO" ? IDNO : word == "CANCEL" ? IDCANCEL : word == "OK" ? IDOK : 0;
    if (answer == 0)
        throw ScenarioError("an answer is YES, NO, CANCEL or OK, got \"" + line.Argument(0) + "\"");
    return std::make_unique<AnswerStep>(line.Number(), answer, Utf8ToUtf16(line.TextFrom(1)));
}

const ScenarioCommandRegistration kRegistration("answer", kUsage, Parse);

} // namespace

} // namespace Kymorex
