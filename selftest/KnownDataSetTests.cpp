// The suite's tests on data whose events are known: the set-sources routine on a configuration
// of its own, a small set of edges that decide what a cycle is, and the peaks of a sine.
#include "selftest/RecurraUnitTests.h"

#include "testsuite/unittesthelperlib/EnumGetterBase.h"
#include "testsuite/unittesthelperlib/FormulaDataAdder.h"
#include "testsuite/unittesthelperlib/StandardRoutines.h"
#include "testsuite/unittesthelperlib/TestCheck.h"
#include "testsuite/unittesthelperlib/TestHostServices.h"
#include "testsuite/unittesthelperlib/VectorDataAdder.h"

#include <cmath>

namespace {

// The one source channel that both data sets read: channel 0 without flags.
std::vector<ExtLib::SourceChannel> SourceChannels()
{
    ExtLib::SourceChannel channel;
    channel.mChannel = 0;
    return {channel};
}

ComPtr<IKymoDataDocument> NewDocument()
{
    auto document = ComPtr<IKymoDataDocument>::Adopt(CreateTestDataDocument());
    UT_CHECK_MSG(document, "CreateTestDataDocument()", u"The host gives no test data document.");
    return document;
}

} // namespace

void Recurra_UnitTests::test_setsourcesTutorix()
{
    const stdtests::EnumTestConfig config =
        stdtests::MakeEnumTestConfig(u"1.5*sin(10*t)", u"EventMax(ch1,PeakCyc(ch1,1.0,0,300))");
    if (!config.mOnline)
        stdtests::RunSetSourcesTest(config);
}

void Recurra_UnitTests::test_edgecases()
{
    ComPtr<IKymoDataDocument> document = NewDocument();
    auto adder = ComPtr<VectorDataAdder>::Adopt(new VectorDataAdder(document.Get()));
    // Peaks of 1.0 at 1 and 3, a bump of 0.999 at 5 that is no cycle, and a top between 7 and 8.
    std::vector<float> samples(11, 0.0f);
    samples[1] = 1.0f;
    samples[3] = 1.0f;
    samples[5] = 0.999f;
    samples[7] = 1.0f;
    samples[8] = 1.001f;
    adder->AddVectors({samples}, 1000.0);

    ExtLib::EventEnumDataGetter edg(document.Get(), 1);
    const std::vector<ExtLib::SourceChannel> sourcechans = SourceChannels();
    UT_CHECK(edg.CreateEnum(CompositeCalcEnumTypeId::GetId(), u"EventMax(ch1,PeakCyc(ch1,1,0,300))", sourcechans),
             "edg.CreateEnum(CompositeCalcEnumTypeId::GetId(),_T(\"EventMax(ch1,PeakCyc(ch1,1,0,300))\"),sourcechans)");
    std::vector<VYREventBase> vec;
    UT_CHECK(edg.GetRecordData<VYREventBase>(0, vec), "edg.GetRecordData<VYREventBase>(0,vec)");
    UT_CHECK(vec.size() == 3, "vec.size()==3");
    UT_CHECK(vec[0].mPosition.mTickPosition == 1, "vec[0].mPosition.mTickPosition == 1");
    UT_CHECK(vec[0].mValue == 1.0, "vec[0].mValue == 1.0");
    UT_CHECK(vec[1].mPosition.mTickPosition == 3, "vec[1].mPosition.mTickPosition == 3");
    UT_CHECK(vec[1].mValue == 1.0, "vec[1].mValue == 1.0");
    UT_CHECK(vec[2].mPosition.mTickPosition == 8, "vec[2].mPosition.mTickPosition == 8");
    UT_CHECK_MSG(!std::isfinite(vec[2].mValue), "!Kymo::isFinite(vec[2].mValue)", u"Third max should be NaN!");
    UT_CHECK(std::fabs(vec[2].mPosition.mTickOffset + 0.5) < 0.001, "fabs(vec[2].mPosition.mTickOffset + 0.5)<0.001");
}

void Recurra_UnitTests::test_basic()
{
    ComPtr<IKymoDataDocument> document = NewDocument();
    auto adder = ComPtr<FormulaDataAdder>::Adopt(new FormulaDataAdder(document.Get()));
    adder->AddRecord({u"10*sin(10*t)"}, 10240, 1000.0, 0.0);

    ExtLib::EventEnumDataGetter edg(document.Get(), 1);
    const std::vector<ExtLib::SourceChannel> sourcechans = SourceChannels();
    UT_CHECK(edg.CreateEnum(CompositeCalcEnumTypeId::GetId(), u"PeakCyc(ch1,1,0,300)", sourcechans),
             "edg.CreateEnum(CompositeCalcEnumTypeId::GetId(),_T(\"PeakCyc(ch1,1,0,300)\"),sourcechans)");
    std::vector<VYREventBase> vec;
    UT_CHECK(edg.GetRecordData<VYREventBase>(0, vec), "edg.GetRecordData<VYREventBase>(0,vec)");
    UT_CHECK(vec.size() > 0, "vec.size()>0");
    // The peaks of 10 sin(10 t) at 1000 samples per second; the seventeenth, near the record's
    // end, is not among them.
    const std::size_t mmax = 16;
    const std::size_t vsize = vec.size();
    UT_CHECK(mmax == vsize, "mmax==vsize");
    for (std::size_t m = 0; m < mmax; ++m) {
        const double peak = (4.0 * static_cast<double>(m) + 1) * 50 * 3.141592654;
        const auto n = static_cast<LONG>(peak >= 0 ? peak + 0.5 : peak - 0.5);
        UT_CHECK(vec[m].mPosition.mTickPosition == n, "vec[m].mPosition.mTickPosition == n");
    }
}
