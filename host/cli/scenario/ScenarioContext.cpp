/*
 * Holds one scenario run together: a host with its data store, the drives kept on disk, and the
 * notes on modal windows. Steps act on the host, RunUntil then drives its event loop, and
 * CheckModalMoments turns an unexpected window or a refused answer into a ScenarioError. The
 * unexpected-window handler runs inside the host's loop, so it only fills mUnexpected, and the
 * throw waits until control is back with the caller. mDisks decides which store a restarted host
 * gets and which folders the destructor removes.
 */
#include "host/cli/scenario/ScenarioContext.h"

#include "host/app/MemoryDataFileStore.h"
#include "host/app/SqliteDataFileStore.h"
#include "host/cli/scenario/ScenarioError.h"
#include "host/cli/scenario/SettingsDialogAnswer.h"
#include "platform/win32/EventQueue.h"
#include "platform/win32/FileSystem.h"
#include "platform/win32/MessageBox.h"
#include "platform/win32/ModalScript.h"
#include "platform/win32/WideChar.h"

#include <cstdlib>
#include <filesystem>

namespace Kymorex {

ScenarioContext::ScenarioContext(std::ostream& out) : mOut(out), mHost(std::make_unique<KymorexHost>())
{
    // A scenario's data files live as long as its run and leave nothing on disk.
    mHost->Documents().SetStore(std::make_unique<MemoryDataFileStore>());
    // The handler captures `this`, so it must not outlive the context; the destructor clears it.
    ModalScript::SetUnexpectedHandler([this](const ModalScript::Moment& moment) {
        // Only the first unexpected window is kept, since later ones may just follow from it.
        if (!mUnexpected) {
            mUnexpected = "unexpected " +
                          (moment.kind == u"MessageBox" ? std::string("message box") : Utf16ToUtf8(moment.kind)) + " " +
                          QuotedText(moment.caption) + ": " + QuotedText(moment.text);
            // Over the settings dialog: what the dialog marks as the reason.
            const std::vector<std::string> marked =
                moment.owner != nullptr ? MarkedSettingsFields(moment.owner) : std::vector<std::string>{};
            // Two marked fields give " (the dialog marks record, every)"; with none, nothing is
            // appended.
            for (std::size_t i = 0; i < marked.size(); ++i)
                *mUnexpected += (i == 0 ? " (the dialog marks " : ", ") + marked[i] + (i + 1 == marked.size() ? ")" : "");
        }
        // Cancel answers the window, so the host's loop can go on to the check after the step.
        return IDCANCEL;
    });
}

ScenarioContext::~ScenarioContext()
{
    // The host ends while the handler and the drive folders still exist, because it may ask
    // something or use its files on the way out.
    mHost.reset();
    ModalScript::SetUnexpectedHandler({});
    for (const auto& [letter, folder] : mDisks) {
        PlatformFiles::SetDriveRoot(letter, "");
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
}

void ScenarioContext::UseDisk(char16_t letter)
{
    // mkdtemp overwrites the six X in place, so afterwards `pattern` is the real folder's path.
    std::string pattern = (std::filesystem::temp_directory_path() / "kymorex-scenario-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw ScenarioError("no temporary folder can be made for the drive");
    // Noted as soon as the folder exists, so the destructor removes it even if a later line
    // throws.
    mDisks.emplace_back(letter, pattern);
    PlatformFiles::SetDriveRoot(letter, pattern);
    // The store is replaced for the whole host, not just for this drive.
    Documents().SetStore(std::make_unique<SqliteDataFileStore>());
}

void ScenarioContext::RestartHost()
{
    // The preferences outlive the host, as its file does when the user starts it again.
    PreferenceStore& preferences = mHost->Application().Preferences();
    // This reference keeps the preferences alive once the host lets go of them.
    preferences.AddRef();
    mHost.reset();
    // Copied after the host has ended, so values written during its shutdown are included, and
    // before Release, which may free the store.
    const std::vector<PreferenceValue> kept = preferences.Values();
    preferences.Release();
    mHost = std::make_unique<KymorexHost>();
    for (const PreferenceValue& value : kept)
        mHost->Application().Preferences().Write(value.path, value.text);
    // A memory store starts empty again; with a drive on disk, the new store works on the folders
    // that are still mapped.
    if (mDisks.empty())
        mHost->Documents().SetStore(std::make_unique<MemoryDataFileStore>());
    else
        mHost->Documents().SetStore(std::make_unique<SqliteDataFileStore>());
}

DataDocument& ScenarioContext::Document(const std::string& name)
{
    DataDocument* document = Documents().FindByName(Utf8ToUtf16(name));
    if (document == nullptr)
        throw ScenarioError("no data file named \"" + name + "\" is open");
    return *document;
}

std::string ScenarioContext::PathInFolder(const std::string& path) const
{
    const std::filesystem::path given(path);
    if (given.is_absolute())
        return path;
    // With the folder "runs", "../a.txt" becomes "a.txt", because normalizing takes out the
    // "runs/.." pair.
    return (std::filesystem::path(mFolder) / given).lexically_normal().string();
}

void ScenarioContext::UseVirtualClock(PlatformClock::Microseconds utc, LONG offset)
{
    PlatformClock::UseVirtual(utc, offset);
    mVirtualClock = true;
}

void ScenarioContext::RunUntil(PlatformClock::Microseconds utc)
{
    std::size_t items = 0;
    bool resting = true;
    // The condition is used as a hook: it collects modal moments and counts, and it is true only
    // when the limit is passed. Otherwise the loop ends by reaching `utc`.
    EventQueue::RunUntilCondition(
        [&] {
            History().TakeModalMoments();
            if (++items > kItemsPerStepLimit) {
                resting = false;
                return true;
            }
            return false;
        },
        utc);
    if (!resting)
        throw ScenarioError("the host's loop does not come to rest: more than " + std::to_string(kItemsPerStepLimit) +
                            " items in one step");
    EventQueue::RunUntil(utc);
    History().TakeModalMoments();
}

void ScenarioContext::QueueAnswer(int line, int answer, const std::u16string& fragment)
{
    // One line number per queued answer, in queue order; CheckAnswersUsed relies on the two
    // staying in step.
    mAnswerLines.push_back(line);
    ModalScript::QueueAnswer(answer, fragment);
}

void ScenarioContext::QueueDialogAnswer(int line, int answer, const std::u16string& caption, ModalScript::Fields fields)
{
    mAnswerLines.push_back(line);
    ModalScript::QueueDialogAnswer(answer, std::move(fields), caption);
}

void ScenarioContext::CheckModalMoments()
{
    History().TakeModalMoments();
    // A dialog that refused the values of its answer answered Cancel instead; the scenario
    // stops at the step that opened it rather than at a later line that misses its result.
    std::size_t total = 0;
    const std::vector<ModalScript::Moment> moments = ModalScript::RecordedSince(mModalMomentsChecked, &total);
    // Moved forward before any throw, so the next check looks only at newer moments.
    mModalMomentsChecked = total;
    for (const ModalScript::Moment& moment : moments) {
        if (!moment.error.empty())
            throw ScenarioError("the dialog " + QuotedText(moment.caption) + " refused its answer: " +
                                SettingsFieldError(Utf16ToUtf8(moment.error)) + " (kymorex help lists the dialog's fields)");
    }
    if (mUnexpected) {
        std::string message = *mUnexpected;
        // Cleared before the throw, so one window is reported once.
        mUnexpected.reset();
        throw ScenarioError(message);
    }
}

void ScenarioContext::CheckAnswersUsed()
{
    std::size_t pending = ModalScript::PendingAnswers();
    if (pending == 0 || pending > mAnswerLines.size())
        return;
    int line = mAnswerLines[mAnswerLines.size() - pending];
    throw ScenarioError("the answer queued on line " + std::to_string(line) + " was never asked for" +
                        (pending > 1 ? " (nor " + std::to_string(pending - 1) + " after it)" : std::string()));
}

} // namespace Kymorex
