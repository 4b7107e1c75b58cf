// The host's progress windows, offered to modules through the framework's class registry
// (GUID_HostProgressClass, index kProgressFactoryIndex). There is no screen: a window opening
// is a moment of the modal script (kind "Progress", caption the title, text the text), which
// may bring the user's press of Stop at some percentage; without one the window runs to its
// end. The window keeps what it was last told, and the timeline notes a Stop.
#pragma once

#include "host/api/IKymoProgressFactory.h"

#include <atomic>
#include <string>

namespace Kymorex {

class Timeline;

class ProgressWindows final : public IKymoProgressFactory {
public:
    // One reference, the caller's. `timeline` may be null.
    static ProgressWindows* Create(Timeline* timeline);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE Reserved3() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved4() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved5() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved6() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved7() override { return E_NOTIMPL; }
    // A new window with one reference, the caller's; null texts are empty ones. The window
    // closes with its last reference.
    HRESULT STDMETHODCALLTYPE CreateProgress(LONG reserved1, IVYRString* title, IVYRString* text,
                                             IVYRString* buttonText, LONG reserved2,
                                             IKymoProgress** progress) override;

private:
    explicit ProgressWindows(Timeline* timeline) : mTimeline(timeline) {}
    ~ProgressWindows() = default;

    std::atomic<ULONG> mReferences{1};
    Timeline* mTimeline;
};

} // namespace Kymorex
