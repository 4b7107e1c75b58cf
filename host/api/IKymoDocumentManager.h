// The host's open data files. Documents are the host objects of the data files.
#pragma once

#include "host/api/IKymoDocumentEnum.h"
#include "host/api/IVYRString.h"
#include "platform/com/Unknown.h"

// Creates, opens, lists and closes the host's data files. Documents travel as IUnknown, so a
// caller queries each one for the interface it needs, such as IKymoDocument. The same kind of
// pointer goes back into CloseDocument. As with any COM interface, the order of the declarations
// fixes which host method a call reaches.
inline constexpr IID IID_IKymoDocumentManager = {
    0x49AAB4E3, 0xF3A3, 0x4394, {0x95, 0xF7, 0x7F, 0x17, 0x91, 0xB7, 0x6E, 0xA1}};

struct IKymoDocumentManager : IUnknown {
    // Indices 3 to 12 keep NewDocument at 13; adding or dropping a line here would shift every
    // method after it.
    virtual HRESULT STDMETHODCALLTYPE Reserved3() = 0;                                     // 3
    virtual HRESULT STDMETHODCALLTYPE Reserved4() = 0;                                     // 4
    virtual HRESULT STDMETHODCALLTYPE Reserved5() = 0;                                     // 5
    virtual HRESULT STDMETHODCALLTYPE Reserved6() = 0;                                     // 6
    virtual HRESULT STDMETHODCALLTYPE Reserved7() = 0;                                     // 7
    virtual HRESULT STDMETHODCALLTYPE Reserved8() = 0;                                     // 8
    virtual HRESULT STDMETHODCALLTYPE Reserved9() = 0;                                     // 9
    virtual HRESULT STDMETHODCALLTYPE Reserved10() = 0;                                    // 10
    virtual HRESULT STDMETHODCALLTYPE Reserved11() = 0;                                    // 11
    virtual HRESULT STDMETHODCALLTYPE Reserved12() = 0;                                    // 12
    virtual HRESULT STDMETHODCALLTYPE NewDocument(LONG reserved, IUnknown** document) = 0; // 13
    // The path is a host string object, not a plain character pointer. Check the HRESULT before
    // using document.
    virtual HRESULT STDMETHODCALLTYPE OpenDocument(IVYRString* path, IUnknown* reserved1, LONG reserved2,
                                                   IUnknown** document) = 0;                // 14
    virtual HRESULT STDMETHODCALLTYPE Reserved15() = 0;                                     // 15
    virtual HRESULT STDMETHODCALLTYPE Reserved16() = 0;                                     // 16
    virtual HRESULT STDMETHODCALLTYPE Reserved17() = 0;                                     // 17
    virtual HRESULT STDMETHODCALLTYPE Reserved18() = 0;                                     // 18
    virtual HRESULT STDMETHODCALLTYPE GetDocumentCount(LONG* count) = 0;                    // 19
    // Gives an enumerator rather than an array: call its Next until it answers other than S_OK,
    // and release each document it gave.
    virtual HRESULT STDMETHODCALLTYPE EnumDocuments(IKymoDocumentEnum** documents) = 0;     // 20
    virtual HRESULT STDMETHODCALLTYPE Reserved21() = 0;                                     // 21
    virtual HRESULT STDMETHODCALLTYPE Reserved22() = 0;                                     // 22
    virtual HRESULT STDMETHODCALLTYPE Reserved23() = 0;                                     // 23
    virtual HRESULT STDMETHODCALLTYPE Reserved24() = 0;                                     // 24
    // Closing is not releasing: document is an input, so by COM's rule the caller still owns its
    // reference and must release it.
    virtual HRESULT STDMETHODCALLTYPE CloseDocument(IUnknown* document, LONG reserved) = 0; // 25

protected:
    ~IKymoDocumentManager() = default;
};
