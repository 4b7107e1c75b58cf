// The module's two exports: its entry, called by the loader, and the registration of its
// class objects, called by the host once after loading.
#pragma once

#include "host/api/IKymoModuleHost.h"
#include "host/api/IUnitTest.h"
#include "hostclient/ModuleExport.h"
#include "platform/owl/Module.h"
#include "platform/win32/WinTypes.h"

// TRUE for every reason. Attaching creates the module object and makes the pre-release
// version report; detaching deletes the module object.
extern "C" RECURRA_EXPORT BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved);

// 0 after registering; 1 when the host object's check says no, and then nothing is registered;
// E_FAIL when registration itself failed. Without a host object there is no check. Only the
// host object is used of the arguments. Without the framework's class registry no class
// object is registered; without the host's unit-test registry no suite is added.
extern "C" RECURRA_EXPORT INT DllRegisterClassObjects(IKymoModuleHost* host, ...);

// The module object while the module is attached, else null.
owl::TModule* GetModuleObject();
// The module object, or one of this module's own for windows made before the module object
// exists (or in a program that links the module's code).
owl::TModule* ModuleObjectOrOwn();

// Tells the host about a pre-release build of the module at `instance`: when the host wants
// reports and the version block's fourth file-version part is below 1024, a FileVersion text
// that marks an alpha, beta or final-candidate build is reported with the FileDescription.
void ReportPreReleaseVersion(HINSTANCE instance);

// Takes over the caller's reference to the self-test suite: the host's unit-test registry
// keeps its own, and without a registry the suite goes.
void AddSelfTestSuite(IUnitTest* suite);
