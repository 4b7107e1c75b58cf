// Where a data input takes the samples of a record's channels from.
#pragma once

#include "host/api/IEnumFloatEx.h"

inline constexpr IID IID_IVYRChannelDataSource = {
    0xFD2D2BB4, 0xAAD9, 0xBE80, {0x35, 0x99, 0x61, 0xE5, 0x6C, 0x35, 0x83, 0xB4}};

struct IVYRChannelDataSource : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Reserved3() = 0; // 3
    // The samples of the 0-based channel, from the record's start.
    virtual HRESULT STDMETHODCALLTYPE GetChannelData(LONG reserved, LONG channel, IEnumFloatEx** samples) = 0; // 4
    virtual HRESULT STDMETHODCALLTYPE Reserved5() = 0;                                                         // 5
    // The same as GetTickCount.
    virtual HRESULT STDMETHODCALLTYPE GetRecordLength(LONG* ticks) = 0; // 6
    // The record's length in ticks.
    virtual HRESULT STDMETHODCALLTYPE GetTickCount(LONG* ticks) = 0; // 7

protected:
    ~IVYRChannelDataSource() = default;
};
