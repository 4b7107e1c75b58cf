// Reports sampling start and stop of a data file to its sinks.
#pragma once

#include "host/api/IOnlineDataSink.h"
#include "platform/com/Unknown.h"

inline constexpr IID IID_IOnlineDataSource = {
    0x19D39820, 0xC842, 0x41C5, {0xAA, 0xA4, 0xB3, 0x63, 0xCA, 0x0B, 0x9B, 0xF7}};

struct IOnlineDataSource : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE AddSink(IOnlineDataSink* sink) = 0;    // 3
    virtual HRESULT STDMETHODCALLTYPE RemoveSink(IOnlineDataSink* sink) = 0; // 4

protected:
    ~IOnlineDataSource() = default;
};
