/*
 * Brings the data file paths up to date row by row ahead of a save. The current record decides
 * which rows are selected, but each new path goes into that row of all records. A stop partway
 * leaves the rows already done with their new paths.
 */
#include "ui/SavePathRefresh.h"

#include "base/String.h"
#include "base/StringOut.h"
#include "hardware/HostProgress.h"
#include "host/api/IKymoDocumentFile.h"
#include "platform/com/ComPtr.h"
#include "schedule/SchedulePaths.h"
#include "ui/CloneDataFiles.h"

#include <string>

namespace KymoRecurra {

void RefreshRowPath(std::vector<SchedSettingsEntry>& records, std::size_t current, std::size_t row)
{
    const SchedFileSlot& slot = records[current].mFiles[row];
    std::u16string refreshed;
    if (ComPtr<IKymoDocumentFile> file = QueryAs<IKymoDocumentFile>(slot.mDocumentIface, IID_IKymoDocumentFile)) {
        VYR::String path;
        file->GetPath(VYR::RepOut(path));
        const std::u16string given(path.View());
        // Given C:\Data\A.dat, a row holding c:\data\a.DAT takes C:\Data\A.dat, and one holding
        // D:\b.dat takes c:\data\a.dat.
        refreshed = LowerCase(given) == LowerCase(slot.mPath.View()) ? given : LowerCase(given);
    }
    // This overwrites the path that slot refers to, so the comparison must come first.
    for (SchedSettingsEntry& record : records)
        record.mFiles[row].mPath = VYR::String(refreshed.c_str());
}

bool RefreshPathsForSave(std::vector<SchedSettingsEntry>& records, std::size_t current, int& shown)
{
    ComPtr<IKymoProgress> progress = CreateHostProgress(u"Saving Schedule", u"", u"");
    for (std::size_t row = 0; row < SchedSettings::kFileCount; ++row) {
        if (records[current].mFiles[row].mSelected)
            RefreshRowPath(records, current, row);
        if (!progress || ShowPercent(progress.Get(), RowPercent(row), shown))
            return false;
    }
    return true;
}

} // namespace KymoRecurra
