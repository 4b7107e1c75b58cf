// The host part of a module's document class: the host's side of the class (IDocumentClass),
// which keeps the class's documents, and the class's first say on commands. It has no
// commands of its own, so it leaves every command to the module's class.
#pragma once

#include "host/api/IDocumentClass.h"
#include "host/api/IHOXCommandHandler.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace Hox {

class HostDocumentClassPart final : public IDocumentClass, public IHOXCommandHandler {
public:
    // A new host part with one reference, the caller's. The document class is kept as an
    // address only: it owns its host part.
    static HostDocumentClassPart* Create(IUnknown* documentClass, BYTE registrationFlag);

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
    HRESULT STDMETHODCALLTYPE Reserved12() override;
    HRESULT STDMETHODCALLTYPE Reserved13() override;
    // Documents are kept as addresses only: each holds its class. A document kept already is
    // kept once.
    HRESULT STDMETHODCALLTYPE AddDocument(IUnknown* document) override;
    HRESULT STDMETHODCALLTYPE Reserved15() override;
    // S_FALSE for a document that is not kept.
    HRESULT STDMETHODCALLTYPE RemoveDocument(IUnknown* document) override;

    // S_FALSE: not the host's command.
    HRESULT STDMETHODCALLTYPE OnCommand(DWORD id) override;
    HRESULT STDMETHODCALLTYPE QueryCommandState(DWORD id, IUnknown* state) override;
    HRESULT STDMETHODCALLTYPE InvokeCommand(DWORD id, DWORD kind, LONG_PTR argument, LONG_PTR value) override;

    IUnknown* DocumentClass() const { return mDocumentClass; }
    BYTE RegistrationFlag() const { return mRegistrationFlag; }
    std::vector<IUnknown*> Documents() const;

private:
    HostDocumentClassPart(IUnknown* documentClass, BYTE registrationFlag)
        : mDocumentClass(documentClass), mRegistrationFlag(registrationFlag)
    {
    }
    ~HostDocumentClassPart() = default;

    std::atomic<ULONG> mReferences{1};
    IUnknown* const mDocumentClass;
    const BYTE mRegistrationFlag;
    mutable std::mutex mLock;
    std::vector<IUnknown*> mDocuments;
};

} // namespace Hox
