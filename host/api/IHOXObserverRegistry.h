// Knows every subject an observer is attached to.
#pragma once

#include "host/api/IObserver.h"
#include "platform/com/Unknown.h"

// Detaches an observer through the registry, so the caller need not keep a list of the subjects it
// was attached to.
inline constexpr IID IID_IHOXObserverRegistry = {
    0xAAEA9655, 0x0A0C, 0x4971, {0x9E, 0xD9, 0x22, 0x64, 0x36, 0x1F, 0x90, 0x15}};

struct IHOXObserverRegistry : IUnknown {
    // Seven placeholders fill slots 3 to 9 and keep RemoveObserver at 10.
    virtual HRESULT STDMETHODCALLTYPE Reserved3() = 0;                         // 3
    virtual HRESULT STDMETHODCALLTYPE Reserved4() = 0;                         // 4
    virtual HRESULT STDMETHODCALLTYPE Reserved5() = 0;                         // 5
    virtual HRESULT STDMETHODCALLTYPE Reserved6() = 0;                         // 6
    virtual HRESULT STDMETHODCALLTYPE Reserved7() = 0;                         // 7
    virtual HRESULT STDMETHODCALLTYPE Reserved8() = 0;                         // 8
    virtual HRESULT STDMETHODCALLTYPE Reserved9() = 0;                         // 9
    // The call names no subject, so it cannot be limited to one of several attachments.
    virtual HRESULT STDMETHODCALLTYPE RemoveObserver(IObserver* observer) = 0; // 10

protected:
    ~IHOXObserverRegistry() = default;
};
