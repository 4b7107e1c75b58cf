/*
 * Turns a version source into the bytes of a version resource in two stages. ReadVersionBlock
 * passes each line to ParseVersionLine, which collects the values in one Source and refuses
 * repeats. Compile then fills in the defaults and writes nested nodes through Writer, so nothing
 * is written until the whole source has been read. The parsing helpers share a position in the
 * line, and each moves it past what it took, so they must be called in the order of the line's
 * parts.
 */
#include "VersionBlock.h"

#include "SourceText.h"

#include <array>
#include <cstdint>
#include <optional>

namespace ResourceSource {

namespace {

constexpr std::uint32_t kSignature = 0xFEEF04BD;
constexpr std::uint32_t kStrucVersion = 0x00010000;
constexpr std::uint32_t kFileFlagsMask = 0x3F;
constexpr std::uint32_t kFileOs = 0x00040004; // NT, 32-bit windows
constexpr std::uint32_t kFileTypeDll = 2;
constexpr std::uint16_t kBinaryValue = 0;
constexpr std::uint16_t kTextValue = 1;

using Version = std::array<std::uint16_t, 4>;

struct Text {
    std::string name;
    std::u16string value;
    std::size_t line;
};

// The line numbers exist so that a repeated line can name the first one. Each means something only
// while the optional beside it holds a value.
struct Source {
    std::optional<Version> fileVersion;
    std::optional<Version> productVersion;
    std::optional<std::array<std::uint16_t, 2>> translation;
    std::size_t fileVersionLine = 0;
    std::size_t productVersionLine = 0;
    std::size_t translationLine = 0;
    std::vector<Text> texts;
};

// Only a blank or the end of the line stops the word. A name written directly against its quote,
// as in Name"x", therefore comes back with the quote in it and fails IsName.
std::string Word(const std::string& line, std::size_t& pos)
{
    const std::size_t start = pos;
    while (pos < line.size() && !IsBlank(line[pos]))
        ++pos;
    return line.substr(start, pos - start);
}

void ExpectBlank(const std::string& line, std::size_t& pos, const std::string& keyword)
{
    if (pos == line.size() || !IsBlank(line[pos]))
        throw LineError("expected a blank after " + keyword);
    SkipBlanks(line, pos);
}

// Takes exactly four parts: 1.2.3 fails at the missing dot, while 1.2.3.4.5 stops after the 4 and
// leaves .5 for the caller's ExpectEnd.
Version ParseVersion(const std::string& line, std::size_t& pos)
{
    Version version{};
    for (std::size_t part = 0; part < version.size(); ++part) {
        if (part > 0) {
            if (pos == line.size() || line[pos] != '.')
                throw LineError("expected a version of four numbers a.b.c.d");
            ++pos;
        }
        if (pos == line.size() || line[pos] < '0' || line[pos] > '9')
            throw LineError("expected a version of four numbers a.b.c.d");
        unsigned long value = 0;
        while (pos < line.size() && line[pos] >= '0' && line[pos] <= '9') {
            value = value * 10 + static_cast<unsigned long>(line[pos] - '0');
            // Checked after each digit, so a long run of digits is refused before value can
            // overflow, and the cast below loses nothing.
            if (value > 0xFFFF)
                throw LineError("version part out of range (0 to 65535)");
            ++pos;
        }
        version[part] = static_cast<std::uint16_t>(value);
    }
    return version;
}

// Exactly four digits are read, high digit first: 04B0 becomes 0x04B0. A shorter number such as
// 409 fails on the blank after it, and a fifth digit is left for the caller's next check.
std::uint16_t ParseHex4(const std::string& line, std::size_t& pos)
{
    std::uint16_t value = 0;
    for (int digit = 0; digit < 4; ++digit, ++pos) {
        // The NUL stands in for the end of the line and fails the digit test like any other wrong
        // character.
        const char c = pos < line.size() ? line[pos] : '\0';
        int nibble = -1;
        if (c >= '0' && c <= '9')
            nibble = c - '0';
        else if (c >= 'a' && c <= 'f')
            nibble = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            nibble = c - 'A' + 10;
        if (nibble < 0)
            throw LineError("expected a translation of two hex numbers of four digits, language and code page");
        value = static_cast<std::uint16_t>((value << 4) | nibble);
    }
    return value;
}

// Admits ASCII letters and digits only, with a letter first. Ascii depends on this when it widens
// a name one char at a time.
bool IsName(const std::string& word)
{
    auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    if (word.empty() || !letter(word[0]))
        return false;
    for (char c : word) {
        if (!letter(c) && !(c >= '0' && c <= '9'))
            return false;
    }
    return true;
}

template <typename Value>
void SetOnce(std::optional<Value>& field, std::size_t& fieldLine, Value value, std::size_t line,
             const std::string& keyword)
{
    // The first value stays in place; a second line for the same keyword is an error even if it
    // repeats the same value.
    if (field)
        throw LineError(keyword + " already given on line " + std::to_string(fieldLine));
    field = value;
    fieldLine = line;
}

void ParseVersionLine(Source& source, const std::string& line, std::size_t number)
{
    std::size_t pos = 0;
    if (!StartOfContent(line, pos))
        return;
    const std::string keyword = Word(line, pos);
    // The keywords are tested before IsName because translation would also pass as the name of a
    // text.
    if (keyword == "file-version" || keyword == "product-version") {
        ExpectBlank(line, pos, keyword);
        const Version version = ParseVersion(line, pos);
        ExpectEnd(line, pos, "the version");
        if (keyword == "file-version")
            SetOnce(source.fileVersion, source.fileVersionLine, version, number, keyword);
        else
            SetOnce(source.productVersion, source.productVersionLine, version, number, keyword);
    } else if (keyword == "translation") {
        ExpectBlank(line, pos, keyword);
        const std::uint16_t language = ParseHex4(line, pos);
        ExpectBlank(line, pos, "the language");
        const std::uint16_t codePage = ParseHex4(line, pos);
        ExpectEnd(line, pos, "the code page");
        SetOnce(source.translation, source.translationLine, std::array<std::uint16_t, 2>{language, codePage}, number,
                keyword);
    } else if (IsName(keyword)) {
        ExpectBlank(line, pos, keyword);
        std::u16string value = ParseQuotedText(line, pos);
        ExpectEnd(line, pos, "the closing quote");
        // Names are compared exactly, so two that differ only in case count as different texts.
        for (const Text& text : source.texts) {
            if (text.name == keyword)
                throw LineError("text " + keyword + " already defined on line " + std::to_string(text.line));
        }
        source.texts.push_back({keyword, std::move(value), number});
    } else {
        throw LineError("unknown line '" + keyword +
                        "' (expected file-version, product-version, translation or a text name)");
    }
}

class Writer {
public:
    // A node: header, key, value, then its children, each aligned to 4 bytes. `write` adds
    // the value and the children.
    template <typename Content>
    void Node(const std::u16string& key, std::uint16_t type, std::uint16_t valueLength, Content write)
    {
        // The padding goes in before start is taken, so it counts towards the enclosing node's
        // length and not towards this one's.
        Align();
        const std::size_t start = mBytes.size();
        // Holds the place of the length, which is known only once the value and the children have
        // been written.
        Put16(0);
        Put16(valueLength);
        Put16(type);
        for (char16_t unit : key)
            Put16(unit);
        Put16(0);
        Align();
        write();
        // The length runs from the header to the last byte of the children. For the key A and the
        // text 1, the header takes 6 bytes and the key with its NUL 4, padding brings that to 12,
        // and the text with its NUL makes 16.
        const std::size_t length = mBytes.size() - start;
        // The length field has 16 bits. An inner node that is too large throws here before its
        // parent is finished.
        if (length > 0xFFFF)
            throw std::runtime_error("the version block is larger than 65535 bytes");
        mBytes[start] = static_cast<unsigned char>(length & 0xFF);
        mBytes[start + 1] = static_cast<unsigned char>(length >> 8);
    }

