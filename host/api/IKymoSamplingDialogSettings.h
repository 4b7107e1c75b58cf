// What a data file's sampling dialog keeps beyond its channels: a flag and a number that make
// sampling behave otherwise than an unattended recording expects. Either one set counts as the
// dialog having settings enabled. Modules turn them off by sending the data file the messages
// below of the host's sampling-dialog class (GUID_HostSamplingDialog), each with a 32-bit
// payload of 1.
#pragma once

#include "platform/com/Unknown.h"
#include "platform/com/Variant.h"
#include "platform/win32/WinTypes.h"

inline constexpr IID IID_IKymoSamplingDialogSettings = {
    0xCD82272C, 0x5EFA, 0x402C, {0x8B, 0xC1, 0x79, 0xBA, 0x26, 0x4F, 0x12, 0x53}};

// Codes of the sampling-dialog messages, sent in this order.
inline constexpr WORD kSamplingDialogClearFlag = 9;   // the flag setting goes off
inline constexpr WORD kSamplingDialogClearNumber = 7; // the number setting goes to 0
inline constexpr LONG kSamplingDialogClearPayload = 1;

struct IKymoSamplingDialogSettings : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Reserved3() = 0; // 3
    virtual HRESULT STDMETHODCALLTYPE Reserved4() = 0; // 4
    virtual HRESULT STDMETHODCALLTYPE Reserved5() = 0; // 5
    virtual HRESULT STDMETHODCALLTYPE Reserved6() = 0; // 6
    // Non-zero: the setting is on.
    virtual HRESULT STDMETHODCALLTYPE GetNumberSetting(LONG* value) = 0;    // 7
    virtual HRESULT STDMETHODCALLTYPE Reserved8() = 0;                      // 8
    virtual HRESULT STDMETHODCALLTYPE Reserved9() = 0;                      // 9
    virtual HRESULT STDMETHODCALLTYPE Reserved10() = 0;                     // 10
    virtual HRESULT STDMETHODCALLTYPE Reserved11() = 0;                     // 11
    virtual HRESULT STDMETHODCALLTYPE Reserved12() = 0;                     // 12
    virtual HRESULT STDMETHODCALLTYPE Reserved13() = 0;                     // 13
    virtual HRESULT STDMETHODCALLTYPE Reserved14() = 0;                     // 14
    virtual HRESULT STDMETHODCALLTYPE Reserved15() = 0;                     // 15
    virtual HRESULT STDMETHODCALLTYPE Reserved16() = 0;                     // 16
    virtual HRESULT STDMETHODCALLTYPE Reserved17() = 0;                     // 17
    virtual HRESULT STDMETHODCALLTYPE Reserved18() = 0;                     // 18
    virtual HRESULT STDMETHODCALLTYPE Reserved19() = 0;                     // 19
    virtual HRESULT STDMETHODCALLTYPE Reserved20() = 0;                     // 20
    virtual HRESULT STDMETHODCALLTYPE Reserved21() = 0;                     // 21
    virtual HRESULT STDMETHODCALLTYPE Reserved22() = 0;                     // 22
    virtual HRESULT STDMETHODCALLTYPE Reserved23() = 0;                     // 23
    virtual HRESULT STDMETHODCALLTYPE Reserved24() = 0;                     // 24
    virtual HRESULT STDMETHODCALLTYPE Reserved25() = 0;                     // 25
    virtual HRESULT STDMETHODCALLTYPE Reserved26() = 0;                     // 26
    virtual HRESULT STDMETHODCALLTYPE Reserved27() = 0;                     // 27
    virtual HRESULT STDMETHODCALLTYPE Reserved28() = 0;                     // 28
    virtual HRESULT STDMETHODCALLTYPE Reserved29() = 0;                     // 29
    virtual HRESULT STDMETHODCALLTYPE Reserved30() = 0;                     // 30
    virtual HRESULT STDMETHODCALLTYPE Reserved31() = 0;                     // 31
    virtual HRESULT STDMETHODCALLTYPE Reserved32() = 0;                     // 32
    virtual HRESULT STDMETHODCALLTYPE Reserved33() = 0;                     // 33
    virtual HRESULT STDMETHODCALLTYPE GetFlagSetting(VARIANT_BOOL* on) = 0; // 34

protected:
    ~IKymoSamplingDialogSettings() = default;
};
