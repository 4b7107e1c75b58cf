// A data file's message hooks see its document messages just before its observers do, and the
// messages sent to it before it handles them; its online data sinks are told at once when
// sampling starts and stops. Hooks and sinks are called in the order they came, once each.
#include "HostAppTestSupport.h"

#include "host/api/HostIds.h"
#include "host/api/IMessageHookRegistry.h"
#include "host/api/IOnlineDataSource.h"
#include "host/app/DocumentManager.h"
#include "host/app/HostMessageIds.h"
#include "host/framework/HOXMessage.h"
#include "support/VtableSlot.h"

#include <algorithm>
#include <functional>

namespace {

using Kymorex::DataDocument;
using Kymorex::DocumentManager;

using Log = std::vector<std::string>;

// Writes the calls that hooks, online data sinks and an observer of one data file receive into one
// shared log, and compares it with the expected order. Hooks and the observer log a name with a
// message id, built here; sinks log words about sampling. Document messages arrive when EventQueue
// runs, while sink calls are logged inside RecordFor and StopSampling, so tests often run the
// queue and clear the log before the part they check. Hooks are counted heap objects whose first
// reference the test holds; sinks and the observer ignore counting and are owned by the test.
std::string Entry(const std::string& who, DWORD id)
{
    return who + " " + std::to_string(id);
}

// Counted, and deleted at its last reference, so that a call after it went shows.
class LoggingHook final : public IMessageHook {
public:
    LoggingHook(std::string name, Log& log) : mName(std::move(name)), mLog(log) {}

    // Lets a test act in the middle of a hook call, for example to unregister a hook. It may be
    // empty.
    std::function<void()> onCall;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (iid != IID_IUnknown) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = static_cast<IUnknown*>(this);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++mReferences; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // Kept in a local because the member is gone after the delete.
        const ULONG left = --mReferences;
        if (left == 0)
            delete this;
        return left;
    }
    // Logs before running onCall, so the entry stands even if onCall takes this hook out of the
    // list.
    LONG STDMETHODCALLTYPE OnMessageHook(IHOXMessage* message, LONG_PTR, LONG_PTR) override
    {
        DWORD id = 0;
        message->GetId(&id);
        mLog.push_back(Entry(mName, id));
        if (onCall)
            onCall();
        return 0;
    }

private:
    // Private, so a hook can only be made with new and only end through Release; one declared on
    // the stack would not compile.
    ~LoggingHook() = default;

    std::string mName;
    Log& mLog;
    // The first reference belongs to the test that made the hook, which must release it whether or
    // not the hook was ever registered.
    ULONG mReferences = 1;
};

// The reference counts are fixed, so whoever declares a sink owns it, and it must outlive its
// registration.
class LoggingSink final : public IOnlineDataSink {
public:
    LoggingSink(std::string name, Log& log) : mName(std::move(name)), mLog(log) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE GetName(IVYRString**, SHORT*) override { return S_OK; }
    // Of the seven arguments only the last is looked at: 0 means the file is monitoring, anything
    // else that it is recording.
    HRESULT STDMETHODCALLTYPE SamplingStarted(LONG_PTR, LONG_PTR, LONG_PTR, LONG_PTR, LONG_PTR, LONG_PTR,
                                              SHORT recording) override
    {
        mLog.push_back(mName + (recording != 0 ? " started recording" : " started monitoring"));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SamplingStopped(LONG*) override
    {
        mLog.push_back(mName + " stopped");
        return S_OK;
    }
    // Slots the host does not call.
    HRESULT STDMETHODCALLTYPE Reserved4() override { return Unexpected(4); }
    HRESULT STDMETHODCALLTYPE Reserved6() override { return Unexpected(6); }
    HRESULT STDMETHODCALLTYPE Reserved8() override { return Unexpected(8); }
    HRESULT STDMETHODCALLTYPE Reserved9() override { return Unexpected(9); }
    HRESULT STDMETHODCALLTYPE Reserved10() override { return Unexpected(10); }
    HRESULT STDMETHODCALLTYPE Reserved11() override { return Unexpected(11); }
    HRESULT STDMETHODCALLTYPE Reserved12() override { return Unexpected(12); }
    HRESULT STDMETHODCALLTYPE Reserved13(LONG*) override { return Unexpected(13); }
    HRESULT STDMETHODCALLTYPE Reserved14(LONG_PTR, LONG_PTR, LONG_PTR, LONG*) override { return Unexpected(14); }

private:
    // Marks the test as failed but lets it run on, so a wrong call is reported with its slot
    // number instead of ending the test.
    HRESULT Unexpected(int slot)
    {
        ADD_FAILURE() << "sink slot " << slot << " called";
        return E_NOTIMPL;
    }

    std::string mName;
    Log& mLog;
};

// Notes the document messages it is told of in the shared log.
class LoggingObserver final : public IObserver {
public:
    explicit LoggingObserver(Log& log) : mLog(log) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE Register(ISubject* subject) override { return subject->Attach(this); }
    // Logs the id alone; the sender and the message data are not looked at.
    HRESULT STDMETHODCALLTYPE Notify(IUnknown*, DWORD eventId, LONG, const void*) override
    {
        mLog.push_back(Entry("observer", eventId));
        return S_OK;
    }

private:
    Log& mLog;
};

// The hook registry and the sink source are two interfaces of the same file, asked for through its
// identity. They are initialised after file, and file after manager, so the order of these members
// matters.
struct DataFileHooksAndSinksTest : VirtualClockTest {
    ComPtr<DocumentManager> manager = ComPtr<DocumentManager>::Adopt(DocumentManager::Create());
    ComPtr<DataDocument> file = New();
    ComPtr<IMessageHookRegistry> hooks = QueryAs<IMessageHookRegistry>(file->Identity(), IID_IMessageHookRegistry);
    ComPtr<IOnlineDataSource> sinks = QueryAs<IOnlineDataSource>(file->Identity(), IID_IOnlineDataSource);
    Log log;
    LoggingObserver observer{log};

