// Helpers shared by the framework's tests: owning pointers for COM objects and a way to the
// framework's services, as a module reaches them.
#pragma once

#include "host/api/HostIds.h"
#include "host/api/IHOXClassRegistry.h"
#include "host/framework/HOXFrameWork.h"

#include <gtest/gtest.h>

#include <memory>

struct ComReleaser {
    template <typename Object> void operator()(Object* object) const
    {
        if (object != nullptr)
            object->Release();
    }
};
template <typename Interface> using ComPtr = std::unique_ptr<Interface, ComReleaser>;

// The service with that number, asked of the framework's registry for its interface.
template <typename Interface> ComPtr<Interface> FrameworkService(DWORD number, REFIID iid)
{
    IHOXClassRegistry* registry = nullptr;
    EXPECT_EQ(DllGetClassObject(CLSID_HOXFrameWork, IID_IHOXClassRegistry, reinterpret_cast<void**>(&registry)), S_OK);
    void* service = nullptr;
    if (registry != nullptr) {
        EXPECT_EQ(registry->GetClassObject(number, iid, &service), S_OK);
        registry->Release();
    }
    return ComPtr<Interface>(static_cast<Interface*>(service));
}
