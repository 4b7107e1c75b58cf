/*
 * Records a handler's answer in two flags on a reference-counted object, so that the asker can
 * tell silence from a "disabled".
 */
#include "host/framework/CommandState.h"

namespace Hox {

CommandState* CommandState::Create()
{
    return new CommandState;
}

HRESULT CommandState::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IHOXCommandState) {
        *object = static_cast<IHOXCommandState*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG CommandState::AddRef()
{
    return ++mReferences;
}

ULONG CommandState::Release()
{
    ULONG left = --mReferences;
    if (left == 0)
        delete this;
    return left;
}

HRESULT CommandState::Reserved3()
{
    return E_NOTIMPL;
}

HRESULT CommandState::SetEnabled(LONG enabled)
{
    // Set for either answer. Any nonzero value, -1 included, enables, and a later call replaces an
    // earlier one.
    mAnswered = true;
    mEnabled = enabled != 0;
    return S_OK;
}

} // namespace Hox
