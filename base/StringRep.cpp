/*
 * Implements a reference-counted COM string whose header and UTF-16 text share one block, the text
 * starting right behind the header. Create makes a representation with count 1; the Release that
 * reaches zero goes through the virtual DeleteThis, which frees the narrow copy and then the
 * block. One static empty representation, set up on first use by Empty, takes the same calls but
 * is never freed. The stored length counts the NUL, so outward lengths are length - 1 and length <
 * 2 means empty.
 */
#include "base/StringRep.h"

#include "platform/win32/InitOnce.h"
#include "platform/win32/Interlocked.h"
#include "platform/win32/WideChar.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace VYRString {


namespace {

// Raw static storage: no destructor runs at exit, so the empty representation outlives every
// static string.
alignas(StringRep) unsigned char emptyStorage[StringRepBase::kTextOffset + kEmptyCapacity * sizeof(OLECHAR)];
INIT_ONCE emptyOnce = INIT_ONCE_STATIC_INIT;
StringRep* emptyRep = nullptr;
const void* ownTable = nullptr;

// Reads the interface table pointer, which lies at offset 0 of the object; two objects with the
// same pointer share one implementation.
const void* TableOf(const void* object) noexcept
{
    const void* table;
    std::memcpy(&table, object, sizeof table);
    return table;
}

VARIANT_BOOL AsVariantBool(bool value)
{
    // VARIANT_TRUE is -1, not 1, so a bool cannot simply be cast.
    return value ? VARIANT_TRUE : VARIANT_FALSE;
}

} // namespace

void StringRepBase::FreeNarrow() noexcept
{
    delete[] narrowCopy;
    narrowCopy = nullptr;
    narrowValid = 0;
}

void STDMETHODCALLTYPE StringRepBase::DeleteThis()
{
    FreeNarrow();
}

StringRep* StringRep::Create(ULONG capacity)
{
    // Room for the NUL written below is needed even when 0 is asked for: capacity 0 becomes 1, a
    // block of 32 + 2 bytes.
    capacity = std::max<ULONG>(capacity, 1);
    void* storage = ::operator new (kTextOffset + std::size_t{capacity} * sizeof(OLECHAR));
    auto* rep = new (storage) StringRep(capacity);
    rep->Text()[0] = 0;
    return rep;
}

StringRep* StringRep::Empty() noexcept
{
    // Pairs with the release store below: a thread that sees the pointer also sees the finished
    // object and ownTable.
    StringRep* rep = __atomic_load_n(&emptyRep, __ATOMIC_ACQUIRE);
    if (rep != nullptr)
        return rep;
    InitOnceExecuteOnce(
        &emptyOnce,
        [](PINIT_ONCE, PVOID, PVOID*) -> BOOL {
            auto* empty = new (emptyStorage) StringRep(kEmptyCapacity);
            std::fill_n(empty->Text(), kEmptyCapacity, u'\0');
            // Must precede the store to emptyRep, since other threads take a non-null emptyRep as
            // proof that everything here is set.
            ownTable = TableOf(empty);
            __atomic_store_n(&emptyRep, empty, __ATOMIC_RELEASE);
            return TRUE;
        },
        nullptr, nullptr);
    return emptyRep;
}

bool StringRep::IsOwn(const IVYRString* rep) noexcept
{
    // Called only for its side effect: ownTable is null until the empty representation exists.
    Empty();
    return TableOf(rep) == ownTable;
}

