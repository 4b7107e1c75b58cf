/*
 * Ties a registration to a reference count: the constructor takes a reference on the service, and
 * the last Release deletes the holder, whose destructor ends the registration.
 */
#include "host/framework/CommandTargetHolder.h"

#include "host/framework/CommandTargetService.h"

namespace Hox {

CommandTargetHolder* CommandTargetHolder::Create(CommandTargetService& service, std::uint64_t registration)
{
    return new CommandTargetHolder(service, registration);
}

CommandTargetHolder::CommandTargetHolder(CommandTargetService& service, std::uint64_t registration)
    : mService(service), mRegistration(registration)
{
    mService.AddRef();
}

CommandTargetHolder::~CommandTargetHolder()
{
    // Must come before Release: the holder's reference may be the service's last, and mService
    // would then refer to a destroyed object.
    mService.Unregister(mRegistration);
    mService.Release();
}

HRESULT CommandTargetHolder::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    if (iid == IID_IUnknown) {
        *object = static_cast<IUnknown*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG CommandTargetHolder::AddRef()
{
    return ++mReferences;
}

ULONG CommandTargetHolder::Release()
{
    ULONG left = --mReferences;
    if (left == 0)
        delete this;
    return left;
}

} // namespace Hox
