// Handles a message; HandleMessage answers 1 when it was handled, 0 otherwise.
#pragma once

#include "host/api/IHOXMessage.h"
#include "platform/com/Unknown.h"

inline constexpr IID IID_ISimpleMessageHandler = {
    0x8C70AB33, 0x98F6, 0x41B0, {0x96, 0xD2, 0xB9, 0xAC, 0x81, 0xB7, 0x88, 0x9B}};

struct ISimpleMessageHandler : IUnknown {
    virtual LONG STDMETHODCALLTYPE HandleMessage(IHOXMessage* message) = 0; // 3

protected:
    ~ISimpleMessageHandler() = default;
};
