// The base of a module's document class. On construction it has the framework's
// document-class service make the cooperating host part. Host commands are offered to the
// host part first; only what it does not answer with S_OK reaches the class's own table.
// Without a class registry or service there is no host part: the class still answers what it
// knows itself, and every call meant for the host part answers E_FAIL.
#pragma once

#include "base/CComObjectRoot.h"
#include "base/InterfaceArray.h"
#include "base/String.h"
#include "host/api/ICustomDocClass.h"
#include "host/api/IDocumentClass.h"
#include "host/api/IHOXCommand.h"
#include "hostclient/HOXEventHandlerT.h"

class HOXDocumentClassBase : public ICustomDocClass, public HOXEventHandlerT<1>, public VYR::CComObjectRoot {
public:
    HOXDocumentClassBase(const VYR::String& name, void* data, const GUID* classGuid, LONG classId, LONG flags,
                         BYTE registrationFlag);

    // IHOXClassObject, IHOXCommandHandler, IMessageHandler, IObserver and ICustomDocClass.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    // Deletes the object at zero.
    ULONG STDMETHODCALLTYPE Release() override;

    // IHOXClassObject
    LONG STDMETHODCALLTYPE GetClassId() override;
    const GUID* STDMETHODCALLTYPE GetCLSID() override;
    HRESULT STDMETHODCALLTYPE GetName(BSTR* name) override;
    // S_OK for the class GUID pointer or a pointer to an equal GUID, S_FALSE otherwise.
    HRESULT STDMETHODCALLTYPE IsClass(const GUID* classId) override;

    // ICustomDocClass; CreateDocument, slot 10 and RegisterCommandTarget are the derived class's.
    HRESULT STDMETHODCALLTYPE GetTypeName(BSTR* name) override;
    LONG STDMETHODCALLTYPE GetFlags() override;
    // Hands this object's IHOXCommandHandler with the argument to RegisterCommandTarget.
    HRESULT STDMETHODCALLTYPE AttachCommands(LONG_PTR argument) override;
    HRESULT STDMETHODCALLTYPE Reserved12() override;
    void* STDMETHODCALLTYPE GetData() override;

    // IHOXCommandHandler: the host part first.
    HRESULT STDMETHODCALLTYPE OnCommand(DWORD id) override;
    HRESULT STDMETHODCALLTYPE QueryCommandState(DWORD id, IUnknown* state) override;
    HRESULT STDMETHODCALLTYPE InvokeCommand(DWORD id, DWORD kind, LONG_PTR argument, LONG_PTR value) override;

    IUnknown* HostPart() const noexcept { return mHostPart; }
    IDocumentClass* HostPartDocumentClass() const noexcept { return mHostPartDocumentClass; }

protected:
    ~HOXDocumentClassBase() override;

    // What RegisterCommandTarget fills: a value and an interface (one reference).
    struct CommandTargetHolder {
        LONG_PTR value = 0;
        IUnknown* target = nullptr;
    };

    // Replaces the held interface, releasing the one held before.
    void SetCommandTarget(LONG_PTR value, IUnknown* target);

    InterfaceArray<IHOXCommand> mCommands{8, 8, true};
    CommandTargetHolder mCommandTarget;

private:
    // The host part's command handler with one reference, or null.
    IHOXCommandHandler* HostPartCommandHandler();
    HRESULT TypeNameInto(BSTR* name);

    IDocumentClass* mHostPartDocumentClass = nullptr;
    IUnknown* mHostPart = nullptr;
    VYR::String mName;
    void* mData;
    const GUID* mClassGuid;
    LONG mClassId;
    LONG mFlags;
};
