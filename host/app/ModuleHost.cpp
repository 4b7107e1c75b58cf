/*
 * Implements a reference-counted host object that answers for its own interface, passes requests
 * for the application on to mApplication and tells a module whether it may register.
 */
#include "host/app/ModuleHost.h"

namespace Kymorex {

ModuleHost* ModuleHost::Create()
{
    return new ModuleHost;
}

HRESULT ModuleHost::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IKymoModuleHost) {
        *object = static_cast<IKymoModuleHost*>(this);
        AddRef();
        return S_OK;
    }
    // A module's singletons reach the application through the host object they are given.
    if (iid == IID_IKymoApplication && mApplication != nullptr)
        return mApplication->QueryInterface(iid, object);
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG ModuleHost::AddRef()
{
    return ++mReferences;
}

ULONG ModuleHost::Release()
{
    // The count is taken from the atomic decrement itself, so just one caller sees zero and
    // deletes the object.
    ULONG left = --mReferences;
    if (left == 0)
        delete this;
    return left;
}

LONG ModuleHost::CanRegisterClassObjects(LONG /*reserved*/)
{
    return mRegistrationAllowed ? 1 : 0;
}

} // namespace Kymorex
