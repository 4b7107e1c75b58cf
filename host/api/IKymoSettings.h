// The host application's settings: values by full path (key path, backslash, value name),
// for example "vyr\application\visible". ReadBoolean leaves the value as the caller preset it
// and answers S_FALSE when the host keeps no such value.
#pragma once

#include "host/api/IVYRString.h"
#include "platform/com/Unknown.h"

inline constexpr IID IID_IKymoSettings = {0x5C899F48, 0x9396, 0x46A4, {0xB7, 0xB2, 0x50, 0x1E, 0x71, 0x05, 0x8F, 0x5F}};

struct IKymoSettings : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Reserved3() = 0;                                // 3
    virtual HRESULT STDMETHODCALLTYPE Reserved4() = 0;                                // 4
    virtual HRESULT STDMETHODCALLTYPE Reserved5() = 0;                                // 5
    virtual HRESULT STDMETHODCALLTYPE Reserved6() = 0;                                // 6
    virtual HRESULT STDMETHODCALLTYPE Reserved7() = 0;                                // 7
    virtual HRESULT STDMETHODCALLTYPE Reserved8() = 0;                                // 8
    virtual HRESULT STDMETHODCALLTYPE Reserved9() = 0;                                // 9
    virtual HRESULT STDMETHODCALLTYPE Reserved10() = 0;                               // 10
    virtual HRESULT STDMETHODCALLTYPE Reserved11() = 0;                               // 11
    virtual HRESULT STDMETHODCALLTYPE Reserved12() = 0;                               // 12
    virtual HRESULT STDMETHODCALLTYPE Reserved13() = 0;                               // 13
    virtual HRESULT STDMETHODCALLTYPE Reserved14() = 0;                               // 14
    virtual HRESULT STDMETHODCALLTYPE Reserved15() = 0;                               // 15
    virtual HRESULT STDMETHODCALLTYPE ReadBoolean(IVYRString* path, BOOL* value) = 0; // 16

protected:
    ~IKymoSettings() = default;
};
