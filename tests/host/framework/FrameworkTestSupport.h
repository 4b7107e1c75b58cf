// Helpers shared by the framework's tests: a way to the framework's services, as a module
// reaches them.
#pragma once

#include "host/api/HostIds.h"
#include "host/api/IHOXClassRegistry.h"
#include "host/framework/HOXFrameWork.h"
#include "platform/com/ComPtr.h"

#include <gtest/gtest.h>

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
    return ComPtr<Interface>::Adopt(static_cast<Interface*>(service));
}
