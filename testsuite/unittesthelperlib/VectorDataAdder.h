// A data source of given sample vectors, one per channel (index = channel).
#pragma once

#include "testsuite/unittesthelperlib/DataAdderBase.h"

#include <vector>

class VectorDataAdder final : public DataAdderBase {
public:
    // See DataAdderBase; records of 10240 ticks until vectors are given.
    explicit VectorDataAdder(IKymoDataDocument* document = nullptr);

    HRESULT STDMETHODCALLTYPE GetChannelData(LONG reserved, LONG channel, IEnumFloatEx** samples) override;

    // One record of the vectors, at once: one rate per vector, or one rate for them all.
    void AddVectors(const std::vector<std::vector<float>>& vectors, const std::vector<double>& sampleRates);
    void AddVectors(const std::vector<std::vector<float>>& vectors, double sampleRate);
    // The record's length is the first vector's; every channel must cover it within a tick.
    void SetVectors(const std::vector<std::vector<float>>& vectors, const std::vector<double>& sampleRates);

private:
    std::vector<std::vector<float>> mVectors;
};
