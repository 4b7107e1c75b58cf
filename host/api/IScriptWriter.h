// The host's writer of message scripts: it writes texts, builds statements and gives the text
// that a statement starts with.
#pragma once

#include "host/api/IVYRString.h"
#include "host/api/IScriptStatement.h"
#include "platform/com/Unknown.h"

// Lets a message class emit script: IMsgIdMessageClassObject::WriteScript and WriteDefaultScript
// receive this writer. A caller can take a statement builder and a prefix from it, fill the
// builder through IScriptStatement's Begin and AddParameter, read the result with GetText and pass
// that string to WriteText. Both sides of the module boundary must agree on the slot order.
inline constexpr IID IID_IScriptWriter = {0x2D7C5E1A, 0x6B43, 0x4F8E, {0x9C, 0x21, 0x7A, 0x3B, 0x55, 0xE0, 0x4D, 0x16}};

struct IScriptWriter : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE WriteText(IVYRString* text, LONG flags) = 0;         // 3
    // Calls go through the table by position, with slots 0 to 2 taken by IUnknown. Reserved4 to
    // Reserved19 keep GetStatementBuilder at 20; dropping one of them would send that call to its
    // neighbour.
    virtual HRESULT STDMETHODCALLTYPE Reserved4() = 0;                                     // 4
    virtual HRESULT STDMETHODCALLTYPE Reserved5() = 0;                                     // 5
    virtual HRESULT STDMETHODCALLTYPE Reserved6() = 0;                                     // 6
    virtual HRESULT STDMETHODCALLTYPE Reserved7() = 0;                                     // 7
    virtual HRESULT STDMETHODCALLTYPE Reserved8() = 0;                                     // 8
    virtual HRESULT STDMETHODCALLTYPE Reserved9() = 0;                                     // 9
    virtual HRESULT STDMETHODCALLTYPE Reserved10() = 0;                                    // 10
    virtual HRESULT STDMETHODCALLTYPE Reserved11() = 0;                                    // 11
    virtual HRESULT STDMETHODCALLTYPE Reserved12() = 0;                                    // 12
    virtual HRESULT STDMETHODCALLTYPE Reserved13() = 0;                                    // 13
    virtual HRESULT STDMETHODCALLTYPE Reserved14() = 0;                                    // 14
    virtual HRESULT STDMETHODCALLTYPE Reserved15() = 0;                                    // 15
    virtual HRESULT STDMETHODCALLTYPE Reserved16() = 0;                                    // 16
    virtual HRESULT STDMETHODCALLTYPE Reserved17() = 0;                                    // 17
    virtual HRESULT STDMETHODCALLTYPE Reserved18() = 0;                                    // 18
    virtual HRESULT STDMETHODCALLTYPE Reserved19() = 0;                                    // 19
    virtual HRESULT STDMETHODCALLTYPE GetStatementBuilder(IScriptStatement** builder) = 0; // 20
    virtual HRESULT STDMETHODCALLTYPE Reserved21() = 0;                                    // 21
    virtual HRESULT STDMETHODCALLTYPE Reserved22() = 0;                                    // 22
    // The string has the type that IScriptStatement::Begin takes as its first argument.
    virtual HRESULT STDMETHODCALLTYPE GetStatementPrefix(IVYRString** prefix) = 0;         // 23

protected:
    // Protected and non-virtual, so a caller cannot delete through the interface and must use
    // Release, and the table gains no slot.
    ~IScriptWriter() = default;
};
