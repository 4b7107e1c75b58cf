// One text of a string table, its product-name tokens replaced.
#pragma once

#include "base/String.h"
#include "platform/win32/WinTypes.h"

// String `id` of this module's table; empty when there is none.
VYR::String ModuleString(UINT id);
// String `id` of the host executable's own table; empty when there is none.
VYR::String HostString(UINT id);
