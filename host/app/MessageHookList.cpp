#include "host/app/MessageHookList.h"

#include "host/app/DataDocument.h"
#include "host/framework/Guarded.h"

namespace Kymorex {

HRESULT MessageHookList::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    if (iid != IID_IMessageHookRegistry)
        return OwnerQueryInterface(iid, object);
    *object = static_cast<IMessageHookRegistry*>(this);
    AddRef();
    return S_OK;
}

HRESULT MessageHookList::RegisterHook(IMessageHook* hook)
{
    return Hox::Guarded([&] { return mHooks.Add(hook); });
}

HRESULT MessageHookList::UnregisterHook(IMessageHook* hook)
{
    return mHooks.Remove(hook);
}

void MessageHookList::Offer(IHOXMessage* message)
{
    if (message == nullptr || mHooks.Count() == 0)
        return;
    // A hook may close the file and drop what held it; the list goes with the file.
    OwnerAddRef();
    try {
        mHooks.CallEach([message](IMessageHook* hook) { hook->OnMessageHook(message, 0, 0); });
    } catch (...) {
        // No hook saw the message; it goes on all the same.
    }
    OwnerRelease();
}

} // namespace Kymorex
