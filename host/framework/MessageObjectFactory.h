// The framework's factory of base messages: messages that name a target object by a two-word
// id and a message class, on which the message service builds the messages sent to it.
#pragma once

#include "host/api/IHOXMessageObjectFactory.h"

#include <atomic>

namespace Hox {

class MessageObjectFactory final : public IHOXMessageObjectFactory {
public:
    // A new factory with one reference, the creator's.
    static MessageObjectFactory* Create();

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE Reserved3() override;
    HRESULT STDMETHODCALLTYPE Reserved4() override;
    HRESULT STDMETHODCALLTYPE Reserved5() override;
    HRESULT STDMETHODCALLTYPE Reserved6() override;
    HRESULT STDMETHODCALLTYPE Reserved7() override;
    HRESULT STDMETHODCALLTYPE Reserved8() override;
    HRESULT STDMETHODCALLTYPE Reserved9() override;
    HRESULT STDMETHODCALLTYPE Reserved10() override;
    HRESULT STDMETHODCALLTYPE Reserved11() override;
    // A message without payload or flags that names the object.
    HRESULT STDMETHODCALLTYPE CreateBaseMessage(DWORD id, DWORD objectIdLow, DWORD objectIdHigh, REFGUID messageClass,
                                                IHOXMessage** message) override;

private:
    MessageObjectFactory() = default;
    ~MessageObjectFactory() = default;

    std::atomic<ULONG> mReferences{1};
};

} // namespace Hox
