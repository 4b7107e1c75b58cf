// Where the host keeps the placements of persistent windows, by their 64-bit window id.
#pragma once

#include "host/api/IHOXMessage.h"
#include "platform/com/Unknown.h"

inline constexpr IID IID_IKymoWindowPlacementStore = {
    0x3E1F7A52, 0x90C4, 0x4B8D, {0xA6, 0x21, 0x5C, 0x0E, 0x7B, 0x94, 0x3D, 0x18}};

struct IKymoWindowPlacementStore : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Reserved3() = 0; // 3
    // `request` is a base message of kMsgWindowPosition naming the window id. The reply is the
    // remembered position as a position message (its IUnknown, one reference for the caller):
    // S_OK. Nothing remembered: S_FALSE and null.
    virtual HRESULT STDMETHODCALLTYPE RecallPlacement(IHOXMessage* request, IUnknown** reply) = 0; // 4

protected:
    ~IKymoWindowPlacementStore() = default;
};
