// The host object that the host passes to a module's DllRegisterClassObjects. Its check
// answers non-zero, so the module registers; a test can make it refuse.
#pragma once

#include "host/api/IKymoApplication.h"
#include "host/api/IKymoModuleHost.h"
#include "host/app/ReservedSlot.h"

#include <atomic>

namespace Kymorex {

class ModuleHost final : public IKymoModuleHost {
public:
    // A new host object with one reference, the creator's.
    static ModuleHost* Create();

    void SetRegistrationAllowed(bool allowed) { mRegistrationAllowed = allowed; }
    // The application that a module finds through this object (not held: the host keeps both).
    void SetApplication(IKymoApplication* application) { mApplication = application; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    KYMOREX_RESERVED_SLOT(3)
    KYMOREX_RESERVED_SLOT(4)
    KYMOREX_RESERVED_SLOT(5)
    KYMOREX_RESERVED_SLOT(6)
    KYMOREX_RESERVED_SLOT(7)
    KYMOREX_RESERVED_SLOT(8)
    KYMOREX_RESERVED_SLOT(9)
    KYMOREX_RESERVED_SLOT(10)
    KYMOREX_RESERVED_SLOT(11)
    KYMOREX_RESERVED_SLOT(12)
    KYMOREX_RESERVED_SLOT(13)
    KYMOREX_RESERVED_SLOT(14)
    KYMOREX_RESERVED_SLOT(15)
    KYMOREX_RESERVED_SLOT(16)
    KYMOREX_RESERVED_SLOT(17)
    KYMOREX_RESERVED_SLOT(18)
    KYMOREX_RESERVED_SLOT(19)
    KYMOREX_RESERVED_SLOT(20)
    KYMOREX_RESERVED_SLOT(21)
    KYMOREX_RESERVED_SLOT(22)
    KYMOREX_RESERVED_SLOT(23)
    KYMOREX_RESERVED_SLOT(24)
    KYMOREX_RESERVED_SLOT(25)
    KYMOREX_RESERVED_SLOT(26)
    KYMOREX_RESERVED_SLOT(27)
    KYMOREX_RESERVED_SLOT(28)
    KYMOREX_RESERVED_SLOT(29)
    KYMOREX_RESERVED_SLOT(30)
    KYMOREX_RESERVED_SLOT(31)
    KYMOREX_RESERVED_SLOT(32)
    KYMOREX_RESERVED_SLOT(33)
    KYMOREX_RESERVED_SLOT(34)
    KYMOREX_RESERVED_SLOT(35)
    KYMOREX_RESERVED_SLOT(36)
    KYMOREX_RESERVED_SLOT(37)
    KYMOREX_RESERVED_SLOT(38)
    LONG STDMETHODCALLTYPE CanRegisterClassObjects(LONG reserved) override;

private:
    IKymoApplication* mApplication = nullptr;
    ModuleHost() = default;
    ~ModuleHost() = default;

    std::atomic<ULONG> mReferences{1};
    std::atomic<bool> mRegistrationAllowed{true};
};

} // namespace Kymorex
