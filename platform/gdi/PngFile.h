// PNG files of surfaces, so that a person can look at what was drawn and a test can compare
// it with a picture kept beside it. Pixels are written opaque: the alpha bytes are not kept.
#pragma once

#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Surface.h"

#include <cstdint>
#include <string>
#include <vector>

// False with the reason in `error` when the file cannot be written.
bool WriteSurfacePng(const Surface& surface, const std::string& path, std::string& error);
// The pixels of a bitmap (which no context need hold), written as above.
bool WriteBitmapPng(HBITMAP bitmap, const std::string& path, std::string& error);

// A picture read back: opaque 0xFFRRGGBB pixels, rows top first.
struct PngPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    Surface View() { return Surface{pixels.data(), width, height, width}; }
};
// False with the reason in `error` when the file cannot be read or is no PNG.
bool ReadPng(const std::string& path, PngPicture& picture, std::string& error);
