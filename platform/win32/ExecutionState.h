// Keeping the computer awake. There is no power management here: the platform records what
// the process asked for, so the host and tests can see it.
#pragma once

#include "platform/win32/WinTypes.h"

#include <vector>

using EXECUTION_STATE = DWORD;

inline constexpr EXECUTION_STATE ES_SYSTEM_REQUIRED = 0x00000001;
inline constexpr EXECUTION_STATE ES_DISPLAY_REQUIRED = 0x00000002;
inline constexpr EXECUTION_STATE ES_AWAYMODE_REQUIRED = 0x00000040;
inline constexpr EXECUTION_STATE ES_CONTINUOUS = 0x80000000;

// Answers the previous state, as on Windows.
EXECUTION_STATE SetThreadExecutionState(EXECUTION_STATE state);

namespace PlatformPower {

// The state now in force (continuous requests persist; others are one-off and leave it alone).
EXECUTION_STATE CurrentState();
// Every request made, in order.
std::vector<EXECUTION_STATE> Requests();
void Reset();

} // namespace PlatformPower
