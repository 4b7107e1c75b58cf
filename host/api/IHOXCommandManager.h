// The host's commands and menus.
#pragma once

#include "host/api/IHOXCommand.h"
#include "host/api/IHOXCommandHandler.h"
#include "host/api/IVYRString.h"
#include "platform/com/Unknown.h"

// Makes commands and finds them again by id. CreateCommand ties an id to its texts, flags and
// handler and gives back the IHOXCommand; FindCommand gets from an id to such an object, whose
// ChangeState then alters its flags.
inline constexpr IID IID_IHOXCommandManager = {
    0x1EE9A364, 0x8CFD, 0x43F9, {0xBF, 0x11, 0x64, 0x3A, 0x54, 0x93, 0xDC, 0xB9}};

struct IHOXCommandManager : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Reserved3() = 0; // 3
    virtual HRESULT STDMETHODCALLTYPE Reserved4() = 0; // 4
    virtual HRESULT STDMETHODCALLTYPE Reserved5() = 0; // 5
    virtual HRESULT STDMETHODCALLTYPE Reserved6() = 0; // 6
    // The id given here is what FindCommand takes. By COM convention the returned command carries
    // a reference that the caller releases.
    virtual HRESULT STDMETHODCALLTYPE CreateCommand(DWORD id, IVYRString* menuPath, IVYRString* name, IVYRString* text,
                                                    LONG reserved1, LONG reserved2, IVYRString* text2,
                                                    IVYRString* text3, IVYRString* text4, DWORD flags,
                                                    IHOXCommandHandler* handler, LONG reserved3, LONG reserved4,
                                                    IHOXCommand** command) = 0;         // 7
    // Eight placeholders fill slots 8 to 15, so FindCommand stays at 16, which is byte offset 128
    // in a vtable of 8-byte pointers.
    virtual HRESULT STDMETHODCALLTYPE Reserved8() = 0;                                  // 8
    virtual HRESULT STDMETHODCALLTYPE Reserved9() = 0;                                  // 9
    virtual HRESULT STDMETHODCALLTYPE Reserved10() = 0;                                 // 10
    virtual HRESULT STDMETHODCALLTYPE Reserved11() = 0;                                 // 11
    virtual HRESULT STDMETHODCALLTYPE Reserved12() = 0;                                 // 12
    virtual HRESULT STDMETHODCALLTYPE Reserved13() = 0;                                 // 13
    virtual HRESULT STDMETHODCALLTYPE Reserved14() = 0;                                 // 14
    virtual HRESULT STDMETHODCALLTYPE Reserved15() = 0;                                 // 15
    virtual HRESULT STDMETHODCALLTYPE FindCommand(DWORD id, IHOXCommand** command) = 0; // 16

protected:
    ~IHOXCommandManager() = default;
};
