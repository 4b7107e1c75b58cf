// A data source whose channels the host computes from formulas in its arithmetic syntax
// ("10*sin(10*t)", t in seconds), through the composite-calculation enumerator class.
#pragma once

#include "base/String.h"
#include "testsuite/unittesthelperlib/DataAdderBase.h"

#include <vector>

class FormulaDataAdder final : public DataAdderBase {
public:
    // See DataAdderBase; records of 10240 ticks until others are asked for.
    explicit FormulaDataAdder(IKymoDataDocument* document = nullptr);

    HRESULT STDMETHODCALLTYPE GetChannelData(LONG reserved, LONG channel, IEnumFloatEx** samples) override;

    // One record of the formulas at once, with a rate per formula or one for them all.
    void AddRecord(const std::vector<VYR::String>& expressions, LONG ticks, const std::vector<double>& sampleRates,
                   double startTime);
    void AddRecord(const std::vector<VYR::String>& expressions, LONG ticks, double sampleRate, double startTime);
    // Starts the record; the caller hands over its ticks in steps and ends it.
    void BeginRecord(const std::vector<VYR::String>& expressions, LONG ticks, const std::vector<double>& sampleRates,
                     double startTime);
    void BeginRecord(const std::vector<VYR::String>& expressions, LONG ticks, double sampleRate, double startTime);
    // Without formulas, one channel of "1" at 1000 samples per second.
    void SetExpressions(const std::vector<VYR::String>& expressions, LONG ticks,
                        const std::vector<double>& sampleRates);

private:
    std::vector<VYR::String> mExpressions;
};
