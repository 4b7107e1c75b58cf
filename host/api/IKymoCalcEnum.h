// One calculation over a record of a data file, made by an enumerator class (IEnumClass): it is
// given its text, the channel data it reads and a position, and then answers IEventEnum when the
// text is an event expression or IEnumFloatEx when it is an arithmetic formula.
#pragma once

#include "host/api/IUnitName.h"
#include "host/api/IVYRString.h"
#include "platform/com/Unknown.h"

inline constexpr IID IID_IKymoCalcEnum = {0x42A1100C, 0x41B7, 0xECED, {0xAD, 0xDF, 0xF4, 0x1F, 0xE2, 0x05, 0xC7, 0x01}};

// SetSources flags: the sources belong to a record that is still being sampled.
inline constexpr DWORD kCalcSourcesOnline = 0xC0000000;

struct IKymoCalcEnum : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Reserved3() = 0; // 3
    virtual HRESULT STDMETHODCALLTYPE Reserved4() = 0; // 4
    // E_INVALIDARG for a text that is no calculation, with the reason in `error` (which may be
    // null); the calculation is then unchanged.
    virtual HRESULT STDMETHODCALLTYPE SetExpression(IVYRString* text, IVYRString** error) = 0; // 5
    virtual HRESULT STDMETHODCALLTYPE Reserved6() = 0;                                         // 6
    virtual HRESULT STDMETHODCALLTYPE Reserved7() = 0;                                         // 7
    // The data of the channels that the text refers to, in the order they first appear in it
    // (each an object that answers IEnumFloatEx), their units, and the seconds between two
    // samples. The calculation holds the data until DetachSources.
    virtual HRESULT STDMETHODCALLTYPE SetSources(LONG record, LONG count, IUnknown** data, IUnitName** units,
                                                 DOUBLE interval, DWORD flags) = 0; // 8
    // The tick from which results are wanted.
    virtual HRESULT STDMETHODCALLTYPE SetPosition(LONG tick) = 0; // 9
    virtual HRESULT STDMETHODCALLTYPE DetachSources() = 0;        // 10

protected:
    ~IKymoCalcEnum() = default;
};
