// The module's two shared fonts, made when the module starts and deleted when it unloads. The
// time-unit combo box switches between them to mark text that does not suit its unit.
#pragma once

#include "platform/gdi/GdiTypes.h"

namespace VYR {

// A copy of the system's default GUI font.
HFONT PlainFont();
// The default GUI font's face and height, weight 400, underlined, character set 1, nothing else.
HFONT AlternateFont();

} // namespace VYR
