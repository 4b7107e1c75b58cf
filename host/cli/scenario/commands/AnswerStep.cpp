// answer YES|NO|CANCEL|OK [TEXT]: the answer for the next modal moment (a message box), whose
// text must hold TEXT when it is given.
// answer dialog CAPTION OK|CANCEL [NAME=VALUE ...]: the answer for the next modal dialog, whose
// caption is CAPTION, with the values the user sets in it before closing it: controls by id, or
// for the settings dialog its named fields, which become what the user does in its controls.
#include "host/cli/scenario/ScenarioContext.h"
#include "host/cli/scenario/ScenarioError.h"
#include "host/cli/scenario/ScenarioStep.h"
#include "host/cli/scenario/SettingsDialogAnswer.h"
#include "platform/win32/MessageBox.h"
#include "platform/win32/WideChar.h"

#include <cctype>

namespace Kymorex {

namespace {

constexpr char kUsage[] = "answer YES|NO|CANCEL|OK [TEXT] | answer dialog CAPTION OK|CANCEL [NAME=VALUE ...]";
constexpr char kMeaning[] =
    "Queues the answer for the next message box; its text must hold TEXT when TEXT is given.\n"
    "Queues the answer for the next modal dialog, whose caption is CAPTION, with the values that\n"
    "the user sets in it before closing it: ID=VALUE sets the control of that id (a check box on or\n"
    "off, a list's item by its text, a picker's time HH:MM, else typed text; pane.ID a control of a\n"
    "pane inside the dialog); the settings dialog takes its named fields (listed below).";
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

constexpr char16_t kSettingsCaption[] = u"Recurra Settings";

// One answer after the other: what the user does in the dialog, then the button that closes it.
class DialogAnswerStep final : public ScenarioStep {
public:
    DialogAnswerStep(int line, std::u16string caption, std::vector<DialogRound> rounds)
        : mLine(line), mCaption(std::move(caption)), mRounds(std::move(rounds))
    {
    }
    void Run(ScenarioContext& context) override
    {
        for (const DialogRound& round : mRounds)
            context.QueueDialogAnswer(mLine, round.press, mCaption, round.fields);
    }

private:
    int mLine;
    std::u16string mCaption;
    std::vector<DialogRound> mRounds;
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
    std::u16string caption = Utf8ToUtf16(line.Argument(1));
    std::vector<DialogRound> rounds = caption == kSettingsCaption ? SettingsDialogRounds(fields, answer)
                                                                  : std::vector<DialogRound>{{answer, std::move(fields)}};
    return std::make_unique<DialogAnswerStep>(line.Number(), std::move(caption), std::move(rounds));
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
