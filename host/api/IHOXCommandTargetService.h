// The framework service (kServiceCommandTargets) that keeps the command targets of document
// classes: the handler of a class for the commands of a message class.
#pragma once

#include "host/api/IHOXCommandHandler.h"
#include "platform/com/Guid.h"
#include "platform/com/Unknown.h"

inline constexpr IID IID_IHOXCommandTargetService = {
    0xE0D13F74, 0x3590, 0x4D2C, {0x8D, 0x52, 0x5F, 0x3F, 0x8F, 0xB6, 0x5A, 0x93}};

struct IHOXCommandTargetService : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Reserved3() = 0; // 3
    virtual HRESULT STDMETHODCALLTYPE Reserved4() = 0; // 4
    virtual HRESULT STDMETHODCALLTYPE Reserved5() = 0; // 5
    virtual HRESULT STDMETHODCALLTYPE Reserved6() = 0; // 6
    // The holder stands for the registration: it lasts until the holder's last reference goes.
    // The handler is not counted; the class keeps the holder no longer than it lives.
    virtual HRESULT STDMETHODCALLTYPE RegisterTarget(REFGUID messageClass, IHOXCommandHandler* handler,
                                                     LONG_PTR argument, IUnknown** holder) = 0; // 7

protected:
    ~IHOXCommandTargetService() = default;
};
