// A file type that the module offers to the host: its extension, type name, type id, flags and
// a value. The object counts its references and deletes itself at zero; derived class objects
// (the settings-file class object) add their own interfaces.
#pragma once

#include "base/CComObjectRoot.h"
#include "base/String.h"
#include "host/api/IDocFileDescr.h"

// A second IUnknown in the object, for debugging aids; it has no operations of its own.
struct COMDebugClass : IUnknown {
protected:
    ~COMDebugClass() = default;
};

class HOXFileDescriptor : public IDocFileDescr, public COMDebugClass, public VYR::CComObjectRoot {
public:
    // Starts with no reference: the first AddRef (or QueryInterface) is the creator's.
    HOXFileDescriptor(LONG typeId, const VYR::String& extension, const VYR::String& typeName, LONG flags, LONG value);
    HOXFileDescriptor(const HOXFileDescriptor&) = delete;
    HOXFileDescriptor& operator=(const HOXFileDescriptor&) = delete;

    // IDocFileDescr and IUnknown only.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // Each string with one more reference for the caller.
    HRESULT STDMETHODCALLTYPE GetExtension(IVYRString** extension) override; // 3
    HRESULT STDMETHODCALLTYPE GetTypeName(IVYRString** typeName) override;   // 4
    HRESULT STDMETHODCALLTYPE GetFlags(LONG* flags) override;                // 5
    HRESULT STDMETHODCALLTYPE GetTypeId(LONG* typeId) override;              // 6
    HRESULT STDMETHODCALLTYPE GetValue(LONG* value) override;                // 7

protected:
    ~HOXFileDescriptor() override = default;

private:
    VYR::String mExtension;
    VYR::String mTypeName;
    LONG mTypeId;
    LONG mFlags;
    LONG mValue;
};
