/*
 * Exercises subjects, which keep lists of observers, and the registry that knows the subjects. An
 * observer attaches for one event or for every event; Notify tells the matching ones in the order
 * of first attachment and returns how many were told. A subject enters the registry it is created
 * with and leaves it when destroyed, which lets RemoveObserver detach an observer everywhere at
 * once. The fake observers share one journal, so its contents show both who was told and in what
 * order.
 */
#include "host/framework/Subject.h"
#include "FrameworkTestSupport.h"
#include "host/framework/ObserverRegistry.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Hox::ObserverRegistry;
using Hox::Subject;

// An observer that writes its name and what it was told into a shared journal, then runs what
// the test gives it.
class JournalObserver final : public IObserver {
public:
    JournalObserver(std::string name, std::vector<std::string>& journal) : mName(std::move(name)), mJournal(journal) {}
    // Runs inside Notify, which lets a test change the subject's list in the middle of a round.
    std::function<void()> onNotify;
    IUnknown* lastSource = nullptr;
    const void* lastData = nullptr;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // Constant counts: the tests own the observers and must keep them alive for as long as a
    // subject may notify them.
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE Register(ISubject*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Notify(IUnknown* source, DWORD eventId, LONG reserved, const void* data) override
    {
        // A reserved value other than zero adds a question mark, so \"b:5\" would become \"b:5?\"
        // and the journal comparison would fail. The entry is written before onNotify runs and so
        // stands even if the observer detaches itself there.
        mJournal.push_back(mName + ":" + std::to_string(eventId) + (reserved == 0 ? "" : "?"));
        lastSource = source;
        lastData = data;
        if (onNotify)
            onNotify();
        return S_OK;
    }

private:
    std::string mName;
    std::vector<std::string>& mJournal;
};

struct SubjectTest : ::testing::Test {
    // The order of the members matters: the registry has to exist before the subject created with
    // it, and the journal before the observers that refer to it. Destruction runs the other way
    // round.
    ComPtr<ObserverRegistry> registry = ComPtr<ObserverRegistry>::Adopt(ObserverRegistry::Create());
    int sourceObject = 0;
    // The address of an int stands in for the source object. This works as long as the subject
    // passes the pointer on and calls nothing through it, not even AddRef.
    IUnknown* source = reinterpret_cast<IUnknown*>(&sourceObject);
    ComPtr<Subject> subject = ComPtr<Subject>::Adopt(Subject::Create(registry.Get(), source));
    std::vector<std::string> journal;
    JournalObserver a{"a", journal}, b{"b", journal}, c{"c", journal}, d{"d", journal};
};

TEST_F(SubjectTest, NotifiesObserversOfTheEventInTheOrderTheyFirstAttached)
{
    ASSERT_EQ(subject->AttachForEvent(&b, 5, 0), S_OK);
    ASSERT_EQ(subject->Attach(&a), S_OK); // every event
    ASSERT_EQ(subject->AttachForEvent(&c, 6, 0), S_OK);
    ASSERT_EQ(subject->AttachForEvent(&c, 5, 0), S_OK); // keeps its place after a
    ASSERT_EQ(subject->AttachForEvent(&b, 5, 0), S_OK); // again: told once
    ASSERT_EQ(subject->AttachForEvent(&a, 5, 0), S_OK);

    int data = 0;
    // Event 5 reaches b, a and c. Event 6 reaches a, which takes every event, and c. Event 7
    // reaches a alone.
    EXPECT_EQ(subject->Notify(5, &data), 3u);
    EXPECT_EQ(subject->Notify(6, nullptr), 2u);
    EXPECT_EQ(subject->Notify(7, nullptr), 1u);
    EXPECT_EQ(journal, (std::vector<std::string>{"b:5", "a:5", "c:5", "a:6", "c:6", "a:7"}));
    EXPECT_EQ(a.lastSource, source);
    EXPECT_EQ(b.lastData, &data);

    EXPECT_EQ(subject->QueryEvent(6), S_OK);
    EXPECT_EQ(subject->Detach(&a), S_OK);
    // With a gone nobody is left for event 7, and the answer changes to S_FALSE. Detaching a
    // second time is likewise S_FALSE and not an error.
    EXPECT_EQ(subject->QueryEvent(7), S_FALSE);
    EXPECT_EQ(subject->Detach(&a), S_FALSE);
    EXPECT_EQ(subject->ObserversOf(5), (std::vector<IObserver*>{&b, &c}));
}

TEST_F(SubjectTest, ObserversMayAttachAndDetachWhileANotificationRuns)
{
    for (JournalObserver* observer : {&a, &b, &c})
        subject->AttachForEvent(observer, 1, 0);
    // b leaves and brings d in; a sends c away before c's turn.
    b.onNotify = [&] {
        // Here b removes itself from the list while its own notification is still running, and the
        // round must carry on to c.
        subject->Detach(&b);
        subject->AttachForEvent(&d, 1, 0);
    };
    // The hook of a does nothing in round 1 and detaches c in round 2.
    int round = 1;
    a.onNotify = [&] {
        if (round == 2)
            subject->Detach(&c);
    };

    // In round 1 d joins while the round is running and is not told, so the count stays at a, b
    // and c.
    EXPECT_EQ(subject->Notify(1, nullptr), 3u);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:1", "b:1", "c:1"}));
    journal.clear();
    // The list now holds a, c and d. Once a has sent c away, a and d remain, which makes two.
    round = 2;
    EXPECT_EQ(subject->Notify(1, nullptr), 2u); // d waited for this one; c went before its turn
    EXPECT_EQ(journal, (std::vector<std::string>{"a:1", "d:1"}));
}

// Far more observers than a subject mostly has: all are told in order, and one sent away during
// the round before its turn is not.
TEST_F(SubjectTest, ALongListOfObserversIsToldAsAShortOneIs)
{
    // The subject keeps the observers' addresses, so each observer has its own allocation; growing
    // the vector then moves the pointers and not the observers.
    std::vector<std::unique_ptr<JournalObserver>> many;
    std::vector<std::string> expected;
    for (int i = 0; i < 40; ++i) {
        many.push_back(std::make_unique<JournalObserver>("o" + std::to_string(i), journal));
        ASSERT_EQ(subject->AttachForEvent(many.back().get(), 3, 0), S_OK);
        // The last observer, o39, is left out because o0 detaches it at the start of the round: 40
        // are attached and 39 are told.
        if (i != 39)
            expected.push_back("o" + std::to_string(i) + ":3");
    }
    many.front()->onNotify = [&] { subject->Detach(many.back().get()); };
    EXPECT_EQ(subject->Notify(3, nullptr), 39u);
    EXPECT_EQ(journal, expected);
}

TEST_F(SubjectTest, RemoveObserverDetachesFromEverySubject)
{
    // A subject may have no source object, and it still counts in the registry.
    auto second = ComPtr<Subject>::Adopt(Subject::Create(registry.Get(), nullptr));
    EXPECT_EQ(registry->SubjectCount(), 2u);
    subject->Attach(&a);
    subject->AttachForEvent(&b, 3, 0);
    second->AttachForEvent(&a, 3, 0);
    second->AttachForEvent(&a, 4, 0);

    // One call has to clear the attachment for every event on the first subject and both
    // single-event attachments on the second.
    EXPECT_EQ(registry->RemoveObserver(&a), S_OK);
    EXPECT_EQ(subject->Notify(3, nullptr), 1u);
    EXPECT_EQ(second->Notify(3, nullptr), 0u);
    EXPECT_EQ(second->Notify(4, nullptr), 0u);
    EXPECT_EQ(journal, (std::vector<std::string>{"b:3"}));
    // Nothing is attached any more, which is S_FALSE, while a null observer is an error.
    EXPECT_EQ(registry->RemoveObserver(&a), S_FALSE);
    EXPECT_EQ(registry->RemoveObserver(nullptr), E_POINTER);

    // A subject that goes leaves the registry.
    second.Reset();
    EXPECT_EQ(registry->SubjectCount(), 1u);
    // The registry walks its subjects again here, so an entry left behind by the destroyed one
    // would be reached.
    EXPECT_EQ(registry->RemoveObserver(&b), S_OK);
    EXPECT_EQ(subject->Notify(3, nullptr), 0u);
}

TEST_F(SubjectTest, RefusesNullObservers)
{
    EXPECT_EQ(subject->Attach(nullptr), E_POINTER);
    EXPECT_EQ(subject->AttachForEvent(nullptr, 1, 0), E_POINTER);
    EXPECT_EQ(subject->Detach(nullptr), E_POINTER);
    // The refused calls must not have left a null entry that Notify would then call.
    EXPECT_EQ(subject->Notify(1, nullptr), 0u);
}

TEST(ObserverRegistry, TheFrameworkAnswersItsRegistry)
{
    IHOXObserverRegistry* raw = nullptr;
    ASSERT_EQ(DllGetClassObject(CLSID_HOXFrameWork, IID_IHOXObserverRegistry, reinterpret_cast<void**>(&raw)), S_OK);
    auto registry = ComPtr<IHOXObserverRegistry>::Adopt(raw);
    std::vector<std::string> journal;
    JournalObserver observer("o", journal);
    // The subject is created with the framework's own registry, while the removal below goes
    // through the interface from DllGetClassObject. That the observer is gone afterwards shows
    // that both are the same registry.
    auto subject = ComPtr<Subject>::Adopt(Subject::Create(&Hox::HOXFrameWork::Instance().Observers(), nullptr));
    subject->Attach(&observer);
    EXPECT_EQ(registry->RemoveObserver(&observer), S_OK);
    EXPECT_EQ(subject->Notify(1, nullptr), 0u);
}

} // namespace
