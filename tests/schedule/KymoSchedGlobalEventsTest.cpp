// The host's events as they reach the engine through its event table: data files opening,
// closing, renamed and saved, the host's commands, monitor mode, hardware changes and the end
// of a recording.
#include "EngineFixture.h"

#include "hostclient/MessageId.h"
#include "platform/win32/MessageBox.h"

#include <gtest/gtest.h>

using namespace KymoRecurra;
using ScheduleFakes::FakeDataFile;
using ScheduleFakes::PanelProxy;

namespace {

// Drives the engine through host events and checks its fields, the panel's recorded calls and the
// message boxes. Each test sends an event with Notify, passing data files as words made from their
// identity, and the engine handles it before Notify returns, so the effects can be checked on the
// next line. Engine fields such as mRunning are set by hand to put it in the middle of a run
// without starting one. The message boxes need their answers queued before the event that raises
// them.
template <WORD Code> DWORD DocumentMessage()
{
    return MessageIdOf<GUID_HostDocumentEvents, Code>();
}

class EngineEventsTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        Initialize();
        proxy = &UsePanelProxy();
    }

    // One data file in the schedule, the panel open.
    FakeDataFile& OneFileWithPanel()
    {
        // The first file added becomes selected and current and has its hardware checked, so tests
        // that use this start with a current data file and with one entry in proxy->checked.
        FakeDataFile& file = OpenFile(u"C:\\data\\rat1.vyrkym");
        EXPECT_EQ(Add(file), S_OK);
        panel = &OpenPanel(*proxy);
        return file;
    }

    PanelProxy* proxy = nullptr;
    // Null until a test opens a panel, and owned by the engine's side, not by the fixture.
    FakeMiniwin* panel = nullptr;
};

TEST_F(EngineEventsTest, WatchesTheHostsEventsAndTheDocumentMessagesInTableOrder)
{
    ScheduleFakes::FakeSubject subject;
    ASSERT_EQ(static_cast<IObserver*>(engine.get())->Register(&subject), S_OK);
    // Events() leaves out attachments for all events and keeps duplicates, and whole vectors are
    // compared, so a missing, extra, repeated or swapped entry fails the test.
    const std::vector<DWORD> expected = {
        kEventDocumentOpened,
        kEventDocumentClosed,
        kEventHostCommand,
        kEventDocumentRenamed,
        kEventDocumentTitleChanged,
        kEventDocumentSaved,
        DocumentMessage<kDocHardwareChanged>(),
        DocumentMessage<kDocOwnHardwareChanged>(),
        DocumentMessage<kDocRecordModeChanged>(),
        DocumentMessage<kDocReserved0>(),
        DocumentMessage<kDocReserved8>(),
        DocumentMessage<kDocReserved3>(),
        DocumentMessage<kDocReserved17>(),
        DocumentMessage<kDocSamplingStarted>(),
        DocumentMessage<kDocSamplingStopped>(),
    };
    EXPECT_EQ(subject.Events(), expected);
}

TEST_F(EngineEventsTest, AnOpenedDataFileJoinsTheScheduleUnlessThePanelIsUp)
{
    FakeDataFile& file = OpenFile(u"C:\\data\\rat1.vyrkym");
    const std::uint64_t word = Word(file.Identity());

    // Two different objects, or a sub-pane opening the file itself: not for the engine.
    FakeDataFile& other = OpenFile(u"C:\\data\\rat2.vyrkym");
    // The event carries two objects, and the file joins only when both are the same one. This pair
    // names rat1 and rat2, so it is passed over.
    Notify(kEventDocumentOpened, {word, Word(other.Identity())});
    // Here the pair does match, and only this flag keeps the file out. The empty row checked below
    // covers both refusals at once.
    engine->mOpeningDocument = true;
    Notify(kEventDocumentOpened, {word, word});
    EXPECT_EQ(engine->mFiles[0].mDocument, nullptr);

    engine->mOpeningDocument = false;
    Notify(kEventDocumentOpened, {word, word});
    EXPECT_EQ(engine->mFiles[0].mDocument, file.Identity());
    // Joining the schedule also attaches the engine to the file's own subject, from which the
    // sampling messages come.
    EXPECT_EQ(file.subject.attached, std::vector<IObserver*>{static_cast<IObserver*>(engine.get())});

    // With the panel up a running schedule stops and the file stays out.
    panel = &OpenPanel(*proxy);
    // Set by hand, so that the stop caused by the opened file can be seen.
    engine->mRunning = true;
    Notify(kEventDocumentOpened, {Word(other.Identity()), Word(other.Identity())});
    EXPECT_FALSE(engine->mRunning);
    EXPECT_TRUE(panel->Called("Repaint"));
    EXPECT_EQ(engine->mFiles[1].mDocument, nullptr);
}

