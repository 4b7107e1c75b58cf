// The reference-counted representation behind VYR::String. Its layout is shared with every
// module that exchanges these strings, so the field offsets are part of the interface.
#pragma once

#include "host/api/IVYRString.h"

#include <cstddef>

namespace VYRString {

// Marker that GetImplementationId answers for this layout.
inline constexpr LONG kImplementationId = 9;
// Smallest capacity of a representation made here, so that short strings do not grow at once.
inline constexpr ULONG kMinCapacity = 8;
// The shared empty representation's capacity: room for kMinCapacity characters and the NUL, which
// other modules read through GetCapacity as 8 and rely on.
inline constexpr ULONG kEmptyCapacity = kMinCapacity + 1;

// The header in front of the text. Every slot but the deleting destructor is left to the
// implementation; representations from other modules derive from the same layout.
class StringRepBase : public IVYRString {
public:
    // Frees the narrow copy; a derived representation then frees its own storage.
    void STDMETHODCALLTYPE DeleteThis() override;

    OLECHAR* Text() noexcept { return reinterpret_cast<OLECHAR*>(reinterpret_cast<char*>(this) + kTextOffset); }
    const OLECHAR* Text() const noexcept
    {
        return reinterpret_cast<const OLECHAR*>(reinterpret_cast<const char*>(this) + kTextOffset);
    }
    static StringRepBase* FromText(const OLECHAR* text) noexcept
    {
        return reinterpret_cast<StringRepBase*>(const_cast<char*>(reinterpret_cast<const char*>(text)) - kTextOffset);
    }

    void FreeNarrow() noexcept;

    static constexpr std::size_t kTextOffset = 32;

    char* narrowCopy = nullptr; // text in the thread's ANSI code page, or null
    LONG narrowValid = 0;       // 1 after a conversion; every write preparation clears it
    volatile LONG refCount = 1;
    ULONG capacity = 0; // UTF-16 units for the text including its NUL
    ULONG length = 1;   // UTF-16 units of the text including its NUL

protected:
    StringRepBase() = default;
    explicit StringRepBase(ULONG capacityUnits) noexcept : capacity(capacityUnits) {}
    ~StringRepBase() = default;
};

// The layout other modules share: the interface table at 0, the fields at these offsets, the
// text right behind the header.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(StringRepBase, narrowCopy) == 8);
static_assert(offsetof(StringRepBase, narrowValid) == 16);
static_assert(offsetof(StringRepBase, refCount) == 20);
static_assert(offsetof(StringRepBase, capacity) == 24);
static_assert(offsetof(StringRepBase, length) == 28);
#pragma GCC diagnostic pop
static_assert(sizeof(StringRepBase) == StringRepBase::kTextOffset);

// This module's representation. Made only by Create, which places the text behind the header.
class StringRep final : public StringRepBase {
public:
    // A new representation with count 1, length 1 and an empty text; capacity at least 1.
    static StringRep* Create(ULONG capacity);
    // The process-wide empty representation (capacity kEmptyCapacity). It lives in static storage and is
    // never torn down, so strings destroyed late in process exit can still release it.
    static StringRep* Empty() noexcept;
    // Whether the representation uses this module's interface table.
    static bool IsOwn(const IVYRString* rep) noexcept;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;          // 0
    ULONG STDMETHODCALLTYPE AddRef() override;                                             // 1
    ULONG STDMETHODCALLTYPE Release() override;                                            // 2
    HRESULT STDMETHODCALLTYPE SetBSTR(BSTR text) override;                                 // 3
    HRESULT STDMETHODCALLTYPE GetBSTR(BSTR* text) override;                                // 4
    HRESULT STDMETHODCALLTYPE IsEmpty(VARIANT_BOOL* empty) override;                       // 5
    HRESULT STDMETHODCALLTYPE GetLength(LONG* length) override;                            // 6
    HRESULT STDMETHODCALLTYPE IsEqual(IVYRString* other, VARIANT_BOOL* equal) override;    // 7
    HRESULT STDMETHODCALLTYPE IsShared(VARIANT_BOOL* shared) override;                     // 8
    LONG STDMETHODCALLTYPE GetImplementationId() override;                                 // 9
    HRESULT STDMETHODCALLTYPE CopyTo(ULONG byteSize, void* buffer) override;               // 10
    HRESULT STDMETHODCALLTYPE GetLengthAndCharSize(LONG* length, LONG* charSize) override; // 11
    HRESULT STDMETHODCALLTYPE GetCapacity(LONG* capacity) override;                        // 12
    HRESULT STDMETHODCALLTYPE CreateNew(LONG length, IVYRString** created) override;       // 13
    HRESULT STDMETHODCALLTYPE GetVariant(VARIANT* value) override;                         // 14
    LONG STDMETHODCALLTYPE Length() override;                                              // 15
    HRESULT STDMETHODCALLTYPE Destroy() override;                                          // 16
    HRESULT STDMETHODCALLTYPE Reserved17() override;                                       // 17
    const OLECHAR* STDMETHODCALLTYPE GetText() override;                                   // 18
    void STDMETHODCALLTYPE DeleteThis() override;                                          // 19

private:
    explicit StringRep(ULONG capacityUnits) noexcept : StringRepBase(capacityUnits) {}
    ~StringRep() = default;
};
static_assert(sizeof(StringRep) == StringRepBase::kTextOffset, "the text starts right behind the header");

} // namespace VYRString
