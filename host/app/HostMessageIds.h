// The ids of the host's own messages and commands: (class number << 16) + code, the class
// number being the framework's message factory's number for the class's GUID.
#pragma once

#include "platform/com/Guid.h"

namespace Kymorex {

// Throws std::runtime_error when the factory has no number left.
DWORD HostMessageId(REFGUID messageClass, WORD code);
// Document message `code` of the host's document-event class.
DWORD DocumentMessageId(WORD code);
// Message `code` of the host's sampling-dialog class.
DWORD SamplingDialogMessageId(WORD code);

} // namespace Kymorex
