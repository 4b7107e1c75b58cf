// What the standard test routines of an event enumerator are given: which enumerator type to
// make, the event expression, the formulas and rates of the source channels that make the test
// data, the ticks of a test record, and whether to run online.
#pragma once

#include "base/String.h"
#include "host/api/IKymoDataDocument.h"

#include <vector>

namespace stdtests {

struct EnumTestConfig {
    LONG mEnumID = 0;
    std::vector<VYR::String> mSourceExpressions; // channel 1 first
    std::vector<LONG> mSourceChannels;
    VYR::String mArithString;
    LONG mNumSamplesToTest = 0;
    bool mOnline = false;
    LONG mNumRecords = 0; // records that RunBounceTest makes
    std::vector<VYR::String> mDocumentObjects;
    std::vector<double> mSourceSampleRates;
};

// One source channel of the formula at 1000 samples per second, the composite-calculation
// enumerator type, 26123 ticks, 3 records, offline.
EnumTestConfig MakeEnumTestConfig(const VYR::String& sourceExpression, const VYR::String& eventExpression);

// Named objects for the test document. This host keeps none, so a text fails its check; no
// configuration of the suite names any.
void AddDocumentObjects(const std::vector<VYR::String>& texts, IKymoDataDocument* document);

// The tick of the record's place in the document's online count (0 when the document cannot
// tell).
LONG ConvertToOnlinePosition(LONG record, LONG tick, IKymoDataDocument* document);

} // namespace stdtests
