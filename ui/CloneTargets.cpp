/*
 * Works out where the copies of a schedule and its data files would go, and whether something
 * readable is there already. PlanClone only plans: it opens files to look for conflicts but writes
 * none, and it leaves the decision about a conflict to its caller.
 */
#include "ui/CloneTargets.h"

#include "platform/com/ComPtr.h"
#include "host/api/ICustomDocument.h"
#include "platform/com/Bstr.h"
#include "platform/win32/FileSystem.h"
#include "schedule/SchedulePaths.h"
#include "ui/ScheduleFileDialog.h"

#include <cstdio>

namespace KymoRecurra {

namespace {

bool TitleOf(IUnknown* document, std::u16string& title)
{
    if (document == nullptr)
        return false;
    ComPtr<ICustomDocument> custom = QueryAs<ICustomDocument>(document, IID_ICustomDocument);
    if (!custom)
        return false;
    BSTR text = nullptr;
    if (FAILED(custom->GetTitle(&text)))
        return false;
    // A null BSTR stands for an empty string, so it counts as a title, though an empty one.
    title = text != nullptr ? std::u16string(text) : std::u16string();
    SysFreeString(text);
    return true;
}

std::u16string InFolder(const std::u16string& folder, const std::u16string& name)
{
    return folder + u"\\" + name;
}

} // namespace

bool PlanClone(const std::u16string& folder, const std::u16string& cloneName,
               const std::array<SchedFileSlot, SchedSettings::kFileCount>& rows, CloneTargets& targets)
{
    // The plan is built apart and moved over at the end, so a failure halfway leaves `targets` as
    // it was.
    CloneTargets planned;
    planned.schedulePath = WithExtension(InFolder(folder, cloneName), kScheduleFileExtension);
    // A conflict does not end the planning; the remaining paths are still filled in.
    planned.conflict = FileCanBeRead(planned.schedulePath);
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (!rows[row].mSelected)
            continue;
        std::u16string title;
        if (!TitleOf(rows[row].mDocument, title))
            return false;
        planned.dataFiles[row] = WithExtension(InFolder(folder, title), kDataFileExtension);
        if (FileCanBeRead(planned.dataFiles[row]))
            planned.conflict = true;
    }
    targets = std::move(planned);
    return true;
}

bool FileCanBeRead(const std::u16string& path)
{
    const std::string native = PlatformFiles::NativePath(path);
    if (native.empty())
        return false;
    // Read mode neither creates nor truncates a file, so the probe changes nothing.
    std::FILE* file = std::fopen(native.c_str(), "rb");
    if (file == nullptr)
        return false;
    std::fclose(file);
    return true;
}

} // namespace KymoRecurra
