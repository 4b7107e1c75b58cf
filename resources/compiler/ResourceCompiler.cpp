// Build tool: compiles a string table source into C++ data linked into the module, or into
// the host, which keeps a table of its own.
//
//   ResourceCompiler <strings file> <output .cpp> [<register function> <header>]
//
// The output defines the register function (RegisterModuleResources unless named), declared
// in the header (resources/ModuleResources.h unless named), and calls it during static
// initialisation.
//
// The source holds one string per line, `id "text"`, with the escapes \n \t \" and \\; blank
// lines and lines starting with # are skipped. The output holds string-table blocks in the
// layout the resource functions hand out: string n lies in block (n >> 4) + 1, a block holds
// 16 entries, each a 16-bit length followed by that many UTF-16 units, with no terminator.
// A malformed line stops the build with a message naming the file and the line.

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr unsigned kMaxId = 0xFFFF;
constexpr std::size_t kMaxUnits = 0xFFFF;
constexpr unsigned kEntriesPerBlock = 16;
constexpr unsigned kTypeString = 6;
constexpr unsigned kLanguageNeutral = 0;

struct LineError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Entry {
    std::u16string text;
    std::size_t line = 0;
};

void AppendUtf16(std::u16string& out, char32_t code)
{
    if (code < 0x10000) {
        out.push_back(static_cast<char16_t>(code));
    } else {
        code -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
    }
}

// Decodes one UTF-8 sequence starting at `pos`, rejecting overlong forms and surrogates.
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
        code = (code << 6) | (static_cast<unsigned char>(text[pos + i]) & 0x3F);
    }
    if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        throw LineError("the text is not valid UTF-8");
    pos += extra + 1;
    return code;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Parses `id "text"`; answers false for a blank or comment line.
bool ParseLine(const std::string& line, unsigned& id, std::u16string& text)
{
    std::size_t pos = 0;
    while (pos < line.size() && IsBlank(line[pos]))
        ++pos;
    if (pos == line.size() || line[pos] == '#')
        return false;

    if (line[pos] < '0' || line[pos] > '9')
        throw LineError("expected a string id (a number) at the start of the line");
    unsigned long value = 0;
    while (pos < line.size() && line[pos] >= '0' && line[pos] <= '9') {
        value = value * 10 + static_cast<unsigned long>(line[pos] - '0');
        if (value > kMaxId)
            throw LineError("string id out of range (1 to 65535)");
        ++pos;
    }
    if (value == 0)
        throw LineError("string id out of range (1 to 65535)");
    id = static_cast<unsigned>(value);

    if (pos == line.size() || !IsBlank(line[pos]))
        throw LineError("expected a blank and a quoted text after the string id");
    while (pos < line.size() && IsBlank(line[pos]))
        ++pos;
    if (pos == line.size() || line[pos] != '"')
        throw LineError("expected a quoted text after the string id");
    ++pos;

    text.clear();
    bool closed = false;
    while (pos < line.size()) {
        const char c = line[pos];
        if (c == '"') {
            closed = true;
            ++pos;
            break;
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
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t')
            throw LineError("control character in the text (write a line break as \\n)");
        AppendUtf16(text, DecodeUtf8(line, pos));
    }
    if (!closed)
        throw LineError("unterminated text: missing closing quote");
    while (pos < line.size() && IsBlank(line[pos]))
        ++pos;
    if (pos != line.size())
        throw LineError("unexpected characters after the closing quote");
    if (text.empty())
        throw LineError("empty text (an empty entry reads as a missing string)");
    if (text.size() > kMaxUnits)
        throw LineError("text longer than 65535 UTF-16 units");
    return true;
}

std::map<unsigned, Entry> ReadStrings(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error(path + ": error: cannot open the file");
    std::map<unsigned, Entry> strings;
    std::string line;
    std::size_t number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (number == 1 && line.compare(0, 3, "\xEF\xBB\xBF") == 0)
            line.erase(0, 3);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        try {
            unsigned id = 0;
            std::u16string text;
            if (!ParseLine(line, id, text))
                continue;
            auto [it, added] = strings.try_emplace(id, Entry{text, number});
            if (!added)
                throw LineError("string id " + std::to_string(id) + " already defined on line " +
                                std::to_string(it->second.line));
        } catch (const LineError& error) {
            throw std::runtime_error(path + ":" + std::to_string(number) + ": error: " + error.what());
        }
    }
    if (in.bad())
        throw std::runtime_error(path + ": error: cannot read the file");
    return strings;
}

