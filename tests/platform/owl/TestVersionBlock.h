// Version blocks for tests, laid out as the resource compiler lays out the module's own, and a
// registration that puts one into an image's resources for as long as it lives.
#pragma once

#include "platform/win32/Library.h"
#include "platform/win32/Resource.h"
#include "platform/win32/VersionResource.h"

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace TestVersionBlock {

struct Contents {
    std::array<WORD, 4> fileVersion{1, 0, 0, 0};
    std::vector<std::pair<std::u16string, std::u16string>> texts;
    // Language and code page; none leaves out the "Translation" list.
    std::optional<std::pair<WORD, WORD>> translation = std::pair<WORD, WORD>{0x0409, 0x04B0};
    // The string table's key; empty: the one the translation names.
    std::u16string tableKey;
};

// Appends nested nodes to one buffer. Padding is counted from the start of bytes, so the buffer
// must hold a single block that begins at offset 0.
class Writer {
public:
    // Writes the header and key, lets content append the value and any child nodes, then fills in
    // the length. The caller gives valueLength in the unit the type needs: characters for texts,
    // bytes for binary values.
    template <typename Content> void Node(const std::u16string& key, WORD type, WORD valueLength, Content content)
    {
        // Aligning before start is taken leaves the padding between siblings out of this node's
        // length; it counts only towards the parent's.
        Align();
        // An offset and not a pointer, because the buffer may move as content appends to it.
        const std::size_t start = bytes.size();
        Put16(0);
        Put16(valueLength);
        Put16(type);
        for (char16_t unit : key)
            Put16(unit);
        Put16(0);
        Align();
        content();
        // For A = "b" this is 6 for the header, 4 for the key, 2 of padding and 4 for the value,
        // 16 in all. The field has 16 bits, so a node must stay below 65536 bytes.
        const std::size_t length = bytes.size() - start;
        bytes[start] = static_cast<BYTE>(length & 0xFF);
        bytes[start + 1] = static_cast<BYTE>(length >> 8);
    }
    void Put16(DWORD value)
    {
        bytes.push_back(static_cast<BYTE>(value & 0xFF));
        bytes.push_back(static_cast<BYTE>((value >> 8) & 0xFF));
    }
    void Put32(DWORD value)
    {
        Put16(value & 0xFFFF);
        Put16(value >> 16);
    }
    void Align()
    {
        while (bytes.size() % 4 != 0)
            bytes.push_back(0);
    }

    std::vector<BYTE> bytes;
};

inline std::u16string Key(WORD language, WORD codePage)
{
    static const char digits[] = "0123456789ABCDEF";
    const DWORD value = (DWORD{language} << 16) | codePage;
    std::u16string key;
    // Starting at the topmost digit keeps leading zeros, so the key always has eight digits:
    // 0x0409 and 0x04B0 give 040904B0.
    for (int shift = 28; shift >= 0; shift -= 4)
        key.push_back(static_cast<char16_t>(digits[(value >> shift) & 0xF]));
    return key;
}

inline std::vector<BYTE> Build(const Contents& contents)
{
    const auto& v = contents.fileVersion;
    const DWORD high = (DWORD{v[0]} << 16) | v[1];
    const DWORD low = (DWORD{v[2]} << 16) | v[3];
    const std::u16string key = !contents.tableKey.empty() ? contents.tableKey
                               : contents.translation ? Key(contents.translation->first, contents.translation->second)
                                                      : Key(0x0409, 0x04B0);
    Writer out;
    // 52 is the size of the thirteen DWORDs written first. The version pair appears twice among
    // them, as file version and as product version.
    out.Node(u"VS_VERSION_INFO", 0, 52, [&] {
        for (DWORD field : {VS_FFI_SIGNATURE, VS_FFI_STRUCVERSION, high, low, high, low, VS_FFI_FILEFLAGSMASK, 0u,
                            VOS_NT_WINDOWS32, VFT_DLL, 0u, 0u, 0u})
            out.Put32(field);
        out.Node(u"StringFileInfo", 1, 0, [&] {
            out.Node(key, 1, 0, [&] {
                for (const auto& [name, text] : contents.texts) {
                    // The length of a text counts characters including the terminating zero, so
                    // "b" has 2.
                    out.Node(name, 1, static_cast<WORD>(text.size() + 1), [&] {
                        for (char16_t unit : text)
                            out.Put16(unit);
                        out.Put16(0);
                    });
                }
            });
        });
        if (contents.translation) {
            out.Node(u"VarFileInfo", 1, 0, [&] {
                out.Node(u"Translation", 0, 4, [&] {
                    out.Put16(contents.translation->first);
                    out.Put16(contents.translation->second);
                });
            });
        }
    });
    return out.bytes;
}

// Makes `bytes` the version block of the image that `imageBase` starts, until destroyed. The
// image must have no version block of its own.
class Registration {
public:
    Registration(const void* imageBase, std::vector<BYTE> bytes) : mBase(imageBase), mBytes(std::move(bytes))
    {
        // The entry points into mBytes and is itself registered by address, so both must stay
        // where they are until the destructor unregisters the image. That is why the class cannot
        // be copied. The pointer and size come from the member, since the parameter has been moved
        // from.
        mEntry = {16, nullptr, VS_VERSION_INFO, nullptr, 0x0409, mBytes.data(), static_cast<DWORD>(mBytes.size())};
        RegisterResourceImage(mBase, &mEntry, 1);
    }
    ~Registration() { UnregisterResourceImage(mBase); }
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;

private:
    const void* mBase;
    std::vector<BYTE> mBytes;
    ResourceEntry mEntry{};
};

} // namespace TestVersionBlock
