// The entry that the loader calls when a process loads Hox.dll through it and when it lets go
// of it again.
#pragma once

#include "platform/win32/Library.h"

// At the detach, the class objects registered since the attach are released, while the code
// of the modules that registered them is still there: a module that started the framework
// itself, with no host around, lets go of the library as it unloads, and on that the library
// goes, and its registry with what it kept. The framework object itself stays, as programs
// linked with the library use it all along.
extern "C" __attribute__((visibility("default"))) BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved);
