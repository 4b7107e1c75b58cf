// The owner of the module's message boxes.
#pragma once

#include "platform/win32/WinTypes.h"

// The host's main window; without one, the last of this process's top-level windows in
// z-order; null when there is none.
HWND GetMessageBoxParent();
