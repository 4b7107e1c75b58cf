// Told by a data file while it samples. Only the name query is settled yet.
#pragma once

#include "host/api/IVYRString.h"
#include "platform/com/Unknown.h"

inline constexpr IID IID_IOnlineDataSink = {
    0x57BE485F, 0x2D2A, 0x4AB5, {0xA5, 0xA2, 0xFB, 0xAC, 0x08, 0xD4, 0xC4, 0xAB}};

struct IOnlineDataSink : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetName(IVYRString** name, SHORT* flag) = 0; // 3
    virtual HRESULT STDMETHODCALLTYPE Reserved4() = 0;                             // 4
    virtual HRESULT STDMETHODCALLTYPE Reserved5() = 0;                             // 5
    virtual HRESULT STDMETHODCALLTYPE Reserved6() = 0;                             // 6
    virtual HRESULT STDMETHODCALLTYPE Reserved7() = 0;                             // 7
    virtual HRESULT STDMETHODCALLTYPE Reserved8() = 0;                             // 8
    virtual HRESULT STDMETHODCALLTYPE Reserved9() = 0;                             // 9
    virtual HRESULT STDMETHODCALLTYPE Reserved10() = 0;                            // 10
    virtual HRESULT STDMETHODCALLTYPE Reserved11() = 0;                            // 11
    virtual HRESULT STDMETHODCALLTYPE Reserved12() = 0;                            // 12
    virtual HRESULT STDMETHODCALLTYPE Reserved13() = 0;                            // 13
    virtual HRESULT STDMETHODCALLTYPE Reserved14() = 0;                            // 14

protected:
    ~IOnlineDataSink() = default;
};
