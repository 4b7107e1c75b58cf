// The version block of a module, read once: the fixed file info and the texts of the default
// translation's string table. A block that is missing or malformed reads as no information;
// reading never goes past the resource's end.
#pragma once

#include "platform/win32/VersionResource.h"
#include "platform/win32/WinTypes.h"

#include <string>
#include <utility>
#include <vector>

namespace owl {

class TModuleVersionInfo {
public:
    explicit TModuleVersionInfo(HINSTANCE module);

    // Whether the module has a well-formed version block with its fixed file info.
    bool HasInfo() const noexcept { return mHasInfo; }
    // Zero-filled without a version block.
    const VS_FIXEDFILEINFO& GetFixedInfo() const noexcept { return mFixed; }
    DWORD GetFileVersionMS() const noexcept { return mFixed.dwFileVersionMS; }
    DWORD GetFileVersionLS() const noexcept { return mFixed.dwFileVersionLS; }

    // The default translation is the first entry of the "Translation" list, or the first string
    // table when the block has no such list. `value` stays valid as long as this object.
    bool GetInfoString(LPCWSTR name, LPCWSTR& value) const;
    bool GetFileVersion(LPCWSTR& value) const { return GetInfoString(u"FileVersion", value); }
    bool GetFileDescription(LPCWSTR& value) const { return GetInfoString(u"FileDescription", value); }

private:
    void Read(const BYTE* block, std::size_t size);

    bool mHasInfo = false;
    VS_FIXEDFILEINFO mFixed{};
    std::vector<std::pair<std::u16string, std::u16string>> mStrings;
};

} // namespace owl