TEST_F(EngineEventsTest, AClosedDataFileLeavesTheSchedule)
{
    FakeDataFile& file = OpenFile(u"C:\\data\\rat1.vyrkym");
    ASSERT_EQ(Add(file), S_OK);
    const std::uint64_t word = Word(file.Identity());
    // With 0 as its second word the event does not match the file twice, and the row has to stay
    // as it is.
    Notify(kEventDocumentClosed, {word, 0});
    EXPECT_EQ(engine->mFiles[0].mDocument, file.Identity());
    Notify(kEventDocumentClosed, {word, word});
    EXPECT_EQ(engine->mFiles[0].mDocument, nullptr);
    // The engine must detach when a file leaves, or the subject would go on holding it as an
    // observer.
    EXPECT_TRUE(file.subject.attached.empty());
}

TEST_F(EngineEventsTest, ARenamedDataFileTakesItsNewPathIntoTheRowsOfAllRecords)
{
    OpenFile(u"C:\\data\\first.vyrkym");
    FakeDataFile& file = OpenFile(u"C:\\data\\rat1.vyrkym");
    // The renamed file goes into row 1, behind another, so a handler that always wrote to row 0
    // would be caught.
    ASSERT_EQ(Add(files[0]), S_OK);
    ASSERT_EQ(Add(file), S_OK);

    for (DWORD event : {kEventDocumentRenamed, kEventDocumentTitleChanged}) {
        // Each event brings a different path, so the second pass cannot succeed on what the first
        // one left behind.
        file.path = event == kEventDocumentRenamed ? u"D:\\moved\\rat1.vyrkym" : u"E:\\again.vyrkym";
        Notify(event, {Word(file.Identity())});
        EXPECT_EQ(engine->mFiles[1].mPath, file.path.c_str());
        // Each settings record has its own copy of the rows, and a path changed in the engine's
        // rows alone would leave the records with the old one.
        for (const SchedSettingsEntry& record : engine->mEntries)
            EXPECT_EQ(record.mFiles[1].mPath, file.path.c_str());
    }
    // An empty path keeps the one known; an unknown object changes nothing.
    file.path.clear();
    Notify(kEventDocumentRenamed, {Word(file.Identity())});
    EXPECT_EQ(engine->mFiles[1].mPath, u"E:\\again.vyrkym");
    FakeDataFile& stranger = OpenFile(u"C:\\x.vyrkym");
    Notify(kEventDocumentRenamed, {Word(stranger.Identity())});
    EXPECT_EQ(engine->mFiles[0].mPath, u"C:\\data\\first.vyrkym");
}

TEST_F(EngineEventsTest, ASaveLetsAWaitingRecordingStart)
{
    engine->mSavedSinceRecording = false;
    // The word is 0, not a data file: the flag is set without the event naming a file of the
    // schedule.
    Notify(kEventDocumentSaved, {0});
    EXPECT_TRUE(engine->mSavedSinceRecording);
}

TEST_F(EngineEventsTest, ReconfiguringTheRecordingUnitDuringARunBlocksTheNextStart)
{
    struct Case {
        bool running;
        DWORD command;
        bool blocks;
    };
    // The first two commands block only because a run is on; the last case sends the first command
    // again while idle and expects no block.
    for (const Case& c : {Case{true, kCommandInputSettings, true}, Case{true, kCommandResetUnit, true},
                          Case{true, kCommandMonitorMode, false}, Case{false, kCommandInputSettings, false}}) {
        // Cleared for each case, since the block set by one would otherwise still be there in the
        // next.
        engine->mRunner->mCannotSample = false;
        engine->mRunning = c.running;
        Notify(kEventHostCommand, {c.command});
        EXPECT_EQ(engine->mRunner->mCannotSample, c.blocks) << std::hex << c.command;
    }
    engine->mRunning = false;
}

