/*
 * Turns points into the context's logical units: 10 points at 96 dpi give 13, and a window extent
 * twice the viewport's makes that 26.
 */
#include "controls/PointSize.h"

#include "platform/gdi/CoordinateMapping.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/MulDiv.h"

namespace VYR {

int PointSizeToHeight(HDC dc, int points)
{
    const int height = MulDiv(points, GetDeviceCaps(dc, LOGPIXELSY), 72);
    // Starting at 1 to 1 leaves the height unscaled if the extents cannot be read.
    SIZE window{1, 1}, viewport{1, 1};
    GetWindowExtEx(dc, &window);
    GetViewportExtEx(dc, &viewport);
    return viewport.cx != 0 ? MulDiv(height, window.cx, viewport.cx) : height;
}

} // namespace VYR
