// The arguments of an automation call as the host hands them over: positional arguments in
// reverse order, then the named ones with their ids.
#pragma once

#include "platform/com/Variant.h"
#include "platform/win32/HResult.h"

using DISPID = LONG;

struct DISPPARAMS {
    VARIANTARG* rgvarg;
    DISPID* rgdispidNamedArgs;
    UINT cArgs;
    UINT cNamedArgs;
};

// A call with a number of arguments that the callee does not take.
inline constexpr HRESULT DISP_E_BADPARAMCOUNT = MakeHResult(0x8002000Eu);
