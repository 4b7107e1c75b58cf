// The data part of a data file, as IKymoDocument::GetDataDocument hands it out. It also
// answers IKymoDataDocument and IKymoDataInput.
#pragma once

#include "platform/com/Unknown.h"

inline constexpr IID IID_IKymoDataPart = {0x27912287, 0x1DBE, 0x4D7E, {0xBC, 0x4E, 0x23, 0x57, 0x57, 0xFF, 0x70, 0xC1}};

// GetSampleInterval's `which` for the data file as a whole: the interval of its fastest
// channel that is on.
inline constexpr LONG kSampleIntervalOfFile = -2;

struct IKymoDataPart : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Reserved3() = 0;  // 3
    virtual HRESULT STDMETHODCALLTYPE Reserved4() = 0;  // 4
    virtual HRESULT STDMETHODCALLTYPE Reserved5() = 0;  // 5
    virtual HRESULT STDMETHODCALLTYPE Reserved6() = 0;  // 6
    virtual HRESULT STDMETHODCALLTYPE Reserved7() = 0;  // 7
    virtual HRESULT STDMETHODCALLTYPE Reserved8() = 0;  // 8
    virtual HRESULT STDMETHODCALLTYPE Reserved9() = 0;  // 9
    virtual HRESULT STDMETHODCALLTYPE Reserved10() = 0; // 10
    virtual HRESULT STDMETHODCALLTYPE Reserved11() = 0; // 11
    virtual HRESULT STDMETHODCALLTYPE Reserved12() = 0; // 12
    virtual HRESULT STDMETHODCALLTYPE Reserved13() = 0; // 13
    virtual HRESULT STDMETHODCALLTYPE Reserved14() = 0; // 14
    virtual HRESULT STDMETHODCALLTYPE Reserved15() = 0; // 15
    virtual HRESULT STDMETHODCALLTYPE Reserved16() = 0; // 16
    virtual HRESULT STDMETHODCALLTYPE Reserved17() = 0; // 17
    virtual HRESULT STDMETHODCALLTYPE Reserved18() = 0; // 18
    // Seconds; E_INVALIDARG for a `which` that names nothing.
    virtual HRESULT STDMETHODCALLTYPE GetSampleInterval(LONG which, DOUBLE* seconds) = 0; // 19

protected:
    ~IKymoDataPart() = default;
};
