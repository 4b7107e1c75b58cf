#include "hostclient/LoadResourceString.h"

#include "platform/owl/Application.h"
#include "platform/win32/Resource.h"
#include "platform/win32/WideChar.h"
#include "resources/ModuleResources.h"

#include <algorithm>
#include <array>

namespace {

constexpr UINT kEntriesPerBlock = 16;
constexpr UINT kLargestId = 0xFFFF; // string ids are 16 bits; larger ones have no entry

struct ProductToken {
    VYR::String token;
    VYR::String value;
};

// Built on the first substitution; a function-local static is initialised once across threads.
const std::array<ProductToken, 4>& ProductTokens()
{
    // The long token goes before the short one it contains.
    static const std::array<ProductToken, 4> tokens = {{
        {u"KYMOFORWINDOWS", u"Kymorex"},
        {u"KYMO", u"Kymorex"},
        {u"SAMPLIX", u"Samplix"},
        {u"OEM", u"Vyrtek"},
    }};
    return tokens;
}

void ReplaceProductTokens(VYR::String& text)
{
    for (const ProductToken& row : ProductTokens()) {
        ULONG from = 0;
        for (;;) {
            const OLECHAR* start = text.c_str();
            const OLECHAR* found = wcsstr16(start + from, row.token.c_str());
            if (found == nullptr)
                break;
            const auto index = static_cast<ULONG>(found - start);
            text.Replace(index, row.token.Length(), row.value);
            // Go on behind the inserted value, so that a value holding a token is left alone.
            from = index + row.value.Length();
        }
    }
}

} // namespace

void LoadResourceStringFromBlock(VYR::String& out, const WCHAR* block, std::size_t units, UINT id, bool substitute)
{
    VYR::String result;
    if (id != 0 && block != nullptr) {
        std::size_t at = 0;
        for (UINT skip = id % kEntriesPerBlock; skip > 0 && at < units; --skip)
            at += std::size_t{block[at]} + 1;
        // The entry's text must lie inside the block too, whatever the block holds.
        if (at < units && block[at] != 0 && block[at] <= units - at - 1) {
            const ULONG length = block[at];
            VYR::String::Buffer buffer = result.GetBuffer(length);
            std::copy_n(block + at + 1, length, buffer.Data());
        }
    }
    if (substitute && !result.IsEmpty())
        ReplaceProductTokens(result);
    out = result;
}

namespace {

// Looks for the entry in the block that FindResourceW or FindResourceExW found; answers
// whether it holds text.
bool LoadFromFoundBlock(VYR::String& out, HINSTANCE module, HRSRC block, UINT id, bool substitute)
{
    if (block == nullptr)
        return false;
    const auto* units = static_cast<const WCHAR*>(LockResource(LoadResource(module, block)));
    LoadResourceStringFromBlock(out, units, SizeofResource(module, block) / sizeof(WCHAR), id, substitute);
    return !out.IsEmpty();
}

} // namespace

void LoadResourceString(VYR::String& out, HINSTANCE module, UINT id, bool substitute)
{
    out = VYR::String();
    if (id == 0 || id > kLargestId)
        return;
    RegisterModuleResources(); // static initialisers of other files may call before it ran
    LPCWSTR blockName = MAKEINTRESOURCEW(static_cast<WORD>((id >> 4) + 1));
    // The application's language first, then the language-neutral table.
    if (const owl::TApplication* application = owl::GetApplicationObject()) {
        HRSRC block = FindResourceExW(module, RT_STRING, blockName, application->GetLangId());
        if (LoadFromFoundBlock(out, module, block, id, substitute))
            return;
    }
    LoadFromFoundBlock(out, module, FindResourceW(module, blockName, RT_STRING), id, substitute);
}
