// The test data sources and the event getter against the stand-in host: records made at once
// or in steps, what the host's refusals turn into, and a failing enumerator read as no result.
#include "OneHost.h"

#include "host/api/IEnumClass.h"
#include "host/framework/HOXFrameWork.h"
#include "hostclient/FrameworkAccessors.h"
#include "platform/win32/WideChar.h"
#include "testsuite/unittesthelperlib/EnumGetterBase.h"
#include "testsuite/unittesthelperlib/FormulaDataAdder.h"
#include "testsuite/unittesthelperlib/TestHostServices.h"
#include "testsuite/unittesthelperlib/VectorDataAdder.h"

namespace {

// Fills a document through the formula and vector adders, then reads it back as a record end, as
// samples or as events from the getter. Refusals show in two ways: the adders throw a
// UnitTestException whose text names the check, while the getter returns false. Each test has a
// document of its own but shares the host, so a class registered with the framework has to be
// removed again by the test that added it.
std::string TextOf(const UnitTestException& failure)
{
    return Utf16ToUtf8(std::u16string(failure.Text().View()));
}

struct DataAddersTest : ::testing::Test {
    Kymorex::KymorexHost& host = TheHost();
    // Declared after the host, so TheHost() has run by the time the document is created. Adopt
    // takes over the reference that comes with the new object.
    ComPtr<IKymoDataDocument> document = ComPtr<IKymoDataDocument>::Adopt(CreateTestDataDocument());

