// The framework's registry of class objects and services. Services are found by their fixed
// number, class objects by (class number << 16) + index.
#pragma once

#include "host/api/IHOXClassObject.h"
#include "platform/com/Unknown.h"

inline constexpr IID IID_IHOXClassRegistry = {
    0x78FAAC4C, 0xA717, 0x41E9, {0x8A, 0xCF, 0x57, 0x10, 0x3E, 0x50, 0x9F, 0x6D}};

struct IHOXClassRegistry : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, DWORD classId, REFIID iid,
                                                     void** object) = 0;                       // 3
    virtual HRESULT STDMETHODCALLTYPE Reserved4() = 0;                                         // 4
    virtual HRESULT STDMETHODCALLTYPE GetClassObject(DWORD id, REFIID iid, void** object) = 0; // 5
    virtual HRESULT STDMETHODCALLTYPE RegisterClassObject(IHOXClassObject* classObject) = 0;   // 6

protected:
    ~IHOXClassRegistry() = default;
};
