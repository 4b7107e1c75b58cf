// The free space that counts for autosave: the volume of the folder the data file lies in.
#include "schedule/Document.h"

#include "base/StringOut.h"
#include "host/api/IKymoDocumentContainer.h"
#include "host/api/IKymoDocumentLocation.h"
#include "host/api/ISubject.h"
#include "platform/com/ComPtr.h"
#include "platform/win32/FileSystem.h"
#include "schedule/KymoSchedGlobal.h"

#include <climits>
#include <string>

namespace KymoRecurra {

// An empty result means that no folder could be found out; FreeSpaceVolume() then falls back to
// the user's documents folder. The file's own folder comes first, the default folder only when
// that is empty.
VYR::String Document::DataFileFolder()
{
    ComPtr<IKymoDocumentContainer> container =
        QueryAs<IKymoDocumentContainer>(mHostDocument, IID_IKymoDocumentContainer);
    if (!container)
        return VYR::String();
    ComPtr<IUnknown> folderObject;
    container->GetFolder(folderObject.Out());
    if (!folderObject)
        return VYR::String();
    // Observed once: every check asks again, the folder object stays the same.
    if (ComPtr<ISubject> subject = QueryAs<ISubject>(folderObject.Get(), IID_ISubject);
        subject && subject.Get() != mFolderSubject) {
        subject->Attach(static_cast<IObserver*>(this));
        mFolderSubject = subject.Get();
    }
    VYR::String folder;
    if (ComPtr<IKymoDocumentLocation> location =
            QueryAs<IKymoDocumentLocation>(folderObject.Get(), IID_IKymoDocumentLocation)) {
        location->GetFolder(VYR::RepOut(folder));
        if (folder.IsEmpty())
            location->GetDefaultFolder(VYR::RepOut(folder));
    }
    return folder;
}

// Cuts a folder down to what the free-space query needs: "C:\Data\Run" becomes "C:", and
// "\\srv\share\a\b" becomes "\\srv\share\".
VYR::String Document::FreeSpaceVolume(const VYR::String& folder)
{
    if (folder.IsEmpty()) {
        // SHGetFolderPathW() takes no buffer size and expects room for MAX_PATH characters.
        OLECHAR documents[MAX_PATH] = {};
        if (FAILED(SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, 0, documents)))
            return VYR::String(u"c:");
        return VYR::String(documents);
    }
    const std::u16string_view text = folder.View();
    // Guards the indexing below; something as short as "D:" is already a volume.
    if (text.size() < 3)
        return folder;
    // A network folder: its volume is the share, "\\server\share\".
    if (text[0] == u'\\' && text[1] == u'\\') {
        // The search starts behind the two leading backslashes. For "\\srv\share\a" it finds index
        // 5, and the next search finds 11, the end of the share.
        const std::size_t serverEnd = text.find(u'\\', 2);
        if (serverEnd == std::u16string_view::npos)
            return VYR::String(std::u16string(text).append(u"\\").c_str());
        const std::size_t shareEnd = text.find(u'\\', serverEnd + 1);
        std::u16string root(text.substr(0, shareEnd == std::u16string_view::npos ? text.size() : shareEnd));
        // GetDiskFreeSpaceExW() requires the trailing backslash on a network name.
        root.push_back(u'\\');
        return VYR::String(root.c_str());
    }
    return VYR::String(std::u16string(text.substr(0, 2)).c_str());
}

std::int32_t Document::GetFreeDiskSpaceMB()
{
    // No limit while autosave is off, and no disk or network share is touched.
    if (!SchedGlobal().mAutosave)
        return INT_MAX;
    const VYR::String volume = FreeSpaceVolume(DataFileFolder());
    ULARGE_INTEGER freeToCaller{};
    // The figure asked for is what the calling user may still use, so disk quotas count. The -1 on
    // failure lies below any need of 0 or more, so Autosave() treats it as too little space.
    if (!GetDiskFreeSpaceExW(volume.c_str(), &freeToCaller, nullptr, nullptr))
        return -1;
    // Bytes to whole MiB, rounded down: 5,000,000,000 gives 4768. Volumes beyond INT_MAX MiB,
    // about 2 PiB, are capped so that the cast cannot turn negative.
    const ULONGLONG megabytes = freeToCaller.QuadPart >> 20;
    return megabytes > static_cast<ULONGLONG>(INT_MAX) ? INT_MAX : static_cast<std::int32_t>(megabytes);
}

} // namespace KymoRecurra
