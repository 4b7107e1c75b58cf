// Build tool: compiles a string table source, and optionally a version source, into C++ data
// linked into the module, or into the host, which keeps a string table of its own.
//
//   ResourceCompiler <strings file> <output .cpp> [<register function> <header>]
//                    [--version <version file>] [--dialog <dialog file>]... [--bitmap <bitmap file>]...
//
// The output defines the register function (RegisterModuleResources unless named), declared
// in the header (resources/ModuleResources.h unless named), and calls it during static
// initialisation.
//
// The source holds one string per line, `id "text"`, with the escapes \n \t \" and \\; blank
// lines and lines starting with # are skipped. The output holds string-table blocks in the
// layout the resource functions hand out: string n lies in block (n >> 4) + 1, a block holds
// 16 entries, each a 16-bit length followed by that many UTF-16 units, with no terminator.
// The version source is described in VersionBlock.h; its block becomes resource 1 of type 16.
// Each dialog source (DialogTemplate.h) becomes a resource of type 5 under its id or name and
// language, each bitmap source (BitmapSource.h) a resource of type 2 under its id and language.
// A strings file of "-" stands for an empty string table.
// A malformed line stops the build with a message naming the file and the line.

#include "BitmapSource.h"
#include "DialogTemplate.h"
#include "SourceText.h"
#include "VersionBlock.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace ResourceSource;

constexpr unsigned kMaxId = 0xFFFF;
constexpr unsigned kEntriesPerBlock = 16;
constexpr unsigned kTypeString = 6;
constexpr unsigned kTypeVersion = 16;
constexpr unsigned kTypeDialog = 5;
constexpr unsigned kTypeBitmap = 2;
constexpr unsigned kVersionInfoId = 1;
constexpr unsigned kLanguageNeutral = 0;

struct Entry {
    std::u16string text;
    std::size_t line = 0;
};

// Parses `id "text"`; answers false for a blank or comment line.
bool ParseLine(const std::string& line, unsigned& id, std::u16string& text)
{
    std::size_t pos = 0;
    if (!StartOfContent(line, pos))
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
    SkipBlanks(line, pos);
    if (pos == line.size() || line[pos] != '"')
        throw LineError("expected a quoted text after the string id");
    text = ParseQuotedText(line, pos);
    ExpectEnd(line, pos, "the closing quote");
    if (text.empty())
        throw LineError("empty text (an empty entry reads as a missing string)");
    return true;
}

std::map<unsigned, Entry> ReadStrings(const std::string& path)
{
    std::map<unsigned, Entry> strings;
    if (path == "-")
        return strings;
    ReadLines(path, [&](const std::string& line, std::size_t number) {
        unsigned id = 0;
        std::u16string text;
        if (!ParseLine(line, id, text))
            return;
        auto [it, added] = strings.try_emplace(id, Entry{text, number});
        if (!added)
            throw LineError("string id " + std::to_string(id) + " already defined on line " +
                            std::to_string(it->second.line));
    });
    return strings;
}

std::string Hex(unsigned value)
{
    char buffer[8];
    std::snprintf(buffer, sizeof(buffer), "0x%04X", value);
    return buffer;
}

std::string HexByte(unsigned value)
{
    char buffer[8];
    std::snprintf(buffer, sizeof(buffer), "0x%02X", value);
    return buffer;
}

struct Output {
    std::string registerFunction = "RegisterModuleResources";
    std::string header = "resources/ModuleResources.h";
};

std::string DialogKey(const DialogTemplate& dialog)
{
    // Names compare without regard to ASCII case, as FindResource compares them.
    std::string key = dialog.id != 0 ? std::to_string(dialog.id) : std::string("name");
    for (char16_t unit : dialog.name)
        key += "," + std::to_string(unit >= u'a' && unit <= u'z' ? unit - u'a' + u'A' : unit);
    return key + "/" + std::to_string(dialog.language);
}

// The name as a C++ literal; other than plain ASCII is escaped.
std::string NameLiteral(const std::u16string& name)
{
    std::string literal = "u\"";
    for (char16_t unit : name) {
        if (unit >= 0x20 && unit < 0x7F && unit != u'"' && unit != u'\\') {
            literal += static_cast<char>(unit);
        } else {
            char buffer[8];
            std::snprintf(buffer, sizeof(buffer), "\\x%04X", static_cast<unsigned>(unit));
            literal += buffer;
            literal += "\" u\""; // ends the escape
        }
    }
    return literal + "\"";
}

