// The string interface shared with the host framework. A string crosses the module boundary
// as the address of its representation, whose first word is this interface's table.
#pragma once

#include "platform/com/Bstr.h"
#include "platform/com/Unknown.h"
#include "platform/com/Variant.h"

inline constexpr IID IID_IAutoVYRString = {
    0x6E2A9C41, 0x3B7D, 0x4F05, {0x9A, 0x1C, 0x52, 0xE8, 0x0D, 0x7B, 0x36, 0xC4}};
inline constexpr IID IID_IVYRString = {0x6E2A9C42, 0x3B7D, 0x4F05, {0x9A, 0x1C, 0x52, 0xE8, 0x0D, 0x7B, 0x36, 0xC4}};

struct IVYRString;

// The part of the string interface that automation clients can call: VARIANT_BOOL answers
// are -1 for true and 0 for false.
struct IAutoVYRString : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetBSTR(BSTR text) = 0;                              // 3
    virtual HRESULT STDMETHODCALLTYPE GetBSTR(BSTR* text) = 0;                             // 4
    virtual HRESULT STDMETHODCALLTYPE IsEmpty(VARIANT_BOOL* empty) = 0;                    // 5
    virtual HRESULT STDMETHODCALLTYPE GetLength(LONG* length) = 0;                         // 6
    virtual HRESULT STDMETHODCALLTYPE IsEqual(IVYRString* other, VARIANT_BOOL* equal) = 0; // 7
    virtual HRESULT STDMETHODCALLTYPE IsShared(VARIANT_BOOL* shared) = 0;                  // 8

protected:
    ~IAutoVYRString() = default;
};

struct IVYRString : IAutoVYRString {
    // 9 marks the shared layout behind the table: narrow copy (8), its valid flag (16),
    // reference count (20), capacity (24), length with the NUL (28), UTF-16 text (32).
    virtual LONG STDMETHODCALLTYPE GetImplementationId() = 0;                                 // 9
    virtual HRESULT STDMETHODCALLTYPE CopyTo(ULONG byteSize, void* buffer) = 0;               // 10
    virtual HRESULT STDMETHODCALLTYPE GetLengthAndCharSize(LONG* length, LONG* charSize) = 0; // 11
    virtual HRESULT STDMETHODCALLTYPE GetCapacity(LONG* capacity) = 0;                        // 12
    virtual HRESULT STDMETHODCALLTYPE CreateNew(LONG length, IVYRString** created) = 0;       // 13
    virtual HRESULT STDMETHODCALLTYPE GetVariant(VARIANT* value) = 0;                         // 14
    virtual LONG STDMETHODCALLTYPE Length() = 0;                                              // 15
    virtual HRESULT STDMETHODCALLTYPE Destroy() = 0;                                          // 16
    virtual HRESULT STDMETHODCALLTYPE Reserved17() = 0;                                       // 17
    virtual const OLECHAR* STDMETHODCALLTYPE GetText() = 0;                                   // 18
    // The deleting destructor; an ordinary function so that it takes exactly one slot.
    virtual void STDMETHODCALLTYPE DeleteThis() = 0; // 19

protected:
    ~IVYRString() = default;
};
