/*
 * Serves sample vectors held in memory as a recorded data source. AddVectors stores them through
 * SetVectors, which also works out the tick rate and the record's length, and then makes one
 * complete record. After that, GetChannelData gives each caller a new enumerator over a copy of
 * one channel's vector, with that channel's rate as a fraction of the tick rate.
 */
#include "testsuite/unittesthelperlib/VectorDataAdder.h"

#include "testsuite/unittesthelperlib/TestCheck.h"
#include "testsuite/unittesthelperlib/VYRRationalImp.h"
#include "testsuite/unittesthelperlib/VectorFloatEx.h"

#include <algorithm>
#include <cmath>

VectorDataAdder::VectorDataAdder(IKymoDataDocument* document) : DataAdderBase(document)
{
    mTicks = 10240;
}

HRESULT VectorDataAdder::GetChannelData(LONG /*reserved*/, LONG channel, IEnumFloatEx** samples)
{
    if (samples == nullptr)
        return E_POINTER;
    *samples = nullptr;
    try {
        // The test for a negative channel has to come before the cast to an unsigned index. Both
        // lists are checked because SetVectors does not compare their lengths.
        UT_CHECK(channel >= 0 && channel < static_cast<LONG>(mSampleRates.size()) &&
                     static_cast<std::size_t>(channel) < mVectors.size(),
                 "chan<(long)mSampleRates.size()");
        const auto index = static_cast<std::size_t>(channel);
        // Rates lose their fractional part first: 500.9 against a tick rate of 1000 becomes
        // 500/1000, that is 1/2. A tick rate below 1 becomes 0, and Normalise throws.
        const VYRRationalImp::Rational ratio = VYRRationalImp::Normalise(
            static_cast<LONGLONG>(std::trunc(mSampleRates[index])), static_cast<LONGLONG>(std::trunc(mTickRate)));
        *samples = new VectorFloatEx(ratio, mVectors[index]);
        return S_OK;
    } catch (const UnitTestException& failure) {
        return KeepFailure(failure);
    } catch (const std::exception& failure) {
        // The bad_rational of Normalise arrives here, and is wrapped so that KeepFailure gets the
        // same type as for a failed check.
        return KeepFailure(UnitTestException(VYR::String(failure.what(), VYR::String::kFromUtf8)));
    } catch (...) {
        return E_FAIL;
    }
}

void VectorDataAdder::AddVectors(const std::vector<std::vector<float>>& vectors,
                                 const std::vector<double>& sampleRates)
{
    UT_CHECK(vectors.size() == sampleRates.size(), "vecs.size()==samplerates.size()");
    // This has to come before the record is made, because it sets the mTicks that AddTicks is
    // given.
    SetVectors(vectors, sampleRates);
    StartRecord(0.0);
    AddTicks(mTicks);
    EndRecord();
}

void VectorDataAdder::AddVectors(const std::vector<std::vector<float>>& vectors, double sampleRate)
{
    UT_CHECK(vectors.size() > 0, "vecs.size()>0");
    AddVectors(vectors, std::vector<double>(vectors.size(), sampleRate));
}

void VectorDataAdder::SetVectors(const std::vector<std::vector<float>>& vectors,
                                 const std::vector<double>& sampleRates)
{
    // Without a vector there is no record to make, nor a first vector to measure it by.
    UT_CHECK(!vectors.empty(), "vecs.size()>0");
    mVectors = vectors;
    // The cap keeps the size within a LONG; a longer vector counts as 2147483647.
    mTicks = static_cast<LONG>(std::min<std::size_t>(vectors[0].size(), 0x7FFFFFFF));
    if (mChannels.EndBit() == 0)
        mChannels.SetFirst(static_cast<ULONG>(vectors.size()));
    mSampleRates = sampleRates;
    // max_element returns the end iterator for an empty list, which must not be dereferenced.
    UT_CHECK(mSampleRates.size() > 0, "mSampleRates.size()>0");
    mTickRate = *std::max_element(mSampleRates.begin(), mSampleRates.end());
    for (std::size_t i = 1; i < vectors.size() && i < mSampleRates.size(); ++i) {
        // Each channel's length is converted to ticks. With 100 samples at 1000 Hz and 50 at 500
        // Hz, the second gives 1000 / 500 * 50 = 100, the same as the first.
        const double n = mTickRate / mSampleRates[i] * static_cast<double>(vectors[i].size());
        UT_CHECK(std::fabs(n - mTickRate / mSampleRates[0] * static_cast<double>(vectors[0].size())) < 1.0,
                 "fabs(n - mTickRate / mSampleRates[0] * (double)(vecs[0].size()))<1.0");
    }
}
