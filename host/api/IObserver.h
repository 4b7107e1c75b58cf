// Receives a subject's notifications; Register attaches it to what the subject offers.
#pragma once

#include "host/api/ISubject.h"
#include "platform/com/Unknown.h"

inline constexpr IID IID_IObserver = {0x67B9199F, 0x535F, 0x4872, {0xA2, 0x46, 0xD4, 0x4B, 0x22, 0x53, 0xBD, 0xAA}};

struct IObserver : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Register(ISubject* subject) = 0;                                              // 3
    virtual HRESULT STDMETHODCALLTYPE Notify(IUnknown* source, DWORD eventId, LONG reserved, const void* data) = 0; // 4

protected:
    ~IObserver() = default;
};
