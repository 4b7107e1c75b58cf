// The export through which a module hands its class objects to the host, called once after
// the module is loaded. Only the host object is used; the host passes zeros for the rest.
#pragma once

#include "host/api/IKymoModuleHost.h"

using DllRegisterClassObjectsFunction = INT (*)(IKymoModuleHost* host, ...);

inline constexpr char kDllRegisterClassObjectsName[] = "DllRegisterClassObjects";

// Its answers.
inline constexpr INT kClassObjectsRegistered = 0;
inline constexpr INT kClassObjectsRefused = 1; // the host object's check said no: nothing registered
