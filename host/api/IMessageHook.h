// Sees a data file's messages; handed to the host by pointer, so it has no interface id.
#pragma once

#include "host/api/IHOXMessage.h"
#include "platform/com/Unknown.h"

struct IMessageHook : IUnknown {
    virtual LONG STDMETHODCALLTYPE OnMessageHook(IHOXMessage* message, LONG_PTR value1, LONG_PTR value2) = 0; // 3

protected:
    ~IMessageHook() = default;
};
