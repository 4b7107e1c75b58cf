// The online data sinks of a data file (IOnlineDataSource): each sink is told when sampling
// into the file starts and when it stops, at the moment it happens, so that it knows before
// the document message of the change reaches the file's observers.
#pragma once

#include "host/api/IOnlineDataSource.h"
#include "host/app/RegistrationList.h"
#include "host/app/TearOff.h"

namespace Kymorex {

class DataDocument;

class OnlineDataSinkList final : public IOnlineDataSource, private TearOff<DataDocument> {
public:
    // More sinks than this on one file are a mistake.
    static constexpr std::size_t kSinkLimit = 64;

    explicit OnlineDataSinkList(DataDocument& owner) : TearOff(owner) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return OwnerAddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return OwnerRelease(); }

    // S_OK, also for a sink added already (it is told once); E_POINTER for null, E_FAIL once
    // kSinkLimit sinks are added.
    HRESULT STDMETHODCALLTYPE AddSink(IOnlineDataSink* sink) override;
    // S_OK, or S_FALSE for a sink that was not added.
    HRESULT STDMETHODCALLTYPE RemoveSink(IOnlineDataSink* sink) override;

    // Each sink in the order it was added (IOnlineDataSink::SamplingStarted), sinks removed
    // meanwhile skipped. `recording` is false in monitor mode.
    void ReportSamplingStarted(bool recording);
    // IOnlineDataSink::SamplingStopped, likewise.
    void ReportSamplingStopped();
    std::size_t Count() const noexcept { return mSinks.Count(); }
    // Forgets every sink without calling it.
    void Clear() noexcept { mSinks.Clear(); }

private:
    template <class Call> void Report(Call&& call);

    RegistrationList<IOnlineDataSink> mSinks{kSinkLimit};
};

} // namespace Kymorex
