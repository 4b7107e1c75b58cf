// The instance handle of the module this code is linked into: the handle under which its own
// resources are found.
#pragma once

#include "platform/win32/WinTypes.h"

// Null while the loader does not know the module yet.
HINSTANCE GetModuleInstance();
