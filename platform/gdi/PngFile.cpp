/*
 * Writes surfaces to PNG files and reads them back through libpng's simplified interface. Writing
 * drops alpha and stores three bytes a pixel; reading yields 32-bit pixels in the surface's
 * layout. Failures return false with a message that starts with the path.
 */
#include "platform/gdi/PngFile.h"

#include "platform/gdi/GdiInternals.h"

#include <png.h>

#include <cstring>

bool WriteSurfacePng(const Surface& surface, const std::string& path, std::string& error)
{
    if (surface.Empty()) {
        error = path + " not written: the picture is empty";
        return false;
    }
    std::vector<png_byte> rgb(static_cast<std::size_t>(surface.width) * surface.height * 3);
    for (int y = 0; y < surface.height; ++y) {
        const std::uint32_t* row = surface.Row(y);
        png_byte* out = rgb.data() + static_cast<std::size_t>(y) * surface.width * 3;
        for (int x = 0; x < surface.width; ++x) {
            // Shifts pick red, green and blue out of 0xAARRGGBB, and the cast drops the higher
            // bits: 0xFF204060 is written as 20, 40, 60 in hex.
            out[3 * x] = static_cast<png_byte>(row[x] >> 16);
            out[3 * x + 1] = static_cast<png_byte>(row[x] >> 8);
            out[3 * x + 2] = static_cast<png_byte>(row[x]);
        }
    }
    png_image image;
    // libpng requires the structure zeroed and its version set before the first call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(surface.width);
    image.height = static_cast<png_uint_32>(surface.height);
    image.format = PNG_FORMAT_RGB;
    if (png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) == 0) {
        error = path + " cannot be written: " + image.message;
        png_image_free(&image);
        return false;
    }
    return true;
}

bool WriteBitmapPng(HBITMAP bitmap, const std::string& path, std::string& error)
{
    // Held until the file is written, as the record's pixels are in use all that time.
    auto lock = GdiInternals::Lock();
    GdiInternals::BitmapRecord* record = GdiInternals::FindBitmap(bitmap);
    if (record == nullptr) {
        error = path + " not written: the bitmap handle names no bitmap";
        return false;
    }
    return WriteSurfacePng(record->View(), path, error);
}

bool ReadPng(const std::string& path, PngPicture& picture, std::string& error)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        error = path + " cannot be read: " + image.message;
        png_image_free(&image);
        return false;
    }
    // Checked from the header before any pixels are allocated: at the limit they take 16384 *
    // 16384 * 4 bytes, 1 GiB. Leaving early needs png_image_free, because the started read still
    // holds libpng's state.
    if (image.width > 16384 || image.height > 16384) {
        error = path + " is not read: " + std::to_string(image.width) + " x " + std::to_string(image.height) +
                " pixels is larger than the 16384 a side that pictures may have";
        png_image_free(&image);
        return false;
    }
    image.format = PNG_FORMAT_BGRA; // 0xAARRGGBB in memory order on this little-endian machine
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    // `picture` is changed from here on, so if the read below fails it holds the new size with
    // incomplete pixels; use it only when the result is true.
    picture.pixels.assign(static_cast<std::size_t>(image.width) * image.height, 0);
    if (png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, nullptr) == 0) {
        error = path + " cannot be read: " + image.message;
        png_image_free(&image);
        return false;
    }
    return true;
}
