// Pieces shared by the resource compiler's source readers: line reading, UTF-8 decoding and
// quoted texts with the escapes \n \t \" and \\.
#pragma once

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>

namespace ResourceSource {

inline constexpr std::size_t kMaxUnits = 0xFFFF;

// A fault in one line; the reader adds the file and the line number.
struct LineError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Calls `parse` with each line (without BOM and CR) and its number; a LineError becomes an
// error naming "path:line". Errors opening or reading the file name the file.
void ReadLines(const std::string& path, const std::function<void(const std::string& line, std::size_t number)>& parse);

void AppendUtf16(std::u16string& out, char32_t code);
// Decodes one UTF-8 sequence starting at `pos`, rejecting overlong forms and surrogates.
char32_t DecodeUtf8(const std::string& text, std::size_t& pos);

// The path's last part, for messages and generated comments.
std::string FileName(const std::string& path);

bool IsBlank(char c);
void SkipBlanks(const std::string& line, std::size_t& pos);
// Throws unless only blanks follow `pos`; `what` names what came last.
void ExpectEnd(const std::string& line, std::size_t pos, const char* what);
// Answers false for a blank or comment line, else sets `pos` to its first character.
bool StartOfContent(const std::string& line, std::size_t& pos);
// Parses the quoted text that starts at `pos`, with its escapes; `pos` ends behind the
// closing quote.
std::u16string ParseQuotedText(const std::string& line, std::size_t& pos);

} // namespace ResourceSource
