/*
 * Finds a module's version resource and walks its tree of length-prefixed nodes, copying out the
 * fixed file info and one string table. The constructor locates the block and hands it to Read,
 * which parses through Reader, checking each node against the end of the one that holds it. Read
 * picks the table by the first translation and stores its entries in mStrings; GetInfoString then
 * searches that copy and no longer needs the resource. If the root node fails its checks, the
 * members keep their empty defaults.
 */
#include "platform/owl/ModuleVersionInfo.h"

#include "platform/win32/Resource.h"
#include "platform/win32/WideChar.h"

#include <cstring>
#include <iterator>
#include <optional>

namespace owl {

namespace {

// The type that marks a value as text; it decides the unit in which valueLength is counted.
constexpr WORD kTextValue = 1;
// Three WORDs precede each key: the node's length, its value's length and its type.
constexpr std::size_t kHeaderBytes = 6;

// One node of the block, by offsets from the block's start.
struct Node {
    // One past the node's last byte, before any padding that leads to the next sibling.
    std::size_t end = 0;
    WORD valueLength = 0;
    WORD type = 0;
    std::u16string key;
    std::size_t value = 0;    // where the value starts
    std::size_t children = 0; // where the first child starts
};

// Rounds up to a multiple of 4: 38 becomes 40, and 40 stays 40. Offsets count from the block's
// start, so padding does not depend on where the block lies in memory.
std::size_t Align4(std::size_t offset)
{
    return (offset + 3) & ~std::size_t{3};
}

class Reader {
public:
    Reader(const BYTE* data, std::size_t size) : mData(data), mSize(size) {}

    // Joins single bytes, low byte first, so an offset needs no alignment. There is no bounds
    // check here: callers make sure that the bytes are inside the block.
    WORD Word(std::size_t at) const { return static_cast<WORD>(mData[at] | (mData[at + 1] << 8)); }
    DWORD Dword(std::size_t at) const { return DWORD{Word(at)} | (DWORD{Word(at + 2)} << 16); }

    // The node at `at`, which must lie within `limit`.
    std::optional<Node> NodeAt(std::size_t at, std::size_t limit) const
    {
        if (limit > mSize || at + kHeaderBytes > limit)
            return std::nullopt;
        const WORD length = Word(at);
        // A length below the header's size is refused, which also guarantees that Children moves
        // forward with each node.
        if (length < kHeaderBytes || at + length > limit)
            return std::nullopt;
        Node node;
        node.end = at + length;
        node.valueLength = Word(at + 2);
        node.type = Word(at + 4);
        std::size_t pos = at + kHeaderBytes;
        for (;; pos += 2) {
            if (pos + 2 > node.end)
                return std::nullopt; // a key without its NUL
            const WORD unit = Word(pos);
            if (unit == 0)
                break;
            node.key.push_back(static_cast<char16_t>(unit));
        }
        // For the root, the 15 units of "VS_VERSION_INFO" start at 6, so the NUL is at 36 and the
        // value at Align4(38) = 40; with 52 bytes of fixed info the children start at 92.
        node.value = Align4(pos + 2);
        // A text value's length counts UTF-16 units, others count bytes. The resulting offset may
        // lie past the node's end, so whoever reads the value or the children checks against `end`
        // again.
        const std::size_t valueBytes = node.type == kTextValue ? std::size_t{node.valueLength} * 2 : node.valueLength;
        node.children = Align4(node.value + valueBytes);
        return node;
    }

    // The children of `parent`, in order; a malformed child ends the list.
    template <typename Visit> void Children(const Node& parent, Visit visit) const
    {
        for (std::size_t at = parent.children; at + kHeaderBytes <= parent.end;) {
            std::optional<Node> child = NodeAt(at, parent.end);
            if (!child)
                return;
            visit(*child);
            at = Align4(child->end);
        }
    }