HRESULT STDMETHODCALLTYPE StringRep::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IVYRString || iid == IID_IAutoVYRString) {
        *object = static_cast<IVYRString*>(this);
        // Each successful query adds a reference that the caller must release.
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE StringRep::AddRef()
{
    return static_cast<ULONG>(InterlockedIncrement(&refCount));
}

ULONG STDMETHODCALLTYPE StringRep::Release()
{
    // The count is kept in a local because the object may be gone after DeleteThis.
    LONG count = InterlockedDecrement(&refCount);
    if (count == 0)
        DeleteThis();
    return static_cast<ULONG>(count);
}

HRESULT STDMETHODCALLTYPE StringRep::SetBSTR(BSTR text)
{
    UINT n = SysStringLen(text);
    // The text is written in place and never reallocated, so a shared representation is refused,
    // and one unit must stay free for the NUL: capacity 9 takes 8 characters but not 9.
    if (refCount > 1 || n >= capacity)
        return E_FAIL;
    if (n != 0)
        std::memcpy(Text(), text, n * sizeof(OLECHAR));
    Text()[n] = 0;
    length = n + 1;
    // The old narrow copy stays allocated but no longer matches the text.
    narrowValid = 0;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE StringRep::GetBSTR(BSTR* text)
{
    if (text == nullptr)
        return E_FAIL;
    // The old string is freed first, so the caller must pass in null or a BSTR it owns. Empty text
    // is answered as null with S_OK.
    SysFreeString(*text);
    *text = nullptr;
    if (length < 2)
        return S_OK;
    *text = SysAllocStringLen(Text(), length - 1);
    return *text != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT STDMETHODCALLTYPE StringRep::IsEmpty(VARIANT_BOOL* empty)
{
    if (empty == nullptr)
        return E_POINTER;
    *empty = AsVariantBool(length < 2);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE StringRep::GetLength(LONG* result)
{
    if (result == nullptr)
        return E_POINTER;
    *result = static_cast<LONG>(length - 1);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE StringRep::IsEqual(IVYRString* other, VARIANT_BOOL* equal)
{
    if (other == nullptr || equal == nullptr)
        return E_POINTER;
    if (other == static_cast<IVYRString*>(this)) {
        *equal = VARIANT_TRUE;
        return S_OK;
    }
    // Both tests establish the shared layout, which allows reading the other text directly without
    // allocating a BSTR.
    if (IsOwn(other) || other->GetImplementationId() == kImplementationId) {
        *equal = AsVariantBool(wcscmp16(Text(), reinterpret_cast<StringRepBase*>(other)->Text()) == 0);
        return S_OK;
    }
    // Any other implementation is compared through the text it hands out.
    BSTR text = nullptr;
    HRESULT hr = other->GetBSTR(&text);
    if (FAILED(hr)) {
        SysFreeString(text);
        return hr;
    }
    bool same;
    if (length < 2) {
        // GetBSTR here answers null for an empty text, so null is the match expected from the
        // other side.
        same = text == nullptr;
    } else {
        UINT n = SysStringLen(text);
        // Comparing lengths first keeps memcmp inside both texts: for "abc", length is 4, n must
        // be 3, and 6 bytes are compared.
        same = text != nullptr && n == length - 1 && std::memcmp(Text(), text, n * sizeof(OLECHAR)) == 0;
    }
    SysFreeString(text);
    *equal = AsVariantBool(same);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE StringRep::IsShared(VARIANT_BOOL* shared)
{
    if (shared == nullptr)
        return E_POINTER;
    *shared = AsVariantBool(refCount > 1);
    return S_OK;
}

LONG STDMETHODCALLTYPE StringRep::GetImplementationId()
{
    return kImplementationId;
}

HRESULT STDMETHODCALLTYPE StringRep::CopyTo(ULONG byteSize, void* buffer)
{
    // The NUL is copied too, so "abc" needs a buffer of 8 bytes.
    std::size_t bytes = std::size_t{length} * sizeof(OLECHAR);
    if (byteSize < bytes)
        return E_FAIL;
    if (buffer == nullptr)
        return E_POINTER;
    std::memcpy(buffer, Text(), bytes);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE StringRep::GetLengthAndCharSize(LONG* result, LONG* charSize)
{
    if (result == nullptr || charSize == nullptr)
        return E_POINTER;
    *result = static_cast<LONG>(length - 1);
    *charSize = sizeof(OLECHAR);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE StringRep::GetCapacity(LONG* result)
{
    if (result == nullptr)
        return E_POINTER;
    *result = static_cast<LONG>(capacity - 1);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE StringRep::CreateNew(LONG n, IVYRString** created)
{
    if (created == nullptr)
        return E_POINTER;
    *created = nullptr;
    if (n < 0)
        return E_INVALIDARG;
    // n excludes the NUL: 3 asks for 4 units and gets kMinCapacity, 8, while 20 gets 21. Create
    // throws when memory runs out, and the exception must become a code before it leaves this
    // interface method.
    try {
        *created = Create(std::max<ULONG>(kMinCapacity, static_cast<ULONG>(n) + 1));
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE StringRep::GetVariant(VARIANT* value)
{
    if (value == nullptr)
        return E_POINTER;
    // The old content is overwritten, not cleared, so the caller must pass a variant that owns
    // nothing.
    value->vt = VT_BSTR;
    value->bstrVal = nullptr;
    if (length < 2)
        return S_OK;
    value->bstrVal = SysAllocStringLen(Text(), length - 1);
    return value->bstrVal != nullptr ? S_OK : E_OUTOFMEMORY;
}

LONG STDMETHODCALLTYPE StringRep::Length()
{
    return static_cast<LONG>(length - 1);
}

HRESULT STDMETHODCALLTYPE StringRep::Destroy()
{
    // Frees the representation whatever its count is; only the static empty one survives this.
    DeleteThis();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE StringRep::Reserved17()
{
    return S_OK;
}

const OLECHAR* STDMETHODCALLTYPE StringRep::GetText()
{
    return Text();
}

void STDMETHODCALLTYPE StringRep::DeleteThis()
{
    // The empty representation lives in static storage; a peer's stray Destroy must not free it.
    if (static_cast<void*>(this) == static_cast<void*>(emptyStorage))
        return;
    // The narrow copy goes first, while the fields still exist. The block came from plain operator
    // new, so the destructor is run by hand before the storage is given back.
    StringRepBase::DeleteThis();
    this->~StringRep();
    ::operator delete(static_cast<void*>(this));
}

} // namespace VYRString