std::string Hex(unsigned value)
{
    char buffer[8];
    std::snprintf(buffer, sizeof(buffer), "0x%04X", value);
    return buffer;
}

struct Output {
    std::string registerFunction = "RegisterModuleResources";
    std::string header = "resources/ModuleResources.h";
};

std::string Generate(const std::string& sourceName, const std::map<unsigned, Entry>& strings, const Output& names)
{
    std::map<unsigned, std::vector<char16_t>> blocks;
    for (const auto& [id, entry] : strings)
        blocks.try_emplace((id >> 4) + 1);
    for (auto& [block, units] : blocks) {
        const unsigned first = (block - 1) * kEntriesPerBlock;
        for (unsigned id = first; id < first + kEntriesPerBlock; ++id) {
            auto found = strings.find(id);
            const std::u16string text = found == strings.end() ? std::u16string() : found->second.text;
            units.push_back(static_cast<char16_t>(text.size()));
            units.insert(units.end(), text.begin(), text.end());
        }
    }

    std::ostringstream out;
    out << "// Generated from " << sourceName << " by ResourceCompiler. Do not edit.\n"
        << "#include \"platform/win32/Resource.h\"\n"
        << "#include \"" << names.header << "\"\n\n"
        << "#include <iterator>\n\n";
    if (blocks.empty()) {
        out << "void " << names.registerFunction << "() {}\n";
        return out.str();
    }
    out << "namespace {\n\n";
    for (const auto& [block, units] : blocks) {
        out << "// Strings " << (block - 1) * kEntriesPerBlock << " to " << block * kEntriesPerBlock - 1 << ".\n"
            << "const WORD kStringBlock" << block << "[] = {";
        for (std::size_t i = 0; i < units.size(); ++i)
            out << (i % 12 == 0 ? "\n    " : " ") << Hex(units[i]) << ",";
        out << "\n};\n\n";
    }
    out << "const ResourceEntry kResources[] = {\n";
    for (const auto& [block, units] : blocks)
        out << "    {" << kTypeString << ", nullptr, " << block << ", nullptr, " << kLanguageNeutral << ", kStringBlock"
            << block << ", sizeof(kStringBlock" << block << ")},\n";
    out << "};\n\n"
        << "const bool kRegisteredAtLoad = (" << names.registerFunction << "(), true);\n\n"
        << "} // namespace\n\n"
        << "void " << names.registerFunction << "()\n"
        << "{\n"
        << "    static const bool registered =\n"
        << "        (RegisterResourceImage(kResources, kResources, std::size(kResources)), true);\n"
        << "    (void)registered;\n"
        << "    (void)kRegisteredAtLoad;\n"
        << "}\n";
    return out.str();
}

// Writes beside the target and renames, so that a failed run leaves no half-written output.
void WriteFile(const std::string& path, const std::string& content)
{
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << content;
        if (!out.flush())
            throw std::runtime_error(temporary + ": error: cannot write the file");
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        throw std::runtime_error(path + ": error: cannot write the file");
    }
}

std::string FileName(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 5) {
        std::cerr << "usage: ResourceCompiler <strings file> <output .cpp> [<register function> <header>]\n";
        return 2;
    }
    try {
        const std::string source = argv[1];
        Output names;
        if (argc == 5) {
            names.registerFunction = argv[3];
            names.header = argv[4];
        }
        WriteFile(argv[2], Generate(FileName(source), ReadStrings(source), names));
        return 0;
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
}
