/*
 * Carries the schedule from the engine's records to disk and back, as chains of steps that end at
 * the first refusal or cancelled dialog. Save and clone share one course: they copy the records,
 * apply the dialog's values with Autosave off, settle the data-file paths, apply again with the
 * user's Autosave choice, write the schedule file and put the copy back around the new rows. The
 * copy must predate the first apply, and the file must be written before the copy returns. The
 * last used folders live in the engine, one for loading and one shared by saving and cloning.
 */
#include "ui/ScheduleFileActions.h"

#include "base/String.h"
#include "host/api/IKymoDocument.h"
#include "host/api/IKymoDocumentManager.h"
#include "hostclient/LoadResourceString.h"
#include "hostclient/ModuleInstance.h"
#include "platform/com/ComPtr.h"
#include "platform/win32/MessageBox.h"
#include "schedule/KymoSchedGlobal.h"
#include "schedule/SchedulePaths.h"
#include "ui/CloneDataFiles.h"
#include "ui/CloneFolderDialog.h"
#include "ui/CloneTargets.h"
#include "ui/SavePathRefresh.h"
#include "ui/ScheduleFileDialog.h"

namespace KymoRecurra {

namespace {

constexpr UINT kUnsavedAtSaveId = 137;
constexpr UINT kUnsavedAtSaveCaptionId = 138;
constexpr UINT kProtectedAtCloneId = 228;
constexpr UINT kProtectedAtCloneCaptionId = 174;
constexpr UINT kUnsavedAtCloneId = 234;
constexpr UINT kUnsavedAtCloneCaptionId = 233;
constexpr UINT kFolderNotEmptyId = 210;
constexpr UINT kFolderNotEmptyCaptionId = 209;
constexpr UINT kSwitchToClonesId = 237;
constexpr UINT kSwitchToClonesCaptionId = 236;

// The percentage last shown by each action's progress window, kept across runs.
int gSaveShown = -1;
int gCloneShown = -1;

// Both texts come from the module's string resources. The result is the id of the button pressed,
// which the question about switching to the clones compares with IDYES.
int Tell(HWND owner, UINT textId, UINT captionId, UINT style)
{
    VYR::String text;
    VYR::String caption;
    LoadResourceString(text, GetModuleInstance(), textId, true);
    LoadResourceString(caption, GetModuleInstance(), captionId, true);
    return MessageBoxW(owner, text.c_str(), caption.c_str(), style);
}

// Every value back as it was in `before`, except the data-file rows, which stay as they are now.
void RestoreAllButRows(std::vector<SchedSettingsEntry>& records, std::vector<SchedSettingsEntry> before)
{
    // Rows are carried over by index, as far as both lists reach. `before` is the function's own
    // copy, so changing it here does not touch the caller's.
    for (std::size_t i = 0; i < records.size() && i < before.size(); ++i)
        before[i].mFiles = records[i].mFiles;
    // The whole list is replaced: pointers or references into the old elements must not be used
    // after this.
    records = std::move(before);
}

// A document that is not in a state to be copied now (it samples, say).
bool IsBusy(IUnknown* document)
{
    // A document without this interface, or one whose call fails, counts as not busy.
    ComPtr<IKymoDocument> file = QueryAs<IKymoDocument>(document, IID_IKymoDocument);
    SHORT busy = 0;
    return file && SUCCEEDED(file->IsBusy(&busy)) && busy != 0;
}

} // namespace

// Keeps references to all four, so the engine, the records, the type and the dialog must outlive
// this object.
ScheduleFileActions::ScheduleFileActions(KymoSchedGlobal& engine, std::vector<SchedSettingsEntry>& records,
                                         std::int32_t& hwType, Dialog& dialog)
    : mEngine(engine), mRecords(records), mHwType(hwType), mDialog(dialog)
{
}

// The hardware type serves as the index of its record. With three records, type 2 gives 2, while
// -1 and 3 both fall back to 0. For an empty list 0 is no valid index either, so callers test for
// that first.
std::size_t ScheduleFileActions::Current() const
{
    return mHwType >= 0 && static_cast<std::size_t>(mHwType) < mRecords.size() ? static_cast<std::size_t>(mHwType)
                                                                                 : 0;
}

void ScheduleFileActions::Load()
{
    std::u16string documents;
    if (!DocumentsFolder(documents))
        return;
    if (mEngine.mLastLoadFolder.IsEmpty())
        mEngine.mLastLoadFolder = VYR::String(documents.c_str());
    std::u16string path;
    if (!AskScheduleFile(mDialog.Window(), false, std::u16string(mEngine.mLastLoadFolder.View()), path))
        return;
    // Remembered before the file is read, so the next dialog starts here even if loading fails.
    mEngine.mLastLoadFolder = VYR::String(GetFolderFromPath(path).c_str());
    // The engine writes the type and the records through these pointers; the dialog is told to
    // show them only on success.
    if (mEngine.LoadScheduleFile(VYR::String(path.c_str()), &mHwType, &mRecords))
        mDialog.ShowLoadedSchedule();
}

void ScheduleFileActions::Save()
{
    if (mRecords.empty())
        return;
    // Only a warning, unlike in CloneAll: saving goes on with Autosave off. The choice is read
    // further down, so the second apply then runs with it off too.
    if (!mEngine.AllFilesSaved(mRecords[Current()].mFiles)) {
        mDialog.SetAutosave(false);
        Tell(mDialog.Window(), kUnsavedAtSaveId, kUnsavedAtSaveCaptionId, MB_ICONWARNING);
    }
    std::u16string documents;
    if (!DocumentsFolder(documents))
        return;
    if (mEngine.mLastSaveFolder.IsEmpty())
        mEngine.mLastSaveFolder = VYR::String(documents.c_str());
    std::u16string path;
    if (!AskScheduleFile(mDialog.Window(), true, std::u16string(mEngine.mLastSaveFolder.View()), path))
        return;
    mEngine.mLastSaveFolder = VYR::String(GetFolderFromPath(path).c_str());
    mDialog.SetSavePath(path);

    // Must be taken before CheckAndApply, which writes the dialog's values into the records.
    std::vector<SchedSettingsEntry> before = mRecords;
    const bool autosave = mDialog.IsAutosaveChecked();
    // SettingsDialog saves data files during its check only while Autosave is ticked, so this
    // first apply is kept from doing so before the paths are refreshed.
    mDialog.SetAutosave(false);
    if (!mDialog.CheckAndApply())
        return;
    if (!RefreshPathsForSave(mRecords, Current(), gSaveShown))
        return;
    mDialog.RefreshFileNames();
    // The paths are settled now, so the second check runs with the user's own choice.
    mDialog.SetAutosave(autosave);
    if (!mDialog.CheckAndApply())
        return;
    mDialog.WriteScheduleFile(path);
    // Comes after the writing, which needs the applied values, and happens whether or not the file
    // could be written.
    RestoreAllButRows(mRecords, std::move(before));
}

void ScheduleFileActions::CloneAllFromButton()
{
    if (mEngine.mHostApp == nullptr)
        return;
    // Asked for only as a test that the host can hand one out; CloneAll does not receive it.
    ComPtr<IKymoDocumentManager> manager;
    if (FAILED(mEngine.mHostApp->GetDocumentManager(manager.Out())) || !manager)
        return;
    CloneAll();
}

bool ScheduleFileActions::CloneAll()
{
    if (mRecords.empty())
        return false;
    if (!mEngine.NoGlpOrSignedFiles()) {
        Tell(mDialog.Window(), kProtectedAtCloneId, kProtectedAtCloneCaptionId, MB_ICONERROR);
        return false;
    }
    // One busy document is enough to refuse, so the rest are not asked. Rows that are not selected
    // or have no document do not count.
    bool busy = false;
    for (const SchedFileSlot& row : mRecords[Current()].mFiles) {
        if (!busy && row.mSelected && row.mDocument != nullptr)
            busy = IsBusy(row.mDocument);
    }
    if (busy || !mEngine.AllFilesSaved(mRecords[Current()].mFiles)) {
        Tell(mDialog.Window(), kUnsavedAtCloneId, kUnsavedAtCloneCaptionId, MB_ICONERROR);
        return false;
    }
    std::u16string documents;
    if (!DocumentsFolder(documents))
        return false;
    if (mEngine.mLastSaveFolder.IsEmpty())
        mEngine.mLastSaveFolder = VYR::String(documents.c_str());
    std::u16string folder;
    if (!AskCloneFolder(mDialog.Window(), folder))
        return false;
    return CloneToFolder(folder);
}

bool ScheduleFileActions::CloneToFolder(const std::u16string& folder)
{
    if (mRecords.empty())
        return false;
    // Taken once, so that planning, copying and switching all work on the same record.
    const std::size_t current = Current();
    mEngine.mLastSaveFolder = VYR::String(folder.c_str());
    const std::u16string cloneName(mEngine.mCloneName.View());
    mDialog.SetSavePath(WithExtension(folder + u"\\" + cloneName, kScheduleFileExtension));
    CloneTargets targets;
    if (!PlanClone(folder, cloneName, mRecords[current].mFiles, targets))
        return false;
    // Tested before the records are copied or applied, so a refusal here leaves them as they were.
    if (targets.conflict) {
        Tell(mDialog.Window(), kFolderNotEmptyId, kFolderNotEmptyCaptionId, MB_ICONERROR);
        return false;
    }

    std::vector<SchedSettingsEntry> before = mRecords;
    const bool autosave = mDialog.IsAutosaveChecked();
    mDialog.SetAutosave(false);
    if (!mDialog.CheckAndApply())
        return false;
    // The copies are written before the question, so that there is something to switch to.
    if (!WriteClonedDataFiles(mRecords, current, targets))
        return false;
    // Answering No skips the switch and cloning goes on with the schedule file; only a switch that
    // fails after Yes ends it here.
    if (Tell(mDialog.Window(), kSwitchToClonesId, kSwitchToClonesCaptionId, MB_YESNO | MB_ICONQUESTION) == IDYES &&
        !SwitchToClones(mRecords, current, targets, gCloneShown))
        return false;
    mDialog.RefreshFileNames();
    mDialog.SetAutosave(autosave);
    if (!mDialog.CheckAndApply())
        return false;
    const bool written = mDialog.WriteScheduleFile(targets.schedulePath);
    RestoreAllButRows(mRecords, std::move(before));
    return written;
}

} // namespace KymoRecurra
