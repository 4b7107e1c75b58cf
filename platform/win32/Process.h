// The process: its id and its end. Ending the process goes through a hook so that a test can
// watch code that gives up on the process; the default hook really exits.
#pragma once

#include "platform/win32/WinTypes.h"

#include <functional>

DWORD GetCurrentProcessId();
DWORD GetCurrentThreadId();

// Calls the exit hook. With the default hook this does not return.
void ExitProcess(UINT exitCode);

namespace PlatformProcess {

using ExitHook = std::function<void(int exitCode)>;

// Installs `hook` and answers the one it replaces; an empty hook restores the default.
ExitHook SetExitHook(ExitHook hook);

} // namespace PlatformProcess
