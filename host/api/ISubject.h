// Something that observers watch; AttachForEvent has the observer notified for that event id.
#pragma once

#include "platform/com/Unknown.h"

// Lets observers attach to a subject, wholly or for one event id, and detach again. IObserver is
// only declared here because its header includes this one; pointers need no full type, and
// including it back would be circular.
struct IObserver;

inline constexpr IID IID_ISubject = {0xA9E259EF, 0xBA92, 0x4E4D, {0xA6, 0x16, 0x4A, 0xD2, 0x8B, 0x27, 0x1B, 0xBA}};

struct ISubject : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE QueryEvent(DWORD eventId) = 0;                                         // 3
    virtual HRESULT STDMETHODCALLTYPE Attach(IObserver* observer) = 0;                                       // 4
    virtual HRESULT STDMETHODCALLTYPE Detach(IObserver* observer) = 0;                                       // 5
    virtual HRESULT STDMETHODCALLTYPE AttachForEvent(IObserver* observer, DWORD eventId, LONG reserved) = 0; // 6

protected:
    ~ISubject() = default;
};
