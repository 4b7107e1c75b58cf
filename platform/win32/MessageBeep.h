// The sound that tells the user that a key or a click was refused. There is no loudspeaker:
// the beeps are counted, so that a test can hear them.
#pragma once

#include "platform/win32/WinTypes.h"

#include <cstddef>

inline constexpr UINT MB_BEEP_SIMPLE = 0xFFFFFFFF;

BOOL MessageBeep(UINT type);

namespace PlatformSound {

// Beeps since the process started or the last Reset.
std::size_t BeepCount();
void ResetBeeps();

} // namespace PlatformSound
