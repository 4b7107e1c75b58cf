// The module's two exports: its entry, called by the loader, and the registration of its
// class objects, called by the host once after loading.
#pragma once

#include "host/api/IKymoModuleHost.h"
#include "hostclient/ModuleExport.h"
#include "platform/win32/WinTypes.h"

// TRUE for every reason.
extern "C" RECURRA_EXPORT BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved);

// 0 after registering; 1 when the host object's check says no, and then nothing is registered;
// E_FAIL when registration itself failed. Without a host object there is no check. Only the
// host object is used of the arguments.
extern "C" RECURRA_EXPORT INT DllRegisterClassObjects(IKymoModuleHost* host, ...);
