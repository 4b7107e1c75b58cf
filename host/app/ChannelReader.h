// A reader of one channel of one record of a data file: it hands out views of the channel's
// samples from any tick (ChannelSampleView).
#pragma once

#include "host/api/IKymoChannelReader.h"

#include "platform/com/ComPtr.h"

#include <atomic>

namespace Kymorex {

class DataDocument;

class ChannelReader final : public IKymoChannelReader {
public:
    // With one reference, the caller's; it keeps the file.
    static ChannelReader* Create(DataDocument& document, LONG record, LONG channel);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // E_INVALIDARG for a tick below 0 or a record or channel that the file does not have.
    HRESULT STDMETHODCALLTYPE GetData(LONG kind, LONG tick, LONG endOffset, LONG reserved, IUnknown** data) override;

private:
    ChannelReader(DataDocument& document, LONG record, LONG channel);
    ~ChannelReader();

    std::atomic<ULONG> mReferences{1};
    ComPtr<DataDocument> mDocument;
    LONG mRecord;
    LONG mChannel;
};

} // namespace Kymorex
