// The pale yellow behind the module's tooltip pop-ups.
#pragma once

#include "platform/gdi/GdiTypes.h"

namespace VYR {

inline constexpr COLORREF kPopupBackgroundColour = RGB(255, 255, 225);

} // namespace VYR