TEST_F(EngineEventsTest, AHardwareChangeThatTheTypeCannotConfirmStopsARunWithMessage196)
{
    FakeDataFile& file = OneFileWithPanel();
    // Drops the check made when the file was added, leaving only those that the messages cause.
    proxy->checked.clear();
    proxy->checkAnswer = E_FAIL;

    // Idle: the type only learns again.
    Notify(DocumentMessage<kDocHardwareChanged>());
    ASSERT_EQ(proxy->checked, std::vector<IKymoDocument*>{&file});
    // The check at adding left the type's flag set, so true here shows that the engine cleared it
    // before asking again. Without that, a type could answer from what it knew already.
    EXPECT_TRUE(proxy->checkSawFlagCleared);
    EXPECT_TRUE(ModalScript::Recorded().empty());

    // Both hardware messages must end the run alike. The run flags are set again in each pass
    // because the pass before has cleared them.
    for (DWORD message : {DocumentMessage<kDocHardwareChanged>(), DocumentMessage<kDocOwnHardwareChanged>()}) {
        engine->mRunning = true;
        engine->mStarted = true;
        panel->calls.clear();
        ModalScript::QueueAnswer(IDOK, u"A TR Recurra Pod cannot be found or is not responding.\nThe schedule "
                                       u"cannot continue.");
        Notify(message);
        EXPECT_FALSE(engine->mRunning);
        EXPECT_FALSE(engine->mStarted); // stopped for good, the host's commands given back
        EXPECT_TRUE(panel->Called("ResetDisplay"));
        // Asserted, not expected, because back() needs an entry. The list grows over the passes,
        // so the last one is the box of this message.
        ASSERT_FALSE(ModalScript::Recorded().empty());
        const ModalScript::Moment box = ModalScript::Recorded().back();
        EXPECT_EQ(box.caption, u"Recurra");
        EXPECT_EQ(box.style, MB_OK | MB_ICONHAND);
    }

    // A confirmed change lets the run go on; without a current data file nothing is checked.
    proxy->checkAnswer = S_OK;
    engine->mRunning = true;
    Notify(DocumentMessage<kDocHardwareChanged>());
    EXPECT_TRUE(engine->mRunning);
    engine->mRunning = false;
    // With no current data file there is nothing to pass to the check, so even the failing or
    // confirming answer of the type plays no part.
    engine->mCurrentDocument = nullptr;
    proxy->checked.clear();
    Notify(DocumentMessage<kDocHardwareChanged>());
    EXPECT_TRUE(proxy->checked.empty());
}

TEST_F(EngineEventsTest, MonitorModeDuringARunStopsItWithMessage166)
{
    OneFileWithPanel();
    // No data file that could fail the check first.
    engine->mFiles[0].mSelected = false;
    engine->mRunning = true;
    ModalScript::QueueAnswer(IDOK, u"The schedule cannot be started while in Monitor mode.");
    // The word gives the new mode: 0 is monitor mode, 1 is recording.
    Notify(DocumentMessage<kDocRecordModeChanged>(), {0});
    EXPECT_TRUE(engine->mMonitorMode);
    EXPECT_FALSE(engine->mRunning);
    EXPECT_EQ(ModalScript::Recorded().size(), 1u);

    // Back to recording, or monitor mode while idle: no message.
    Notify(DocumentMessage<kDocRecordModeChanged>(), {1});
    EXPECT_FALSE(engine->mMonitorMode);
    Notify(DocumentMessage<kDocRecordModeChanged>(), {0});
    EXPECT_TRUE(engine->mMonitorMode);
    // Counted from the start of the test: still the one box of the stopped run, so neither later
    // change added another.
    EXPECT_EQ(ModalScript::Recorded().size(), 1u);
}

