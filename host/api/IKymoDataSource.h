// A channel data source that also says which channels it switches on, their ranges and the
// value its record starts with.
#pragma once

#include "host/api/IVYRChannelDataSource.h"

inline constexpr IID IID_IKymoDataSource = {0x430A7866, 0x5E12, 0xE3C7, {0x9C, 0xB0, 0x95, 0xDB, 0xF6, 0x00, 0x08, 0x4F}};

// The module's bit-set interface: a set of 0-based channels.
struct IVYRBitset;

struct IKymoDataSource : IVYRChannelDataSource {
    virtual HRESULT STDMETHODCALLTYPE SetChannels(IVYRBitset* channels) = 0;    // 8
    virtual HRESULT STDMETHODCALLTYPE AddChannels(IVYRBitset* channels) = 0;    // 9
    virtual HRESULT STDMETHODCALLTYPE RemoveChannels(IVYRBitset* channels) = 0; // 10
    // One code per channel; a negative code gives the channel the range -10 to 10.
    virtual HRESULT STDMETHODCALLTYPE SetChannelRangeCodes(LONG count, const LONG* codes) = 0; // 11
    virtual HRESULT STDMETHODCALLTYPE SetStartParameter(LONG value) = 0;                       // 12

protected:
    ~IKymoDataSource() = default;
};
