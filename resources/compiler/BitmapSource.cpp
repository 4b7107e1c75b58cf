/*
 * Turns a bitmap drawn as text into the bytes of a bitmap resource. ReadBitmapSource has ParseLine
 * gather the lines of the file into one Source, and Compile then lays that Source out as a header
 * and pixel rows. Each row is checked against the colours known when it is read, so a colour line
 * has to come before the pixels line. Compile checks nothing itself and relies on the parser's
 * limits and on there being at least one row.
 */
#include "BitmapSource.h"

#include "SourceText.h"
#include "SourceWords.h"

#include <array>
#include <cstdint>
#include <optional>

namespace ResourceSource {

namespace {

constexpr std::size_t kMaxSide = 256;
constexpr std::size_t kHeaderSize = 40;
constexpr unsigned kBitsPerPixel = 24;

struct Colour {
    unsigned char red = 0;
    unsigned char green = 0;
    unsigned char blue = 0;
    // Doubles as the mark that the key has a colour, so black (0 0 0) differs from a key never
    // given. This relies on line numbers starting at 1.
    std::size_t line = 0; // 0: not given
};

struct Source {
    std::optional<std::size_t> bitmapLine;
    unsigned id = 0;
    std::optional<std::size_t> languageLine;
    unsigned language = 0;
    // Indexed by the key's character code; 128 entries are enough because IsKey admits only codes
    // below 0x7F.
    std::array<Colour, 128> colours{};
    // Never goes back to false: after the pixels line even a line starting with a keyword is read
    // as a row.
    bool inPixels = false;
    std::vector<std::string> rows;
};

void Once(std::optional<std::size_t>& seen, std::size_t line, const std::string& keyword)
{
    if (seen)
        throw LineError(keyword + " already given on line " + std::to_string(*seen));
    seen = line;
}

// Bytes from 0x80 up fail whether char is signed (negative, so below the blank) or unsigned (above
// 0x7E).
bool IsKey(char c)
{
    return c > ' ' && c < 0x7F && c != '#';
}

// IsKey must pass before the colour lookup, since it is what keeps the index inside the array.
void ParseRow(const std::string& line, Source& source)
{
    for (char c : line) {
        if (!IsKey(c))
            throw LineError("a row holds only colour keys (printable characters other than # and blanks)");
        if (source.colours[static_cast<unsigned char>(c)].line == 0)
            throw LineError(std::string("no colour for the key '") + c + "'");
    }
    if (line.size() > kMaxSide)
        throw LineError("row wider than " + std::to_string(kMaxSide) + " pixels");
    if (!source.rows.empty() && line.size() != source.rows.front().size())
        throw LineError("row " + std::to_string(line.size()) + " pixels wide, the first " +
                        std::to_string(source.rows.front().size()));
    // Tested before the row is added, so row 256 is accepted and row 257 is refused.
    if (source.rows.size() == kMaxSide)
        throw LineError("more than " + std::to_string(kMaxSide) + " rows");
    source.rows.push_back(line);
}

void ParseLine(const std::string& line, std::size_t number, Source& source)
{
    std::size_t pos = 0;
    if (!StartOfContent(line, pos))
        return;
    if (source.inPixels) {
        // Blanks around a row are dropped and do not count towards its width; one inside the row
        // stays and is refused by ParseRow.
        std::size_t end = line.size();
        while (end > pos && IsBlank(line[end - 1]))
            --end;
        ParseRow(line.substr(pos, end - pos), source);
        return;
    }
    Cursor cursor(line);
    const std::string keyword = cursor.Word("a keyword");
    if (keyword == "bitmap") {
        Once(source.bitmapLine, number, keyword);
        source.id = static_cast<unsigned>(NumberIn(cursor.Word("a bitmap id"), 1, 0xFFFF, "bitmap id"));
        cursor.End("the bitmap id");
    } else if (keyword == "language") {
        Once(source.languageLine, number, keyword);
        // The prefix makes the word read as hex: 0409 becomes 0x0409, which is 1033.
        source.language =
            static_cast<unsigned>(NumberIn("0x" + cursor.Word("a language in hex"), 0, 0xFFFF, "language"));
        cursor.End("the language");
    } else if (keyword == "colour") {
        const std::string key = cursor.Word("a colour key");
        if (key.size() != 1 || !IsKey(key[0]))
            throw LineError("a colour key is one printable character other than #, not '" + key + "'");
        Colour& colour = source.colours[static_cast<unsigned char>(key[0])];
        if (colour.line != 0)
            throw LineError("colour '" + key + "' already given on line " + std::to_string(colour.line));
        colour.red = static_cast<unsigned char>(NumberIn(cursor.Word("red"), 0, 255, "red"));
        colour.green = static_cast<unsigned char>(NumberIn(cursor.Word("green"), 0, 255, "green"));
        colour.blue = static_cast<unsigned char>(NumberIn(cursor.Word("blue"), 0, 255, "blue"));
        cursor.End("the blue");
        colour.line = number;
    } else if (keyword == "pixels") {
        cursor.End("pixels");
        source.inPixels = true;
    } else {
        throw LineError("unknown line '" + keyword + "' (bitmap, language, colour or pixels)");
    }
}

// Low byte first whatever the host's byte order: 0x1234 is stored as 34 12. Put32 builds on this,
// low half first.
void Put16(std::vector<unsigned char>& bytes, unsigned value)
{
    bytes.push_back(static_cast<unsigned char>(value & 0xFF));
    bytes.push_back(static_cast<unsigned char>((value >> 8) & 0xFF));
}

void Put32(std::vector<unsigned char>& bytes, std::uint32_t value)
{
    Put16(bytes, value & 0xFFFF);
    Put16(bytes, value >> 16);
}

std::vector<unsigned char> Compile(const Source& source)
{
    const std::size_t width = source.rows.front().size();
    const std::size_t height = source.rows.size();
    // Three bytes a pixel, rounded up to a multiple of four: width 5 gives 15, stored as 16; width
    // 4 gives 12 and needs no padding.
    const std::size_t stride = (width * 3 + 3) / 4 * 4;
    std::vector<unsigned char> bytes;
    bytes.reserve(kHeaderSize + stride * height);
    Put32(bytes, kHeaderSize);
    Put32(bytes, static_cast<std::uint32_t>(width));
    Put32(bytes, static_cast<std::uint32_t>(height)); // positive: bottom-up rows
    Put16(bytes, 1);                                  // planes
    Put16(bytes, kBitsPerPixel);
    Put32(bytes, 0); // BI_RGB
    Put32(bytes, static_cast<std::uint32_t>(stride * height));
    Put32(bytes, 0); // pixels per metre, unused
    Put32(bytes, 0);
    Put32(bytes, 0); // no colour table
    Put32(bytes, 0);
    // The test comes before the decrement, so the unsigned y runs from height - 1 down to 0
    // without wrapping; for 3 rows it is 2, 1, 0.
    for (std::size_t y = height; y-- > 0;) {
        const std::size_t rowStart = bytes.size();
        for (char key : source.rows[y]) {
            const Colour& colour = source.colours[static_cast<unsigned char>(key)];
            // 24-bit pixels are stored blue, green, red, the reverse of the order in a colour
            // line.
            bytes.push_back(colour.blue);
            bytes.push_back(colour.green);
            bytes.push_back(colour.red);
        }
        // Only ever grows the buffer, as the row's pixels never exceed the stride.
        bytes.resize(rowStart + stride, 0);
    }
    return bytes;
}

} // namespace

BitmapResource ReadBitmapSource(const std::string& path)
{
    Source source;
    ReadLines(path, [&](const std::string& line, std::size_t number) { ParseLine(line, number, source); });
    // What is absent shows only once the whole file is read, so these errors name the file but no
    // line. The check for rows also protects Compile, which takes the width from the first one.
    if (!source.bitmapLine)
        throw std::runtime_error(path + ": error: no bitmap line (bitmap <id>)");
    if (source.rows.empty())
        throw std::runtime_error(path + ": error: no pixels (a pixels line, then one line a row)");
    BitmapResource result;
    result.bytes = Compile(source);
    result.id = source.id;
    result.language = source.language;
    result.sourceName = FileName(path);
    return result;
}

} // namespace ResourceSource
