// The look of this platform's visual style: for each theme class, the parts it has and how each
// is drawn, sized, shaped and coloured. The library's exports check handles and arguments and
// come here with a known class. Not for use outside platform/uxtheme.
#pragma once

#include "platform/uxtheme/UxTheme.h"

#include <string_view>

namespace ThemeParts {

enum class ThemeClass { Button, Toolbar, Tooltip, TextStyle, Progress, Window };

// The class of a name, without regard to case.
bool ClassOf(std::u16string_view name, ThemeClass& themeClass);
bool HasPart(ThemeClass themeClass, int part);

void Draw(ThemeClass themeClass, HDC dc, int part, int state, const RECT& rect);
// The part's natural size; a part that takes whatever it is given answers the rectangle's size,
// or a default when there is none.
SIZE PartSize(ThemeClass themeClass, int part, int state, const RECT* rect);
// A new region: the pixels Draw touches within `rect`.
HRGN Region(ThemeClass themeClass, int part, int state, const RECT& rect);
COLORREF TextColour(ThemeClass themeClass, int part, int state);

} // namespace ThemeParts
