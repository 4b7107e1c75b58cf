/*
 * Compares a surface with a PNG file pixel by pixel and describes the first mismatch and the
 * number of them. Each failure path also saves the drawing through Kept, whose words end the
 * message.
 */
#include "platform/gdi/PictureComparison.h"

#include "platform/gdi/PngFile.h"

namespace {

// A failed write only changes the wording, so the difference that led here is still reported.
std::string Kept(const Surface& drawn, const std::string& drawnPath)
{
    std::string error;
    if (!WriteSurfacePng(drawn, drawnPath, error))
        return " (the drawing could not be kept: " + error + ")";
    return "; the drawing is in " + drawnPath;
}

// Takes six hex digits from bit 23 down, leaving out alpha: 0xFF12AB00 becomes #12AB00.
std::string Hex(std::uint32_t pixel)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text = "#";
    for (int shift = 20; shift >= 0; shift -= 4)
        text += digits[(pixel >> shift) & 0xF];
    return text;
}

} // namespace

bool MatchesPicture(const Surface& drawn, const std::string& picturePath, const std::string& drawnPath,
                    std::string& difference)
{
    PngPicture picture;
    std::string error;
    if (!ReadPng(picturePath, picture, error)) {
        difference = error + Kept(drawn, drawnPath);
        return false;
    }
    // Sizes must agree before the loop, which reads both images with the drawing's coordinates.
    if (picture.width != drawn.width || picture.height != drawn.height) {
        difference = picturePath + " is " + std::to_string(picture.width) + " x " + std::to_string(picture.height) +
                     " pixels, the drawing " + std::to_string(drawn.width) + " x " + std::to_string(drawn.height) +
                     Kept(drawn, drawnPath);
        return false;
    }
    int count = 0;
    std::string first;
    for (int y = 0; y < drawn.height; ++y) {
        const std::uint32_t* row = drawn.Row(y);
        for (int x = 0; x < drawn.width; ++x) {
            const std::uint32_t kept = picture.pixels[static_cast<std::size_t>(y) * picture.width + x] & 0xFFFFFF;
            if ((row[x] & 0xFFFFFF) == kept)
                continue;
            // Only the first mismatch, in row order from the top, is put into words; later ones
            // are just counted.
            if (count++ == 0)
                first = "(" + std::to_string(x) + ", " + std::to_string(y) + ") is " + Hex(row[x]) + " where " +
                        picturePath + " has " + Hex(kept);
        }
    }
    if (count == 0)
        return true;
    difference = std::to_string(count) + " pixels differ, the first at " + first + Kept(drawn, drawnPath);
    return false;
}
