// answer YES|NO|CANCEL|OK [TEXT]: the answer for the next modal moment (a message box), whose
// text must hold TEXT when it is given.
// answer dialog CAPTION OK|CANCEL [NAME=VALUE ...]: the answer for the next modal dialog, whose
// caption must hold CAPTION, with the values the user sets in it before closing it.
#include "host/cli/scenario/ScenarioContext.h"
#include "host/cli/scenario/ScenarioError.h"
#include "host/cli/scenario/ScenarioStep.h"
#include "platform/win32/MessageBox.h"
#include "platform/win32/WideChar.h"

#include <cctype>

namespace Kymorex {

namespace {

constexpr char kUsage[] = "answer YES|NO|CANCEL|OK [TEXT] | answer dialog CAPTION OK|CANCEL [NAME=VALUE ...]";
constexpr char kMeaning[] =
    "Queues the answer for the next message box; its text must hold TEXT when TEXT is given.\n"
    "Queues the answer for the next modal dialog, whose caption is CAPTION, with the values that\n"
    "the user sets in it before closing it (the settings dialog's fields are listed below).";
constexpr char kExample[] = "answer YES \"start time has already passed\"\n"
                            "answer dialog \"Recurra Settings\" OK record=300 recordunit=s every=1 everyunit=h files=0";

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

class DialogAnswerStep final : public ScenarioStep {
public:
    DialogAnswerStep(int line, int answer, std::u16string caption, ModalScript::Fields fields)
        : mLine(line), mAnswer(answer), mCaption(std::move(caption)), mFields(std::move(fields))
    {
    }
    void Run(ScenarioContext& context) override { context.QueueDialogAnswer(mLine, mAnswer, mCaption, mFields); }

private:
    int mLine;
    int mAnswer;
    std::u16string mCaption;
    ModalScript::Fields mFields;
};

std::string Upper(const std::string& text)
{
    std::string word;
    for (char c : text)
        word += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return word;
}

std::unique_ptr<ScenarioStep> ParseDialog(const ScenarioLine& line)
{
    if (line.ArgumentCount() < 3)
        throw ScenarioError(std::string("usage: ") + kUsage);
    const std::string word = Upper(line.Argument(2));
    const int answer = word == "OK" ? IDOK : word == "CANCEL" ? IDCANCEL : 0;
    if (answer == 0)
        throw ScenarioError("a dialog is closed with OK or CANCEL, got \"" + line.Argument(2) + "\"");
    std::u16string error;
    ModalScript::Fields fields = ModalScript::FieldsFromText(Utf8ToUtf16(line.TextFrom(3)), &error);
    if (!error.empty())
        throw ScenarioError(Utf16ToUtf8(error));
    return std::make_unique<DialogAnswerStep>(line.Number(), answer, Utf8ToUtf16(line.Argument(1)), std::move(fields));
}

std::unique_ptr<ScenarioStep> Parse(const ScenarioLine& line)
{
    if (line.ArgumentCount() < 1)
        throw ScenarioError(std::string("usage: ") + kUsage);
    if (line.Argument(0) == "dialog")
        return ParseDialog(line);
    std::string word = Upper(line.Argument(0));
    int answer = word == "YES" ? IDYES : word == "NO" ? IDNO : word == "CANCEL" ? IDCANCEL : word == "OK" ? IDOK : 0;
    if (answer == 0)
        throw ScenarioError("an answer is YES, NO, CANCEL or OK, got \"" + line.Argument(0) + "\"");
    return std::make_unique<AnswerStep>(line.Number(), answer, Utf8ToUtf16(line.TextFrom(1)));
}

const ScenarioCommandRegistration kRegistration("answer", kUsage, Parse, kMeaning, kExample);

} // namespace

} // namespace Kymorex
