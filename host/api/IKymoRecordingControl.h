// The recording side of a data file: its inputs, its device, its sampling state and its
// sampling setup.
#pragma once

#include "host/api/IKymoSamplingSetup.h"
#include "host/api/IVYRString.h"
#include "platform/com/Unknown.h"
#include "platform/com/Variant.h"

// Answers questions about a data file's recording side without starting or stopping anything
// through its named methods; starting and stopping are done by IKymoDocument's RecordFor and
// StopSampling. Yes-or-no answers come through VARIANT_BOOL out parameters, next to an HRESULT
// that tells whether the question was answered at all. GetSamplingSetup leads on to the settings
// of the sampling dialog.
inline constexpr IID IID_IKymoRecordingControl = {
    0x2A608A38, 0x34A3, 0x4C45, {0xBE, 0x70, 0x01, 0x93, 0x39, 0x98, 0xF3, 0x05}};

struct IKymoRecordingControl : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Reserved3() = 0;                                                  // 3
    virtual HRESULT STDMETHODCALLTYPE Reserved4() = 0;                                                  // 4
    virtual HRESULT STDMETHODCALLTYPE Reserved5() = 0;                                                  // 5
    // The count comes through the out parameter, unlike IKymoDocument's GetNumberOfChannels, which
    // returns it. Inputs and channels are asked for separately, so do not use one count for the
    // other.
    virtual HRESULT STDMETHODCALLTYPE GetInputCount(LONG reserved, LONG* count) = 0;                    // 6
    virtual HRESULT STDMETHODCALLTYPE Reserved7() = 0;                                                  // 7
    virtual HRESULT STDMETHODCALLTYPE Reserved8() = 0;                                                  // 8
    virtual HRESULT STDMETHODCALLTYPE Reserved9() = 0;                                                  // 9
    virtual HRESULT STDMETHODCALLTYPE Reserved10() = 0;                                                 // 10
    virtual HRESULT STDMETHODCALLTYPE Reserved11() = 0;                                                 // 11
    virtual HRESULT STDMETHODCALLTYPE Reserved12() = 0;                                                 // 12
    virtual HRESULT STDMETHODCALLTYPE Reserved13() = 0;                                                 // 13
    // A true VARIANT_BOOL is -1, so compare able with VARIANT_FALSE; a comparison with TRUE, which
    // is 1, would fail for a yes.
    virtual HRESULT STDMETHODCALLTYPE CanStartRecording(LONG reserved, VARIANT_BOOL* able) = 0;         // 14
    virtual HRESULT STDMETHODCALLTYPE IsRecording(LONG reserved, VARIANT_BOOL* recording) = 0;          // 15
    // Here reserved is a pointer, while IsRecording takes a LONG. The two differ in size on 64-bit
    // builds, so keep the types as declared.
    virtual HRESULT STDMETHODCALLTYPE IsSampling(void* reserved, VARIANT_BOOL* sampling) = 0;           // 16
    virtual HRESULT STDMETHODCALLTYPE Reserved17() = 0;                                                 // 17
    // Gives a bare IUnknown; query it for the interface needed.
    virtual HRESULT STDMETHODCALLTYPE GetDevice(LONG reserved1, LONG reserved2, IUnknown** device) = 0; // 18
    // Three results come back: the HRESULT for the call, able for the answer, and message as a
    // string object. Set message to null before the call, so that afterwards a null test shows
    // whether there is a string to read and release.
    virtual HRESULT STDMETHODCALLTYPE CanStartSampling(void* reserved, VARIANT_BOOL* able,
                                                       IVYRString** message) = 0; // 19
    virtual HRESULT STDMETHODCALLTYPE Reserved20() = 0;                           // 20
    virtual HRESULT STDMETHODCALLTYPE Reserved21() = 0;                           // 21
    virtual HRESULT STDMETHODCALLTYPE Reserved22() = 0;                           // 22
    virtual HRESULT STDMETHODCALLTYPE Reserved23() = 0;                           // 23
    virtual HRESULT STDMETHODCALLTYPE Reserved24() = 0;                           // 24
    virtual HRESULT STDMETHODCALLTYPE Reserved25() = 0;                           // 25
    virtual HRESULT STDMETHODCALLTYPE Reserved26() = 0;                           // 26
    virtual HRESULT STDMETHODCALLTYPE Reserved27() = 0;                           // 27
    virtual HRESULT STDMETHODCALLTYPE Reserved28() = 0;                           // 28
    virtual HRESULT STDMETHODCALLTYPE Reserved29() = 0;                           // 29
    virtual HRESULT STDMETHODCALLTYPE Reserved30() = 0;                           // 30
    virtual HRESULT STDMETHODCALLTYPE Reserved31() = 0;                           // 31
    virtual HRESULT STDMETHODCALLTYPE Reserved32() = 0;                           // 32
    virtual HRESULT STDMETHODCALLTYPE Reserved33() = 0;                           // 33
    virtual HRESULT STDMETHODCALLTYPE Reserved34() = 0;                           // 34
    // The sampling setup of the data file; null when it has none.
    virtual HRESULT STDMETHODCALLTYPE GetSamplingSetup(IKymoSamplingSetup** setup) = 0; // 35

protected:
    ~IKymoRecordingControl() = default;
};
