// Register transfers with the device on one of the inputs of a recording unit.
#pragma once

#include "platform/com/Unknown.h"

// What GetInputInfo fills; the caller sets size to sizeof(KymoInputInfo) first.
struct KymoInputInfo {
    DWORD size;
    BYTE reserved[7];
    BYTE deviceType;
};
static_assert(sizeof(KymoInputInfo) == 12);

inline constexpr BYTE kDeviceTypeTRPod = 24;

inline constexpr IID IID_IKymoDeviceIO = {0x73129435, 0x300A, 0x4C59, {0x98, 0x6B, 0x2A, 0x28, 0xC4, 0x21, 0x95, 0x2E}};

struct IKymoDeviceIO : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetInputInfo(LONG input, LONG reserved, KymoInputInfo* info) = 0; // 3
    virtual HRESULT STDMETHODCALLTYPE WriteRegisters(LONG input, LONG reserved, BYTE registerNumber, WORD count,
                                                     const BYTE* bytes) = 0; // 4
    virtual HRESULT STDMETHODCALLTYPE ReadRegisters(LONG input, LONG reserved, BYTE registerNumber, WORD count,
                                                    BYTE* bytes) = 0; // 5

protected:
    ~IKymoDeviceIO() = default;
};