    // A text value: up to its NUL, never beyond the node.
    std::u16string Text(const Node& node) const
    {
        std::u16string text;
        for (std::size_t pos = node.value; pos + 2 <= node.end; pos += 2) {
            const WORD unit = Word(pos);
            if (unit == 0)
                break;
            text.push_back(static_cast<char16_t>(unit));
        }
        return text;
    }

private:
    const BYTE* mData;
    std::size_t mSize;
};

// Builds the eight hex digits that name a string table. The DWORD holds the language in its low
// word, so the halves are swapped first: 0x04B00409 gives "040904B0".
std::u16string TranslationKey(DWORD translation)
{
    static const char digits[] = "0123456789ABCDEF";
    std::u16string key;
    const DWORD value = (DWORD{LOWORD(translation)} << 16) | HIWORD(translation); // language, then code page
    for (int shift = 28; shift >= 0; shift -= 4)
        key.push_back(static_cast<char16_t>(digits[(value >> shift) & 0xF]));
    return key;
}

} // namespace

TModuleVersionInfo::TModuleVersionInfo(HINSTANCE module)
{
    HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(VS_VERSION_INFO), RT_VERSION);
    if (resource == nullptr)
        return;
    const void* block = LockResource(LoadResource(module, resource));
    if (block != nullptr)
        Read(static_cast<const BYTE*>(block), SizeofResource(module, resource));
}

void TModuleVersionInfo::Read(const BYTE* block, std::size_t size)
{
    const Reader reader(block, size);
    const std::optional<Node> root = reader.NodeAt(0, size);
    // Name, size, bounds and signature must all hold before any member is written.
    if (!root || root->key != u"VS_VERSION_INFO" || root->valueLength < sizeof(VS_FIXEDFILEINFO) ||
        root->value + sizeof(VS_FIXEDFILEINFO) > root->end || reader.Dword(root->value) != VS_FFI_SIGNATURE)
        return;
    DWORD fields[sizeof(VS_FIXEDFILEINFO) / 4];
    for (std::size_t i = 0; i < std::size(fields); ++i)
        fields[i] = reader.Dword(root->value + 4 * i);
    std::memcpy(&mFixed, fields, sizeof(mFixed));
    // Set before the strings are looked at: a block without a usable string table still counts as
    // having information.
    mHasInfo = true;

    std::optional<DWORD> translation;
    std::vector<Node> tables;
    reader.Children(*root, [&](const Node& child) {
        if (child.key == u"StringFileInfo") {
            reader.Children(child, [&](const Node& table) { tables.push_back(table); });
        } else if (child.key == u"VarFileInfo") {
            reader.Children(child, [&](const Node& var) {
                // The first Translation value wins, and of its list just the first four bytes are
                // read.
                if (!translation && var.key == u"Translation" && var.valueLength >= 4 && var.value + 4 <= var.end)
                    translation = reader.Dword(var.value);
            });
        }
    });

    const Node* table = nullptr;
    if (!translation) {
        table = tables.empty() ? nullptr : &tables.front();
    } else {
        const std::u16string key = TranslationKey(*translation);
        for (const Node& candidate : tables) {
            // Case is ignored because the key's hex digits may be written in lower case. If no
            // table matches, none is substituted and mStrings stays empty.
            if (wcsicmp16(candidate.key.c_str(), key.c_str()) == 0) {
                table = &candidate;
                break;
            }
        }
    }
    if (table == nullptr)
        return;
    reader.Children(*table, [&](const Node& entry) { mStrings.emplace_back(entry.key, reader.Text(entry)); });
}

// Names compare without regard to case, and the first match wins. On false, `value` is left
// untouched.
bool TModuleVersionInfo::GetInfoString(LPCWSTR name, LPCWSTR& value) const
{
    if (name == nullptr)
        return false;
    for (const auto& [key, text] : mStrings) {
        if (wcsicmp16(key.c_str(), name) == 0) {
            value = text.c_str();
            return true;
        }
    }
    return false;
}

} // namespace owl
