// The host's message id named by a VARIANT, as automation hands message names over.
#pragma once

#include "platform/com/Variant.h"
#include "platform/win32/WinTypes.h"

struct IMessageFactory;

namespace VYR {

// The host's message id of a VARIANT holding a message name (text, or a value that converts
// to text under locale 1033); 0 when the factory knows none. Throws XVYR when the value does
// not convert.
DWORD MessageIdFromVariant(const VARIANT& value, IMessageFactory* factory);

} // namespace VYR
