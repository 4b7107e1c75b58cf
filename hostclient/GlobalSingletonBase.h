// The base of the module's one static global object. It is its own class object: the module
// entry hands it to the framework, and the host initialises and terminates it. It lives in
// static storage until the module is unloaded, so it counts no references.
#pragma once

#include "base/CComObjectRoot.h"
#include "base/String.h"
#include "host/api/IGlobalSingleton.h"
#include "host/api/IHOXClassObject.h"
#include "hostclient/HOXClassObject.h"
#include "hostclient/HOXEventHandlerT.h"

// The class GUID of the module's global singleton.
inline constexpr GUID GlobalSingletonClassGUID = {
    0x5BCF302E, 0xF8DF, 0x4235, {0xBB, 0x50, 0x70, 0xE9, 0xE2, 0x6D, 0x64, 0x46}};

class GlobalSingletonBase : public HOXEventHandlerT<0>,
                            public IHOXClassObject,
                            public IGlobalSingleton,
                            public HOXClassObject,
                            public VYR::CComObjectRoot {
public:
    // Initialize and Terminate are the derived class's.
    GlobalSingletonBase(LONG classId, const VYR::String& name, const VYR::String& secondName);

    // IHOXClassObject, IGlobalSingleton, IObserver, IMessageHandler and IHOXCommandHandler.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    // 1, and nothing counted.
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    LONG STDMETHODCALLTYPE GetClassId() override;
    const GUID* STDMETHODCALLTYPE GetCLSID() override;
    // The name as a new BSTR; null when the name is empty.
    HRESULT STDMETHODCALLTYPE GetName(BSTR* name) override;
    HRESULT STDMETHODCALLTYPE IsClass(const GUID* classId) override;

    IHOXClassObject* GetClassObject() override;

    const VYR::String& Name() const noexcept { return mName; }
    const VYR::String& SecondName() const noexcept { return mSecondName; }

protected:
    ~GlobalSingletonBase() override;

    LONG mClassId;
    VYR::String mName;
    VYR::String mSecondName;
};
