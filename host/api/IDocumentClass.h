// A document class as the host keeps it. The host part that the document-class service makes
// answers it; a module's document class passes its calls on to that host part.
#pragma once

#include "platform/com/Unknown.h"

inline constexpr IID IID_IDocumentClass = {
    0x310600C6, 0xC5D3, 0x424A, {0xBE, 0xE8, 0x56, 0xFB, 0x6F, 0xFD, 0xF0, 0xB5}};

struct IDocumentClass : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Reserved3() = 0;                        // 3
    virtual HRESULT STDMETHODCALLTYPE Reserved4() = 0;                        // 4
    virtual HRESULT STDMETHODCALLTYPE Reserved5() = 0;                        // 5
    virtual HRESULT STDMETHODCALLTYPE Reserved6() = 0;                        // 6
    virtual HRESULT STDMETHODCALLTYPE Reserved7() = 0;                        // 7
    virtual HRESULT STDMETHODCALLTYPE Reserved8() = 0;                        // 8
    virtual HRESULT STDMETHODCALLTYPE Reserved9() = 0;                        // 9
    virtual HRESULT STDMETHODCALLTYPE Reserved10() = 0;                       // 10
    virtual HRESULT STDMETHODCALLTYPE Reserved11() = 0;                       // 11
    virtual HRESULT STDMETHODCALLTYPE Reserved12() = 0;                       // 12
    virtual HRESULT STDMETHODCALLTYPE Reserved13() = 0;                       // 13
    virtual HRESULT STDMETHODCALLTYPE AddDocument(IUnknown* document) = 0;    // 14
    virtual HRESULT STDMETHODCALLTYPE Reserved15() = 0;                       // 15
    virtual HRESULT STDMETHODCALLTYPE RemoveDocument(IUnknown* document) = 0; // 16

protected:
    ~IDocumentClass() = default;
};
