// Makes new, empty data documents that no window shows: data files for a module's own use,
// such as its self-tests.
#pragma once

#include "platform/com/Unknown.h"

inline constexpr IID IID_IKymoDataDocumentFactory = {
    0x5305061D, 0x3150, 0x7241, {0x06, 0x56, 0x36, 0x79, 0x81, 0x2E, 0xA0, 0x96}};

struct IKymoDataDocumentFactory : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Reserved3() = 0; // 3
    virtual HRESULT STDMETHODCALLTYPE Reserved4() = 0; // 4
    virtual HRESULT STDMETHODCALLTYPE Reserved5() = 0; // 5
    virtual HRESULT STDMETHODCALLTYPE Reserved6() = 0; // 6
    // A new data document without channels or records, asked for `iid`; CLASS_E_NOAGGREGATION
    // with an outer object.
    virtual HRESULT STDMETHODCALLTYPE CreateDocument(IUnknown* outer, REFIID iid, void** document) = 0; // 7

protected:
    ~IKymoDataDocumentFactory() = default;
};
