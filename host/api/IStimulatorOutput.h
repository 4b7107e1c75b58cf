// The stimulator's output parameters, as a device answers them.
#pragma once

#include "platform/com/Unknown.h"

// Reads and writes two floating-point output parameters of a stimulator: the getters fill the
// caller's DOUBLE, the setters take theirs by value.
inline constexpr IID IID_IStimulatorOutput = {
    0x89AE266F, 0xDAEA, 0x432A, {0x9A, 0xF8, 0x6A, 0x14, 0xFE, 0xC5, 0xDB, 0xDA}};

struct IStimulatorOutput : IUnknown {
    // The four reserved entries fill slots 3 to 6 after IUnknown's three, which puts GetParameter1
    // at 7; removing one would shift both pairs.
    virtual HRESULT STDMETHODCALLTYPE Reserved3() = 0;                  // 3
    virtual HRESULT STDMETHODCALLTYPE Reserved4() = 0;                  // 4
    virtual HRESULT STDMETHODCALLTYPE Reserved5() = 0;                  // 5
    virtual HRESULT STDMETHODCALLTYPE Reserved6() = 0;                  // 6
    virtual HRESULT STDMETHODCALLTYPE GetParameter1(DOUBLE* value) = 0; // 7
    virtual HRESULT STDMETHODCALLTYPE GetParameter2(DOUBLE* value) = 0; // 8
    virtual HRESULT STDMETHODCALLTYPE SetParameter1(DOUBLE value) = 0;  // 9
    virtual HRESULT STDMETHODCALLTYPE SetParameter2(DOUBLE value) = 0;  // 10

protected:
    ~IStimulatorOutput() = default;
};
