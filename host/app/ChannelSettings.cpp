/*
 * Answers from the owning document's current content, so channels replaced through SetChannels
 * show in the next call.
 */
#include "host/app/ChannelSettings.h"

#include "host/app/DataDocument.h"

namespace Kymorex {

HRESULT ChannelSettings::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    if (iid == IID_IKymoChannelSettings) {
        *object = static_cast<IKymoChannelSettings*>(this);
        AddRef();
        return S_OK;
    }
    // IUnknown is not answered here but left to the owner's lookup, like the other interfaces.
    return OwnerQueryInterface(iid, object);
}

HRESULT ChannelSettings::GetChannelCount(LONG* count)
{
    if (count == nullptr)
        return E_POINTER;
    *count = static_cast<LONG>(mOwner.Content().channels.size());
    return S_OK;
}

HRESULT ChannelSettings::IsChannelOn(LONG channel, VARIANT_BOOL* on)
{
    if (on == nullptr)
        return E_POINTER;
    *on = VARIANT_FALSE;
    const auto& channels = mOwner.Content().channels;
    // Channels count from 0, so with 4 channels 3 is the last valid one; a refused call leaves
    // `on` false.
    if (channel < 0 || static_cast<std::size_t>(channel) >= channels.size())
        return E_INVALIDARG;
    *on = channels[static_cast<std::size_t>(channel)].on ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

} // namespace Kymorex
