#include "host/app/DataPart.h"

#include "host/app/DataDocument.h"
#include "host/framework/Guarded.h"
#include "host/framework/HostString.h"

#include <algorithm>
#include <limits>

namespace Kymorex {

HRESULT DataPart::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    if (iid == IID_IKymoDataPart)
        *object = static_cast<IKymoDataPart*>(this);
    else if (iid == IID_IKymoDataDocument)
        *object = static_cast<IKymoDataDocument*>(this);
    else if (iid == IID_IKymoDataInput)
        *object = static_cast<IKymoDataInput*>(this);
    else
        return OwnerQueryInterface(iid, object);
    AddRef();
    return S_OK;
}

HRESULT DataPart::GetSampleInterval(LONG which, DOUBLE* seconds)
{
    if (seconds == nullptr)
        return E_POINTER;
    *seconds = 0.0;
    if (which != kSampleIntervalOfFile)
        return E_INVALIDARG;
    const auto& channels = mOwner.Content().channels;
    double shortestOn = std::numeric_limits<double>::infinity();
    double shortest = shortestOn;
    for (const ChannelSetting& channel : channels) {
        shortest = std::min(shortest, channel.interval);
        if (channel.on)
            shortestOn = std::min(shortestOn, channel.interval);
    }
    if (channels.empty())
        return E_FAIL;
    *seconds = shortestOn < std::numeric_limits<double>::infinity() ? shortestOn : shortest;
    return S_OK;
}

HRESULT DataPart::GetChannelSampleInterval(LONG /*kind*/, LONG record, LONG channel, DOUBLE* seconds)
{
    if (seconds == nullptr)
        return E_POINTER;
    *seconds = 0.0;
    if (channel < 0)
        return E_INVALIDARG;
    const DataFileContent& content = mOwner.Content();
    const auto index = static_cast<std::size_t>(channel);
    if (record == kRecordNext) {
        if (index >= content.channels.size())
            return E_INVALIDARG;
        *seconds = content.channels[index].interval;
        return S_OK;
    }
    if (record < 0 || static_cast<std::size_t>(record) >= content.blocks.size())
        return E_INVALIDARG;
    const std::vector<double>& intervals = content.blocks[static_cast<std::size_t>(record)].intervals;
    if (index >= intervals.size())
        return E_INVALIDARG;
    *seconds = intervals[index];
    return S_OK;
}

HRESULT DataPart::CheckSampling(IVYRString** message, VARIANT_BOOL* canSample)
{
    if (message != nullptr)
        *message = nullptr;
    if (canSample == nullptr)
        return E_POINTER;
    *canSample = VARIANT_FALSE;
    return Hox::Guarded([&] {
        std::u16string reason;
        bool can = mOwner.CanSample(reason);
        if (!can && message != nullptr)
            *message = Hox::HostString::Create(reason);
        *canSample = can ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    });
}

} // namespace Kymorex
