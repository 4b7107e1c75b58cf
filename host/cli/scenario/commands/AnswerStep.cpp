// answer YES|NO|CANCEL|OK [TEXT]: the answer for the next modal moment (a message box), whose
// text must hold TEXT when it is given.
// answer dialog CAPTION OK|CANCEL [NAME=VALUE ...]: the answer for the next modal dialog, whose
// caption is CAPTION, with the values the user sets in it before closing it: controls by id, or
// for the settings dialog its named fields, which become what the user does in its controls.
// answer file PATH|CANCEL, answer folder PATH|CANCEL: the path the user chooses in the next open
// or save dialog, or folder chooser; or its Cancel.
// answer stop PERCENT: the user presses Stop in the next progress window once it shows PERCENT.
#include "host/cli/scenario/ScenarioContext.h"
#include "host/cli/scenario/ScenarioError.h"
#include "host/cli/scenario/ScenarioStep.h"
#include "host/cli/scenario/SettingsDialogAnswer.h"
#include "platform/win32/MessageBox.h"
#include "platform/win32/WideChar.h"

#include <cctype>

namespace Kymorex {

namespace {

// One form after another, parted by " | ": the help lists a form a line.
constexpr char kUsage[] = "answer YES|NO|CANCEL|OK [TEXT] | answer dialog CAPTION OK|CANCEL|ID [NAME=VALUE ...] | "
                          "answer file PATH|CANCEL | answer folder PATH|CANCEL | answer stop PERCENT";
constexpr char kMeaning[] =
    "Queues the answer for the next message box; its text must hold TEXT when TEXT is given.\n"
    "Queues the answer for the next modal dialog, whose caption is CAPTION, with the values that\n"
    "the user sets in it before closing it: ID=VALUE sets the control of that id (a check box on or\n"
    "off, a list's item by its text, a picker's time HH:MM, else typed text; pane.ID a control of a\n"
    "pane inside the dialog); the settings dialog takes its named fields (listed below). With a\n"
    "button's ID in place of OK or CANCEL the user clicks that button (12 Load Schedule, 1167 Clone\n"
    "All in the settings dialog) and the dialog stays open for the next answer.\n"
    "Queues the path that the user chooses in the next open or save dialog (file) or folder\n"
    "chooser (folder), or its Cancel. A file name alone lies in the folder the dialog shows and\n"
    "takes the dialog's extension when it has none; a folder that is not there is made, as the\n"
    "chooser's New Folder button makes it.\n"
    "Makes the user press Stop in the next progress window once it shows PERCENT (0 to 100); a\n"
    "progress window without such an answer runs to its end.";
constexpr char kExample[] = "answer YES \"start time has already passed\"\n"
                            "answer dialog \"Recurra Settings\" OK record=300 recordunit=s every=1 everyunit=h files=0\n"
                            "answer file C:\\Schedules\\week1.vyrsched\n"
                            "answer folder \"C:\\Week 2\"\n"
                            "answer stop 50";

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
        for (const DialogRound& round : mRounds) {
            context.QueueDialogAnswer(mLine, round.press, mCaption, round.fields);
            if (!round.path.empty())
                context.QueuePathAnswer(mLine, ModalScript::kFileDialogKind, round.path);
        }
    }

private:
    int mLine;
    std::u16string mCaption;
    std::vector<DialogRound> mRounds;
};

class PathAnswerStep final : public ScenarioStep {
public:
    PathAnswerStep(int line, std::u16string kind, std::u16string path)
        : mLine(line), mKind(std::move(kind)), mPath(std::move(path))
    {
    }
    void Run(ScenarioContext& context) override { context.QueuePathAnswer(mLine, mKind, mPath); }

private:
    int mLine;
    std::u16string mKind;
    std::u16string mPath; // empty: Cancel
};

class StopAnswerStep final : public ScenarioStep {
public:
    StopAnswerStep(int line, int percent) : mLine(line), mPercent(percent) {}
    void Run(ScenarioContext& context) override { context.QueueProgressStop(mLine, mPercent); }

private:
    int mLine;
    int mPercent;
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
    int answer = word == "OK" ? IDOK : word == "CANCEL" ? IDCANCEL : 0;
    // A button's id: the user clicks it, and the dialog stays open unless the button closes it.
    if (answer == 0 && !word.empty() && word.size() <= 5 &&
        word.find_first_not_of("0123456789") == std::string::npos && std::stoi(word) > 0)
        answer = std::stoi(word);
    if (answer == 0)
        throw ScenarioError("a dialog is closed with OK or CANCEL, or a button pressed by its id, got \"" +
                            line.Argument(2) + "\"");
    std::u16string error;
    ModalScript::Fields fields = ModalScript::FieldsFromText(Utf8ToUtf16(line.TextFrom(3)), &error);
    if (!error.empty())
        throw ScenarioError(Utf16ToUtf8(error));
    std::u16string caption = Utf8ToUtf16(line.Argument(1));
    std::vector<DialogRound> rounds = caption == kSettingsCaption ? SettingsDialogRounds(fields, answer)
                                                                  : std::vector<DialogRound>{{answer, std::move(fields), {}}};
    return std::make_unique<DialogAnswerStep>(line.Number(), std::move(caption), std::move(rounds));
}

std::unique_ptr<ScenarioStep> ParsePath(const ScenarioLine& line, const char16_t* kind)
{
    if (line.ArgumentCount() < 2)
        throw ScenarioError("answer " + line.Argument(0) + " takes the path the user chooses, or CANCEL");
    const std::string path = line.TextFrom(1);
    const std::u16string chosen = Upper(path) == "CANCEL" ? std::u16string() : Utf8ToUtf16(path);
    return std::make_unique<PathAnswerStep>(line.Number(), kind, chosen);
}

std::unique_ptr<ScenarioStep> ParseStop(const ScenarioLine& line)
{
    const std::string text = line.ArgumentCount() == 2 ? line.Argument(1) : std::string();
    int percent = text.empty() || text.size() > 3 ? -1 : 0;
    for (char c : text)
        percent = percent >= 0 && std::isdigit(static_cast<unsigned char>(c)) ? percent * 10 + (c - '0') : -1;
    if (percent < 0 || percent > 100)
        throw ScenarioError("answer stop takes the percentage, 0 to 100, at which the user presses Stop");
    return std::make_unique<StopAnswerStep>(line.Number(), percent);
}

std::unique_ptr<ScenarioStep> Parse(const ScenarioLine& line)
{
    if (line.ArgumentCount() < 1)
        throw ScenarioError(std::string("usage: ") + kUsage);
    if (line.Argument(0) == "dialog")
        return ParseDialog(line);
    if (line.Argument(0) == "file")
        return ParsePath(line, ModalScript::kFileDialogKind);
    if (line.Argument(0) == "folder")
        return ParsePath(line, ModalScript::kFolderDialogKind);
    if (line.Argument(0) == "stop")
        return ParseStop(line);
    std::string word = Upper(line.Argument(0));
    int answer = word == "YES" ? IDYES : word == "NO" ? IDNO : word == "CANCEL" ? IDCANCEL : word == "OK" ? IDOK : 0;
    if (answer == 0)
        throw ScenarioError("an answer is YES, NO, CANCEL or OK, got \"" + line.Argument(0) + "\"");
    return std::make_unique<AnswerStep>(line.Number(), answer, Utf8ToUtf16(line.TextFrom(1)));
}

const ScenarioCommandRegistration kRegistration("answer", kUsage, Parse, kMeaning, kExample);

} // namespace

} // namespace Kymorex
