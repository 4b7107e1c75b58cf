// A data file's channels as its channel settings answer them.
#pragma once

#include "host/api/IKymoChannelSettings.h"
#include "host/app/TearOff.h"

namespace Kymorex {

class DataDocument;

// Has no count of its own: references taken here are the owner's.
class ChannelSettings final : public IKymoChannelSettings, private TearOff<DataDocument> {
public:
    // The owner must outlive this object, which DataDocument ensures by holding it as a member.
    explicit ChannelSettings(DataDocument& owner) : TearOff(owner) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return OwnerAddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return OwnerRelease(); }

    // Switched-off channels count too, so the count bounds the indexes that IsChannelOn takes.
    HRESULT STDMETHODCALLTYPE GetChannelCount(LONG* count) override;
    HRESULT STDMETHODCALLTYPE IsChannelOn(LONG channel, VARIANT_BOOL* on) override;
};

} // namespace Kymorex
