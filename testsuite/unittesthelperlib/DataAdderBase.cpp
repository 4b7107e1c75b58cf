/*
 * Feeds a test record into a data document through the host's input interface, acting as the data
 * source the host calls back. StartRecord finds the document's input, describes one channel per
 * sample rate and starts the record; AddTicks then lengthens it and compares its end with the
 * document's; EndRecord stops it and lets go of the input. All three share mSink, which is set
 * only between start and end. An exception kept by KeepFailure during a callback is thrown again
 * by StartRecord or AddTicks once the host's call has returned.
 */
#include "testsuite/unittesthelperlib/DataAdderBase.h"

#include "base/IVYRBitset.h"
#include "base/StringOut.h"
#include "host/api/IKymoDataInputProvider.h"
#include "platform/win32/Clock.h"
#include "testsuite/unittesthelperlib/TestCheck.h"
#include "testsuite/unittesthelperlib/TestHostServices.h"
#include "testsuite/unittesthelperlib/VYRRationalImp.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// What Release leaves in the count of an object on its way out, so that a late call shows.
constexpr LONG kReleasedGuard = -(1 << 30);
// At 32 bits a word this allows 32768 channels and bounds the buffer, whatever count the interface
// reports.
constexpr DWORD kWordLimit = 1024;

// A copy of a set handed in through its interface.
VYR::Bitset CopyOf(IVYRBitset* channels)
{
    VYR::Bitset copy;
    // A null set or a failed count gives an empty set, so SetChannels(nullptr) clears the
    // selection and AddChannels(nullptr) changes nothing.
    ULONG words = 0;
    if (channels == nullptr || FAILED(channels->GetWordCount(&words)))
        return copy;
    words = std::min<ULONG>(words, kWordLimit);
    std::vector<DWORD> bits(words);
    LONG fill = 0;
    channels->CopyWords(words, bits.data(), &fill);
    for (ULONG i = 0; i < words; ++i)
        *copy.WordAt(i) = bits[i];
    copy.Rep()->SetFill(fill);
    return copy;
}

bool HasChannels(const VYR::Bitset& channels)
{
    return channels.EndBit() != 0;
}

} // namespace

DataAdderBase::DataAdderBase(IKymoDataDocument* document) : mDocument(document)
{
    // The creator holds the first reference. The last Release deletes the object, so it has to
    // live on the heap.
    mRefCount = 1;
    if (mDocument == nullptr) {
        mOwnDocument = ComPtr<IKymoDataDocument>::Adopt(CreateTestDataDocument());
        mDocument = mOwnDocument.Get();
    }
}

DataAdderBase::~DataAdderBase() = default;

