// The COM object of a message class object: the host's interface over the data and text forms,
// counted references, and a node of the module's list of message class objects. The object
// holds a reference of its own from construction, so that a static instance is never deleted
// by a host that releases one reference too many.
#pragma once

#include "base/CComObjectRoot.h"
#include "host/api/IMsgIdMessageClassObject.h"
#include "hostclient/HResultFromException.h"
#include "hostclient/LinkedClassObject.h"
#include "hostclient/MsgIdMessageClassObjectRootImpl.h"

namespace VYR {

template <int Model>
class MsgIdMessageClassObjectRoot : public MsgIdMessageClassObjectRootImpl,
                                    public LinkedClassObject,
                                    public IMsgIdMessageClassObject,
                                    public CComObjectRoot {
    static_assert(Model == 0, "one threading model");

public:
    IMsgIdMessageClassObject* GetMessageClassObject() override { return this; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (object == nullptr)
            return E_POINTER;
        if (iid != IID_IUnknown && iid != IID_IMsgIdMessageClassObject) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = static_cast<IMsgIdMessageClassObject*>(this);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return InternalAddRef(); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const ULONG left = InternalRelease();
        if (left == 0)
            delete this;
        return left;
    }

    HRESULT STDMETHODCALLTYPE GetId(LONG, LONG* id) override
    {
        if (id == nullptr)
            return E_POINTER;
        try {
            *id = Id();
            return S_OK;
        } catch (...) {
            return HResultFromException();
        }
    }
    HRESULT STDMETHODCALLTYPE GetName(LONG, BSTR* name) override { return NewBSTR(Name(), name); }
    HRESULT STDMETHODCALLTYPE GetCategory(LONG, BSTR* category) override { return NewBSTR(Category(), category); }
    HRESULT STDMETHODCALLTYPE GetDescription(LONG, IVYRString** description) override
    {
        if (description == nullptr)
            return E_POINTER;
        IVYRString* rep = Description().Interface();
        rep->AddRef();
        *description = rep;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Reserved7(LONG, VARIANT_BOOL* value) override { return True(value); }
    HRESULT STDMETHODCALLTYPE Reserved8(LONG, VARIANT_BOOL* value) override { return True(value); }

protected:
    MsgIdMessageClassObjectRoot(IdSource id, const String& name, const String& category, const String& description,
                                LONG messageFlags, LONG secondValue, const String& defaultScript)
        : MsgIdMessageClassObjectRootImpl(id, name, category, description, messageFlags, secondValue, defaultScript)
    {
        InternalAddRef(); // its own
    }
    ~MsgIdMessageClassObjectRoot() override = default;

private:
    // Replaces what the out value holds; null for an empty text.
    static HRESULT NewBSTR(const String& text, BSTR* out)
    {
        if (out == nullptr)
            return E_POINTER;
        if (*out != nullptr) {
            SysFreeString(*out);
            *out = nullptr;
        }
        if (text.IsEmpty())
            return S_OK;
        *out = SysAllocString(text.c_str());
        return *out != nullptr ? S_OK : E_OUTOFMEMORY;
    }
    static HRESULT True(VARIANT_BOOL* value)
    {
        if (value == nullptr)
            return E_POINTER;
        *value = VARIANT_TRUE;
        return S_OK;
    }
};

} // namespace VYR
