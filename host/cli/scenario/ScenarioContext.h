// What a running scenario works on: the stand-in host, its data files by name, the host's
// loop on the virtual clock, the answers queued for modal moments and the modal moments that
// nobody expected.
#pragma once

#include "host/app/KymorexHost.h"
#include "platform/win32/Clock.h"
#include "platform/win32/ModalScript.h"

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace Kymorex {

class ScenarioContext {
public:
    // Stops the loop of one step that never comes to rest.
    static constexpr std::size_t kItemsPerStepLimit = 50000000;

    explicit ScenarioContext(std::ostream& out);
    ~ScenarioContext();
    ScenarioContext(const ScenarioContext&) = delete;
    ScenarioContext& operator=(const ScenarioContext&) = delete;

    // Relative paths in the scenario's lines start in its folder.
    void SetFolder(std::string folder) { mFolder = std::move(folder); }
    std::string PathInFolder(const std::string& path) const;

    KymorexHost& Host() { return *mHost; }
    DocumentManager& Documents() { return mHost->Documents(); }
    Timeline& History() { return mHost->Documents().History(); }
    std::ostream& Out() { return mOut; }

    // The open data file of that name; throws ScenarioError when none is open.
    DataDocument& Document(const std::string& name);

    // The data files under the drive go into a fresh folder on disk, kept as the host keeps
    // them (databases); the folder goes when the scenario ends.
    void UseDisk(char16_t letter);
    // The host ends, its module unloaded, and a fresh one starts without a module; the drives
    // kept on disk stay with what was saved on them.
    void RestartHost();

    void UseVirtualClock(PlatformClock::Microseconds utc, LONG offset);
    bool HasVirtualClock() const { return mVirtualClock; }

    // Runs the host's loop until the time (virtual clock), delivering everything due on the
    // way; the clock is at that time afterwards.
    void RunUntil(PlatformClock::Microseconds utc);
    // Delivers what is due now: the host's loop between two lines.
    void RunDue() { RunUntil(PlatformClock::NowUtc()); }

    // Queues the answer for the next modal moment; `line` tells which line waits for it.
    void QueueAnswer(int line, int answer, const std::u16string& fragment);
    // The same for a modal dialog whose caption holds `caption`, with the values set in it.
    void QueueDialogAnswer(int line, int answer, const std::u16string& caption, ModalScript::Fields fields);
    // The same for a file or folder dialog of `kind`: the path chosen, Cancel when empty.
    void QueuePathAnswer(int line, const std::u16string& kind, const std::u16string& path);
    // The user's press of Stop in the next progress window, at that percentage.
    void QueueProgressStop(int line, int percent);
    // Throws ScenarioError for a modal moment that no answer was queued for or a dialog that
    // refused its answer's values, and (at the end) for answers that no moment took.
    void CheckModalMoments();
    void CheckAnswersUsed();

private:
    std::ostream& mOut;
    std::unique_ptr<KymorexHost> mHost; // goes first: its module may still ask something

    std::string mFolder = ".";
    bool mVirtualClock = false;
    std::vector<std::pair<char16_t, std::string>> mDisks; // drive letter, temporary folder
    std::vector<int> mAnswerLines;
    std::optional<std::string> mUnexpected;
    std::size_t mModalMomentsChecked = 0; // of ModalScript::Recorded()
};

} // namespace Kymorex
