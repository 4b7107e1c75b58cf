// What CommandTargetService::RegisterTarget hands out: the registration lasts until the
// holder's last reference goes. It keeps the service alive meanwhile.
#pragma once

#include "platform/com/Unknown.h"

#include <atomic>
#include <cstdint>

namespace Hox {

class CommandTargetService;

class CommandTargetHolder final : public IUnknown {
public:
    // A new holder with one reference, the caller's.
    static CommandTargetHolder* Create(CommandTargetService& service, std::uint64_t registration);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

private:
    CommandTargetHolder(CommandTargetService& service, std::uint64_t registration);
    ~CommandTargetHolder();

    std::atomic<ULONG> mReferences{1};
    CommandTargetService& mService;
    const std::uint64_t mRegistration;
};

} // namespace Hox
