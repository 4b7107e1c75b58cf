/*
 * Converts between preference text and path/text pairs, and moves whole files to and from the
 * disk. Load checks the file and gives a binary stream to Parse, which takes bounded lines from
 * ReadLine, cuts each at its first "=" and decodes both halves; a damaged line becomes a note and
 * the reading goes on. Format goes the other way through Line and Encode, whose escapes leave no
 * raw "=" in a path, so Parse finds the same cut again. Save takes text already formatted and
 * replaces the file in one rename. No state is kept between calls.
 */
#include "host/app/PreferenceFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace Kymorex {

namespace {

// Begins with "#", so Parse passes over it when the file is read back.
constexpr char kHeading[] = "# Kymorex preferences\n";
constexpr char kHexDigits[] = "0123456789ABCDEF";

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The value of `digits` hex digits at `at`, or -1.
long HexAt(std::string_view text, std::size_t at, std::size_t digits)
{
    // Catches an escape cut off by the end of the part: "%4" asks for two digits where one is
    // left.
    if (at + digits > text.size())
        return -1;
    long value = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        const int digit = HexValue(text[at + i]);
        if (digit < 0)
            return -1;
        value = value * 16 + digit;
    }
    return value;
}

bool IsSurrogate(char32_t unit)
{
    return unit >= 0xD800 && unit <= 0xDFFF;
}

// One part of a line, strict UTF-8 with escapes, as UTF-16. Null when it decodes, else why not.
const char* Decode(std::string_view part, std::u16string& out)
{
    out.clear();
    std::size_t i = 0;
    while (i < part.size()) {
        const auto lead = static_cast<unsigned char>(part[i]);
        if (lead == '%') {
            // "u" is not a hex digit, so the two forms cannot be confused: "%u0041" takes six
            // bytes and "%41" three, and both give "A".
            const bool unit = i + 1 < part.size() && part[i + 1] == 'u';
            const long value = unit ? HexAt(part, i + 2, 4) : HexAt(part, i + 1, 2);
            if (value < 0)
                return "has a \"%\" without its hex digits";
            // Half of a surrogate pair is accepted here, since that is how Encode writes a broken
            // pair; the same code as raw UTF-8 is refused below.
            out.push_back(static_cast<char16_t>(value));
            i += unit ? 6 : 3;
            continue;
        }
        // The writer escapes them all, so a line read never grows when it is written again.
        if (lead < 0x20 || lead == 0x7F)
            return "holds a control character";
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        }
        std::size_t length = 0;
        char32_t code = 0;
        // The smallest code that needs this many bytes. It rejects overlong forms: C1 81 decodes
        // to 0x41, below 0x80, so "A" cannot be spelled in two bytes.
        char32_t lowest = 0;
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
            code = lead & 0x1F;
            lowest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            code = lead & 0x0F;
            lowest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            code = lead & 0x07;
            lowest = 0x10000;
        } else {
            return "is not UTF-8";
        }
        if (i + length > part.size())
            return "is not UTF-8";
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(part[i + k]);
            if ((next & 0xC0) != 0x80)
                return "is not UTF-8";
            code = code << 6 | (next & 0x3F);
        }
        if (code < lowest || code > 0x10FFFF || IsSurrogate(code))
            return "is not UTF-8";
        // Beyond 16 bits the code becomes a surrogate pair. U+1F600 less 0x10000 is 0xF600; its
        // upper bits give 0xD83D and its lower ten 0xDE00.
        if (code >= 0x10000) {
            code -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(code));
        }
        i += length;
    }
    return nullptr;
}

