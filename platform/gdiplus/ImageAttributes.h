// How GDI+ changes an image's colours as it draws it: a remap table of exact colours, then a
// colour matrix. Settings made for ColorAdjustTypeBitmap win over the default ones.
#pragma once

#include "platform/gdiplus/GdiplusTypes.h"

#include <optional>
#include <vector>

namespace Gdiplus {

// Rows are the input red, green, blue, alpha and a constant 1; columns the output red, green,
// blue, alpha and an unused fifth. Channels run from 0 to 1.
struct ColorMatrix {
    REAL m[5][5];
};

enum ColorMatrixFlags {
    ColorMatrixFlagsDefault = 0,
    ColorMatrixFlagsSkipGrays = 1,
    ColorMatrixFlagsAltGray = 2,
};

enum ColorAdjustType {
    ColorAdjustTypeDefault = 0,
    ColorAdjustTypeBitmap = 1,
    ColorAdjustTypeBrush = 2,
    ColorAdjustTypePen = 3,
    ColorAdjustTypeText = 4,
    ColorAdjustTypeCount = 5,
    ColorAdjustTypeAny = 6,
};

struct ColorMap {
    Color oldColor;
    Color newColor;
};

class ImageAttributes {
public:
    ImageAttributes() = default;

    // Only ColorMatrixFlagsDefault: the other flags give NotImplemented. A null matrix or a
    // type outside Default..Text gives InvalidParameter.
    Status SetColorMatrix(const ColorMatrix* matrix, ColorMatrixFlags flags = ColorMatrixFlagsDefault,
                          ColorAdjustType type = ColorAdjustTypeDefault);
    Status ClearColorMatrix(ColorAdjustType type = ColorAdjustTypeDefault);
    // A pixel equal to an old colour (alpha included) becomes its new colour; the first entry
    // that matches counts. An empty or null table gives InvalidParameter.
    Status SetRemapTable(UINT mapSize, const ColorMap* map, ColorAdjustType type = ColorAdjustTypeDefault);
    Status ClearRemapTable(ColorAdjustType type = ColorAdjustTypeDefault);

    // What a pixel of an image becomes when drawn with these attributes.
    ARGB AdjustBitmapPixel(ARGB pixel) const;

private:
    struct Adjustments {
        std::optional<ColorMatrix> matrix;
        std::vector<ColorMap> remap;
    };
    const Adjustments& ForBitmaps() const;

    Adjustments mAdjustments[ColorAdjustTypeCount];
};

} // namespace Gdiplus
