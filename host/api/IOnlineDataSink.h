// Told by a data file while it samples: when sampling starts and when it stops.
#pragma once

#include "host/api/IVYRString.h"
#include "platform/com/Unknown.h"

inline constexpr IID IID_IOnlineDataSink = {
    0x57BE485F, 0x2D2A, 0x4AB5, {0xA5, 0xA2, 0xFB, 0xAC, 0x08, 0xD4, 0xC4, 0xAB}};

struct IOnlineDataSink : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetName(IVYRString** name, SHORT* flag) = 0; // 3
    virtual HRESULT STDMETHODCALLTYPE Reserved4() = 0;                             // 4: sampling started
    // Sampling started; `recording` is 0 in monitor mode, where nothing is kept. The six values
    // before it are the host's own.
    virtual HRESULT STDMETHODCALLTYPE SamplingStarted(LONG_PTR value1, LONG_PTR value2, LONG_PTR value3,
                                                      LONG_PTR value4, LONG_PTR value5, LONG_PTR value6,
                                                      SHORT recording) = 0; // 5
    virtual HRESULT STDMETHODCALLTYPE Reserved6() = 0;                      // 6
    // Sampling stopped; `value` may be null.
    virtual HRESULT STDMETHODCALLTYPE SamplingStopped(LONG* value) = 0; // 7
    virtual HRESULT STDMETHODCALLTYPE Reserved8() = 0;                  // 8: sampling stopped
    virtual HRESULT STDMETHODCALLTYPE Reserved9() = 0;                  // 9
    virtual HRESULT STDMETHODCALLTYPE Reserved10() = 0;                 // 10
    virtual HRESULT STDMETHODCALLTYPE Reserved11() = 0;                 // 11
    virtual HRESULT STDMETHODCALLTYPE Reserved12() = 0;                 // 12
    virtual HRESULT STDMETHODCALLTYPE Reserved13(LONG* value) = 0;      // 13
    virtual HRESULT STDMETHODCALLTYPE Reserved14(LONG_PTR value1, LONG_PTR value2, LONG_PTR value3,
                                                 LONG* value) = 0; // 14

protected:
    ~IOnlineDataSink() = default;
};
