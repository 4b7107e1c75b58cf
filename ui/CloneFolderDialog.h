// The folder chooser of Clone All: the user picks (or makes) the empty folder for the clone.
#pragma once

#include "platform/win32/WinTypes.h"

#include <string>

namespace KymoRecurra {

// Asks with the title string 229; the chosen folder's path, or false when the user cancelled
// or the folder's path cannot be had. The chooser's identifier list is freed either way.
bool AskCloneFolder(HWND owner, std::u16string& folder);

} // namespace KymoRecurra
