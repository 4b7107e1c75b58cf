/*
 * Implements a counted UTF-16 string behind IVYRString. Text goes out as a new BSTR, as a copy
 * into the caller's buffer, or as a direct pointer from GetText. TextOf works the other way and
 * reads any implementation through its interface, which is how IsEqual compares strings of
 * different kinds. SetBSTR changes the text only while there is a single reference.
 */
#include "host/framework/HostString.h"

#include <cstring>
#include <new>

namespace Hox {

namespace {

// Anything but the module's shared layout.
constexpr LONG kHostImplementationId = 1;

// VARIANT_TRUE is -1, not 1, so a C++ bool must not be stored directly.
VARIANT_BOOL AsVariantBool(bool value)
{
    return value ? VARIANT_TRUE : VARIANT_FALSE;
}

} // namespace

HostString* HostString::Create(std::u16string_view text)
{
    return new HostString(text);
}

bool HostString::TextOf(IVYRString* string, std::u16string& text)
{
    LONG length = 0;
    LONG charSize = 0;
    // Only strings with characters the size of OLECHAR are read; others are refused, not
    // converted.
    if (string == nullptr || FAILED(string->GetLengthAndCharSize(&length, &charSize)) || length < 0 ||
        charSize != sizeof(OLECHAR))
        return false;
    // One extra unit makes room for the terminator that CopyTo writes, and pop_back drops it
    // again. For "abc" the buffer is 4 units, or 8 bytes. The caller's text is replaced only once
    // everything has succeeded.
    std::u16string copy(static_cast<std::size_t>(length) + 1, u'\0');
    if (FAILED(string->CopyTo(static_cast<ULONG>(copy.size() * sizeof(OLECHAR)), copy.data())))
        return false;
    copy.pop_back();
    text = std::move(copy);
    return true;
}

HRESULT HostString::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IAutoVYRString || iid == IID_IVYRString) {
        *object = static_cast<IVYRString*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG HostString::AddRef()
{
    return ++mReferences;
}

ULONG HostString::Release()
{
    ULONG left = --mReferences;
    if (left == 0)
        delete this;
    return left;
}

HRESULT HostString::SetBSTR(BSTR text)
{
    if (mReferences > 1)
        return E_FAIL; // others share it
    try {
        // SysStringLen gives 0 for a null BSTR, so null sets an empty text. Using the stored
        // length also keeps embedded null characters.
        mText.assign(text == nullptr ? u"" : text, SysStringLen(text));
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

HRESULT HostString::GetBSTR(BSTR* text)
{
    if (text == nullptr)
        return E_POINTER;
    // The old value is freed first, so the caller must pass in null or a valid BSTR, not an
    // uninitialised variable. An empty text comes back as a null BSTR with S_OK.
    SysFreeString(*text);
    *text = nullptr;
    if (mText.empty())
        return S_OK;
    *text = SysAllocStringLen(mText.data(), static_cast<UINT>(mText.size()));
    return *text != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT HostString::IsEmpty(VARIANT_BOOL* empty)
{
    if (empty == nullptr)
        return E_POINTER;
    *empty = AsVariantBool(mText.empty());
    return S_OK;
}

HRESULT HostString::GetLength(LONG* length)
{
    if (length == nullptr)
        return E_POINTER;
    *length = Length();
    return S_OK;
}

// Compares exact code units, so case matters. On failure the result is left unwritten.
HRESULT HostString::IsEqual(IVYRString* other, VARIANT_BOOL* equal)
{
    if (other == nullptr || equal == nullptr)
        return E_POINTER;
    try {
        std::u16string otherText;
        if (!TextOf(other, otherText))
            return E_FAIL;
        *equal = AsVariantBool(otherText == mText);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

HRESULT HostString::IsShared(VARIANT_BOOL* shared)
{
    if (shared == nullptr)
        return E_POINTER;
    *shared = AsVariantBool(mReferences > 1);
    return S_OK;
}

LONG HostString::GetImplementationId()
{
    return kHostImplementationId;
}

HRESULT HostString::CopyTo(ULONG byteSize, void* buffer)
{
    // The size is in bytes and includes the terminator. It is checked before the buffer, so a null
    // buffer with too small a size gives E_FAIL, not E_POINTER.
    const std::size_t bytes = (mText.size() + 1) * sizeof(OLECHAR);
    if (byteSize < bytes)
        return E_FAIL;
    if (buffer == nullptr)
        return E_POINTER;
    std::memcpy(buffer, mText.c_str(), bytes);
    return S_OK;
}

HRESULT HostString::GetLengthAndCharSize(LONG* length, LONG* charSize)
{
    if (length == nullptr || charSize == nullptr)
        return E_POINTER;
    *length = Length();
    *charSize = sizeof(OLECHAR);
    return S_OK;
}

HRESULT HostString::GetCapacity(LONG* capacity)
{
    if (capacity == nullptr)
        return E_POINTER;
    *capacity = static_cast<LONG>(mText.capacity());
    return S_OK;
}

// The length only reserves room, and nothing of this string is copied: asking for 10 gives an
// empty string with capacity for at least 10 units.
HRESULT HostString::CreateNew(LONG length, IVYRString** created)
{
    if (created == nullptr)
        return E_POINTER;
    *created = nullptr;
    if (length < 0)
        return E_INVALIDARG;
    try {
        HostString* string = Create(u"");
        string->mText.reserve(static_cast<std::size_t>(length));
        *created = string;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

HRESULT HostString::GetVariant(VARIANT* value)
{
    if (value == nullptr)
        return E_POINTER;
    // Whatever the VARIANT held is overwritten without being freed, so it should be clear on
    // entry. If allocation fails it holds a null BSTR, which can still be cleared.
    value->vt = VT_BSTR;
    value->bstrVal = nullptr;
    if (mText.empty())
        return S_OK;
    value->bstrVal = SysAllocStringLen(mText.data(), static_cast<UINT>(mText.size()));
    return value->bstrVal != nullptr ? S_OK : E_OUTOFMEMORY;
}

LONG HostString::Length()
{
    return static_cast<LONG>(mText.size());
}

// Deletes the string whatever its reference count, so no other holder may use it afterwards.
HRESULT HostString::Destroy()
{
    DeleteThis();
    return S_OK;
}

HRESULT HostString::Reserved17()
{
    return E_NOTIMPL;
}

// Points into the string itself: good until the text changes or the string goes.
const OLECHAR* HostString::GetText()
{
    return mText.c_str();
}

void HostString::DeleteThis()
{
    delete this;
}

} // namespace Hox
