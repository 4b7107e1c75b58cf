/*
 * Saves the data files of a schedule's selected rows under the paths that a CloneTargets holds.
 * WriteClonedDataFiles has the host write settings files and leaves the open documents' records
 * alone, while SwitchToClones empties the documents' views first and then saves the documents
 * themselves. Both take the rows from the current record but write the new path into that row of
 * every record, and both do so only once the row's save has succeeded.
 */
#include "ui/CloneDataFiles.h"

#include "base/String.h"
#include "hardware/HostProgress.h"
#include "host/api/HostIds.h"
#include "host/api/IKymoDocumentFile.h"
#include "host/api/IKymoDocumentViews.h"
#include "hostclient/HOXFileDescriptor.h"
#include "hostclient/MessageId.h"
#include "platform/com/ComPtr.h"

namespace KymoRecurra {

namespace {

constexpr LONG kSaveFormat = 4;
constexpr LONG kSaveFlags = 1;
constexpr char16_t kSettingsTypeExtension[] = u"vyrset";

// The host's settings type of data files: its data-file class number, shifted, and 2.
LONG SettingsTypeId()
{
    // The class number goes into the upper 16 bits and 2 into the lower: a class number of 3 would
    // give 0x30002. It is worked out once, at the first call.
    static const LONG id = static_cast<LONG>((DWORD{MessageClassNumber<GUID_HostDataDocumentClass>()} << 16) + 2);
    return id;
}

ComPtr<IKymoDocumentFile> FileOf(const SchedFileSlot& row)
{
    return QueryAs<IKymoDocumentFile>(row.mDocumentIface, IID_IKymoDocumentFile);
}

void NameCopyInEveryRecord(std::vector<SchedSettingsEntry>& records, std::size_t row, const std::u16string& path)
{
    for (SchedSettingsEntry& record : records)
        record.mFiles[row].mPath = VYR::String(path.c_str());
}

// Paths of one character or none are no copies to make.
bool IsTarget(const std::u16string& path)
{
    return path.size() > 1;
}

// The windows of the row's data file let go of its records, and the file starts afresh.
bool PrepareSwitch(const SchedFileSlot& row)
{
    ComPtr<IKymoDocumentFile> file = FileOf(row);
    if (!file)
        return false;
    // Both interfaces are obtained before anything is changed, so a document that lacks one is
    // left as it was.
    ComPtr<IUnknown> viewsObject;
    if (FAILED(row.mDocumentIface->GetViews(0, viewsObject.Out())) || !viewsObject)
        return false;
    ComPtr<IKymoDocumentViews> views = QueryAs<IKymoDocumentViews>(viewsObject.Get(), IID_IKymoDocumentViews);
    if (!views)
        return false;
    // The views let go of the records before the file starts afresh, so that none still holds them
    // at that point.
    views->ReleaseRecords(0);
    // A file that cannot start afresh is saved whole as the copy: nothing of it is lost.
    file->StartAfresh(0);
    return true;
}

} // namespace

int RowPercent(std::size_t row)
{
    // Each row counts for 12.5 percent, and the cast drops the half: row 2 gives 37.5, shown as
    // 37. The factor is fixed for eight rows and does not follow SchedSettings::kFileCount.
    return static_cast<int>(static_cast<double>(row + 1) * 100.0 * 0.125);
}

bool WriteClonedDataFiles(std::vector<SchedSettingsEntry>& records, std::size_t current, const CloneTargets& targets)
{
    ComPtr<HOXFileDescriptor> settingsType = ComPtr<HOXFileDescriptor>::Share(
        new HOXFileDescriptor(SettingsTypeId(), VYR::String(kSettingsTypeExtension), VYR::String(), 2, 4));
    for (std::size_t row = 0; row < SchedSettings::kFileCount; ++row) {
        const SchedFileSlot& slot = records[current].mFiles[row];
        if (!slot.mSelected || !IsTarget(targets.dataFiles[row]))
            continue;
        ComPtr<IKymoDocumentFile> file = FileOf(slot);
        const VYR::String path(targets.dataFiles[row].c_str());
        // Any answer other than 0 counts as a refusal, success codes such as S_FALSE included. The
        // row then keeps its old path.
        if (!file || file->SaveAs(path.Interface(), kSaveFormat, kSaveFlags, settingsType.Get()) != 0)
            return false;
        NameCopyInEveryRecord(records, row, targets.dataFiles[row]);
    }
    return true;
}

bool SwitchToClones(std::vector<SchedSettingsEntry>& records, std::size_t current, const CloneTargets& targets,
                    int& shown)
{
    ComPtr<IKymoProgress> progress = CreateHostProgress(u"Cloning Schedule", u"", u"");
    // All documents are prepared before the first is saved, so a refusal in this loop returns with
    // no copy written and no path changed.
    for (const SchedFileSlot& slot : records[current].mFiles) {
        if (slot.mSelected && slot.mDocumentIface != nullptr && !PrepareSwitch(slot))
            return false;
    }
    for (std::size_t row = 0; row < SchedSettings::kFileCount; ++row) {
        const SchedFileSlot& slot = records[current].mFiles[row];
        if (!slot.mSelected)
            continue;
        if (IsTarget(targets.dataFiles[row])) {
            ComPtr<IKymoDocumentFile> file = FileOf(slot);
            const VYR::String path(targets.dataFiles[row].c_str());
            if (!file || file->SaveAs(path.Interface(), kSaveFormat, kSaveFlags, nullptr) != 0)
                return false;
        }
        NameCopyInEveryRecord(records, row, targets.dataFiles[row]);
        // The progress is looked at after the row's work, so a row during which the user presses
        // Stop is already saved and named.
        if (!progress || ShowPercent(progress.Get(), RowPercent(row), shown))
            return false;
    }
    return true;
}

} // namespace KymoRecurra
