// Records that a module's data source fills: a data file from the host's data-document factory
// takes them at once or in steps, readers see them grow, the file's online sinks are told when
// they start and end, and they are kept on disk with their samples like any record.
#include "TemporaryDrive.h"
#include "host/app/calc/CalcTestSupport.h"

#include "host/api/IKymoDataInputProvider.h"
#include "host/api/IOnlineDataSource.h"
#include "host/app/DataDocumentFactory.h"
#include "host/app/DocumentManager.h"
#include "host/app/SqliteDataFileStore.h"

#include <gtest/gtest.h>

namespace {

using namespace CalcTesting;

// A data source of given sample vectors, one per channel.
class VectorSource final : public IKymoDataSource {
public:
    // The position in the vector is the channel index. The samples are shared, so readers already
    // handed out keep them when a test puts new ones in place.
    std::vector<std::shared_ptr<GrowingSamples>> channels;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // The count starts at 0 and Release deletes nothing, because the fixture owns the source. It
    // therefore shows exactly how many references the host holds.
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    ULONG STDMETHODCALLTYPE Release() override { return --references; }
    HRESULT STDMETHODCALLTYPE Reserved3() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetChannelData(LONG, LONG channel, IEnumFloatEx** samples) override
    {
        // The negative test comes before the cast, which would turn -1 into a huge index.
        if (channel < 0 || static_cast<std::size_t>(channel) >= channels.size())
            return E_INVALIDARG;
        *samples = new VectorSamples(channels[static_cast<std::size_t>(channel)]);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Reserved5() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetRecordLength(LONG* ticks) override { return GetTickCount(ticks); }
    // Takes the sample count of channel 0 as the tick count, which holds because that channel has
    // one sample for each tick. Without channels the length is 0.
    HRESULT STDMETHODCALLTYPE GetTickCount(LONG* ticks) override
    {
        *ticks = channels.empty() ? 0 : static_cast<LONG>(channels[0]->samples.size());
        return S_OK;
    }
    // This call and the setup calls after it succeed without effect: what the source delivers is
    // fixed by its channels.
    HRESULT STDMETHODCALLTYPE SetChannels(IVYRBitset*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE AddChannels(IVYRBitset*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE RemoveChannels(IVYRBitset*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetChannelRangeCodes(LONG, const LONG*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetStartParameter(LONG) override { return S_OK; }

    ULONG references = 0;
};

// A sink that notes what it is told.
class NotingSink final : public IOnlineDataSink {
public:
    // Kept in the order of the calls, so a test can check both what was told and when.
    std::vector<std::string> told;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // Fixed counts, because the sink lives on a test's stack and must not be destroyed by a
    // Release.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE GetName(IVYRString**, SHORT*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Reserved4() override { return S_OK; }
    // Of all the sink's calls, this one and SamplingStopped leave a trace, so a comparison of the
    // list is not disturbed by others.
    HRESULT STDMETHODCALLTYPE SamplingStarted(LONG_PTR, LONG_PTR, LONG_PTR, LONG_PTR, LONG_PTR, LONG_PTR,
                                              SHORT) override
    {
        told.push_back("started");
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Reserved6() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SamplingStopped(LONG*) override
    {
        told.push_back("stopped");
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Reserved8() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Reserved9() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Reserved10() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Reserved11() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Reserved12() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Reserved13(LONG*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Reserved14(LONG_PTR, LONG_PTR, LONG_PTR, LONG*) override { return S_OK; }
};

// Seconds as numerator and denominator: 1/1000 is a sample each millisecond, 1/500 one each 2 ms.
constexpr KymoRational kMillisecond{1, 1000};
constexpr KymoRational kTwoMilliseconds{1, 500};

// Holds a document from the factory together with the interface that fills it. Each test goes on
// from a file without channels or records.
struct RecordInputTest : ::testing::Test {
    Kymorex::DocumentManager* manager = Kymorex::DocumentManager::Create();
    // The factory is built from the manager, so the manager has to be declared before it: members
    // are initialised in the order of their declaration.
    ComPtr<IKymoDataDocumentFactory> factory =
        ComPtr<IKymoDataDocumentFactory>::Adopt(Kymorex::DataDocumentFactory::Create(*manager));
    ComPtr<IKymoDataDocument> document;
    ComPtr<IKymoDataInput> input;
    VectorSource source;

    void SetUp() override
    {
        ASSERT_EQ(factory->CreateDocument(nullptr, IID_IKymoDataDocument, reinterpret_cast<void**>(document.Out())),
                  S_OK);
        // The input is not asked of the document directly but through its provider interface, so
        // the tests cover that way in as well.
        ComPtr<IUnknown> provider = QueryAs<IUnknown>(document.Get(), IID_IKymoDataInputProvider);
        ASSERT_TRUE(provider);
        input = QueryAs<IKymoDataInput>(provider.Get(), IID_IKymoDataInput);
        ASSERT_TRUE(input);
        // Channel 1 at 1 kHz, channel 2 at 500 Hz, channel 3 set up but off.
        source.channels = {Finished(Sampled(100, [](double t) { return t; })),
                           Finished(Sampled(50, [](double t) { return -t; })), Finished({})};
    }
    // The body runs before the members are destroyed, so the file goes first, while the source it
    // may still refer to exists. The manager is a plain pointer and is released last, after all
    // that was made from it.
    ~RecordInputTest() override
    {
        input.Reset();
        document.Reset();
        factory.Reset();
        manager->Release();
    }

    // Every channel, the one switched off included, must be set up before a record starts, and the
    // call is refused while one runs.
    void SetUpChannels()
    {
        // The low half of the first argument is the channel index; for the two channels that are
        // on, the high half is 1. LONGLONG{1} makes the shift 64 bits wide, as shifting a 32-bit
        // value by 32 is undefined.
        ASSERT_EQ(input->SetupChannel(LONGLONG{1} << 32 | 0, VARIANT_TRUE, nullptr, kMillisecond, kMillisecond,
                                      kSampleFormatFloat, &source),
                  S_OK);
        // A sample interval of 2 ms on a tick of 1 ms: this channel gets one sample for two ticks,
        // so 100 ticks need its 50 samples.
        ASSERT_EQ(input->SetupChannel(LONGLONG{1} << 32 | 1, VARIANT_TRUE, nullptr, kTwoMilliseconds, kMillisecond,
                                      kSampleFormatFloat, &source),
                  S_OK);
        ASSERT_EQ(input->SetupChannel(2, VARIANT_FALSE, nullptr, kMillisecond, kMillisecond, kSampleFormatFloat,
                                      &source),
                  S_OK);
    }
    // Brings the input through its required order: channels, check, prepare, start. It can be
    // called again once the record is finished. A failed ASSERT in here leaves this helper and not
    // the test that called it.
    void Start()
    {
        SetUpChannels();
        // Starts as false so that the true expected below has to come from the call.
        VARIANT_BOOL canSample = VARIANT_FALSE;
        ComPtr<IVYRString> why;
        ASSERT_EQ(input->CheckSampling(why.Out(), &canSample), S_OK);
        ASSERT_EQ(canSample, VARIANT_TRUE);
        ASSERT_EQ(input->PrepareInput(0), S_OK);
        ASSERT_EQ(input->StartRecord(0, &source, 0.001, {0.0, 0}, 0, 0, -1), S_OK);
    }
    // GetRecordEnd reads the record from the block field and replaces the offset in place. The
    // default record number is one that no file has, which the document takes to mean the last
    // record.
    KymoDataPosition End(LONG record = kRecordEndOffset)
    {
        KymoDataPosition end{kRecordEndOffset, record};
        EXPECT_EQ(document->GetRecordEnd(0, &end), S_OK);
        return end;
    }
};

TEST_F(RecordInputTest, MakesDataFilesThatStartEmptyAndNoWindowShows)
{
    // The place names record 0, which does not exist in a new file, so the call is refused and not
    // answered with 0.
    KymoDataPosition end{0, 0};
    EXPECT_EQ(document->GetRecordEnd(0, &end), E_INVALIDARG) << "no record yet";
    EXPECT_EQ(document->GetChannelCount(), 0);
    EXPECT_TRUE(manager->Documents().empty());
    void* aggregated = nullptr;
    // A non-null outer object asks for COM aggregation, which the factory does not support.
    EXPECT_EQ(factory->CreateDocument(document.Get(), IID_IKymoDataDocument, &aggregated), CLASS_E_NOAGGREGATION);
    EXPECT_EQ(aggregated, nullptr);
}

TEST_F(RecordInputTest, TakesARecordInStepsThatReadersSeeGrowAndTellsTheSinksWhenItStartsAndEnds)
{
    NotingSink sink;
    ComPtr<IOnlineDataSource> sinks = QueryAs<IOnlineDataSource>(document.Get(), IID_IOnlineDataSource);
    ASSERT_TRUE(sinks);
    // Added before Start, or the sink would miss the first call. It is removed again at the end
    // because the document outlives this local object.
    sinks->AddSink(&sink);
    Start();
    EXPECT_EQ(sink.told, std::vector<std::string>{"started"});

    // Opened while the record is still empty, so all that it reads later shows that a reader
    // follows the growing record.
    ComPtr<IEnumFloatEx> first;
    ASSERT_EQ(document->GetChannelData(kChannelKindSamples, 0, {0, 0}, kRecordEndOffset, 0, first.Out()), S_OK);
    ASSERT_EQ(input->AddTicks(30, 100), S_OK);
    EXPECT_EQ(End().offset, 30);
    float samples[100] = {};
    LONG got = 0;
    // Asking for 100 and getting 30 is still S_OK: a short read says how much is there now, and
    // IsAtEnd tells whether more can come.
    EXPECT_EQ(first->Next(100, samples, &got), S_OK);
    EXPECT_EQ(got, 30);
    EXPECT_EQ(first->IsAtEnd(), S_FALSE) << "the record still grows";
    // 30 + 69 makes 99 ticks, an odd number that cuts through a sample of the slower channel; the
    // last single tick completes 100.
    ASSERT_EQ(input->AddTicks(69, 100), S_OK);
    ASSERT_EQ(input->AddTicks(1, 100), S_OK);
    EXPECT_EQ(first->Next(100, samples, &got), S_OK);
    // The reader goes on from its own place: 100 less the 30 already read leaves 70, over both
    // steps. The buffer is filled from its start again, so samples[69] is sample 99, or 0.099 s.
    EXPECT_EQ(got, 70);
    EXPECT_FLOAT_EQ(samples[69], 0.099f);

    // The slower channel has a sample every second tick; its reader counts its own samples.
    ComPtr<IEnumFloatEx> second;
    // The start is given in ticks. Tick 10 at one sample for two ticks is sample 5, the position
    // expected below.
    ASSERT_EQ(document->GetChannelData(kChannelKindSamples, 1, {10, 0}, kRecordEndOffset, 0, second.Out()), S_OK);
    KymoRateRatio ratio{};
    second->GetRateRatio(&ratio);
    EXPECT_EQ(ratio.numerator, 1);
    EXPECT_EQ(ratio.denominator, 2);
    LONG position = 0;
    second->GetPosition(&position);
    EXPECT_EQ(position, 5);

    LONG ticks = 0;
    EXPECT_EQ(input->StopInput(0, &ticks), S_OK);
    EXPECT_EQ(ticks, 100);
    // Stopping ends the input while the record is still open; FinishRecord then closes it.
    EXPECT_EQ(input->AddTicks(1, 100), E_FAIL) << "stopped";
    EXPECT_EQ(input->FinishRecord(VARIANT_TRUE), S_OK);
    EXPECT_EQ(sink.told, (std::vector<std::string>{"started", "stopped"}));
    // The samples were all read before, but the reader is at its end only now that nothing can be
    // added.
    EXPECT_EQ(first->IsAtEnd(), S_OK);
    DOUBLE seconds = 0;
    EXPECT_EQ(document->GetTickInterval(0, 0, &seconds), S_OK);
    EXPECT_DOUBLE_EQ(seconds, 0.001);
    EXPECT_EQ(document->GetChannelSampleInterval(kChannelKindSamples, 0, 1, &seconds), S_OK);
    EXPECT_DOUBLE_EQ(seconds, 0.002);
    sinks->RemoveSink(&sink);
}

TEST_F(RecordInputTest, CountsTicksAcrossRecordsAndFindsThePlaceOfARunningTick)
{
    for (int record = 0; record < 2; ++record) {
        Start();
        ASSERT_EQ(input->AddTicks(100, 100), S_OK);
        ASSERT_EQ(input->FinishRecord(VARIANT_TRUE), S_OK);
        // The second record gets new sample objects with the same values, so sample 40 is 0.040 in
        // both records.
        for (auto& channel : source.channels)
            channel = Finished(std::vector<float>(channel->samples.begin(), channel->samples.end()));
    }
    KymoDataPosition end = End(0);
    EXPECT_EQ(end.block, 0);
    EXPECT_EQ(end.offset, 100);
    EXPECT_EQ(End().block, 1) << "a record the file does not have names the last one";

    LONGLONG running = 0;
    // Tick 25 of record 1 comes after the 100 ticks of record 0, hence 125.
    EXPECT_EQ(document->GetRunningTick({25, 1}, &running), S_OK);
    EXPECT_EQ(running, 125);
    KymoDataPosition found{};
    // The way back, and the offset may point outside its record: 125 from record 0 is 25 in record
    // 1, and -1 from record 1 is 99 in record 0. A record number that does not exist is refused.
    EXPECT_EQ(document->FindPosition({125, 0}, &found), S_OK);
    EXPECT_EQ(found.block, 1);
    EXPECT_EQ(found.offset, 25);
    EXPECT_EQ(document->FindPosition({-1, 1}, &found), S_OK);
    EXPECT_EQ(found.block, 0);
    EXPECT_EQ(found.offset, 99);
    EXPECT_EQ(document->FindPosition({0, 2}, &found), E_INVALIDARG);

    ComPtr<IKymoChannelReader> reader;
    // Here the record comes before the channel: (1, 0) is channel 0 of record 1. The positive
    // value read below confirms it, as channel 1 holds negative ones.
    ASSERT_EQ(document->GetChannelReader(kChannelKindSamples, 1, 0, reader.Out()), S_OK);
    ComPtr<IUnknown> data;
    ASSERT_EQ(reader->GetData(kChannelKindSamples, 40, kRecordEndOffset, 0, data.Out()), S_OK);
    ComPtr<IEnumFloatEx> samples = QueryAs<IEnumFloatEx>(data.Get(), IID_IEnumFloatEx);
    float value = 0;
    LONG got = 0;
    ASSERT_EQ(samples->Next(1, &value, &got), S_OK);
    EXPECT_FLOAT_EQ(value, 0.040f);
    EXPECT_EQ(document->GetChannelReader(kChannelKindSamples, 1, 3, reader.Out()), E_INVALIDARG);
}

TEST_F(RecordInputTest, TakesNothingOfAStepThatTheSourceCannotFill)
{
    Start();
    ASSERT_EQ(input->AddTicks(90, 100), S_OK);
    // 90 + 20 = 110 ticks is more than the source has. The step is refused as a whole, not cut
    // down to the 10 that would fit.
    EXPECT_EQ(input->AddTicks(20, 100), E_FAIL) << "channel 1 has 100 samples";
    EXPECT_EQ(End().offset, 90);
    ComPtr<IEnumFloatEx> slow;
    ASSERT_EQ(document->GetChannelData(kChannelKindSamples, 1, {0, 0}, kRecordEndOffset, 0, slow.Out()), S_OK);
    float samples[100];
    LONG got = 0;
    slow->Next(100, samples, &got);
    // 90 ticks are 45 samples at this rate. The same record then takes a step of 10, so a failed
    // step does not end it.
    EXPECT_EQ(got, 45) << "no sample of the failed step stays";
    EXPECT_EQ(input->AddTicks(10, 100), S_OK);
    EXPECT_EQ(End().offset, 100);
}

TEST_F(RecordInputTest, RefusesWhatDoesNotFitTheOrderOfARecord)
{
    // Without channels no later step can begin, and each reports E_FAIL for the wrong moment.
    // Wrong arguments, such as a zero interval or a null source, are E_INVALIDARG.
    EXPECT_EQ(input->PrepareInput(0), E_FAIL) << "no channel set up";
    EXPECT_EQ(input->StartRecord(0, &source, 0.001, {0.0, 0}, 0, 0, -1), E_FAIL);
    EXPECT_EQ(input->AddTicks(1, 1), E_FAIL);
    EXPECT_EQ(input->FinishRecord(VARIANT_TRUE), E_FAIL);
    EXPECT_EQ(input->SetupChannel(256, VARIANT_TRUE, nullptr, kMillisecond, kMillisecond, 0, &source), E_INVALIDARG);
    EXPECT_EQ(input->SetupChannel(0, VARIANT_TRUE, nullptr, {0, 1}, kMillisecond, 0, &source), E_INVALIDARG);
    EXPECT_EQ(input->SetupChannel(0, VARIANT_TRUE, nullptr, kMillisecond, kMillisecond, 0, nullptr), E_INVALIDARG);

    Start();
    // Starts as true so that the refusal must be written. The call itself succeeds: the answer is
    // in the flag and the reason in the text.
    VARIANT_BOOL canSample = VARIANT_TRUE;
    ComPtr<IVYRString> why;
    EXPECT_EQ(input->CheckSampling(why.Out(), &canSample), S_OK);
    EXPECT_EQ(canSample, VARIANT_FALSE);
    EXPECT_EQ(TextOf(why.Get()), u"The data file is taking a record from a data source.");
    // These arguments would be accepted before the start; it is the running record that refuses
    // them.
    EXPECT_EQ(input->SetupChannel(0, VARIANT_TRUE, nullptr, kMillisecond, kMillisecond, 0, &source), E_FAIL);
    ComPtr<IKymoDocument> file = QueryAs<IKymoDocument>(document.Get(), IID_IKymoDocument);
    EXPECT_EQ(file->RecordFor(1.0), E_FAIL) << "the recording unit cannot sample into it meanwhile";
    EXPECT_EQ(input->FinishRecord(VARIANT_FALSE), S_OK);
    // The count started at 0, so 0 means that each reference taken at setup and start was given
    // back.
    EXPECT_EQ(source.references, 0u) << "the file lets go of the source with the record";
}

TEST_F(RecordInputTest, KeepsARecordWithItsSamplesInADataFileOnDisk)
{
    Start();
    ASSERT_EQ(input->AddTicks(100, 100), S_OK);
    ASSERT_EQ(input->FinishRecord(VARIANT_TRUE), S_OK);
    Kymorex::DataDocument* file = manager->Find(document.Get());
    ASSERT_EQ(file, nullptr) << "the manager does not list it";

    TemporaryDrive drive;
    Kymorex::SqliteDataFileStore store;
    std::string error;
    ComPtr<IKymoDocument> hostFile = QueryAs<IKymoDocument>(document.Get(), IID_IKymoDocument);
    // The cast is unchecked and relies on the factory making DataDocument objects. The content is
    // a reference into the file, which hostFile keeps alive.
    const Kymorex::DataFileContent& content = static_cast<Kymorex::DataDocument*>(hostFile.Get())->Content();
    ASSERT_TRUE(store.Save(u"T:\\input.vyrkym", content, error)) << error;
    Kymorex::DataFileContent loaded;
    ASSERT_EQ(store.Load(u"T:\\input.vyrkym", loaded, error), Kymorex::DataFileStore::LoadResult::Loaded) << error;
    // Compares the loaded blocks with those in memory; the sizes after it make sure that they do
    // not match merely by both being empty.
    EXPECT_EQ(loaded.blocks, content.blocks);
    ASSERT_EQ(loaded.blocks.size(), 1u);
    EXPECT_EQ(loaded.blocks[0].samples[0].size(), 100u);
    EXPECT_EQ(loaded.blocks[0].samples[1].size(), 50u);
    EXPECT_TRUE(loaded.blocks[0].samples[2].empty()) << "an off channel keeps no samples";
}

} // namespace
