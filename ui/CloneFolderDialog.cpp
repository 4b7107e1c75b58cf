/*
 * Shows the shell's folder chooser and turns the choice into a path, leaving `folder` untouched
 * unless a path was found.
 */
#include "ui/CloneFolderDialog.h"

#include "base/String.h"
#include "hostclient/LoadResourceString.h"
#include "hostclient/ModuleInstance.h"
#include "platform/com/Malloc.h"
#include "platform/win32/FileSystem.h"
#include "platform/win32/FolderDialog.h"
#include "platform/win32/TaskMemory.h"

namespace KymoRecurra {

namespace {

constexpr UINT kTitleId = 229;

} // namespace

bool AskCloneFolder(HWND owner, std::u16string& folder)
{
    VYR::String title;
    LoadResourceString(title, GetModuleInstance(), kTitleId, true);
    BROWSEINFOW browse{};
    browse.hwndOwner = owner;
    // The structure only points at the text, so `title` has to live until the dialog has closed.
    browse.lpszTitle = title.c_str();
    browse.ulFlags = BIF_NEWDIALOGSTYLE;
    PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&browse);
    if (chosen == nullptr)
        return false;
    char16_t path[MAX_PATH] = {};
    // This fails for virtual folders, which have no file system path.
    const bool found = SHGetPathFromIDListW(chosen, path) != FALSE;
    IMalloc* allocator = nullptr;
    if (SUCCEEDED(SHGetMalloc(&allocator)) && allocator != nullptr) {
        allocator->Free(chosen);
        allocator->Release();
    } else {
        // Without the shell's allocator the list is freed through COM's task allocator.
        CoTaskMemFree(chosen);
    }
    if (found)
        folder = path;
    return found;
}

} // namespace KymoRecurra