    void SetUp() override
    {
        VirtualClockTest::SetUp();
        // A failed query leaves the pointer empty, and the fatal check stops the test before it is
        // used.
        ASSERT_TRUE(hooks);
        ASSERT_TRUE(sinks);
        ASSERT_EQ(file->Attach(&observer), S_OK);
    }

    // Runs while the fixture's members are still being built, so it may use only manager, which
    // stands before file.
    ComPtr<DataDocument> New()
    {
        DataDocument* document = nullptr;
        EXPECT_EQ(manager->New(u"A", &document), S_OK);
        return ComPtr<DataDocument>::Adopt(document);
    }
};

// Observers and hooks are given the ids that DocumentMessageId makes from the kDoc constants, so
// the expected entries are built from these values and not from the constants themselves.
const DWORD kStarted = Kymorex::DocumentMessageId(kDocSamplingStarted);
const DWORD kStopped = Kymorex::DocumentMessageId(kDocSamplingStopped);
const DWORD kModeChanged = Kymorex::DocumentMessageId(kDocRecordModeChanged);

TEST_F(DataFileHooksAndSinksTest, HooksSeeEachDocumentMessageJustBeforeTheObserversAndEachMessageSentToTheFile)
{
    EventQueue::RunDue(); // the file's opening
    log.clear();
    LoggingHook* first = new LoggingHook("first", log);
    LoggingHook* second = new LoggingHook("second", log);
    ASSERT_EQ(hooks->RegisterHook(first), S_OK);
    ASSERT_EQ(hooks->RegisterHook(second), S_OK);
    ASSERT_EQ(hooks->RegisterHook(first), S_OK); // still called once, in its first place

    ASSERT_EQ(file->RecordFor(10.0), S_OK);
    EventQueue::RunFor(10 * kSecond);
    // The order holds message by message: both hooks and then the observer for the start, then the
    // same round again for the stop.
    EXPECT_EQ(log, (Log{Entry("first", kStarted), Entry("second", kStarted), Entry("observer", kStarted),
                        Entry("first", kStopped), Entry("second", kStopped), Entry("observer", kStopped)}));

    // A message sent to the file: the hooks see it before the file acts on it. The host's own
    // events (saved) are no document messages.
    log.clear();
    // A value that no save count here reaches, so the 1 expected later proves that the hook ran.
    std::size_t savesSeenByHook = 99;
    first->onCall = [&] { savesSeenByHook = file->SaveCount(); };
    IHOXMessage* message = Hox::HOXMessage::Create(kMsgSaveDataFile, 0, 0, nullptr, 0);
    // This first save gives the file its path and brings the count to 1. Its own events are run
    // and cleared away, so that the log holds only what the message causes.
    ASSERT_EQ(file->SaveAs(HostText(u"C:\\data\\A.vyrkym").Get(), 0, 0, nullptr), S_OK);
    EventQueue::RunDue();
    log.clear();
    // The save happens inside this call and takes the count from 1 to 2. The hook read 1, so it
    // was called before the save.
    EXPECT_EQ(file->HandleMessage(message), 1);
    message->Release();
    EXPECT_EQ(savesSeenByHook, 1u);
    EXPECT_EQ(file->SaveCount(), 2u);
    EventQueue::RunDue();
    // The saved event comes through the queue and reaches only the observer. A hook entry after
    // the two for the save message would mean that the hooks are shown host events too.
    EXPECT_EQ(log, (Log{Entry("first", kMsgSaveDataFile), Entry("second", kMsgSaveDataFile),
                        Entry("observer", kEventDocumentSaved)}));

    // The callback refers to a local of this test, so it is taken off before the hook is let go.
    first->onCall = nullptr;
    EXPECT_EQ(hooks->UnregisterHook(first), S_OK);
    EXPECT_EQ(hooks->UnregisterHook(second), S_OK);
    first->Release();
    second->Release();
}

TEST_F(DataFileHooksAndSinksTest, AHookRemovedWhileHooksAreCalledIsNotCalledAndNothingDangles)
{
    EventQueue::RunDue();
    log.clear();
    // The first takes the second out and drops its last reference; the third takes itself out
    // and drops its own last reference while it is being called.
    LoggingHook* first = new LoggingHook("first", log);
    LoggingHook* second = new LoggingHook("second", log);
    LoggingHook* third = new LoggingHook("third", log);
    for (LoggingHook* hook : {first, second, third})
        ASSERT_EQ(hooks->RegisterHook(hook), S_OK);
    // The first hook is called again for the second message, when second is already gone; the null
    // check keeps it from being unregistered and released twice.
    first->onCall = [&] {
        if (second == nullptr)
            return;
        EXPECT_EQ(hooks->UnregisterHook(second), S_OK);
        second->Release();
        second = nullptr;
    };
    third->onCall = [&] {
        EXPECT_EQ(hooks->UnregisterHook(third), S_OK);
        third->Release();
    };

    // Two changes queue two messages, and the one RunDue below delivers both. In the first round
    // the second hook is removed before its turn and the third removes itself during its own call;
    // the second round has only the first hook left.
    file->SetRecordMode(false);
    file->SetRecordMode(true);
    EventQueue::RunDue();
    EXPECT_EQ(log, (Log{Entry("first", kModeChanged), Entry("third", kModeChanged), Entry("observer", kModeChanged),
                        Entry("first", kModeChanged), Entry("observer", kModeChanged)}));

    // A module whose part left without unregistering: once the parts go, so do the hooks.
    manager->ReleaseParts();
    log.clear();
    file->SetRecordMode(false);
    EventQueue::RunDue();
    EXPECT_EQ(log, (Log{Entry("observer", kModeChanged)}));
    // The file has dropped the hook already, but the reference from its creation is still the
    // test's to release.
    first->Release();
}

TEST_F(DataFileHooksAndSinksTest, SinksAreToldAtOnceWhenSamplingStartsAndStops)
{
    LoggingSink sink("sink", log);
    LoggingSink removed("removed", log);
    ASSERT_EQ(sinks->AddSink(&sink), S_OK);
    // Adding a sink again succeeds but gives it no second place, as the single entries in the log
    // show.
    ASSERT_EQ(sinks->AddSink(&sink), S_OK);
    ASSERT_EQ(sinks->AddSink(&removed), S_OK);
    ASSERT_EQ(sinks->RemoveSink(&removed), S_OK);
    EventQueue::RunDue();
    log.clear();

    // Told before the document message reaches anybody.
    ASSERT_EQ(file->RecordFor(60.0), S_OK);
    // The observer is missing here although sampling has started: its message is queued and comes
    // only with the next run.
    EXPECT_EQ(log, (Log{"sink started recording"}));
    EventQueue::RunFor(30 * kSecond);
    ASSERT_EQ(file->StopSampling(), S_OK);
    // The run delivered the started message, and then StopSampling called the sink directly. The
    // observer's stopped message still waits for RunDue.
    EXPECT_EQ(log, (Log{"sink started recording", Entry("observer", kStarted), "sink stopped"}));
    EventQueue::RunDue();
    EXPECT_EQ(log.back(), Entry("observer", kStopped));

    log.clear();
    file->SetRecordMode(false);
    ASSERT_EQ(file->RecordFor(1.0), S_OK);
    EXPECT_EQ(log, (Log{"sink started monitoring"}));
    // Removed while the file is still sampling, so the sink must not hear of the end one second
    // later.
    EXPECT_EQ(sinks->RemoveSink(&sink), S_OK);
    EventQueue::RunFor(kSecond);
    // Counted rather than compared whole, because the observer's messages are in the log as well.
    EXPECT_EQ(std::count(log.begin(), log.end(), "sink stopped"), 0);
}

TEST_F(DataFileHooksAndSinksTest, RegistrationsAreCheckedAndBounded)
{
    using Kymorex::MessageHookList;
    using Kymorex::OnlineDataSinkList;
    EXPECT_EQ(hooks->RegisterHook(nullptr), E_POINTER);
    EXPECT_EQ(hooks->UnregisterHook(nullptr), E_POINTER);
    EXPECT_EQ(sinks->AddSink(nullptr), E_POINTER);
    EXPECT_EQ(sinks->RemoveSink(nullptr), E_POINTER);

    std::vector<LoggingHook*> many;
    for (std::size_t i = 0; i < MessageHookList::kHookLimit; ++i) {
        many.push_back(new LoggingHook("hook", log));
        ASSERT_EQ(hooks->RegisterHook(many.back()), S_OK);
    }
    LoggingHook* oneTooMany = new LoggingHook("one too many", log);
    EXPECT_EQ(hooks->RegisterHook(oneTooMany), E_FAIL);
    // Taking out a hook that is not in the list is no error, but S_FALSE tells the caller that
    // nothing was removed.
    EXPECT_EQ(hooks->UnregisterHook(oneTooMany), S_FALSE);
    EXPECT_EQ(hooks->RegisterHook(many.front()), S_OK) << "one registered already takes no room";
    oneTooMany->Release();
    // A full list is called round whole, every hook once a message.
    EventQueue::RunDue();
    log.clear();
    file->SetRecordMode(false);
    file->SetRecordMode(true);
    EventQueue::RunDue();
    // All these hooks log the same name, so the total is the number of hooks times the two mode
    // changes. A hook that was skipped or called twice would change it.
    EXPECT_EQ(std::count(log.begin(), log.end(), Entry("hook", kModeChanged)),
              static_cast<std::ptrdiff_t>(2 * MessageHookList::kHookLimit));

    std::vector<LoggingSink> sinksMade;
    sinksMade.reserve(OnlineDataSinkList::kSinkLimit + 1);
    // The condition is <=, which makes one sink more than the list can take; the last one serves
    // for the refusal.
    for (std::size_t i = 0; i <= OnlineDataSinkList::kSinkLimit; ++i)
        sinksMade.emplace_back("sink", log);
    // Addresses are taken only after the vector has all its sinks, because growth would move them
    // and leave the file with stale pointers.
    for (std::size_t i = 0; i < OnlineDataSinkList::kSinkLimit; ++i)
        ASSERT_EQ(sinks->AddSink(&sinksMade[i]), S_OK);
    EXPECT_EQ(sinks->AddSink(&sinksMade.back()), E_FAIL);
    EXPECT_EQ(sinks->RemoveSink(&sinksMade.back()), S_FALSE);

    // The parts are released first, so that the file lets go of its hooks before the test drops
    // its own references to them.
    manager->ReleaseParts();
    for (LoggingHook* hook : many)
        hook->Release();
}

TEST(DataFileSinkSlots, TheOperationsWithArgumentsSitInTheirSlots)
{
    // Slots count from 0 and the three IUnknown methods take 0 to 2, so GetName is 3, Reserved4 is
    // 4 and SamplingStarted is 5. Callers built against the interface find a method by its slot,
    // so adding or moving one would send their calls to the wrong place.
    EXPECT_EQ(SlotOf(&IOnlineDataSink::SamplingStarted), 5u);
    EXPECT_EQ(SlotOf(&IOnlineDataSink::SamplingStopped), 7u);
    EXPECT_EQ(SlotOf(&IOnlineDataSink::Reserved13), 13u);
    EXPECT_EQ(SlotOf(&IOnlineDataSink::Reserved14), 14u);
}

} // namespace
