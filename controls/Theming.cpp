/*
 * The gate is asked first; where it fails, the theme library is not called.
 */
#include "controls/Theming.h"

#include "controls/SystemVersionInfo.h"
#include "controls/UxThemeDLL.h"

namespace VYR {

bool IsThemingActive()
{
    return ThemingGateHolds() && (VYRLinkingUtils::UxThemeDLL::IsAppThemed() & 0xFF) != 0;
}

} // namespace VYR
