// Font heights from point sizes, as the context maps them.
#pragma once

#include "platform/gdi/GdiTypes.h"

namespace VYR {

// points x the context's vertical pixels per inch / 72, then scaled by the context's window
// extent over its viewport extent (horizontally, as fonts are), each step rounded by MulDiv.
int PointSizeToHeight(HDC dc, int points);

} // namespace VYR
