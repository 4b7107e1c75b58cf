// IUnknown for an object that exposes one interface and deletes itself on its last Release.
// The reference count lies directly behind the interface table, as shared layouts expect.
#pragma once

#include "base/InterfaceId.h"
#include "platform/win32/Interlocked.h"

#include <type_traits>

template <class Interface, int N> class SimpleUnknownImp1 : public Interface {
    static_assert(std::is_base_of_v<IUnknown, Interface>);
    static_assert(N == 0 || N == 1);

public:
    SimpleUnknownImp1(const SimpleUnknownImp1&) = delete;
    SimpleUnknownImp1& operator=(const SimpleUnknownImp1&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (object == nullptr)
            return E_POINTER;
        *object = nullptr;
        if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, InterfaceId<Interface>::value))
            return E_NOINTERFACE;
        *object = static_cast<Interface*>(this);
        this->AddRef();
        return S_OK;
    }

    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&mRefCount)); }

    ULONG STDMETHODCALLTYPE Release() override
    {
        LONG count = InterlockedDecrement(&mRefCount);
        if (count == 0)
            delete this;
        return static_cast<ULONG>(count);
    }

    // Behind the interface's own slots, so the interface layout stays as declared.
    virtual ~SimpleUnknownImp1() = default;

protected:
    SimpleUnknownImp1() = default;
    // Objects handed straight to their creator start with its reference.
    explicit SimpleUnknownImp1(LONG initialCount) noexcept : mRefCount(initialCount) {}

    volatile LONG mRefCount = 0;
};