TEST_F(EngineEventsTest, TheEndOfARecordingRestartsOnlyAScheduleCutShort)
{
    struct Case {
        const char* name;
        double asked; // 0: nothing asked, the recording time counts
        double elapsed;
        bool panelOffersStart;
        bool restarts;
    };
    // The elapsed time is held against the length asked, or against the 300 s recording time when
    // that is 0. So 299.5 of 300 and 177.6 of 178 count as full, less than a second short,
    // although 177.6 would be far too little for 300. With 100 of 300, 200 s are missing and the
    // recording was cut short; then the panel's button decides about a restart.
    const Case cases[] = {
        {"full length", 300.0, 299.5, false, false},
        {"full length, no length asked", 0.0, 300.8, false, false},
        {"the length that the window left", 178.0, 177.6, false, false},
        {"cut short while shown running", 300.0, 100.0, false, true},
        {"cut short while the panel offers Start", 300.0, 100.0, true, false},
    };
    FakeDataFile& file = OneFileWithPanel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The handler changes several of these fields, so each case sets them all anew.
        engine->mRunning = true;
        engine->mCurrentDocument = &file;
        engine->mEntries[0].mRecordTime.mSeconds = 300.0;
        engine->mRecordTime = 300.0;
        engine->mRequestedTime = c.asked;
        engine->mElapsed = c.elapsed;
        engine->mCountdown = 1234.0;
        engine->mActiveIndex = 0;
        engine->mRecordingActive = true;
        // Needed in each pass, because the fake panel turns this to false itself when
        // ShowStopState is called.
        panel->startShown = c.panelOffersStart;
        panel->calls.clear();

        Notify(DocumentMessage<kDocSamplingStopped>());

        EXPECT_TRUE(engine->mReadyForNext);
        EXPECT_FALSE(engine->mRecordingActive);
        EXPECT_FALSE(engine->mRestarting);
        EXPECT_EQ(engine->mElapsed, 0.0);
        EXPECT_TRUE(engine->mRunning);
        // A restart starts the turn afresh but keeps the countdown, so the next recording
        // keeps its place in time.
        EXPECT_EQ(engine->mActiveIndex, c.restarts ? -1 : 0);
        EXPECT_EQ(engine->mCountdown, 1234.0);
        // False for the last two cases. The timer is therefore started in the first four and left
        // alone in the fifth, and the panel is asked for its button only when the recording was
        // cut short.
        const bool fullLength = !c.restarts && !c.panelOffersStart;
        EXPECT_EQ(panel->Called("StartTimer(1000)"), fullLength || c.restarts);
        EXPECT_EQ(panel->Called("IsStartShown"), !fullLength);
        EXPECT_TRUE(panel->Called("ShowStopState"));
        EXPECT_EQ(panel->calls.back(), "Repaint");
    }
}

TEST_F(EngineEventsTest, TheEndOfSamplingWithoutARecordedFileOnlyHoldsTheNextStart)
{
    OneFileWithPanel();
    engine->mCurrentDocument = nullptr;
    engine->mReadyForNext = true;
    // Both flags start out true, so the test can tell that only mReadyForNext is taken back and
    // the handler goes no further.
    engine->mRecordingActive = true;
    panel->calls.clear();
    Notify(DocumentMessage<kDocSamplingStopped>());
    EXPECT_FALSE(engine->mReadyForNext);
    EXPECT_TRUE(engine->mRecordingActive);
    EXPECT_TRUE(panel->calls.empty());
}

TEST_F(EngineEventsTest, SamplingShowsTheButtonThatFitsTheRun)
{
    OneFileWithPanel();
    for (bool running : {false, true}) {
        engine->mRunning = running;
        panel->calls.clear();
        Notify(DocumentMessage<kDocSamplingStarted>());
        // The whole call list is compared: one button call, then the repaint, and nothing else.
        EXPECT_EQ(panel->calls, (std::vector<std::string>{running ? "ShowStopState" : "ShowStartState", "Repaint"}));
    }
    // The panel object still exists, but with this flag off the engine must not call it.
    engine->mShowPanel = false;
    panel->calls.clear();
    Notify(DocumentMessage<kDocSamplingStarted>());
    EXPECT_TRUE(panel->calls.empty());
    engine->mRunning = false;
}

TEST_F(EngineEventsTest, DocumentMessage8StopsARunningScheduleShownOnThePanel)
{
    OneFileWithPanel();
    engine->mRunning = true;
    Notify(DocumentMessage<kDocReserved8>());
    EXPECT_FALSE(engine->mRunning);
    EXPECT_TRUE(panel->Called("Repaint"));
}

} // namespace
