/*
 * Loads a saved data file through the host's own store and looks for one thing in it, a comment
 * containing a text or a stream of an exact size. ParseExpectSaved splits the line, and one step
 * class serves both checks: a comment text selects the first, an empty one the second. Loading
 * waits until the step runs, so it sees what the steps before it have saved.
 */
#include "host/cli/scenario/commands/ExpectSaved.h"

#include "host/cli/scenario/ScenarioContext.h"
#include "host/cli/scenario/ScenarioError.h"
#include "host/cli/scenario/ScenarioValues.h"
#include "platform/win32/WideChar.h"

namespace Kymorex {

namespace {

constexpr char kUsage[] = "expect saved PATH comment TEXT | expect saved PATH stream BYTES";

class ExpectSavedStep final : public ScenarioStep {
public:
    ExpectSavedStep(std::u16string path, std::string comment, std::size_t streamBytes)
        : mPath(std::move(path)), mComment(std::move(comment)), mStreamBytes(streamBytes)
    {
    }

    void Run(ScenarioContext& context) override
    {
        DataFileContent saved;
        std::string error;
        if (context.Documents().Store().Load(mPath, saved, error) != DataFileStore::LoadResult::Loaded)
            throw ScenarioError("nothing can be read at " + Utf16ToUtf8(mPath) + ": " + error);
        if (!mComment.empty()) {
            // The stored comments are UTF-16, so the text is converted once and then sought
            // anywhere inside each.
            const std::u16string fragment = Utf8ToUtf16(mComment);
            for (const DataComment& comment : saved.comments) {
                if (comment.text.find(fragment) != std::u16string::npos)
                    return;
            }
            throw ScenarioError("the file saved at " + Utf16ToUtf8(mPath) + " holds no comment \"" + mComment +
                                "\" among its " + std::to_string(saved.comments.size()) + " comments");
        }
        std::string sizes;
        for (const auto& [name, bytes] : saved.streams) {
            if (bytes.size() == mStreamBytes)
                return;
            // The sizes of the streams passed over are gathered for the failure message, such as "
            // 12 1332".
            sizes += " " + std::to_string(bytes.size());
        }
        throw ScenarioError("the file saved at " + Utf16ToUtf8(mPath) + " holds no stream of " +
                            std::to_string(mStreamBytes) + " bytes; its streams have" +
                            (sizes.empty() ? std::string(" none") : sizes + " bytes"));
    }

private:
    std::u16string mPath;
    std::string mComment;
    std::size_t mStreamBytes;
};

} // namespace

std::unique_ptr<ScenarioStep> ParseExpectSaved(const ScenarioLine& line)
{
    // expect saved PATH... comment|stream VALUE: the path runs up to the last keyword.
    std::size_t keyword = line.ArgumentCount();
    // Starting at 2 leaves the path at least one argument. A later keyword replaces an earlier
    // one, so in C:\my stream file.vyrkym stream 12 the path keeps its own word stream.
    for (std::size_t i = 2; i < line.ArgumentCount(); ++i) {
        if (line.Argument(i) == "comment" || line.Argument(i) == "stream")
            keyword = i;
    }
    if (keyword >= line.ArgumentCount() - 1)
        throw ScenarioError(std::string("usage: ") + kUsage);
    std::u16string path = Utf8ToUtf16(line.TextBetween(1, keyword));
    if (line.Argument(keyword) == "comment")
        return std::make_unique<ExpectSavedStep>(std::move(path), line.TextFrom(keyword + 1), 0);
    return std::make_unique<ExpectSavedStep>(std::move(path), std::string(),
                                             ParseCount(line.Argument(keyword + 1), 1u << 30));
}

} // namespace Kymorex
