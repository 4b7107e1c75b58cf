// The open and save dialogs in which the user picks a schedule settings file (".vyrsched"), and
// the documents folder that they start in when no folder was used yet.
#pragma once

#include "platform/win32/WinTypes.h"

#include <string>

namespace KymoRecurra {

inline constexpr char16_t kScheduleFileExtension[] = u"vyrsched";

// The dialogs' one file type: string 117 filled with the pattern "*.vyrsched", each "_" made a
// NUL, so that with the string's terminator it ends in a double NUL.
std::u16string ScheduleFileFilter();

// The user's documents folder; false when the system gives none.
bool DocumentsFolder(std::u16string& folder);

// Asks in the open dialog (`save` false) or the save dialog, which asks before a file is
// replaced, for a schedule settings file, starting in `folder`. The path as the dialog gives
// it, with the extension rule (WithExtension) applied; false when the user cancelled.
bool AskScheduleFile(HWND owner, bool save, const std::u16string& folder, std::u16string& path);

} // namespace KymoRecurra
