// The test library's channel data source: it gives a host data document records whose samples
// it knows, through the document's data input. A record is started (every channel set up with
// its rate, the channels in mChannels on), given its ticks at once or in steps, and ended; the
// host's data input takes the samples of each step from this source (GetChannelData, which the
// two kinds of adder answer).
//
// Every failed check throws UnitTestException. A check that fails while the host calls in
// (GetChannelData) answers the host with a failure and is thrown once the host call is back, so
// that no exception crosses the interface.
#pragma once

#include "base/Bitset.h"
#include "base/CComObjectRoot.h"
#include "host/api/IKymoDataDocument.h"
#include "host/api/IKymoDataInput.h"
#include "host/api/IKymoDataSource.h"
#include "platform/com/ComPtr.h"
#include "testsuite/unittesthelperlib/UnitTestException.h"

#include <optional>
#include <vector>

class DataAdderBase : public IKymoDataSource, public VYR::CComObjectRoot {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE Reserved3() override;
    HRESULT STDMETHODCALLTYPE Reserved5() override;
    HRESULT STDMETHODCALLTYPE GetRecordLength(LONG* ticks) override;
    // E_POINTER without `ticks`; the record's length, -1 before one is given.
    HRESULT STDMETHODCALLTYPE GetTickCount(LONG* ticks) override;
    HRESULT STDMETHODCALLTYPE SetChannels(IVYRBitset* channels) override;
    HRESULT STDMETHODCALLTYPE AddChannels(IVYRBitset* channels) override;
    HRESULT STDMETHODCALLTYPE RemoveChannels(IVYRBitset* channels) override;
    HRESULT STDMETHODCALLTYPE SetChannelRangeCodes(LONG count, const LONG* codes) override;
    HRESULT STDMETHODCALLTYPE SetStartParameter(LONG value) override;

    // Starts a record at `startTime` (seconds since 1970 UTC; 0.0 is now).
    void StartRecord(double startTime);
    // Hands over `ticks` more ticks, no more than the record has left, and checks that the
    // document's record has grown to what was handed over.
    void AddTicks(LONG ticks);
    void EndRecord();

    IKymoDataDocument* Document() const { return mDocument; }

protected:
    // On `document`, which the caller keeps alive; without one, on a new test data document of
    // its own. With one reference, the creator's.
    explicit DataAdderBase(IKymoDataDocument* document);
    ~DataAdderBase() override;

    // Keeps the failure of a check made while the host called in, for ThrowKeptFailure.
    HRESULT KeepFailure(const UnitTestException& failure);
    void ThrowKeptFailure();

    IKymoDataDocument* mDocument;
    ComPtr<IKymoDataDocument> mOwnDocument;
    IKymoDataInput* mSink = nullptr; // while a record is open
    VYR::Bitset mChannels;           // the 0-based channels switched on
    std::vector<double> mSampleRates;
    double mTickRate = 0.0;
    LONG mTicks = -1;
    std::vector<LONG> mChannelRangeCodes;
    LONG mStartParameter = 0;
    LONG mTicksAdded = 0;

private:
    std::optional<UnitTestException> mKeptFailure;
};
