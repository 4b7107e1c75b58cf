// The host part of a module's document: the COM object to which the module's document passes
// every interface request that it does not answer itself, and the messages that it does not
// handle. Those messages go on to the host object that the document was made for, when that
// object handles messages (a data file saves itself on a save request).
#pragma once

#include "host/api/IMessageHandler.h"

#include <atomic>

namespace Hox {

class HostDocumentPart final : public IMessageHandler {
public:
    // A new host part with one reference, the caller's. The three objects are kept as
    // addresses only: the document owns its host part, and a reference back would keep both
    // alive for ever.
    static HostDocumentPart* Create(IUnknown* documentClass, IUnknown* hostObject, IUnknown* document, BYTE flag);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // The host object's answer (ISimpleMessageHandler); 0 when it handles no messages.
    LONG STDMETHODCALLTYPE HandleMessage(IHOXMessage* message) override;
    // The host side has no hooks of its own.
    HRESULT STDMETHODCALLTYPE AddHook(IMessageHandler* hook) override;
    HRESULT STDMETHODCALLTYPE RemoveHook(IMessageHandler* hook) override;
    HRESULT STDMETHODCALLTYPE SetParent(IMessageHandler* parent) override;
    // The parent's root, or this part while it has no parent.
    HRESULT STDMETHODCALLTYPE GetRoot(IMessageHandler** root) override;
    BOOL STDMETHODCALLTYPE ShouldHandle(IHOXMessage* message) override;

    IUnknown* DocumentClass() const { return mDocumentClass; }
    IUnknown* HostObject() const { return mHostObject; }
    // The document's identity, asked of the document while the part was made.
    IUnknown* Document() const { return mDocument; }
    BYTE Flag() const { return mFlag; }
    void SetDocument(IUnknown* document) { mDocument = document; }

private:
    HostDocumentPart(IUnknown* documentClass, IUnknown* hostObject, IUnknown* document, BYTE flag);
    ~HostDocumentPart() = default;

    std::atomic<ULONG> mReferences{1};
    IUnknown* const mDocumentClass;
    IUnknown* const mHostObject;
    IUnknown* mDocument;
    const BYTE mFlag;
    std::atomic<IMessageHandler*> mParent{nullptr};
};

} // namespace Hox
