// The dialog's writer of the schedule settings file.
#include "hostclient/LoadResourceString.h"
#include "hostclient/MessageBoxParent.h"
#include "hostclient/ModuleInstance.h"
#include "platform/win32/MessageBox.h"
#include "schedule/KymoSchedGlobal.h"
#include "schedule/ScheduleFileFormat.h"
#include "schedule/TextFile.h"
#include "ui/SettingsDialog.h"

#include <algorithm>

namespace KymoRecurra {

namespace {

// Builds the complete text of the schedule file in memory and only then replaces the file on disk.
// A problem with the content therefore ends the work before the disk is touched. Both failures go
// through one message helper, which joins a resource text with the detail of the case, and the
// caller gets false.
constexpr UINT kCannotSaveCaptionId = 470;
constexpr UINT kCannotWriteId = 471;
constexpr UINT kCannotKeepTextId = 472;

void TellCannotSave(UINT textId, const std::u16string& detail)
{
    VYR::String text;
    VYR::String caption;
    LoadResourceString(text, GetModuleInstance(), textId, true);
    LoadResourceString(caption, GetModuleInstance(), kCannotSaveCaptionId, true);
    const std::u16string message = std::u16string(text.View()) + u"\n\n" + detail;
    MessageBoxW(GetMessageBoxParent(), message.c_str(), caption.c_str(), MB_OK | MB_ICONHAND);
}

} // namespace

bool SettingsDialog::WriteScheduleFile(const VYR::String& path)
{
    if (mEngine == nullptr || mEntries == nullptr || mHwType == nullptr)
        return false;
    // The engine keeps its two active lists the same length; the shorter one counts.
    const std::size_t active = std::min(mEngine->mActiveSlots.size(), mEngine->mActiveTxNumbers.size());
    // Only the common length is copied, which keeps the end iterator within the list: with 3 slots
    // and 2 numbers, 2 numbers are passed on.
    const std::vector<std::int32_t> activeTx(mEngine->mActiveTxNumbers.begin(),
                                             mEngine->mActiveTxNumbers.begin() + static_cast<std::ptrdiff_t>(active));
    std::string bytes;
    std::u16string problem;
    // The writer fills either the bytes or the problem text, and the bytes are used only after it
    // succeeds.
    if (!ScheduleFileFormat::Write(path.View(), *mEntries, *mHwType, mEngine->mMonitorMode, activeTx, bytes, problem)) {
        TellCannotSave(kCannotKeepTextId, problem + u".");
        return false;
    }
    std::string reason;
    if (!ReplaceWholeFile(path.View(), bytes, reason)) {
        // The reason arrives as a narrow string and is widened one char at a time to join the
        // UTF-16 path.
        TellCannotSave(kCannotWriteId,
                       std::u16string(path.View()) + u": " + std::u16string(reason.begin(), reason.end()) + u".");
        return false;
    }
    return true;
}

} // namespace KymoRecurra