// Does not check for surrogates; Encode escapes unpaired ones before it gets here. U+00E9 becomes
// C3 A9.
void AppendUtf8(std::string& out, char32_t code)
{
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | code >> 6));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | code >> 12));
        out.push_back(static_cast<char>(0x80 | (code >> 6 & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | code >> 18));
        out.push_back(static_cast<char>(0x80 | (code >> 12 & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code >> 6 & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

// Two digits suffice up to 0xFF, so a line feed becomes "%0A"; a larger unit such as a lone 0xD83D
// becomes "%uD83D".
void AppendEscape(std::string& out, char16_t unit)
{
    out.push_back('%');
    if (unit > 0xFF) {
        out.push_back('u');
        out.push_back(kHexDigits[unit >> 12]);
        out.push_back(kHexDigits[unit >> 8 & 0xF]);
    }
    out.push_back(kHexDigits[unit >> 4 & 0xF]);
    out.push_back(kHexDigits[unit & 0xF]);
}

// The path needs two more escapes than the text, because Parse cuts at the first "=" and ignores a
// line that begins with "#". The path #a\b=c with the text x=#1 gives %23a\b%3Dc=x=#1.
void Encode(std::string& out, std::u16string_view part, bool isPath)
{
    for (std::size_t i = 0; i < part.size(); ++i) {
        const char16_t unit = part[i];
        // A complete pair has to be recognised before the next branch, which would escape its
        // halves one by one.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < part.size() && part[i + 1] >= 0xDC00 && part[i + 1] <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (part[i + 1] - 0xDC00));
            ++i;
        } else if (IsSurrogate(unit) || unit == u'%' || unit < 0x20 || unit == 0x7F ||
                   (isPath && (unit == u'=' || (i == 0 && unit == u'#')))) {
            AppendEscape(out, unit);
        } else {
            AppendUtf8(out, unit);
        }
    }
}

// The next line without its end (a CR before the LF goes too). No more than one byte beyond
// the bound is kept; `tooLong` tells that the line went past it.
bool ReadLine(std::istream& in, std::string& line, bool& tooLong)
{
    line.clear();
    tooLong = false;
    bool any = false;
    char c = 0;
    while (in.get(c)) {
        any = true;
        if (c == '\n')
            break;
        // The one byte beyond the bound leaves room for the CR of a full line: 16384 bytes and a
        // CR pass once the CR is dropped, while 16385 other bytes are too long. The excess is
        // still read, so that the next call begins at a new line.
        if (line.size() <= PreferenceFile::kMaxLineBytes)
            line.push_back(c);
        else
            tooLong = true;
    }
    // A last line without its LF still counts; only a stream with nothing left ends the reading.
    if (!any)
        return false;
    if (!tooLong && !line.empty() && line.back() == '\r')
        line.pop_back();
    tooLong = tooLong || line.size() > PreferenceFile::kMaxLineBytes;
    return true;
}

// "prefs" gives ".", "/prefs" gives "/" and "/a/b/prefs" gives "/a/b".
std::string FolderOf(const std::string& file)
{
    const std::size_t slash = file.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : file.substr(0, slash);
}

// Works from the top down: "/a/b" tries "/a", then "/a/b". The search starts at 1 so that a
// leading slash does not yield an empty prefix.
bool MakeFolders(const std::string& folder, std::string& error)
{
    for (std::size_t at = folder.find('/', 1);; at = folder.find('/', at + 1)) {
        const std::string prefix = folder.substr(0, at);
        struct stat status {};
        const bool there = stat(prefix.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
        // EEXIST is no failure, since another process may make the folder between the stat and the
        // mkdir.
        if (!there && mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) {
            error = "cannot make the folder " + prefix + ": " + std::strerror(errno);
            return false;
        }
        if (at == std::string::npos)
            return true;
    }
}

// One write may take only part of the text, so it repeats with the rest. On failure errno holds
// the reason, which Save reports; a write of zero bytes sets none, hence EIO.
bool WriteAll(int descriptor, std::string_view text)
{
    while (!text.empty()) {
        const ssize_t written = write(descriptor, text.data(), text.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = EIO;
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

bool PreferenceFile::IsValuePath(std::u16string_view path)
{
    const std::size_t slash = path.rfind(u'\\');
    return slash != std::u16string_view::npos && slash > 0 && slash + 1 < path.size();
}

PreferenceFile::Contents PreferenceFile::Parse(std::istream& in)
{
    Contents contents;
    auto note = [&contents](std::size_t number, const std::string& what) {
        contents.notes.push_back("line " + std::to_string(number) + ": " + what);
    };
    std::string line;
    bool tooLong = false;
    for (std::size_t number = 1; ReadLine(in, line, tooLong); ++number) {
        if (tooLong) {
            note(number, "longer than " + std::to_string(kMaxLineBytes) + " bytes, skipped");
            continue;
        }
        if (line.empty() || line[0] == '#')
            continue;
        // Checked before the line is decoded, so once the limit is reached the next line that is
        // neither blank nor a comment ends the reading, damaged or not.
        if (contents.values.size() == kMaxValues) {
            note(number, "more than " + std::to_string(kMaxValues) + " values, the rest is skipped");
            break;
        }
        // Later "=" signs belong to the text: a\b=c=d has the path a\b and the text c=d.
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) {
            note(number, "no \"=\", skipped");
            continue;
        }
        PreferenceValue value;
        if (const char* why = Decode(std::string_view(line).substr(0, equals), value.path)) {
            note(number, std::string("the path ") + why + ", skipped");
            continue;
        }
        if (!IsValuePath(value.path)) {
            note(number, "no key path and value name before \"=\", skipped");
            continue;
        }
        if (const char* why = Decode(std::string_view(line).substr(equals + 1), value.text)) {
            note(number, std::string("the text ") + why + ", skipped");
            continue;
        }
        contents.values.push_back(std::move(value));
    }
    return contents;
}

std::string PreferenceFile::Line(const PreferenceValue& value)
{
    std::string line;
    Encode(line, value.path, true);
    line.push_back('=');
    Encode(line, value.text, false);
    return line;
}

std::string PreferenceFile::Format(const std::vector<PreferenceValue>& values)
{
    std::string text = kHeading;
    for (const PreferenceValue& value : values) {
        text += Line(value);
        text.push_back('\n');
    }
    return text;
}

PreferenceFile::LoadResult PreferenceFile::Load(const std::string& file, Contents& contents, std::string& error)
{
    contents = {};
    struct stat status {};
    if (stat(file.c_str(), &status) != 0) {
        // Only a file that does not exist counts as missing. Any other error must be Unreadable,
        // or PreferenceStore would take the file for absent and write over it.
        if (errno == ENOENT)
            return LoadResult::Missing;
        error = std::strerror(errno);
        return LoadResult::Unreadable;
    }
    // Opening a FIFO, for one, would block until something writes to it.
    if (!S_ISREG(status.st_mode)) {
        error = "not a regular file";
        return LoadResult::Unreadable;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = std::strerror(errno);
        return LoadResult::Unreadable;
    }
    contents = Parse(in);
    // A normal end of file does not set badbit. After a real read error the part already parsed is
    // dropped, so that it cannot pass for the whole file.
    if (in.bad()) {
        contents = {};
        error = "reading failed";
        return LoadResult::Unreadable;
    }
    return LoadResult::Loaded;
}

bool PreferenceFile::Save(const std::string& file, std::string_view text, std::string& error)
{
    const std::string folder = FolderOf(file);
    if (!MakeFolders(folder, error))
        return false;
    // Beside the target, because rename cannot cross file systems. mkstemp puts the final name
    // into this string.
    std::string temporary = file + ".XXXXXX";
    const int descriptor = mkstemp(temporary.data());
    if (descriptor < 0) {
        error = std::string("cannot make a temporary file beside it: ") + std::strerror(errno);
        return false;
    }
    // The data must be on the disk before the rename, or a crash could leave the real name on an
    // incomplete file.
    bool written = WriteAll(descriptor, text) && fsync(descriptor) == 0;
    // Taken now because close and unlink may change errno.
    int failure = errno;
    // close can report a late write error; it counts only when nothing failed before, so the first
    // reason is kept.
    if (close(descriptor) != 0 && written) {
        written = false;
        failure = errno;
    }
    if (written && rename(temporary.c_str(), file.c_str()) != 0) {
        written = false;
        failure = errno;
    }
    if (!written) {
        unlink(temporary.c_str());
        error = std::strerror(failure);
        return false;
    }
    // The rename itself reaches the disk with the folder's entry.
    const int folderDescriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    // Best effort: the new file is already in place, so a failure here does not change the answer.
    if (folderDescriptor >= 0) {
        fsync(folderDescriptor);
        close(folderDescriptor);
    }
    return true;
}

} // namespace Kymorex
