// The text file that keeps the host's preferences between runs.
//
// UTF-8, one value a line: the full path (key path, backslash, value name), "=", the value's
// text. Blank lines and lines that begin with "#" are ignored; nothing is trimmed. In both
// parts "%XX" stands for the character U+00XX and "%uXXXX" for the UTF-16 unit XXXX (hex,
// either case). The writer escapes "%", control characters, units of a broken surrogate pair,
// "=" in the path and a "#" that begins a line, and writes everything else as it is:
//
//     # Kymorex preferences
//     vyr\Recurra\record=3
//
// Reading is bounded: a line longer than kMaxLineBytes, or one that does not decode, is
// skipped with a note; values after the first kMaxValues are skipped with one note.
#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace Kymorex {

// One stored value: its full path and its text.
struct PreferenceValue {
    std::u16string path;
    std::u16string text;
};

class PreferenceFile {
public:
    // Bytes of one line as written, escapes included, the line end not.
    static constexpr std::size_t kMaxLineBytes = 16384;
    static constexpr std::size_t kMaxValues = 4096;

    struct Contents {
        std::vector<PreferenceValue> values; // in file order, repeats included
        std::vector<std::string> notes;      // what was skipped, and why
    };

    // Whether the path names a value: a key path and a name, neither empty, at its last backslash.
    static bool IsValuePath(std::u16string_view path);

    // The values of a preference file's text. Damaged lines become notes; never throws for
    // what the text holds.
    static Contents Parse(std::istream& in);
    // One value as its line, without the line end.
    static std::string Line(const PreferenceValue& value);
    // A whole file: the heading and one line for each value.
    static std::string Format(const std::vector<PreferenceValue>& values);

    enum class LoadResult {
        Missing,    // no file yet
        Loaded,     // read; damaged lines are in the notes
        Unreadable, // it is there but cannot be read; `error` says why
    };
    static LoadResult Load(const std::string& file, Contents& contents, std::string& error);

    // Writes `text` as the whole file, atomically: a temporary file beside it, flushed to the
    // disk, renamed over it. Makes the folder when it is missing. On failure the previous file
    // stays as it was and `error` says why.
    static bool Save(const std::string& file, std::string_view text, std::string& error);
};

} // namespace Kymorex
