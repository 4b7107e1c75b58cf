#include "platform/com/Bstr.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

std::atomic<long> liveStrings{0};

// The byte length sits in the four bytes in front of the text; the block starts 8 bytes in
// front of it so that the text stays 8-byte aligned.
constexpr std::size_t kHeader = 8;

DWORD& ByteLengthOf(BSTR text) { return *reinterpret_cast<DWORD*>(reinterpret_cast<char*>(text) - 4); }

void* BlockOf(BSTR text) { return reinterpret_cast<char*>(text) - kHeader; }

BSTR Allocate(UINT byteLength)
{
    // Two NUL bytes follow the text, plus one more so that an odd byte length stays terminated.
    auto* block = static_cast<char*>(std::malloc(kHeader + byteLength + 3));
    if (block == nullptr)
        return nullptr;
    auto text = reinterpret_cast<BSTR>(block + kHeader);
    ByteLengthOf(text) = byteLength;
    std::memset(block + kHeader + byteLength, 0, 3);
    ++liveStrings;
    return text;
}

} // namespace

BSTR SysAllocString(const OLECHAR* text)
{
    if (text == nullptr)
        return nullptr;
    UINT length = 0;
    while (text[length] != 0)
        ++length;
    return SysAllocStringLen(text, length);
}

BSTR SysAllocStringLen(const OLECHAR* text, UINT length)
{
    if (length > 0x3FFFFFFF)
        return nullptr;
    BSTR result = Allocate(length * 2);
    if (result == nullptr)
        return nullptr;
    if (text)
        std::memcpy(result, text, length * 2);
    else
        std::memset(result, 0, length * 2);
    return result;
}

BSTR SysAllocStringByteLen(LPCSTR bytes, UINT byteLength)
{
    if (byteLength > 0x7FFFFFF0)
        return nullptr;
    BSTR result = Allocate(byteLength);
    if (result == nullptr)
        return nullptr;
    if (bytes)
        std::memcpy(result, bytes, byteLength);
    else
        std::memset(result, 0, byteLength);
    return result;
}

INT SysReAllocString(BSTR* target, const OLECHAR* text)
{
    BSTR copy = SysAllocString(text);
    if (copy == nullptr && text != nullptr)
        return FALSE;
    SysFreeString(*target);
    *target = copy;
    return TRUE;
}

UINT SysStringLen(BSTR text) { return text ? ByteLengthOf(text) / 2 : 0; }

UINT SysStringByteLen(BSTR text) { return text ? ByteLengthOf(text) : 0; }

void SysFreeString(BSTR text)
{
    if (text == nullptr)
        return;
    --liveStrings;
    std::free(BlockOf(text));
}

long SysLiveStringCount() { return liveStrings.load(); }
