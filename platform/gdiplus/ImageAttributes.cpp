/*
 * Stores colour adjustments by type and applies them to single pixels. The setters check their
 * arguments first, so a refused call leaves the earlier setting in place, and they copy the
 * caller's matrix or table. AdjustBitmapPixel asks ForBitmaps which set counts, then applies the
 * remap table and after it the matrix.
 */
#include "platform/gdiplus/ImageAttributes.h"

#include <algorithm>
#include <cmath>

namespace Gdiplus {

namespace {

bool IsSettable(ColorAdjustType type)
{
    // The type is used as an index into mAdjustments, so ColorAdjustTypeCount and
    // ColorAdjustTypeAny must be kept out.
    return type >= ColorAdjustTypeDefault && type < ColorAdjustTypeCount;
}

BYTE ToChannel(REAL value)
{
    // Out-of-range results saturate instead of wrapping: 1.2 gives 255, and 0.5 gives 127.5,
    // rounded to 128.
    return static_cast<BYTE>(std::lround(std::clamp(value, 0.0F, 1.0F) * 255.0F));
}

ARGB Multiply(const ColorMatrix& matrix, ARGB pixel)
{
    // The fifth input is a constant 1, which makes the matrix's last row an offset: 0.2 in m[4][0]
    // adds 51 to red.
    const REAL in[5] = {static_cast<REAL>((pixel >> 16) & 0xFF) / 255.0F,
                        static_cast<REAL>((pixel >> 8) & 0xFF) / 255.0F, static_cast<REAL>(pixel & 0xFF) / 255.0F,
                        static_cast<REAL>(pixel >> 24) / 255.0F, 1.0F};
    REAL out[4] = {};
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 5; ++row)
            out[column] += in[row] * matrix.m[row][column];
    return Color::MakeARGB(ToChannel(out[3]), ToChannel(out[0]), ToChannel(out[1]), ToChannel(out[2]));
}

} // namespace

Status ImageAttributes::SetColorMatrix(const ColorMatrix* matrix, ColorMatrixFlags flags, ColorAdjustType type)
{
    if (matrix == nullptr || !IsSettable(type))
        return InvalidParameter;
    if (flags != ColorMatrixFlagsDefault)
        return NotImplemented;
    mAdjustments[type].matrix = *matrix;
    return Ok;
}

Status ImageAttributes::ClearColorMatrix(ColorAdjustType type)
{
    if (!IsSettable(type))
        return InvalidParameter;
    mAdjustments[type].matrix.reset();
    return Ok;
}

Status ImageAttributes::SetRemapTable(UINT mapSize, const ColorMap* map, ColorAdjustType type)
{
    if (map == nullptr || mapSize == 0 || !IsSettable(type))
        return InvalidParameter;
    mAdjustments[type].remap.assign(map, map + mapSize);
    return Ok;
}

Status ImageAttributes::ClearRemapTable(ColorAdjustType type)
{
    if (!IsSettable(type))
        return InvalidParameter;
    mAdjustments[type].remap.clear();
    return Ok;
}

const ImageAttributes::Adjustments& ImageAttributes::ForBitmaps() const
{
    const Adjustments& own = mAdjustments[ColorAdjustTypeBitmap];
    // One set is taken whole and the two are not merged: a matrix set for bitmaps alone also hides
    // the default remap table.
    return own.matrix || !own.remap.empty() ? own : mAdjustments[ColorAdjustTypeDefault];
}

ARGB ImageAttributes::AdjustBitmapPixel(ARGB pixel) const
{
    const Adjustments& adjustments = ForBitmaps();
    for (const ColorMap& entry : adjustments.remap)
        if (entry.oldColor.GetValue() == pixel) {
            pixel = entry.newColor.GetValue();
            // Stopping here keeps a new colour from being remapped again by a later entry.
            break;
        }
    return adjustments.matrix ? Multiply(*adjustments.matrix, pixel) : pixel;
}

} // namespace Gdiplus
