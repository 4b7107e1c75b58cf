// ComPtr: one owned reference to a COM-style object, released when the pointer goes.
//
//   ComPtr<IKymoDocumentFile> file = QueryAs<IKymoDocumentFile>(document, IID_IKymoDocumentFile);
//   if (file)
//       file->GetPath(...);
//
//   ComPtr<IKymoPreferenceStore> store;
//   application->GetPreferenceStore(store.Out()); // the callee's reference becomes ours
//
// The reference rules it follows are those of IUnknown (platform/com/Unknown.h).
#pragma once

#include "platform/com/Unknown.h"

#include <cstddef>
#include <utility>

template <class Interface> class ComPtr {
public:
    ComPtr() noexcept = default;
    ComPtr(std::nullptr_t) noexcept {}

    // Takes over a reference that the caller already owns (an out-parameter's, a new object's).
    static ComPtr Adopt(Interface* object) noexcept
    {
        ComPtr pointer;
        pointer.mObject = object;
        return pointer;
    }
    // Takes a reference of its own on an object that someone else keeps owning (an argument).
    static ComPtr Share(Interface* object) noexcept
    {
        if (object != nullptr)
            object->AddRef();
        return Adopt(object);
    }

    ComPtr(const ComPtr& other) noexcept : ComPtr(Share(other.mObject)) {}
    ComPtr(ComPtr&& other) noexcept : mObject(std::exchange(other.mObject, nullptr)) {}
    ComPtr& operator=(ComPtr other) noexcept
    {
        std::swap(mObject, other.mObject);
        return *this;
    }
    ~ComPtr() { Reset(); }

    Interface* Get() const noexcept { return mObject; }
    Interface* operator->() const noexcept { return mObject; }
    Interface& operator*() const noexcept { return *mObject; }
    explicit operator bool() const noexcept { return mObject != nullptr; }

    // The address for an out-parameter; whatever this pointer held is released first.
    Interface** Out() noexcept
    {
        Reset();
        return &mObject;
    }
    // Hands the reference to the caller, who now owns it.
    Interface* Detach() noexcept { return std::exchange(mObject, nullptr); }
    void Reset() noexcept
    {
        if (Interface* object = std::exchange(mObject, nullptr))
            object->Release();
    }

private:
    Interface* mObject = nullptr;
};

// The object's `Wanted` interface with one reference of the caller's; null when the object is
// null or refuses it.
template <class Wanted> ComPtr<Wanted> QueryAs(IUnknown* object, REFIID iid) noexcept
{
    void* answer = nullptr;
    if (object == nullptr || FAILED(object->QueryInterface(iid, &answer)))
        return nullptr;
    return ComPtr<Wanted>::Adopt(static_cast<Wanted*>(answer));
}
