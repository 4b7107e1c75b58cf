// A module's document as the host sees it. The module's object is the outer one: what it does
// not answer itself it passes to the host part that the document service made for it.
#pragma once

#include "host/api/IVYRString.h"
#include "platform/com/Bstr.h"
#include "platform/com/Unknown.h"
#include "platform/com/Variant.h"

struct IPersistStream;

inline constexpr IID IID_ICustomDocument = {
    0x470222B4, 0xC3BD, 0x483D, {0xB2, 0x5C, 0x23, 0x6A, 0xAC, 0xEC, 0xBB, 0xC6}};

// The host part's own interface. A module's document refuses it rather than pass it on, so
// that asking the outer object for it never comes back to the host part.
inline constexpr IID IID_IHOXHostDocumentPart = {
    0x44B0F150, 0x2DAB, 0x4935, {0xB8, 0x13, 0x60, 0x15, 0x29, 0xBA, 0xE2, 0x23}};

struct ICustomDocument : IUnknown {
    // A null title is the empty one.
    virtual HRESULT STDMETHODCALLTYPE GetTitle(BSTR* title) = 0;                // 3
    virtual HRESULT STDMETHODCALLTYPE GetBoolProperty(VARIANT_BOOL* value) = 0; // 4
    virtual HRESULT STDMETHODCALLTYPE Detach() = 0;                             // 5
    virtual HRESULT STDMETHODCALLTYPE GetPointerProperty(void** value) = 0;     // 6
    virtual HRESULT STDMETHODCALLTYPE GetFlags(DWORD* flags) = 0;               // 7
    virtual HRESULT STDMETHODCALLTYPE GetView(IUnknown** view) = 0;             // 8
    virtual HRESULT STDMETHODCALLTYPE GetPersistStream(LONG flag, LONG kind, LONG* value,
                                                       IPersistStream** stream) = 0; // 9
    virtual HRESULT STDMETHODCALLTYPE SetName(IVYRString* name) = 0;                 // 10
    virtual HRESULT STDMETHODCALLTYPE GetName(IVYRString** name) = 0;                // 11
    virtual HRESULT STDMETHODCALLTYPE GetIntProperty(LONG* value) = 0;               // 12
    virtual HRESULT STDMETHODCALLTYPE SetIntProperty(LONG value) = 0;                // 13
    virtual HRESULT STDMETHODCALLTYPE Reserved14() = 0;                              // 14
    virtual HRESULT STDMETHODCALLTYPE Reserved15() = 0;                              // 15
    virtual HRESULT STDMETHODCALLTYPE Reserved16() = 0;                              // 16
    virtual HRESULT STDMETHODCALLTYPE Reserved17() = 0;                              // 17

protected:
    ~ICustomDocument() = default;
};