std::string Generate(const std::string& sourceName, const std::map<unsigned, Entry>& strings,
                     const std::optional<VersionBlock>& version, const std::vector<DialogTemplate>& dialogs,
                     const std::vector<BitmapResource>& bitmaps, const Output& names)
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
    if (blocks.empty() && !version && dialogs.empty() && bitmaps.empty()) {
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
    if (version) {
        out << "// The version block.\n"
            << "alignas(4) const BYTE kVersionBlock[] = {";
        for (std::size_t i = 0; i < version->bytes.size(); ++i)
            out << (i % 16 == 0 ? "\n    " : " ") << HexByte(version->bytes[i]) << ",";
        out << "\n};\n\n";
    }
    for (std::size_t i = 0; i < dialogs.size(); ++i) {
        const DialogTemplate& dialog = dialogs[i];
        out << "// Dialog template from " << dialog.sourceName << ".\n"
            << "alignas(4) const BYTE kDialog" << i << "[] = {";
        for (std::size_t b = 0; b < dialog.bytes.size(); ++b)
            out << (b % 16 == 0 ? "\n    " : " ") << HexByte(dialog.bytes[b]) << ",";
        out << "\n};\n\n";
    }
    for (std::size_t i = 0; i < bitmaps.size(); ++i) {
        const BitmapResource& bitmap = bitmaps[i];
        out << "// Bitmap from " << bitmap.sourceName << ".\n"
            << "alignas(4) const BYTE kBitmap" << i << "[] = {";
        for (std::size_t b = 0; b < bitmap.bytes.size(); ++b)
            out << (b % 16 == 0 ? "\n    " : " ") << HexByte(bitmap.bytes[b]) << ",";
        out << "\n};\n\n";
    }
    out << "const ResourceEntry kResources[] = {\n";
    for (const auto& [block, units] : blocks)
        out << "    {" << kTypeString << ", nullptr, " << block << ", nullptr, " << kLanguageNeutral << ", kStringBlock"
            << block << ", sizeof(kStringBlock" << block << ")},\n";
    if (version)
        out << "    {" << kTypeVersion << ", nullptr, " << kVersionInfoId << ", nullptr, " << version->language
            << ", kVersionBlock, sizeof(kVersionBlock)},\n";
    for (std::size_t i = 0; i < dialogs.size(); ++i) {
        const DialogTemplate& dialog = dialogs[i];
        out << "    {" << kTypeDialog << ", nullptr, " << dialog.id << ", "
            << (dialog.id != 0 ? std::string("nullptr") : NameLiteral(dialog.name)) << ", " << dialog.language
            << ", kDialog" << i << ", sizeof(kDialog" << i << ")},\n";
    }
    for (std::size_t i = 0; i < bitmaps.size(); ++i)
        out << "    {" << kTypeBitmap << ", nullptr, " << bitmaps[i].id << ", nullptr, " << bitmaps[i].language
            << ", kBitmap" << i << ", sizeof(kBitmap" << i << ")},\n";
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

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> arguments;
    std::optional<std::string> versionSource;
    std::vector<std::string> dialogSources;
    std::vector<std::string> bitmapSources;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--version" && i + 1 < argc && !versionSource)
            versionSource = argv[++i];
        else if (argument == "--dialog" && i + 1 < argc)
            dialogSources.push_back(argv[++i]);
        else if (argument == "--bitmap" && i + 1 < argc)
            bitmapSources.push_back(argv[++i]);
        else
            arguments.push_back(argument);
    }
    if (arguments.size() != 2 && arguments.size() != 4) {
        std::cerr << "usage: ResourceCompiler <strings file> <output .cpp> [<register function> <header>]"
                     " [--version <version file>] [--dialog <dialog file>]... [--bitmap <bitmap file>]...\n";
        return 2;
    }
    try {
        const std::string& source = arguments[0];
        Output names;
        if (arguments.size() == 4) {
            names.registerFunction = arguments[2];
            names.header = arguments[3];
        }
        const std::map<unsigned, Entry> strings = ReadStrings(source);
        std::optional<VersionBlock> version;
        if (versionSource)
            version = ReadVersionBlock(*versionSource);
        std::vector<DialogTemplate> dialogs;
        std::map<std::string, std::string> dialogFiles; // by id or name and language
        for (const std::string& dialogSource : dialogSources) {
            dialogs.push_back(ReadDialogTemplate(dialogSource));
            auto [it, added] = dialogFiles.try_emplace(DialogKey(dialogs.back()), dialogSource);
            if (!added)
                throw std::runtime_error(dialogSource + ": error: the dialog's id and language are already those of " +
                                         it->second);
        }
        std::vector<BitmapResource> bitmaps;
        std::map<std::pair<unsigned, unsigned>, std::string> bitmapFiles; // by id and language
        for (const std::string& bitmapSource : bitmapSources) {
            bitmaps.push_back(ReadBitmapSource(bitmapSource));
            auto [it, added] =
                bitmapFiles.try_emplace(std::make_pair(bitmaps.back().id, bitmaps.back().language), bitmapSource);
            if (!added)
                throw std::runtime_error(bitmapSource + ": error: the bitmap's id and language are already those of " +
                                         it->second);
        }
        std::string sourceNames = FileName(source);
        if (versionSource)
            sourceNames += " and " + FileName(*versionSource);
        if (!dialogs.empty())
            sourceNames += " and " + std::to_string(dialogs.size()) + " dialog sources";
        if (!bitmaps.empty())
            sourceNames += " and " + std::to_string(bitmaps.size()) + " bitmap sources";
        WriteFile(arguments[1], Generate(sourceNames, strings, version, dialogs, bitmaps, names));
        return 0;
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
}
