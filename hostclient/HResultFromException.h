// The HRESULT that an interface method answers for the exception in flight; called only from
// a catch block, at the boundary where exceptions stop.
#pragma once

#include "platform/win32/WinTypes.h"

HRESULT HResultFromException() noexcept;