    LONG RecordEnd()
    {
        // The result of GetRecordEnd is not checked. If the call writes nothing, the largest LONG
        // comes back and cannot pass for a real end such as 250.
        KymoDataPosition end{2147483647, 2147483647};
        document->GetRecordEnd(0, &end);
        return end.offset;
    }
};

TEST_F(DataAddersTest, HandsOverNoMoreTicksThanTheRecordHasLeft)
{
    ASSERT_TRUE(document);
    auto adder = ComPtr<FormulaDataAdder>::Adopt(new FormulaDataAdder(document.Get()));
    adder->BeginRecord({}, 250, std::vector<double>{}, 0.0); // no formula: one channel of "1"
    adder->AddTicks(200);
    // After the first 200 ticks 50 are left of 250, so only 50 of these are taken and the end is
    // 250, not 400.
    adder->AddTicks(200);
    EXPECT_EQ(RecordEnd(), 250);
    // The record is full by now, so a further request must add nothing.
    adder->AddTicks(10);
    EXPECT_EQ(RecordEnd(), 250);
    adder->EndRecord();

    ComPtr<IEnumFloatEx> samples;
    ASSERT_EQ(document->GetChannelData(0x40000000, 0, {0, 0}, 2147483647, 0, samples.Out()), S_OK);
    // Starts at a value other than the 1 expected, so the sample must have come from Next.
    float value = 0;
    LONG got = 0;
    samples->Next(1, &value, &got);
    EXPECT_EQ(value, 1.0f);
}

TEST_F(DataAddersTest, ThrowsWhatFailedWhileTheHostCalledInOnceTheHostCallIsBack)
{
    auto adder = ComPtr<FormulaDataAdder>::Adopt(new FormulaDataAdder(document.Get()));
    try {
        adder->AddRecord({u"10*sin(10*"}, 100, 1000.0, 0.0);
        // Reached only when AddRecord returns normally. FAIL leaves the whole test, so the cases
        // below are then not run.
        FAIL() << "the host cannot read the formula";
    } catch (const UnitTestException& failure) {
        EXPECT_NE(TextOf(failure).find("[hr==S_OK], [the formula '10*sin(10*' cannot be read:"), std::string::npos)
            << TextOf(failure);
    }
    auto vectors = ComPtr<VectorDataAdder>::Adopt(new VectorDataAdder(document.Get()));
    try {
        // Two vectors against three sample rates. The vectors also differ in length, but it is the
        // comparison of the counts that has to be reported.
        vectors->AddVectors({{1.0f, 2.0f}, {1.0f}}, std::vector<double>{1000.0, 1000.0, 1000.0});
        FAIL();
    } catch (const UnitTestException& failure) {
        EXPECT_NE(TextOf(failure).find("[vecs.size()==samplerates.size()]"), std::string::npos);
    }
    try {
        // No vectors against one rate would fail a comparison of counts too. The text expected is
        // that of the check for emptiness.
        vectors->SetVectors({}, {1000.0});
        FAIL() << "no vectors, no record";
    } catch (const UnitTestException& failure) {
        EXPECT_NE(TextOf(failure).find("[vecs.size()>0]"), std::string::npos);
    }
}

TEST_F(DataAddersTest, FindsTheRecordsEventsAndRefusesSourcesTwice)
{
    auto adder = ComPtr<VectorDataAdder>::Adopt(new VectorDataAdder(document.Get()));
    // The samples stand at ticks 0 to 4, with peaks at ticks 1 and 3. That gives the two events
    // expected below, the second at tick 3.
    adder->AddVectors({{0, 2, 0, 2, 0}}, 1000.0);
    ExtLib::EventEnumDataGetter getter(document.Get(), 1);
    ASSERT_TRUE(getter.CreateEnum(CompositeCalcEnumTypeId::GetId(), u"PeakCyc(Ch1,1,0,0)", {{0, false, false}}));
    // A refused CreateEnum must leave the getter usable, since the events are read from it next.
    EXPECT_FALSE(getter.CreateEnum(CompositeCalcEnumTypeId::GetId(), u"PeakCyc(ch1,1,0,0)", {{1, false, false}}));
    std::vector<VYREventBase> events;
    ASSERT_TRUE(getter.GetRecordData(0, events));
    // Stops the test on a wrong count, as the next line reads the second element.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].mPosition.mTickPosition, 3);
    // The vector still holds the two events of record 0, so finding it empty afterwards shows that
    // a failed read clears it.
    EXPECT_FALSE(getter.GetRecordData(1, events)) << "the document has one record";
    EXPECT_TRUE(events.empty());

    // Succeeds only if the reads above left no sources set. From here on DetachSources has to come
    // between two calls of SetSources.
    EXPECT_TRUE(getter.SetSources(TickPosition(0, 0), 0.001));
    EXPECT_FALSE(getter.SetSources(TickPosition(0, 0), 0.001)) << "sources are set already";
    getter.DetachSources();
    EXPECT_TRUE(getter.SetSources(TickPosition(0, 0), 0.001));
    EXPECT_FALSE(getter.CreateEnum(0x7FFF0000, u"PeakCyc(ch1,1,0,0)")) << "no such enumerator class";
}

// An enumerator class whose events come with a failure code and a buffer full of them.
class FailingEvents final : public IEnumClass, public IKymoCalcEnum, public IEventEnum {
public:
    // One object answers for three interfaces, and each cast selects the base that belongs to the
    // identifier asked for. IUnknown goes through IEnumClass, so it yields the same pointer every
    // time.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (iid == IID_IEnumClass || iid == IID_IUnknown)
            *object = static_cast<IEnumClass*>(this);
        else if (iid == IID_IKymoCalcEnum)
            *object = static_cast<IKymoCalcEnum*>(this);
        else if (iid == IID_IEventEnum)
            *object = static_cast<IEventEnum*>(this);
        else
            return *object = nullptr, E_NOINTERFACE;
        return S_OK;
    }
    // The counts are fixed because the object is a local variable of the test: no Release may
    // delete it, and it has to outlive whatever holds a pointer to it.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE Reserved3() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved4() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved5() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved6() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved7() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved8() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved9() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved10() override { return E_NOTIMPL; }
    // The class hands out itself as the enumerator, so the calls that follow arrive at this same
    // object.
    HRESULT STDMETHODCALLTYPE CreateEnum(IKymoCalcDocument*, IKymoCalcEnum** made) override
    {
        *made = this;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetExpression(IVYRString*, IVYRString**) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetSources(LONG, LONG, IUnknown**, IUnitName**, DOUBLE, DWORD) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetPosition(LONG) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE DetachSources() override { return S_OK; }
    // Claims a full buffer at 16 bytes an event, so 160 bytes count as 10 events. Only the
    // returned code tells that they are void, and a caller that went by the count would take them
    // for results.
    HRESULT STDMETHODCALLTYPE Next(LONG bytes, LONG, void* buffer, ULONG* count, LONG* tick) override
    {
        *count = static_cast<ULONG>(bytes / 16);
        std::memset(buffer, 0, static_cast<std::size_t>(bytes));
        *tick = 0;
        return E_UNEXPECTED;
    }
    HRESULT STDMETHODCALLTYPE Skip(ULONG, ULONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetPosition(LONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reset() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Clone(IEventEnum**) override { return E_NOTIMPL; }
};

TEST_F(DataAddersTest, TakesAFailingEnumeratorForNoResultWhateverItsBufferHolds)
{
    auto adder = ComPtr<VectorDataAdder>::Adopt(new VectorDataAdder(document.Get()));
    adder->AddVectors({{0, 2, 0}}, 1000.0);
    FailingEvents failing;
    constexpr DWORD kFailingType = 0x7FF00000;
    // The registry is given the address of a local object, so the entry must be gone before the
    // test returns.
    Hox::HOXFrameWork::Instance().ClassRegistry().AddService(kFailingType, static_cast<IEnumClass*>(&failing));
    ExtLib::EventEnumDataGetter getter(document.Get(), 1);
    ASSERT_TRUE(getter.CreateEnum(static_cast<LONG>(kFailingType), u"PeakCyc(ch1,1,0,0)"));
    std::vector<VYREventBase> events;
    // The vector must stay empty as well, which shows that none of the zeroed events were passed
    // on.
    EXPECT_FALSE(getter.GetRecordData(0, events));
    EXPECT_TRUE(events.empty());
    // Makes the getter let go of the enumerator, which is the local object itself, before its
    // class is taken out of the registry.
    getter.DropEnum();
    Hox::HOXFrameWork::Instance().ClassRegistry().RemoveService(kFailingType, static_cast<IEnumClass*>(&failing));
}

} // namespace
