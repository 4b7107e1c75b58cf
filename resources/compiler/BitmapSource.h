// The bitmap source: one bitmap drawn as text, a character a pixel, compiled into the layout
// of a bitmap resource (BITMAPINFOHEADER, then 24-bit rows bottom up, each padded to four
// bytes, little-endian) that LoadBitmapW reads.
//
//   # comment
//   bitmap 120                 the id, 1 to 65535
//   language 0409              hex; defaults to language-neutral (0)
//   colour . 192 192 192       a key (one printable character, not # or a blank) and its red,
//   colour G 79 163 65         green and blue, 0 to 255
//   pixels                     every later line that is not a comment is a row, top row first
//   ..G..
//   .GGG.
//
// Rows are 1 to 256 pixels wide, all as wide as the first; 1 to 256 rows; every key used
// must have its colour.
#pragma once

#include <string>
#include <vector>

namespace ResourceSource {

struct BitmapResource {
    std::vector<unsigned char> bytes;
    unsigned id = 0;
    unsigned language = 0;
    std::string sourceName; // the file, for the generated comment
};

// Throws std::runtime_error naming the file and, for a malformed line, the line.
BitmapResource ReadBitmapSource(const std::string& path);

} // namespace ResourceSource
