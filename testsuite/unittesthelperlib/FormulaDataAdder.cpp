/*
 * Serves formula-based channel data to the host in two phases. SetExpressions first stores the
 * formulas, rates and length, and then the base class runs the record. While ticks are handed
 * over, the host calls back into GetChannelData, which makes a fresh calculation for the requested
 * channel from the stored formulas. The formulas therefore have to be in place before StartRecord,
 * an order that AddRecord and BeginRecord both keep.
 */
#include "testsuite/unittesthelperlib/FormulaDataAdder.h"

#include "base/StringOut.h"
#include "host/api/IEnumClass.h"
#include "hostclient/FrameworkAccessors.h"
#include "testsuite/unittesthelperlib/TestCheck.h"
#include "testsuite/unittesthelperlib/TestHostServices.h"

#include <algorithm>

FormulaDataAdder::FormulaDataAdder(IKymoDataDocument* document) : DataAdderBase(document)
{
    mTicks = 10240;
}

void FormulaDataAdder::SetExpressions(const std::vector<VYR::String>& expressions, LONG ticks,
                                      const std::vector<double>& sampleRates)
{
    mExpressions = expressions;
    mSampleRates = sampleRates;
    // Formulas and rates are paired by index, so differing counts fail before any record is
    // started.
    UT_CHECK(mExpressions.size() == mSampleRates.size(), "mExpressions.size() == mSampleRates.size()");
    if (mExpressions.empty()) {
        mExpressions.push_back(u"1");
        mSampleRates.push_back(1000.0);
    }
    mTicks = ticks;
    // A channel selection that already exists is kept. Otherwise the first channels are switched
    // on, one per formula: two formulas give channels 0 and 1.
    if (mChannels.EndBit() == 0)
        mChannels.SetFirst(static_cast<ULONG>(expressions.size()));
    // The fastest channel sets the tick rate: rates of 250 and 1000 give 1000 ticks per second.
    // The list cannot be empty here, because the count check and the default above leave at least
    // one rate.
    mTickRate = *std::max_element(mSampleRates.begin(), mSampleRates.end());
}

void FormulaDataAdder::AddRecord(const std::vector<VYR::String>& expressions, LONG ticks,
                                 const std::vector<double>& sampleRates, double startTime)
{
    SetExpressions(expressions, ticks, sampleRates);
    StartRecord(startTime);
    AddTicks(mTicks);
    EndRecord();
}

void FormulaDataAdder::AddRecord(const std::vector<VYR::String>& expressions, LONG ticks, double sampleRate,
                                 double startTime)
{
    // The single rate is repeated for each formula: three formulas at 500 become 500, 500, 500.
    AddRecord(expressions, ticks, std::vector<double>(expressions.size(), sampleRate), startTime);
}

void FormulaDataAdder::BeginRecord(const std::vector<VYR::String>& expressions, LONG ticks,
                                   const std::vector<double>& sampleRates, double startTime)
{
    SetExpressions(expressions, ticks, sampleRates);
    StartRecord(startTime);
}

void FormulaDataAdder::BeginRecord(const std::vector<VYR::String>& expressions, LONG ticks, double sampleRate,
                                   double startTime)
{
    BeginRecord(expressions, ticks, std::vector<double>(expressions.size(), sampleRate), startTime);
}

// Answers the host with an enumerator that computes the channel's samples on demand. Failed checks
// throw inside the try block and are turned into a result code, so nothing is thrown through the
// interface.
HRESULT FormulaDataAdder::GetChannelData(LONG /*reserved*/, LONG channel, IEnumFloatEx** samples)
{
    if (samples == nullptr)
        return E_POINTER;
    *samples = nullptr;
    try {
        IHOXClassRegistry* registry = GetHOXClassRegistry();
        UT_CHECK_MSG(registry != nullptr, "ObjectFactoryAccessor::Get()", u"HOX.DLL couldnt be loaded?");
        ComPtr<IEnumClass> enumClass;
        registry->GetClassObject(static_cast<DWORD>(CompositeCalcEnumTypeId::GetId()), IID_IEnumClass,
                                 reinterpret_cast<void**>(enumClass.Out()));
        UT_CHECK_MSG(enumClass, "enumClass", u"The host has no composite-calculation enumerator class.");
        ComPtr<IKymoCalcDocument> document = QueryAs<IKymoCalcDocument>(mDocument, IID_IKymoCalcDocument);
        ComPtr<IKymoCalcEnum> calculation;
        enumClass->CreateEnum(document.Get(), calculation.Out());
        UT_CHECK_MSG(calculation, "calcenum", u"The host made no calculation for the document.");
        const bool known = channel >= 0 && static_cast<std::size_t>(channel) < mExpressions.size();
        const VYR::String formula = known ? mExpressions[static_cast<std::size_t>(channel)] : VYR::String(u"0");
        VYR::String error;
        const HRESULT read = calculation->SetExpression(formula.Interface(), VYR::RepOut(error));
        // Any success code passes, S_FALSE included. On failure the host's own error text becomes
        // the message of the check.
        UT_CHECK_MSG(SUCCEEDED(read), "hr==S_OK", error);
        // Guards the index into mSampleRates in the next statement.
        UT_CHECK(channel >= 0 && channel < static_cast<LONG>(mSampleRates.size()),
                 "chan < (TChanIndex)(mSampleRates.size())");
        // The formula gets no source data, only its sample interval: a rate of 1000 gives 0.001
        // seconds. Positioning at 0 makes the samples start at the beginning of the record.
        calculation->SetSources(0, 0, nullptr, nullptr, 1.0 / mSampleRates[static_cast<std::size_t>(channel)], 0);
        calculation->SetPosition(0);
        ComPtr<IEnumFloatEx> values = QueryAs<IEnumFloatEx>(calculation.Get(), IID_IEnumFloatEx);
        UT_CHECK_MSG(values, "floatenum", u"The host's calculation gives no samples for the formula.");
        *samples = values.Detach();
        return S_OK;
    } catch (const UnitTestException& failure) {
        // The check's failure is kept for the base class to throw after the host call returns.
        // Standard exceptions are wrapped to take the same way, while anything else leaves only
        // E_FAIL.
        return KeepFailure(failure);
    } catch (const std::exception& failure) {
        return KeepFailure(UnitTestException(VYR::String(failure.what(), VYR::String::kFromUtf8)));
    } catch (...) {
        return E_FAIL;
    }
}
