// The base of a module's documents. On construction it has the framework's document service
// make the host part that cooperates with it; whatever the document does not answer itself
// (interfaces, messages, notifications) goes on to that host part. Without a class registry
// or document service there is no host part: the document still works on its own, and what
// it would pass on is not answered.
#pragma once

#include "base/CComObjectRoot.h"
#include "base/String.h"
#include "host/api/ICustomDocument2.h"
#include "host/api/IDocumentClass.h"
#include "host/api/IKymoDocumentContainer.h"
#include "hostclient/HOXEventHandlerT.h"

class HOXDocument : public ICustomDocument2, public HOXEventHandlerT<1>, public VYR::CComObjectRoot {
public:
    // Flag bit 30 is passed to the document service.
    static constexpr DWORD kHostFlagBit = 1u << 30;

    HOXDocument(IUnknown* hostObject, IUnknown* documentClass, DWORD flags);

    // ICustomDocument, ICustomDocument2, IMessageHandler, IHOXCommandHandler and IObserver;
    // IID_IHOXHostDocumentPart is refused; every other interface is the host part's to answer.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    // Deletes the object at zero.
    ULONG STDMETHODCALLTYPE Release() override;

    // ICustomDocument
    HRESULT STDMETHODCALLTYPE GetTitle(BSTR* title) override;
    HRESULT STDMETHODCALLTYPE GetBoolProperty(VARIANT_BOOL* value) override;
    // Only forgets the sender's target: the document stays in its handler tree.
    HRESULT STDMETHODCALLTYPE Detach() override;
    HRESULT STDMETHODCALLTYPE GetPointerProperty(void** value) override;
    HRESULT STDMETHODCALLTYPE GetFlags(DWORD* flags) override;
    HRESULT STDMETHODCALLTYPE GetView(IUnknown** view) override;
    HRESULT STDMETHODCALLTYPE GetPersistStream(LONG flag, LONG kind, LONG* value, IPersistStream** stream) override;
    HRESULT STDMETHODCALLTYPE SetName(IVYRString* name) override;
    HRESULT STDMETHODCALLTYPE GetName(IVYRString** name) override;
    HRESULT STDMETHODCALLTYPE GetIntProperty(LONG* value) override;
    HRESULT STDMETHODCALLTYPE SetIntProperty(LONG value) override;
    HRESULT STDMETHODCALLTYPE Reserved14() override;
    HRESULT STDMETHODCALLTYPE Reserved15() override;
    HRESULT STDMETHODCALLTYPE Reserved16() override;
    HRESULT STDMETHODCALLTYPE Reserved17() override;

    // The host part first, then the own table.
    HRESULT STDMETHODCALLTYPE Register(ISubject* subject) override;
    HRESULT STDMETHODCALLTYPE Notify(IUnknown* source, DWORD eventId, LONG reserved, const void* data) override;
    // Handled here (own table or hooks): 1. Otherwise the host part's answer, also for a
    // message that this document sent with kNotForSender.
    LONG STDMETHODCALLTYPE HandleMessage(IHOXMessage* message) override;

    IUnknown* HostPart() const noexcept { return mHostPart; }
    const VYR::String& Title() const noexcept { return mTitle; }

protected:
    ~HOXDocument() override;

    void SetTitle(const VYR::String& title) { mTitle = title; }
    // The host part's interfaces, asked on first use; null when it has none.
    IMessageHandler* HostPartMessageHandler();
    IObserver* HostPartObserver();
    IKymoDocumentContainer* HostPartContainer();
    IKymoDocumentContainer* HostObjectContainer() const noexcept { return mHostObjectContainer; }

private:
    // The host part's interface, without a reference; null when the host part has none or
    // hands back this document's own interface (which would bring every call back here).
    void* AskHostPart(REFIID iid, const void* own);
    void CreateHostPart(IUnknown* hostObject);

    IUnknown* mHostPart = nullptr;
    DWORD mFlags;
    LONG mIntProperty = 0;
    VYR::String mName;
    VYR::String mTitle;
    IMessageHandler* mHostPartMessageHandler = nullptr;
    IObserver* mHostPartObserver = nullptr;
    IKymoDocumentContainer* mHostPartContainer = nullptr;
    IUnknown* mHostView = nullptr;
    IKymoDocumentContainer* mHostObjectContainer = nullptr;
    IUnknown* mDocumentClass = nullptr;
    IDocumentClass* mDocumentClassInterface = nullptr;
};
