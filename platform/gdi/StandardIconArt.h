// The pictures of the system's standard icons, drawn for this platform: simple shapes that
// read at 16 and at 32 pixels. Not for use outside platform/gdi.
#pragma once

#include <cstdint>
#include <vector>

namespace StandardIconArt {

enum class Picture { Application, Error, Question, Warning, Information };

// `size` x `size` premultiplied 0xAARRGGBB pixels, top row first; edges are smoothed by
// sampling each pixel 4 x 4 times.
std::vector<std::uint32_t> Draw(Picture picture, int size);

} // namespace StandardIconArt
