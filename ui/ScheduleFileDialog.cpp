/*
 * Wraps the system's file dialogs and documents folder for schedule files. AskScheduleFile builds
 * the filter, runs the open or save dialog and fills the caller's path only on success.
 */
#include "ui/ScheduleFileDialog.h"

#include "base/String.h"
#include "hostclient/LoadResourceString.h"
#include "hostclient/ModuleInstance.h"
#include "platform/win32/FileDialog.h"
#include "platform/win32/FileSystem.h"
#include "schedule/SchedulePaths.h"

namespace KymoRecurra {

namespace {

constexpr UINT kFilterFormatId = 117;
constexpr char16_t kPattern[] = u"*.vyrsched";
constexpr DWORD kDialogFlags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;

} // namespace

std::u16string ScheduleFileFilter()
{
    VYR::String format;
    LoadResourceString(format, GetModuleInstance(), kFilterFormatId, true);
    // The placeholders are filled before the underscores become NULs; the pattern has none of its
    // own to lose. A format "Files (%1)_%2_" would give "Files (*.vyrsched)", NUL, "*.vyrsched",
    // NUL.
    std::u16string filter = ReplaceAll(ReplaceAll(format.View(), u"%1", kPattern), u"%2", kPattern);
    for (char16_t& unit : filter) {
        if (unit == u'_')
            unit = u'\0';
    }
    // The string's own terminator after the last "_" makes the double NUL.
    return filter;
}

bool DocumentsFolder(std::u16string& folder)
{
    char16_t path[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, 0, path)))
        return false;
    folder = path;
    return true;
}

bool AskScheduleFile(HWND owner, bool save, const std::u16string& folder, std::u16string& path)
{
    // Kept in a local because the dialog structure holds only a pointer to its text until the call
    // returns.
    const std::u16string filter = ScheduleFileFilter();
    // Starts empty, so the dialog proposes no file name.
    char16_t chosen[MAX_PATH] = {};
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(OPENFILENAMEW);
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter.c_str();
    dialog.lpstrFile = chosen;
    dialog.nMaxFile = MAX_PATH;
    dialog.lpstrInitialDir = folder.c_str();
    dialog.Flags = kDialogFlags;
    dialog.lpstrDefExt = kScheduleFileExtension;
    if (!(save ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog)))
        return false;
    path = WithExtension(chosen, kScheduleFileExtension);
    return true;
}

} // namespace KymoRecurra
