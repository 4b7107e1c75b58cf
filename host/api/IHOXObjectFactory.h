// The host's factory of small value objects: channel units with their scaling, unit names.
#pragma once

#include "host/api/IUnitName.h"
#include "platform/com/Unknown.h"

#include <cstddef>

inline constexpr IID IID_IHOXObjectFactory = {
    0xC514D4CF, 0x27D3, 0x3E1F, {0x81, 0x9E, 0x34, 0x3E, 0x4E, 0xB2, 0x03, 0xF7}};

// How a channel's raw values become values in its unit (scale x raw + offset) and the range the
// values keep to; 34 bytes of fields padded to 40.
struct KymoChannelScaling {
    DOUBLE scale;
    DOUBLE offset;
    float upperBound;
    float lowerBound;
    LONG valueType; // 2: float
    LONG flags;     // 1
    SHORT reserved;
};

static_assert(offsetof(KymoChannelScaling, upperBound) == 16);
static_assert(offsetof(KymoChannelScaling, valueType) == 24);
static_assert(offsetof(KymoChannelScaling, reserved) == 32);
static_assert(sizeof(KymoChannelScaling) == 40);

struct IHOXObjectFactory : IUnknown {
    // A channel's unit object: the unit with its scaling. E_INVALIDARG for a scaling that is not
    // finite or whose bounds are the wrong way round.
    virtual HRESULT STDMETHODCALLTYPE CreateScaledUnit(LONG reserved1, const KymoChannelScaling* scaling,
                                                       const OLECHAR* unit, LONG reserved2, LONG reserved3,
                                                       IUnknown** object) = 0; // 3
    virtual HRESULT STDMETHODCALLTYPE Reserved4() = 0;                         // 4
    virtual HRESULT STDMETHODCALLTYPE Reserved5() = 0;                         // 5
    virtual HRESULT STDMETHODCALLTYPE Reserved6() = 0;                         // 6
    virtual HRESULT STDMETHODCALLTYPE Reserved7() = 0;                         // 7
    virtual HRESULT STDMETHODCALLTYPE Reserved8() = 0;                         // 8
    virtual HRESULT STDMETHODCALLTYPE Reserved9() = 0;                         // 9
    virtual HRESULT STDMETHODCALLTYPE Reserved10() = 0;                        // 10
    virtual HRESULT STDMETHODCALLTYPE Reserved11() = 0;                        // 11
    virtual HRESULT STDMETHODCALLTYPE Reserved12() = 0;                        // 12
    virtual HRESULT STDMETHODCALLTYPE Reserved13() = 0;                        // 13
    virtual HRESULT STDMETHODCALLTYPE Reserved14() = 0;                        // 14
    virtual HRESULT STDMETHODCALLTYPE Reserved15() = 0;                        // 15
    virtual HRESULT STDMETHODCALLTYPE Reserved16() = 0;                        // 16
    // A unit name; E_INVALIDARG for an empty unit or an unknown prefix code.
    virtual HRESULT STDMETHODCALLTYPE CreateUnitName(LONG prefix, const OLECHAR* unit, LONG reserved,
                                                     IUnitName** name) = 0; // 17

protected:
    ~IHOXObjectFactory() = default;
};
