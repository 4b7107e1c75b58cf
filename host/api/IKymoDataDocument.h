// The recorded data of a data file: its records (blocks) and channels.
#pragma once

#include "platform/com/Unknown.h"

inline constexpr IID IID_IKymoDataDocument = {
    0xAF26AD7F, 0x7462, 0x42F9, {0xBD, 0xC5, 0xE7, 0x59, 0xD1, 0xAA, 0x4E, 0x94}};

// The kind of value of a channel's samples that GetChannelSampleInterval is asked for.
inline constexpr LONG kChannelKindSamples = 0x40000000;
// The record that the next sampling adds, for a question about the current settings.
inline constexpr LONG kRecordNext = 0x7FFFFFFE;

struct IKymoDataDocument : IUnknown {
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
    virtual HRESULT STDMETHODCALLTYPE Reserved19() = 0; // 19
    // Seconds between two samples of the channel in the record; E_INVALIDARG for a channel or
    // record that the data file does not have.
    virtual HRESULT STDMETHODCALLTYPE GetChannelSampleInterval(LONG kind, LONG record, LONG channel,
                                                               DOUBLE* seconds) = 0; // 20

protected:
    ~IKymoDataDocument() = default;
};
