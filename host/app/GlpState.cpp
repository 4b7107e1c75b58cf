/*
 * Hands out the security state of a data file, and its signed state as long as the owner reports
 * signed or GLP content. The owner is asked at each such query, so the answer can change during
 * the object's life.
 */
#include "host/app/GlpState.h"

#include "host/app/DataDocument.h"

namespace Kymorex {

HRESULT GlpState::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    *object = nullptr;
    if (iid == IID_IUnknown || iid == IID_IKymoSecurityState)
        *object = static_cast<IKymoSecurityState*>(this);
    else if (iid == IID_IKymoSignedState && mOwner.IsSignedOrGlp())
        *object = static_cast<IKymoSignedState*>(this);
    else
        return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

} // namespace Kymorex
