// Recording on the simulated unit: RecordFor samples for that much virtual time and then ends
// the block; the document messages reach the data file's observers when the host's loop runs,
// at the times the unit sends them.
#include "HostAppTestSupport.h"

#include "host/api/HostIds.h"
#include "host/app/DocumentManager.h"
#include "host/app/HostMessageIds.h"

#include <cmath>
#include <limits>

namespace {

using Kymorex::DataDocument;
using Kymorex::DocumentManager;

// Drives one data file through recording under a virtual clock and compares three views of it: the
// file's own state, the blocks in its content, and the notes an attached observer adds to seen.
// RecordFor and StopSampling change the state at once, while their messages wait in EventQueue
// until one of its Run calls. A test therefore calls, checks the state, runs the queue and only
// then checks the messages. The fixture's members are built in the order they stand: Open needs
// manager, and observer needs seen.
struct RecordingTest : VirtualClockTest {
    ComPtr<DocumentManager> manager = ComPtr<DocumentManager>::Adopt(DocumentManager::Create());
    ComPtr<DataDocument> file = Open(u"C:\\data\\A.vyrkym");
    std::vector<Seen> seen;
    NotingObserver observer{"observer", seen};
    const DWORD started = Kymorex::DocumentMessageId(kDocSamplingStarted);
    const DWORD stopped = Kymorex::DocumentMessageId(kDocSamplingStopped);

    void SetUp() override
    {
        VirtualClockTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with an
        // observer that hears nothing.
        ASSERT_EQ(file->Attach(&observer), S_OK);
    }

    // Saves empty content under the path and opens it through the manager. The reference that
    // comes with the out pointer is adopted, not counted again. The checks are EXPECT because
    // gtest's ASSERT works only in functions that return void.
    ComPtr<DataDocument> Open(const std::u16string& path)
    {
        std::string error;
        EXPECT_TRUE(manager->Store().Save(path, {}, error)) << error; // a file there to be opened
        DataDocument* document = nullptr;
        EXPECT_EQ(manager->Open(path, &document), S_OK);
        return ComPtr<DataDocument>::Adopt(document);
    }

    // Fetches the file's recording interface. The returned ComPtr owns the one reference that
    // GetRecordingControl hands out.
    ComPtr<IKymoRecordingControl> Control(DataDocument& document)
    {
        IKymoRecordingControl* control = nullptr;
        EXPECT_EQ(document.GetRecordingControl(&control), S_OK);
        return ComPtr<IKymoRecordingControl>::Adopt(control);
    }

    // Calls whichever yes-or-no query the member pointer names, so that queries of one signature
    // share the same checking.
    static bool Flag(HRESULT (IKymoRecordingControl::*query)(LONG, VARIANT_BOOL*), IKymoRecordingControl& control)
    {
        // 7 is neither VARIANT_TRUE (-1) nor VARIANT_FALSE (0), so a query that writes nothing
        // cannot pass for a yes.
        VARIANT_BOOL value = 7;
        EXPECT_EQ((control.*query)(0, &value), S_OK);
        return value == VARIANT_TRUE;
    }

