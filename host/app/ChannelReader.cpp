/*
 * Serves the samples of one record's channel as a COM object. Document, record and channel are
 * fixed at creation; each GetData call builds a new view over the requested range.
 */
#include "host/app/ChannelReader.h"

#include "host/app/ChannelSampleView.h"
#include "host/app/DataDocument.h"
#include "host/framework/Guarded.h"

namespace Kymorex {

ChannelReader* ChannelReader::Create(DataDocument& document, LONG record, LONG channel)
{
    return new ChannelReader(document, record, channel);
}

ChannelReader::ChannelReader(DataDocument& document, LONG record, LONG channel)
    : mDocument(ComPtr<DataDocument>::Share(&document)), mRecord(record), mChannel(channel)
{
}

ChannelReader::~ChannelReader() = default;

HRESULT ChannelReader::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IKymoChannelReader) {
        *object = static_cast<IKymoChannelReader*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG ChannelReader::AddRef()
{
    return ++mReferences;
}

ULONG ChannelReader::Release()
{
    // The count is copied first because the members are gone after delete this.
    const ULONG left = --mReferences;
    if (left == 0)
        delete this;
    return left;
}

// The first and fourth arguments are ignored. The result is cleared before any work, so a failed
// call leaves null.
HRESULT ChannelReader::GetData(LONG /*kind*/, LONG tick, LONG endOffset, LONG /*reserved*/, IUnknown** data)
{
    if (data == nullptr)
        return E_POINTER;
    *data = nullptr;
    return Hox::Guarded([&] {
        ChannelSampleView* view = ChannelSampleView::Create(*mDocument.Get(), mRecord, mChannel, tick, endOffset);
        // A null view means that no view was made for this range, and the caller gets
        // E_INVALIDARG.
        if (view == nullptr)
            return E_INVALIDARG;
        *data = static_cast<IEnumFloatEx*>(view);
        return S_OK;
    });
}

} // namespace Kymorex