    void Put16(std::uint32_t value)
    {
        // The low byte goes first, and Put32 likewise writes its low half first, so the block is
        // little-endian on any machine.
        mBytes.push_back(static_cast<unsigned char>(value & 0xFF));
        mBytes.push_back(static_cast<unsigned char>((value >> 8) & 0xFF));
    }
    void Put32(std::uint32_t value)
    {
        Put16(value & 0xFFFF);
        Put16(value >> 16);
    }
    void Align()
    {
        while (mBytes.size() % 4 != 0)
            mBytes.push_back(0);
    }

    std::vector<unsigned char> Take() { return std::move(mBytes); }

private:
    std::vector<unsigned char> mBytes;
};

std::u16string Ascii(const std::string& text)
{
    return std::u16string(text.begin(), text.end());
}

// Writes the language and then the code page as eight upper-case hex digits: 0x0409 and 0x04B0
// give 040904B0.
std::u16string HexKey(std::uint16_t language, std::uint16_t codePage)
{
    static const char digits[] = "0123456789ABCDEF";
    const std::uint32_t value = (std::uint32_t{language} << 16) | codePage;
    std::u16string key;
    for (int shift = 28; shift >= 0; shift -= 4)
        key.push_back(static_cast<char16_t>(digits[(value >> shift) & 0xF]));
    return key;
}

std::vector<unsigned char> Compile(const Source& source)
{
    // The caller must have checked that there is a file version; it is read here without a test.
    const Version& file = *source.fileVersion;
    const Version& product = source.productVersion ? *source.productVersion : file;
    const auto [language, codePage] =
        source.translation ? *source.translation : std::array<std::uint16_t, 2>{0x0409, 0x04B0};
    auto high = [](const Version& v) { return (std::uint32_t{v[0]} << 16) | v[1]; };
    auto low = [](const Version& v) { return (std::uint32_t{v[2]} << 16) | v[3]; };

    Writer out;
    // The value length of 52 is the 13 fields below at 4 bytes each. It must change with the list.
    out.Node(u"VS_VERSION_INFO", kBinaryValue, 52, [&] {
        for (std::uint32_t field : {kSignature, kStrucVersion, high(file), low(file), high(product), low(product),
                                    kFileFlagsMask, 0u, kFileOs, kFileTypeDll, 0u, 0u, 0u})
            out.Put32(field);
        out.Node(u"StringFileInfo", kTextValue, 0, [&] {
            out.Node(HexKey(language, codePage), kTextValue, 0, [&] {
                // The texts keep their source order. The cast of the length cannot leave a wrong
                // count behind: a text too long for 16 bits also exceeds the size limit in Node,
                // which throws.
                for (const Text& text : source.texts) {
                    // The value length counts UTF-16 units with the NUL.
                    out.Node(Ascii(text.name), kTextValue, static_cast<std::uint16_t>(text.value.size() + 1), [&] {
                        for (char16_t unit : text.value)
                            out.Put16(unit);
                        out.Put16(0);
                    });
                }
            });
        });
        // Repeats the pair that is in the string table's key, here as two binary numbers. The
        // value length of a binary node counts bytes, hence 4 for two 16-bit values.
        out.Node(u"VarFileInfo", kTextValue, 0, [&] {
            out.Node(u"Translation", kBinaryValue, 4, [&] {
                out.Put16(language);
                out.Put16(codePage);
            });
        });
    });
    return out.Take();
}

} // namespace

VersionBlock ReadVersionBlock(const std::string& path)
{
    Source source;
    ReadLines(path, [&](const std::string& line, std::size_t number) { ParseVersionLine(source, line, number); });
    if (!source.fileVersion)
        throw std::runtime_error(path + ": error: no file-version line");
    VersionBlock block;
    // The size error from Node knows nothing of the source file, so its path is added here.
    try {
        block.bytes = Compile(source);
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(path + ": error: " + error.what());
    }
    // The default must match the one in Compile, or the resource would be registered under another
    // language than its block states.
    block.language = source.translation ? (*source.translation)[0] : 0x0409;
    return block;
}

} // namespace ResourceSource
