// Delivers a message to a handler tree; the target's HandleMessage has run when Deliver returns.
#pragma once

#include "host/api/IHOXMessage.h"
#include "host/api/IMessageHandler.h"
#include "platform/com/Unknown.h"

inline constexpr IID IID_IHOXMessageDispatcher = {
    0x2459F219, 0x72C3, 0x4B20, {0xAB, 0x4D, 0xEA, 0x3E, 0xF4, 0xB8, 0x31, 0x83}};

struct IHOXMessageDispatcher : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Deliver(IHOXMessage* message, IMessageHandler* target) = 0; // 3

protected:
    ~IHOXMessageDispatcher() = default;
};