    // Keeps only the ids, in order of arrival, so that one comparison covers both the order and
    // the number of messages. Times and data words are read from seen by index.
    std::vector<DWORD> SeenIds() const
    {
        std::vector<DWORD> ids;
        for (const Seen& s : seen)
            ids.push_back(s.eventId);
        return ids;
    }
};

TEST_F(RecordingTest, RecordForSamplesThatLongThenEndsTheBlockWithItsEventsInOrder)
{
    ComPtr<IKymoRecordingControl> control = Control(*file);
    ASSERT_EQ(file->RecordFor(300.0), S_OK);
    // Sampling has started when RecordFor answers; its message comes with the host's loop.
    EXPECT_TRUE(file->IsSampling());
    EXPECT_TRUE(Flag(&IKymoRecordingControl::IsRecording, *control));
    EXPECT_TRUE(seen.empty());
    EventQueue::RunDue();
    ASSERT_EQ(SeenIds(), std::vector<DWORD>{started});

    // RunUntil takes an absolute time. This stops one tick short of the end, the last moment at
    // which the block must still run; the next call moves the clock by that single tick.
    EventQueue::RunUntil(TestStart() + 300 * kSecond - 1);
    EXPECT_TRUE(file->IsSampling()) << "the block ends after 300 s, not before";
    EventQueue::RunUntil(TestStart() + 300 * kSecond);
    EXPECT_FALSE(file->IsSampling());
    EXPECT_FALSE(Flag(&IKymoRecordingControl::IsRecording, *control));
    // Fatal on a mismatch, because the lines below index the first two entries.
    ASSERT_EQ(SeenIds(), (std::vector<DWORD>{started, stopped}));
    EXPECT_DOUBLE_EQ(seen[0].atSeconds, 0.0);
    EXPECT_DOUBLE_EQ(seen[1].atSeconds, 300.0);

    ASSERT_EQ(file->Content().blocks.size(), 1u);
    const Kymorex::RecordedBlock& block = file->Content().blocks[0];
    // No virtual time passes between the start of the test and RecordFor, so the block starts
    // exactly at TestStart.
    EXPECT_EQ(block.startUtc, TestStart());
    EXPECT_DOUBLE_EQ(block.seconds, 300.0);
    EXPECT_FALSE(block.stoppedEarly);

    // The next block starts afresh and ends on its own time.
    ASSERT_EQ(file->RecordFor(0.5), S_OK);
    // The clock stands at 300 s, so this block ends at 300 + 0.5 = 300.5 s. The run goes on to 301
    // s, yet the message must carry the time of the end, not that of the run.
    EventQueue::RunFor(kSecond);
    EXPECT_EQ(file->Content().blocks.size(), 2u);
    EXPECT_DOUBLE_EQ(seen.back().atSeconds, 300.5);
}

TEST_F(RecordingTest, StoppingDuringABlockEndsItAtOnceAndTheLaterEndNeverComes)
{
    ASSERT_EQ(file->RecordFor(300.0), S_OK);
    EventQueue::RunFor(120 * kSecond);
    EXPECT_EQ(file->StopSampling(), S_OK);
    EXPECT_FALSE(file->IsSampling());
    // Takes the clock from 120 s to 720 s, well past the 300 s at which the block was first due to
    // end. An end still waiting in the queue would show up as a second stopped message.
    EventQueue::RunFor(600 * kSecond);

    ASSERT_EQ(SeenIds(), (std::vector<DWORD>{started, stopped}));
    EXPECT_DOUBLE_EQ(seen[1].atSeconds, 120.0);
    ASSERT_EQ(file->Content().blocks.size(), 1u);
    EXPECT_DOUBLE_EQ(file->Content().blocks[0].seconds, 120.0);
    EXPECT_TRUE(file->Content().blocks[0].stoppedEarly);
    // With no sampling left to stop, an open file answers S_FALSE, which is still a success code.
    EXPECT_EQ(file->StopSampling(), S_FALSE);
}

TEST_F(RecordingTest, TheExtraDelayHoldsTheEndOfTheBlockBack)
{
    file->SetEndOfBlockDelay(2 * kSecond);
    ASSERT_EQ(file->RecordFor(10.0), S_OK);
    // At 11 s the 10 s of recording are over, but the end is due at 10 + 2 = 12 s, so the file
    // still counts as sampling. The next run of one second lands exactly on 12 s.
    EventQueue::RunFor(11 * kSecond);
    EXPECT_TRUE(file->IsSampling());
    EventQueue::RunFor(kSecond);
    EXPECT_FALSE(file->IsSampling());
    ASSERT_EQ(SeenIds(), (std::vector<DWORD>{started, stopped}));
    EXPECT_DOUBLE_EQ(seen[1].atSeconds, 12.0);
    // The block holds what was recorded, not the wait for its end.
    EXPECT_DOUBLE_EQ(file->Content().blocks.at(0).seconds, 10.0);
}

TEST_F(RecordingTest, MonitorModeSamplesWithoutRecordingAndTellsEachChangeOfMode)
{
    ComPtr<IKymoRecordingControl> control = Control(*file);
    const DWORD modeChanged = Kymorex::DocumentMessageId(kDocRecordModeChanged);
    file->SetRecordMode(false);
    file->SetRecordMode(false); // no change, no message
    EventQueue::RunDue();
    ASSERT_EQ(SeenIds(), std::vector<DWORD>{modeChanged});
    EXPECT_EQ(seen[0].words[0], 0u) << "0: monitor mode";
    EXPECT_TRUE(file->IsMonitorMode());
    // Recording is ruled out by the mode alone here, as nothing is being sampled yet.
    EXPECT_FALSE(Flag(&IKymoRecordingControl::CanStartRecording, *control));

    // RecordFor also works in monitor mode: the file samples for the given time and sends the same
    // started and stopped messages, but IsRecording stays false and no block is added.
    ASSERT_EQ(file->RecordFor(5.0), S_OK);
    EXPECT_TRUE(file->IsSampling());
    EXPECT_FALSE(Flag(&IKymoRecordingControl::IsRecording, *control));
    EventQueue::RunFor(5 * kSecond);
    EXPECT_TRUE(file->Content().blocks.empty()) << "monitor mode keeps nothing";

    file->SetRecordMode(true);
    EventQueue::RunDue();
    // seen is never cleared in this test, so the list is its whole history: the switch to monitor
    // mode, the start and end of the monitored run, and the switch back.
    ASSERT_EQ(SeenIds(), (std::vector<DWORD>{modeChanged, started, stopped, modeChanged}));
    EXPECT_EQ(seen.back().words[0], 1u);
    EXPECT_TRUE(Flag(&IKymoRecordingControl::CanStartRecording, *control));
}

TEST_F(RecordingTest, ObserversAreToldInTheOrderTheyAttachedAndOnlyOfWhatTheyAskedFor)
{
    std::vector<Seen> order;
    // All three write to one list, so the order between them can be seen. The fixture's own
    // observer writes to seen and stays out of the comparison.
    NotingObserver first("first", order), onlyStops("only stops", order), last("last", order);
    ASSERT_EQ(file->Attach(&first), S_OK);
    // Attached between the other two and for the stopped message alone: it is missing when
    // sampling starts, and takes its place between first and last when sampling stops.
    ASSERT_EQ(file->AttachForEvent(&onlyStops, stopped, 0), S_OK);
    ASSERT_EQ(file->Attach(&last), S_OK);
    ASSERT_EQ(file->RecordFor(1.0), S_OK);
    EventQueue::RunFor(kSecond);

    std::vector<std::pair<std::string, DWORD>> told;
    for (const Seen& s : order)
        told.emplace_back(s.observer, s.eventId);
    EXPECT_EQ(
        told,
        (std::vector<std::pair<std::string, DWORD>>{
            {"first", started}, {"last", started}, {"first", stopped}, {"only stops", stopped}, {"last", stopped}}));
}

TEST_F(RecordingTest, RefusesLengthsItCannotRecordAndASecondSamplingOnTheOneUnit)
{
    // Zero, a negative length, not-a-number, infinity and 367 days (31,708,800 s). NaN needs its
    // own case because every ordered comparison with it is false, so a plain test for seconds <= 0
    // would let it through.
    const double refused[] = {0.0, -1.0, std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::infinity(), 367.0 * 86400.0};
    for (double seconds : refused) {
        // Adds the length to a failure's text, since each round of the loop fails on the same
        // lines.
        SCOPED_TRACE(seconds);
        EXPECT_EQ(file->RecordFor(seconds), E_INVALIDARG);
        EXPECT_FALSE(file->IsSampling());
    }

    ComPtr<DataDocument> other = Open(u"C:\\data\\B.vyrkym");
    ComPtr<IKymoRecordingControl> control = Control(*other);
    ASSERT_EQ(file->RecordFor(60.0), S_OK);
    // A busy file or unit gives E_FAIL, while a bad length gives E_INVALIDARG, so a caller can
    // tell the two apart.
    EXPECT_EQ(file->RecordFor(60.0), E_FAIL) << "sampling already";
    EXPECT_EQ(other->RecordFor(60.0), E_FAIL) << "the unit is busy with the first file";

    // Starts as the opposite of the expected answer, so the refusal must have been written by the
    // call.
    VARIANT_BOOL able = VARIANT_TRUE;
    IVYRString* message = nullptr;
    // The call itself succeeds even when sampling is impossible. The answer is in able, and the
    // reason comes as a string whose reference the caller has to release, here through why.
    ASSERT_EQ(control->CanStartSampling(nullptr, &able, &message), S_OK);
    auto why = ComPtr<IVYRString>::Adopt(message);
    EXPECT_EQ(able, VARIANT_FALSE);
    EXPECT_EQ(TextOf(why.Get()), u"The recording unit is sampling into another data file.");

    EventQueue::RunFor(60 * kSecond);
    ASSERT_EQ(control->CanStartSampling(nullptr, &able, &message), S_OK);
    EXPECT_EQ(able, VARIANT_TRUE);
    // message still held the first call's string, which why owns, so a null here shows that the
    // call clears it when there is no reason to give.
    EXPECT_EQ(message, nullptr);
    EXPECT_EQ(other->RecordFor(60.0), S_OK);
}

TEST_F(RecordingTest, ClosingASamplingFileEndsItsBlockFirstAndThenRefusesToRecord)
{
    // A separate list for the manager's events, so that they do not mix with the document messages
    // in seen.
    std::vector<Seen> managerSeen;
    NotingObserver managerObserver("manager", managerSeen);
    ASSERT_EQ(manager->Attach(&managerObserver), S_OK);
    ASSERT_EQ(file->RecordFor(300.0), S_OK);
    EventQueue::RunFor(10 * kSecond);
    ASSERT_EQ(manager->CloseDocument(file.Get()->Identity(), 0), S_OK);
    EXPECT_TRUE(file->IsClosed());
    EXPECT_FALSE(file->IsSampling());
    // Runs to 610 s, past the 300 s at which the block would have ended, to show that closing left
    // no second end behind.
    EventQueue::RunFor(600 * kSecond);

    EXPECT_EQ(SeenIds(), (std::vector<DWORD>{started, stopped}));
    ASSERT_EQ(managerSeen.size(), 1u);
    EXPECT_EQ(managerSeen[0].eventId, kEventDocumentClosed);
    // The test's own reference keeps the object alive after the close, so it can still be asked.
    // StopSampling now answers E_FAIL, where an open file with nothing to stop answers S_FALSE.
    EXPECT_EQ(file->RecordFor(1.0), E_FAIL);
    EXPECT_EQ(file->StopSampling(), E_FAIL);
}

TEST_F(RecordingTest, SampleIntervalsPerFileAndPerChannelAndTheDataInputsCheck)
{
    // Each entry is an interval in seconds and whether the channel is on. Channel 1 is the fastest
    // at 0.0005 but is off, so the file's interval is 0.001 from channel 0. The three refused
    // calls that follow leave this set in place, as the later checks read it.
    ASSERT_TRUE(file->SetChannels({{0.001, true}, {0.0005, false}, {2.0, true}}));
    EXPECT_FALSE(file->SetChannels({})) << "a data file has channels";
    EXPECT_FALSE(file->SetChannels({{0.0, true}}));
    EXPECT_FALSE(file->SetChannels({{std::numeric_limits<double>::quiet_NaN(), true}}));

    IUnknown* raw = nullptr;
    ASSERT_EQ(file->GetDataDocument(&raw), S_OK);
    auto dataPart = ComPtr<IUnknown>::Adopt(raw);
    // The data part's own interface is the one handed out.
    auto* part = static_cast<IKymoDataPart*>(dataPart.Get());
    double seconds = 0.0;
    ASSERT_EQ(part->GetSampleInterval(kSampleIntervalOfFile, &seconds), S_OK);
    EXPECT_DOUBLE_EQ(seconds, 0.001) << "the fastest channel that is on";
    EXPECT_EQ(part->GetSampleInterval(0, &seconds), E_INVALIDARG);

    IKymoDataDocument* data = nullptr;
    ASSERT_EQ(dataPart->QueryInterface(IID_IKymoDataDocument, reinterpret_cast<void**>(&data)), S_OK);
    auto dataDocument = ComPtr<IKymoDataDocument>::Adopt(data);
    struct Case {
        LONG record;
        LONG channel;
        HRESULT result;
        double seconds;
    };
    auto check = [&](const Case& c) {
        SCOPED_TRACE(testing::Message() << "record " << c.record << ", channel " << c.channel);
        // Starts at a value no case expects, so the 0.0 expected of a refused query has to be
        // written by the call.
        double value = -1.0;
        EXPECT_EQ(dataDocument->GetChannelSampleInterval(kChannelKindSamples, c.record, c.channel, &value), c.result);
        EXPECT_DOUBLE_EQ(value, c.seconds);
    };
    // Channel 1 answers although it is off. Channel 3 is one past the last of three, -1 lies below
    // the first, and record 0 is refused because no block has been recorded yet.
    for (const Case& c :
         {Case{kRecordNext, 1, S_OK, 0.0005}, Case{kRecordNext, 2, S_OK, 2.0}, Case{kRecordNext, 3, E_INVALIDARG, 0.0},
          Case{kRecordNext, -1, E_INVALIDARG, 0.0}, Case{0, 0, E_INVALIDARG, 0.0}})
        check(c);

    // A recorded block keeps the rates it was recorded with.
    ASSERT_EQ(file->RecordFor(4.0), S_OK);
    EventQueue::RunFor(4 * kSecond);
    ASSERT_TRUE(file->SetChannels({{0.01, true}}));
    // Channel 2 is gone from the current set, which now has one channel, yet record 0 still knows
    // its 2.0 s. The next line reads the new set through kRecordNext.
    check({0, 2, S_OK, 2.0});
    check({kRecordNext, 0, S_OK, 0.01});

    IKymoChannelSettings* rawSettings = nullptr;
    ASSERT_EQ(file->GetChannelSettings(&rawSettings), S_OK);
    auto settings = ComPtr<IKymoChannelSettings>::Adopt(rawSettings);
    LONG count = 0;
    VARIANT_BOOL on = VARIANT_FALSE;
    EXPECT_EQ(settings->GetChannelCount(&count), S_OK);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(settings->IsChannelOn(0, &on), S_OK);
    EXPECT_EQ(on, VARIANT_TRUE);
    // The channel settings follow the current set, not the recorded block: one channel, so index 1
    // is already out of range.
    EXPECT_EQ(settings->IsChannelOn(1, &on), E_INVALIDARG);

    IKymoDataInput* rawInput = nullptr;
    ASSERT_EQ(dataPart->QueryInterface(IID_IKymoDataInput, reinterpret_cast<void**>(&rawInput)), S_OK);
    auto input = ComPtr<IKymoDataInput>::Adopt(rawInput);
    VARIANT_BOOL canSample = VARIANT_FALSE;
    IVYRString* message = nullptr;
    EXPECT_EQ(input->CheckSampling(&message, &canSample), S_OK);
    EXPECT_EQ(canSample, VARIANT_TRUE);
    EXPECT_EQ(message, nullptr);
    // The queue is not run after this, so the file is still sampling at the next check, which must
    // refuse with a reason while the call itself again returns S_OK.
    ASSERT_EQ(file->RecordFor(4.0), S_OK);
    EXPECT_EQ(input->CheckSampling(&message, &canSample), S_OK);
    auto why = ComPtr<IVYRString>::Adopt(message);
    EXPECT_EQ(canSample, VARIANT_FALSE);
    EXPECT_EQ(TextOf(why.Get()), u"The data file is sampling already.");
}

} // namespace
