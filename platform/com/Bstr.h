// BSTR: length-prefixed UTF-16 text. The 32-bit byte length lies directly in front of the
// text, which is always NUL-terminated. A null BSTR is the empty text.
#pragma once

#include "platform/win32/WinTypes.h"

using BSTR = OLECHAR*;

BSTR SysAllocString(const OLECHAR* text);
// Copies `length` units of `text` (a null text leaves them zero) and terminates them.
BSTR SysAllocStringLen(const OLECHAR* text, UINT length);
BSTR SysAllocStringByteLen(LPCSTR bytes, UINT byteLength);
INT SysReAllocString(BSTR* target, const OLECHAR* text);
UINT SysStringLen(BSTR text);
UINT SysStringByteLen(BSTR text);
void SysFreeString(BSTR text);

// How many BSTRs are allocated and not yet freed in this process; tests read it to find leaks.
long SysLiveStringCount();
