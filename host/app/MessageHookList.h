// The message hooks of a data file (IMessageHookRegistry): modules' documents register one to
// see the file's messages, the document messages as they reach the file's observers and the
// messages sent to the file, each before anybody else handles it. Hooks only watch: what they
// answer changes nothing.
#pragma once

#include "host/api/IMessageHookRegistry.h"
#include "host/app/RegistrationList.h"
#include "host/app/TearOff.h"

namespace Kymorex {

class DataDocument;

class MessageHookList final : public IMessageHookRegistry, private TearOff<DataDocument> {
public:
    // More hooks than this on one file are a mistake.
    static constexpr std::size_t kHookLimit = 64;

    explicit MessageHookList(DataDocument& owner) : TearOff(owner) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return OwnerAddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return OwnerRelease(); }

    // S_OK, also for a hook registered already (it is called once); E_POINTER for null,
    // E_FAIL once kHookLimit hooks are registered.
    HRESULT STDMETHODCALLTYPE RegisterHook(IMessageHook* hook) override;
    // S_OK, or S_FALSE for a hook that is not registered.
    HRESULT STDMETHODCALLTYPE UnregisterHook(IMessageHook* hook) override;

    // Each hook in the order it registered, hooks that leave meanwhile skipped.
    void Offer(IHOXMessage* message);
    std::size_t Count() const noexcept { return mHooks.Count(); }
    // Forgets every hook without calling it.
    void Clear() noexcept { mHooks.Clear(); }

private:
    RegistrationList<IMessageHook> mHooks{kHookLimit};
};

} // namespace Kymorex
