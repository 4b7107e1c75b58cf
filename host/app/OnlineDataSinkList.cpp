#include "host/app/OnlineDataSinkList.h"

#include "host/app/DataDocument.h"
#include "host/framework/Guarded.h"
#include "platform/com/Variant.h"

namespace Kymorex {

HRESULT OnlineDataSinkList::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    if (iid != IID_IOnlineDataSource)
        return OwnerQueryInterface(iid, object);
    *object = static_cast<IOnlineDataSource*>(this);
    AddRef();
    return S_OK;
}

HRESULT OnlineDataSinkList::AddSink(IOnlineDataSink* sink)
{
    return Hox::Guarded([&] { return mSinks.Add(sink); });
}

HRESULT OnlineDataSinkList::RemoveSink(IOnlineDataSink* sink)
{
    return mSinks.Remove(sink);
}

void OnlineDataSinkList::ReportSamplingStarted(bool recording)
{
    const SHORT flag = recording ? VARIANT_TRUE : VARIANT_FALSE;
    Report([flag](IOnlineDataSink* sink) { sink->SamplingStarted(0, 0, 0, 0, 0, 0, flag); });
}

void OnlineDataSinkList::ReportSamplingStopped()
{
    // The host wants no answer back.
    Report([](IOnlineDataSink* sink) { sink->SamplingStopped(nullptr); });
}

template <class Call> void OnlineDataSinkList::Report(Call&& call)
{
    if (mSinks.Count() == 0)
        return;
    // A sink may close the file and drop what held it; the list goes with the file.
    OwnerAddRef();
    try {
        mSinks.CallEach(call);
    } catch (...) {
        // No sink was told; sampling goes on all the same.
    }
    OwnerRelease();
}

} // namespace Kymorex
