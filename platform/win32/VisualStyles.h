// Whether the user's visual style applies to this application: what the theme library's
// IsAppThemed and IsThemeActive answer. On until a test or the host turns it off, or from the
// start when the environment variable RECURRA_APP_THEMED is "0", so that the classic drawing of
// the controls runs with the theme library present. (To run without the theme library at all,
// mark "uxtheme.dll" unavailable: PlatformLibraries::SetUnavailable, RECURRA_MISSING_LIBRARIES.)
#pragma once

namespace PlatformVisualStyles {

void SetAppThemed(bool themed);
bool AppThemed();

} // namespace PlatformVisualStyles
