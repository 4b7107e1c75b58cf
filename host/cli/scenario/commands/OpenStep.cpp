// open NAME.vyrkym: the host opens the data file of that path, a new one kept there first when
// the scenario has none under it; its name in later lines is its file name, with or without the
// extension. open NAME.vyrsched: the host hands the schedule settings file to the module, as
// when the user opens one; a path without a drive starts in the scenario's folder.
#include "host/api/IKymoFileImportClass.h"
#include "host/cli/scenario/ScenarioContext.h"
#include "host/cli/scenario/ScenarioError.h"
#include "host/cli/scenario/ScenarioStep.h"
#include "platform/win32/WideChar.h"

namespace Kymorex {

namespace {

constexpr char kUsage[] = "open PATH.vyrkym | open PATH.vyrsched";
constexpr char kMeaning[] =
    "The host opens the data file at that path (a new one is kept there first when nothing is);\n"
    "later lines name it by its file name, with or without the extension. A schedule settings\n"
    "file goes to the module as when the user opens one: it loads the schedule and shows the\n"
    "settings dialog (queue its answer first); one named without a drive is in the scenario's folder.";
constexpr char16_t kScheduleFileExtension[] = u".vyrsched";
constexpr char kExample[] = "open C:\\data\\Rat 1.vyrkym";

class OpenStep final : public ScenarioStep {
public:
    explicit OpenStep(std::u16string path) : mPath(std::move(path)) {}

    void Run(ScenarioContext& context) override
    {
        DataFileContent kept;
        std::string error;
        if (context.Documents().Store().Load(mPath, kept, error) == DataFileStore::LoadResult::Missing &&
            !context.Documents().Store().Save(mPath, {}, error))
            throw ScenarioError("the host cannot keep a data file at " + Utf16ToUtf8(mPath) + ": " + error);
        DataDocument* document = nullptr;
        std::string reason;
        if (FAILED(context.Documents().Open(mPath, &document, &reason))) {
            // The store's reasons mostly name the path already.
            const std::string path = Utf16ToUtf8(mPath);
            throw ScenarioError("the host cannot open " +
                                (reason.find(path) == std::string::npos ? path : "the data file") + ": " + reason);
        }
        document->Release();
    }

private:
    std::u16string mPath;
};

// Neither a drive path nor a rooted one.
bool IsRelative(const std::u16string& path)
{
    return !(path.size() >= 2 && path[1] == u':') && !path.empty() && path[0] != u'\\' && path[0] != u'/';
}

class OpenScheduleFileStep final : public ScenarioStep {
public:
    explicit OpenScheduleFileStep(std::u16string path) : mPath(std::move(path)) {}

    void Run(ScenarioContext& context) override
    {
        std::string reason;
        // A schedule kept beside the scenario is named without a drive.
        const std::u16string path = IsRelative(mPath) ? Utf8ToUtf16(context.PathInFolder(Utf16ToUtf8(mPath))) : mPath;
        if (FAILED(context.Documents().Import(path, kImportFileOpenedByUser, &reason)))
            throw ScenarioError("the host cannot open " + Utf16ToUtf8(mPath) + ": " + reason);
    }

private:
    std::u16string mPath;
};

bool EndsWith(const std::u16string& path, const std::u16string& extension)
{
    return path.size() > extension.size() &&
           wcsicmp16(path.c_str() + path.size() - extension.size(), extension.c_str()) == 0;
}

std::unique_ptr<ScenarioStep> Parse(const ScenarioLine& line)
{
    std::string text = line.TextFrom(0);
    if (text.empty())
        throw ScenarioError(std::string("usage: ") + kUsage);
    std::u16string path = Utf8ToUtf16(text);
    if (path.size() > DocumentManager::kPathLimit)
        throw ScenarioError("the path is too long");
    if (EndsWith(path, kScheduleFileExtension))
        return std::make_unique<OpenScheduleFileStep>(std::move(path));
    if (!EndsWith(path, kDataFileExtension))
        throw ScenarioError("a data file's path ends in .vyrkym and a schedule's in .vyrsched, got \"" + text + "\"");
    return std::make_unique<OpenStep>(std::move(path));
}

const ScenarioCommandRegistration kRegistration("open", kUsage, Parse, kMeaning, kExample);

} // namespace

} // namespace Kymorex
