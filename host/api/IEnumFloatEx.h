// A sequence of float samples of one channel, read from a position that counts samples. A
// sequence may still grow (a record that is being sampled): Next then gives what there is, and
// IsAtEnd tells whether more can come.
#pragma once

#include "platform/com/Unknown.h"

inline constexpr IID IID_IEnumFloatEx = {0xF1BC0F0C, 0xE1A8, 0xC32E, {0x9E, 0x3B, 0x2E, 0x77, 0xE0, 0xB9, 0x3D, 0xAF}};

// Samples of the sequence per tick of its record, numerator / denominator (1/2 for a channel at
// half the record's tick rate), then a reserved 0.
struct KymoRateRatio {
    LONGLONG numerator;
    LONGLONG denominator;
    LONGLONG reserved;
};

static_assert(sizeof(KymoRateRatio) == 24);

struct IEnumFloatEx : IUnknown {
    // A new sequence over the same samples (where it starts is the implementation's).
    virtual HRESULT STDMETHODCALLTYPE Clone(IEnumFloatEx** clone) = 0; // 3
    // Moves the position by `count` (back when negative), within the samples there are; the
    // distance moved goes to `skipped`.
    virtual HRESULT STDMETHODCALLTYPE Skip(LONG count, LONG* skipped) = 0; // 4
    virtual HRESULT STDMETHODCALLTYPE GetPosition(LONG* position) = 0;     // 5
    // S_OK at the end of a sequence that cannot grow any more; S_FALSE while samples are left
    // or may still come.
    virtual HRESULT STDMETHODCALLTYPE IsAtEnd() = 0;                           // 6
    virtual HRESULT STDMETHODCALLTYPE GetRateRatio(KymoRateRatio* ratio) = 0; // 7
    // Up to `count` samples from the position, which moves past them; S_FALSE with 0 samples
    // when there are none now.
    virtual HRESULT STDMETHODCALLTYPE Next(LONG count, float* samples, LONG* got) = 0; // 8

protected:
    ~IEnumFloatEx() = default;
};
