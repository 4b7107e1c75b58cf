// Whether the controls draw with the user's visual style now.
#pragma once

namespace VYR {

// The theming gate holds and the theme library says the application is themed (its answer's
// low byte); false where the library cannot be loaded.
bool IsThemingActive();

} // namespace VYR
