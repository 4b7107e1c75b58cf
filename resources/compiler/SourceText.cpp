/*
 * Splits a source file into lines and gives the parsers a cursor to walk each one: `pos` goes in
 * by reference and comes back behind what was consumed, so the next step starts there. Quoted
 * texts turn from UTF-8 into UTF-16 one code point at a time. The parsers throw LineError without
 * a position and ReadLines adds it, so they belong inside its callback.
 */
#include "SourceText.h"

#include <fstream>

namespace ResourceSource {

void ReadLines(const std::string& path, const std::function<void(const std::string& line, std::size_t number)>& parse)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error(path + ": error: cannot open the file");
    std::string line;
    std::size_t number = 0;
    while (std::getline(in, line)) {
        ++number;
        // On a line shorter than three bytes the comparison just fails. A mark left in place would
        // count as the line's first content.
        if (number == 1 && line.compare(0, 3, "\xEF\xBB\xBF") == 0)
            line.erase(0, 3);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        try {
            parse(line, number);
        } catch (const LineError& error) {
            throw std::runtime_error(path + ":" + std::to_string(number) + ": error: " + error.what());
        }
    }
    // getline stops the loop both at the end of the file and on a read error; without this check a
    // partly read file would pass as complete.
    if (in.bad())
        throw std::runtime_error(path + ": error: cannot read the file");
}

void AppendUtf16(std::u16string& out, char32_t code)
{
    if (code < 0x10000) {
        out.push_back(static_cast<char16_t>(code));
    } else {
        // Example: U+1F600 leaves 0xF600, whose upper bits 0x3D give 0xD83D and whose low ten bits
        // 0x200 give 0xDE00.
        code -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
    }
}

// `pos` must lie inside the text; it moves only on success.
char32_t DecodeUtf8(const std::string& text, std::size_t& pos)
{
    const auto lead = static_cast<unsigned char>(text[pos]);
    int extra = 0;
    char32_t code = 0;
    char32_t smallest = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1, code = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, code = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, code = lead & 0x07, smallest = 0x10000;
    } else {
        throw LineError("the text is not valid UTF-8");
    }
    for (int i = 1; i <= extra; ++i) {
        if (pos + i >= text.size() || (static_cast<unsigned char>(text[pos + i]) & 0xC0) != 0x80)
            throw LineError("the text is not valid UTF-8");
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        code = (code << 6) | (static_cast<unsigned char>(text[pos + i]) & 0x3F);
    }
    // `smallest` catches overlong forms: C0 AF decodes to 0x2F, below 0x80.
    if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        throw LineError("the text is not valid UTF-8");
    pos += extra + 1;
    return code;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::u16string ParseQuotedText(const std::string& line, std::size_t& pos)
{
    if (pos == line.size() || line[pos] != '"')
        throw LineError("expected a quoted text");
    ++pos;
    std::u16string text;
    while (pos < line.size()) {
        const char c = line[pos];
        if (c == '"') {
            ++pos;
            // Counts units after escapes and decoding, so a character above U+FFFF counts twice.
            if (text.size() > kMaxUnits)
                throw LineError("text longer than 65535 UTF-16 units");
            return text;
        }
        if (c == '\\') {
            if (pos + 1 == line.size())
                throw LineError("unterminated text: missing closing quote");
            switch (line[pos + 1]) {
            case 'n':
                text.push_back(u'\n');
                break;
            case 't':
                text.push_back(u'\t');
                break;
            case '"':
                text.push_back(u'"');
                break;
            case '\\':
                text.push_back(u'\\');
                break;
            default:
                throw LineError(std::string("unknown escape \\") + line[pos + 1] + " (use \\n, \\t, \\\" or \\\\)");
            }
            pos += 2;
            continue;
        }
        // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative and
        // look like control characters.
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t')
            throw LineError("control character in the text (write a line break as \\n)");
        AppendUtf16(text, DecodeUtf8(line, pos));
    }
    throw LineError("unterminated text: missing closing quote");
}

void SkipBlanks(const std::string& line, std::size_t& pos)
{
    while (pos < line.size() && IsBlank(line[pos]))
        ++pos;
}

// Takes `pos` by value, so the caller's cursor stays put.
void ExpectEnd(const std::string& line, std::size_t pos, const char* what)
{
    SkipBlanks(line, pos);
    if (pos != line.size())
        throw LineError(std::string("unexpected characters after ") + what);
}

std::string FileName(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool StartOfContent(const std::string& line, std::size_t& pos)
{
    // Any earlier value of `pos` is discarded, and it moves even when the answer is false.
    pos = 0;
    SkipBlanks(line, pos);
    return pos != line.size() && line[pos] != '#';
}

} // namespace ResourceSource
