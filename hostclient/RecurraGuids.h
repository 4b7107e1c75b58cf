// The module's own GUIDs.
#pragma once

#include "platform/com/Guid.h"

namespace KymoRecurra {

// The module's message class: the framework's message factory numbers it, and the module's
// own message ids and its registered class ids are built from that number.
inline constexpr GUID RecurraGUID = {0xBB34D1BC, 0x1EC9, 0x4376, {0xB8, 0xBB, 0x23, 0x12, 0x79, 0x00, 0xDB, 0x57}};
// Codes of that class: the status panel's window id and the help command.
inline constexpr WORD kRecurraPanelWindowCode = 1;
inline constexpr WORD kRecurraHelpCode = 2;

} // namespace KymoRecurra
