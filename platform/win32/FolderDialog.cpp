/*
 * Answers the folder chooser from the modal script and converts between paths and identifier
 * lists. SHBrowseForFolderW describes the dialog as a moment, lets Check judge the scripted path
 * and packs an accepted one with ILCreateFromPathW. A list is one item, a byte size that counts
 * itself followed by the UTF-16 units, and then a zero size that ends it; PathOf reads that layout
 * back, so writer and reader must change together.
 */
#include "platform/win32/FolderDialog.h"

#include "platform/win32/FileSystem.h"
#include "platform/win32/ModalScript.h"
#include "platform/win32/TaskMemory.h"
#include "platform/win32/WideChar.h"

#include <cstring>
#include <string>
#include <string_view>

namespace {

// One item holds the whole path in UTF-16 units, without its NUL.
constexpr std::size_t kItemHeader = sizeof(USHORT);

bool IsDriveLetter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// Accepts "/x", "\\host\share" and "C:\x". "C:" and "C:x" fail, because a drive needs a separator
// after its colon to be a full path.
bool IsFullPath(std::u16string_view path)
{
    if (!path.empty() && path[0] == u'/')
        return true;
    if (path.size() >= 2 && path[0] == u'\\' && path[1] == u'\\')
        return true;
    return path.size() >= 3 && IsDriveLetter(path[0]) && path[1] == u':' && (path[2] == u'\\' || path[2] == u'/');
}

bool IsFolder(const std::u16string& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::u16string Quoted(const std::u16string& path)
{
    return u"\"" + path + u"\"";
}

// The folder as the chooser hands it out, made when the user may make it; or why not.
std::u16string Check(const std::u16string& path, UINT flags)
{
    // An empty return means accepted. The tests on the text come before those on the disk, and
    // making the folder comes last, so a refused answer creates nothing.
    if (!IsFullPath(path))
        return Quoted(path) + u" is not a full path: give a drive path such as C:\\Data or a native one";
    for (std::size_t i = 0; i < path.size(); ++i) {
        const char16_t c = path[i];
        // A colon may stand only at index 1, after a drive letter: "C:\a:b" is refused.
        if (c < 0x20 || (c == u':' && i != 1) || std::u16string_view(u"<>\"|?*").find(c) != std::u16string_view::npos)
            return Quoted(path) + u" holds a character that no folder name can hold";
    }
    if (path.size() >= MAX_PATH)
        return Quoted(path) + u" is longer than a folder's path can be";
    if (IsFolder(path))
        return {};
    if (GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES)
        return Quoted(path) + u" is a file, not a folder";
    if ((flags & BIF_NEWDIALOGSTYLE) == 0)
        return Quoted(path) + u" is not there, and this chooser has no New Folder button";
    // Only the last level is made, so the parent must exist already.
    if (!CreateDirectoryW(path.c_str(), nullptr))
        return Quoted(path) + u" is not there and cannot be made (is its parent folder there?)";
    return {};
}

std::u16string NameOf(const std::u16string& path)
{
    std::u16string trimmed = path;
    // "C:\Data\" gives "Data", and "C:\" gives "C:". The size test keeps a lone separator from
    // being trimmed away.
    while (trimmed.size() > 1 && (trimmed.back() == u'\\' || trimmed.back() == u'/'))
        trimmed.pop_back();
    const std::size_t slash = trimmed.find_last_of(u"\\/");
    return slash == std::u16string::npos ? trimmed : trimmed.substr(slash + 1);
}

std::u16string PathOf(PCIDLIST_ABSOLUTE list)
{
    if (list == nullptr)
        return {};
    USHORT size = 0;
    // Copied out bytewise, since the list comes from the caller and need not be aligned.
    std::memcpy(&size, list, sizeof(size));
    // The first test also guards the subtractions, which are unsigned and would wrap for a size
    // below 2. An odd remainder cannot be whole UTF-16 units, and the upper bound is 2 + 2 * 260 =
    // 522 bytes.
    if (size <= kItemHeader || (size - kItemHeader) % 2 != 0 || size > kItemHeader + 2 * MAX_PATH)
        return {};
    std::u16string path((size - kItemHeader) / 2, u'\0');
    std::memcpy(path.data(), reinterpret_cast<const BYTE*>(list) + kItemHeader, size - kItemHeader);
    return path;
}

} // namespace

PIDLIST_ABSOLUTE ILCreateFromPathW(LPCWSTR path)
{
    const std::size_t length = path != nullptr ? wcslen16(path) : 0;
    if (length == 0 || length >= MAX_PATH)
        return nullptr;
    // At most 259 units get here, so the size is at most 520 and fits a USHORT. "C:\ab" gives 2 +
    // 2 * 5 = 12.
    const auto size = static_cast<USHORT>(kItemHeader + 2 * length);
    // The two extra bytes hold the zero size that ends the list; they are not counted in the
    // item's own size.
    auto* bytes = static_cast<BYTE*>(CoTaskMemAlloc(size + sizeof(USHORT)));
    if (bytes == nullptr)
        return nullptr;
    std::memcpy(bytes, &size, sizeof(size));
    std::memcpy(bytes + kItemHeader, path, 2 * length);
    std::memset(bytes + size, 0, sizeof(USHORT));
    return reinterpret_cast<PIDLIST_ABSOLUTE>(bytes);
}

void ILFree(PIDLIST_ABSOLUTE list)
{
    CoTaskMemFree(list);
}

BOOL SHGetPathFromIDListW(PCIDLIST_ABSOLUTE list, LPWSTR path)
{
    if (path == nullptr)
        return FALSE;
    path[0] = 0;
    const std::u16string folder = PathOf(list);
    if (folder.empty())
        return FALSE;
    wcsncpy16(path, folder.c_str(), MAX_PATH);
    return TRUE;
}

PIDLIST_ABSOLUTE SHBrowseForFolderW(LPBROWSEINFOW browse)
{
    if (browse == nullptr)
        return nullptr;
    ModalScript::Moment moment;
    moment.kind = ModalScript::kFolderDialogKind;
    moment.caption = u"Browse For Folder";
    moment.text = browse->lpszTitle != nullptr ? std::u16string(browse->lpszTitle) : std::u16string();
    moment.style = browse->ulFlags;
    moment.owner = browse->hwndOwner;
    moment.offered[u"root"] = PathOf(browse->pidlRoot);
    const UINT flags = browse->ulFlags;
    // Check may create the folder while the answer is being judged. The moment is moved from here
    // and must not be read afterwards.
    const ModalScript::PathAnswer answer =
        ModalScript::AnswerPath(std::move(moment), [flags](std::u16string& path) { return Check(path, flags); });
    if (!answer.chosen)
        return nullptr;
    // Written only for an accepted answer; a cancelled chooser leaves the caller's buffer as it
    // was.
    if (browse->pszDisplayName != nullptr)
        wcsncpy16(browse->pszDisplayName, NameOf(answer.path).c_str(), MAX_PATH);
    return ILCreateFromPathW(answer.path.c_str());
}
