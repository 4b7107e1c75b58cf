// Making the framework's class object findable when nobody has registered it: the module then
// initialises OLE and loads the framework library "Hox.dll" from the host executable's folder
// itself, and registers the library's class object for the whole process. What it set up is
// undone at process exit (or when the module is unloaded).
#pragma once

#include "platform/win32/WinTypes.h"

#include <string>
#include <string_view>

// Returns at once when the framework's class object is registered. Otherwise, once per
// process each: OleInitialize (a failure throws XVYR with its result, and a later call tries
// again), then LoadHOXFrameworkLibrary. Throws XHResult when the library's class object
// cannot be had or registered.
void EnsureHOXFramework();

// Loads "Hox.dll" beside the host executable and registers its class object.
bool LoadHOXFrameworkLibrary();

// The same for the library at `path`. A library that does not load or has no
// DllGetClassObject is reported in a message box, and the process ends with exit code -1;
// false only when a test's exit hook lets the call come back. Throws XHResult when
// DllGetClassObject or the registration fails.
bool LoadHOXFrameworkLibraryFrom(const WCHAR* path);

// "Hox.dll" in the folder of `executablePath`, without "." and ".." parts.
std::u16string HOXFrameworkLibraryPath(std::u16string_view executablePath);

namespace FrameworkAccessTesting {

// Revokes the registration and frees the library that the fallback made, calls OleUninitialize
// when the module initialised OLE, and lets both one-time steps run again.
void ResetBootstrap();

} // namespace FrameworkAccessTesting
