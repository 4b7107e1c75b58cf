// The container side of a host object that a document is made for: the folder it lies in and
// the parts that document classes made for it. Modules also pass it on to the host and ask it
// for further interfaces.
#pragma once

#include "platform/com/Unknown.h"

inline constexpr IID IID_IKymoDocumentContainer = {
    0x2BA263D7, 0x7F63, 0x4CDD, {0x80, 0xA7, 0xC1, 0x6E, 0x3A, 0xDC, 0xE9, 0x48}};

struct IKymoDocumentContainer : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Reserved3() = 0; // 3
    virtual HRESULT STDMETHODCALLTYPE Reserved4() = 0; // 4
    virtual HRESULT STDMETHODCALLTYPE Reserved5() = 0; // 5
    // The object that stands for the folder the file lies in; it answers IKymoDocumentLocation.
    virtual HRESULT STDMETHODCALLTYPE GetFolder(IUnknown** folder) = 0; // 6
    virtual HRESULT STDMETHODCALLTYPE Reserved7() = 0;                  // 7
    virtual HRESULT STDMETHODCALLTYPE Reserved8() = 0;                  // 8
    virtual HRESULT STDMETHODCALLTYPE Reserved9() = 0;                  // 9
    virtual HRESULT STDMETHODCALLTYPE Reserved10() = 0;                 // 10
    virtual HRESULT STDMETHODCALLTYPE Reserved11() = 0;                 // 11
    virtual HRESULT STDMETHODCALLTYPE Reserved12() = 0;                 // 12
    virtual HRESULT STDMETHODCALLTYPE Reserved13() = 0;                 // 13
    virtual HRESULT STDMETHODCALLTYPE Reserved14() = 0;                 // 14
    virtual HRESULT STDMETHODCALLTYPE Reserved15() = 0;                 // 15
    virtual HRESULT STDMETHODCALLTYPE Reserved16() = 0;                 // 16
    virtual HRESULT STDMETHODCALLTYPE Reserved17() = 0;                 // 17
    virtual HRESULT STDMETHODCALLTYPE Reserved18() = 0;                 // 18
    virtual HRESULT STDMETHODCALLTYPE Reserved19() = 0;                 // 19
    virtual HRESULT STDMETHODCALLTYPE Reserved20() = 0;                 // 20
    virtual HRESULT STDMETHODCALLTYPE Reserved21() = 0;                 // 21
    virtual HRESULT STDMETHODCALLTYPE Reserved22() = 0;                 // 22
    virtual HRESULT STDMETHODCALLTYPE Reserved23() = 0;                 // 23
    virtual HRESULT STDMETHODCALLTYPE Reserved24() = 0;                 // 24
    // The file's `index`-th part of the class (class number << 16); null and S_FALSE when it
    // has none.
    virtual HRESULT STDMETHODCALLTYPE FindPart(DWORD classId, LONG index, IUnknown** part) = 0; // 25

protected:
    ~IKymoDocumentContainer() = default;
};