HRESULT DataAdderBase::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IKymoDataSource) {
        *object = static_cast<IKymoDataSource*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG DataAdderBase::AddRef()
{
    return InternalAddRef();
}

ULONG DataAdderBase::Release()
{
    // The count is kept in a local because no member may be read after delete this.
    const ULONG left = InternalRelease();
    if (left == 0) {
        mRefCount = kReleasedGuard;
        delete this;
    }
    return left;
}

HRESULT DataAdderBase::Reserved3()
{
    return E_NOTIMPL;
}

HRESULT DataAdderBase::Reserved5()
{
    return E_NOTIMPL;
}

HRESULT DataAdderBase::GetRecordLength(LONG* ticks)
{
    return GetTickCount(ticks);
}

HRESULT DataAdderBase::GetTickCount(LONG* ticks)
{
    if (ticks == nullptr)
        return E_POINTER;
    *ticks = mTicks;
    return S_OK;
}

HRESULT DataAdderBase::SetChannels(IVYRBitset* channels)
{
    // Exceptions must not cross the COM interface, so they end here as a result code. The copy is
    // finished before the assignment, so a failed copy leaves the old set in place.
    try {
        mChannels = CopyOf(channels);
    } catch (...) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

HRESULT DataAdderBase::AddChannels(IVYRBitset* channels)
{
    try {
        mChannels |= CopyOf(channels);
    } catch (...) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

HRESULT DataAdderBase::RemoveChannels(IVYRBitset* channels)
{
    try {
        const VYR::Bitset removed = CopyOf(channels);
        // Or first, then exclusive or, clears exactly the given bits: 0110 without 0011 goes
        // through 0111 to 0100. Exclusive or alone would switch on bits that were not set, giving
        // 0101.
        mChannels |= removed;
        mChannels ^= removed;
    } catch (...) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

HRESULT DataAdderBase::SetChannelRangeCodes(LONG count, const LONG* codes)
{
    // A null pointer is fine with a count of 0, which empties the list.
    if (count < 0 || (count > 0 && codes == nullptr))
        return E_INVALIDARG;
    try {
        mChannelRangeCodes.assign(codes, codes + count);
    } catch (...) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

HRESULT DataAdderBase::SetStartParameter(LONG value)
{
    mStartParameter = value;
    return S_OK;
}

HRESULT DataAdderBase::KeepFailure(const UnitTestException& failure)
{
    // Only the first failure is kept, since later ones may just follow from it.
    if (!mKeptFailure)
        mKeptFailure.emplace(failure);
    return E_FAIL;
}

void DataAdderBase::ThrowKeptFailure()
{
    if (!mKeptFailure)
        return;
    // Copied and cleared before the throw, so the next call does not report the same failure
    // again.
    const UnitTestException failure = *mKeptFailure;
    mKeptFailure.reset();
    throw failure;
}

void DataAdderBase::StartRecord(double startTime)
{
    // Cleared first, so that a failed lookup is caught by the check below instead of leaving the
    // input of an earlier record.
    mSink = nullptr;
    if (ComPtr<IUnknown> provider = QueryAs<IUnknown>(mDocument, IID_IKymoDataInputProvider))
        mSink = QueryAs<IKymoDataInput>(provider.Get(), IID_IKymoDataInput).Get(); // the document keeps it
    // A start time of 0 stands for now. The clock gives microseconds, and the integer division
    // cuts them to whole seconds.
    if (startTime == 0.0)
        startTime = static_cast<double>(PlatformClock::NowUtc() / 1000000);
    UT_CHECK(mSink != nullptr, "mSink.IsValid()");
    UT_CHECK(mTicks != -1, "mTicks!=-1");
    UT_CHECK(mTickRate > 0, "mTickRate>0");

    // Works on a copy, so falling back to channel 0 does not alter the stored selection.
    VYR::Bitset channels = mChannels;
    if (!HasChannels(channels))
        channels.Set(0);
    IHOXObjectFactory* objects = ObjectFactoryAccessor::Get();
    UT_CHECK_MSG(objects != nullptr, "ObjectFactoryAccessor::Get()", u"HOX.DLL couldnt be loaded?");
    for (std::size_t i = 0; i < mSampleRates.size(); ++i) {
        KymoChannelScaling scaling{1.0, 0.0, std::numeric_limits<float>::infinity(),
                                   -std::numeric_limits<float>::infinity(), 2, 1, 0};
        // A negative range code narrows the bounds to -10 and 10. Channels with another code, or
        // beyond the end of the list, keep infinite ones.
        if (i < mChannelRangeCodes.size() && mChannelRangeCodes[i] < 0) {
            scaling.upperBound = 10.0f;
            scaling.lowerBound = -10.0f;
        }
        ComPtr<IUnknown> unit;
        objects->CreateScaledUnit(0, &scaling, u"V", 0, 0, unit.Out());
        // Rates as whole numbers per second; one that truncates to 0 throws bad_rational.
        const VYRRationalImp::Rational tickPeriod =
            VYRRationalImp::Normalise(1, static_cast<LONGLONG>(std::trunc(mTickRate)));
        const VYRRationalImp::Rational samplePeriod =
            VYRRationalImp::Normalise(1, static_cast<LONGLONG>(std::trunc(mSampleRates[i])));
        UT_CHECK(i < mSampleRates.size(), "channel < (TChanIndex)(mSampleRates.size())");
        const bool on = channels.Test(static_cast<ULONG>(i));
        // The index fills the low 32 bits and the on flag is bit 32: channel 3 switched on gives
        // 4294967299. The flag is widened before the shift because 32 bits could not hold the
        // result.
        const auto channelAndState = static_cast<LONGLONG>((static_cast<ULONGLONG>(on ? 1 : 0) << 32) | i);
        // Channels that are off are set up too, with the flag cleared, so indices keep matching
        // mSampleRates.
        mSink->SetupChannel(channelAndState, on ? VARIANT_TRUE : VARIANT_FALSE, unit.Get(),
                            {samplePeriod.numerator, samplePeriod.denominator},
                            {tickPeriod.numerator, tickPeriod.denominator}, kSampleFormatFloat, this);
    }
    VYR::String why;
    VARIANT_BOOL canSample = VARIANT_FALSE;
    mSink->CheckSampling(VYR::RepOut(why), &canSample);
    UT_CHECK_MSG(canSample != VARIANT_FALSE, "canSample", why);
    mSink->PrepareInput(0);
    const HRESULT started = mSink->StartRecord(0, this, 1.0 / mTickRate, {startTime, 0}, 0, mStartParameter, -1);
    // Comes before the check of the result, so the original failure is reported rather than the
    // general message.
    ThrowKeptFailure();
    UT_CHECK_MSG(SUCCEEDED(started), "hr==S_OK", u"The host's data input did not start the record.");
    mTicksAdded = 0;
}

void DataAdderBase::AddTicks(LONG ticks)
{
    UT_CHECK(mSink != nullptr, "mSink");
    // Never goes past the planned length: with 1000 planned and 900 added, a request for 300 adds
    // 100. A negative request counts as 0.
    ticks = std::min(ticks, mTicks - mTicksAdded);
    mSink->AddTicks(std::max<LONG>(ticks, 0), mTicks);
    ThrowKeptFailure();
    mTicksAdded += std::max<LONG>(ticks, 0);
    ComPtr<IKymoDataDocument> recdata = QueryAs<IKymoDataDocument>(mDocument, IID_IKymoDataDocument);
    UT_CHECK(recdata, "recdata");
    // Starts at the largest value, so a call that fills in nothing fails the comparison.
    KymoDataPosition endpos{2147483647, 2147483647};
    recdata->GetRecordEnd(0, &endpos);
    UT_CHECK(endpos.offset == mTicksAdded, "endpos.mRecordOffset == mTicksAdded");
}

void DataAdderBase::EndRecord()
{
    // Makes a second call, or one without a started record, do nothing.
    if (mSink == nullptr)
        return;
    LONG value = 0;
    mSink->StopInput(0, &value);
    mSink->FinishRecord(VARIANT_TRUE);
    mSink = nullptr;
}
