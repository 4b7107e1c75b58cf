// The words of a transmitter's battery balloon: "Transmitter (Tx) 3\nBattery voltage above
// 3.3 V" and, once it has been checked, "\nLast checked at 10:42:13" in the user's time format.
#pragma once

#include "base/LocalTime.h"
#include "base/String.h"
#include "platform/win32/WinTypes.h"

namespace KymoRecurra {

// From the strings of `module`, for the 0-based transmitter, its state and the time of its last
// check; a check time below one second counts as never checked.
VYR::String BatteryStatusText(HINSTANCE module, int tx, int state, const VYR::LocalTime& checked);

} // namespace KymoRecurra
