/*
 * Answers where a data file lies by cutting its path at the last separator, and where new files go
 * by asking Windows for the personal folder.
 */
#include "host/app/DocumentLocation.h"

#include "host/app/DataDocument.h"
#include "host/framework/Guarded.h"
#include "host/framework/HostString.h"
#include "platform/win32/FileSystem.h"

namespace Kymorex {

HRESULT DocumentLocation::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    // Under COM's identity rule the IUnknown pointer tells objects apart, so only the folder
    // object gives its own; otherwise the question goes on to the data file.
    if (iid == IID_IKymoDocumentLocation || (mStandsAlone && iid == IID_IUnknown)) {
        *object = static_cast<IKymoDocumentLocation*>(this);
        AddRef();
        return S_OK;
    }
    if (!mStandsAlone)
        return OwnerQueryInterface(iid, object);
    *object = nullptr;
    return E_NOINTERFACE;
}

HRESULT DocumentLocation::GetFolder(IVYRString** folder)
{
    if (folder == nullptr)
        return E_POINTER;
    *folder = nullptr;
    return Hox::Guarded([&] {
        *folder = Hox::HostString::Create(FolderOf(mOwner.Path()));
        return S_OK;
    });
}

HRESULT DocumentLocation::GetDefaultFolder(IVYRString** folder)
{
    if (folder == nullptr)
        return E_POINTER;
    *folder = nullptr;
    return Hox::Guarded([&] {
        OLECHAR documents[MAX_PATH] = {};
        const bool known = SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, 0, documents));
        *folder = Hox::HostString::Create(known ? std::u16string(documents) : std::u16string());
        return known ? S_OK : E_FAIL;
    });
}

std::u16string DocumentLocation::FolderOf(const std::u16string& path)
{
    const std::size_t separator = path.find_last_of(u"\\/");
    // A bare file name has no folder, so the answer is empty, as it is for the empty path.
    if (separator == std::u16string::npos)
        return {};
    // "C:\file" lies in "C:\", not in "C:", which names the drive's current folder.
    if (separator == 2 && path[1] == u':')
        return path.substr(0, 3);
    // For "D:\runs\a.vyrkym" the last separator is at 7, which leaves "D:\runs".
    return path.substr(0, separator);
}

} // namespace Kymorex
