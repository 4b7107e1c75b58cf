// Loading a schedule settings file into the engine. The whole file is read and checked first;
// only a file that can be applied in full replaces the records, the header's state and the
// hardware type.
#include "hostclient/LoadResourceString.h"
#include "hostclient/MessageBoxParent.h"
#include "hostclient/ModuleInstance.h"
#include "platform/win32/MessageBox.h"
#include "schedule/KymoSchedGlobal.h"
#include "schedule/ScheduleFileFormat.h"
#include "schedule/SchedulePaths.h"
#include "schedule/TextFile.h"

namespace KymoRecurra {

namespace {

constexpr UINT kReplaceCaptionId = 116;
constexpr UINT kReplaceQuestionId = 223;
constexpr UINT kCannotReadCaptionId = 218;
constexpr UINT kCannotReadId = 219;
constexpr UINT kCloseFilesCaptionId = 205;
constexpr UINT kCloseFilesQuestionId = 206;
constexpr UINT kCanceledByUserId = 242;
constexpr UINT kScheduleRunsId = 473;

int ShowBox(UINT textId, UINT captionId, UINT style)
{
    VYR::String text;
    VYR::String caption;
    LoadResourceString(text, GetModuleInstance(), textId, true);
    LoadResourceString(caption, GetModuleInstance(), captionId, true);
    return MessageBoxW(GetMessageBoxParent(), text.c_str(), caption.c_str(), style);
}

bool CannotRead()
{
    ShowBox(kCannotReadId, kCannotReadCaptionId, MB_OK | MB_ICONHAND);
    return false;
}

// A file the engine can run: three records at least, and a type that is one of the three and
// names a record of the file.
bool Applicable(const ScheduleFileContent& content)
{
    return content.entries.size() >= KymoSchedGlobal::kEntryCount &&
           (content.hwType == kHwTypeNone || content.hwType == kHwTypeTRPod || content.hwType == kHwTypeSXStim) &&
           static_cast<std::size_t>(content.hwType) < content.entries.size();
}

// A stored row takes over what the engine's present rows know of the same file.
void TakePresentRows(ScheduleFileContent& content, const std::vector<SchedSettingsEntry>& present)
{
    const auto type = static_cast<std::size_t>(content.hwType);
    if (type >= present.size())
        return;
    const auto& presentRows = present[type].mFiles;
    for (SchedSettingsEntry& entry : content.entries) {
        for (SchedFileSlot& row : entry.mFiles) {
            if (!row.mHasPath)
                continue;
            const VYR::String path = row.mPath;
            const std::u16string lower = LowerCase(path.View());
            for (const SchedFileSlot& other : presentRows) {
                if (LowerCase(other.mPath.View()) == lower)
                    row = other;
            }
            row.mPath = path;
            row.mHasPath = true;
        }
    }
}

} // namespace

bool KymoSchedGlobal::LoadScheduleFile(const VYR::String& path, std::int32_t* type,
                                       std::vector<SchedSettingsEntry>* records)
{
    if (type == nullptr || records == nullptr)
        return false;
    // A running schedule would lose its records, its hardware type and its panel.
    if (mRunning) {
        ShowBox(kScheduleRunsId, kReplaceCaptionId, MB_OK | MB_ICONHAND);
        return false;
    }
    if (mScheduleLoaded && ShowBox(kReplaceQuestionId, kReplaceCaptionId, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    if (mDocManager == nullptr)
        return CannotRead();
    std::string bytes;
    if (!ReadWholeFile(path.View(), ScheduleFileFormat::kMaxBytes, bytes))
        return CannotRead();
    ScheduleFileContent content;
    if (!ScheduleFileFormat::Read(bytes, path.View(), content) || !Applicable(content))
        return CannotRead();
    TakePresentRows(content, *records);

    LONG open = 0;
    if (FAILED(mDocManager->GetDocumentCount(&open)))
        open = 0;
    if (content.storedPaths.back() + open > static_cast<LONG>(kFileCount)) {
        if (ShowBox(kCloseFilesQuestionId, kCloseFilesCaptionId, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return false;
        const HRESULT closed = CloseAllHostDocuments();
        if (closed != S_OK) {
            ShowBox(closed == S_FALSE ? kCanceledByUserId : kCannotReadId, kCloseFilesCaptionId, MB_OK | MB_ICONHAND);
            return false;
        }
        for (std::size_t i = 0; i < kEntryCount; ++i) {
            for (SchedFileSlot& row : content.entries[i].mFiles) {
                row.mSelected = false;
                row.mDocument = nullptr;
                row.mDocumentIface = nullptr;
            }
        }
    }

    mMonitorMode = content.monitorMode;
    mShowPanel = true;
    *type = content.hwType;
    mActiveSlots.clear();
    mActiveTxNumbers.clear();
    *records = std::move(content.entries);
    const SchedSettingsEntry& current = (*records)[static_cast<std::size_t>(*type)];
    mRunner->ForgetControl(); // the rows change
    mFiles = current.mFiles;
    mAddComments = current.mAddComments;
    mTxAlwaysActive = current.mTxAlwaysActive;

    if (mProxy != nullptr)
        mProxy->mSubpane.reset();
    if (*type == kHwTypeTRPod)
        InstallTRSchedPodProxy(records);
    else if (*type == kHwTypeSXStim)
        InstallSXStimProxy(records);
    else
        InstallNoneProxy(records);
    mScheduleLoaded = true;
    return true;
}

} // namespace KymoRecurra
