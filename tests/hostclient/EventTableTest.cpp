// Event tables: resolution of ids, lookup by kind and id, and the dispatch of commands,
// command states, observer events and message events to the handlers. Tables are static and
// stay resolved for the process, so each test that watches resolution has a class of its own.
#include "MessagingFakes.h"

#include "base/XVYR.h"
#include "hostclient/EventTableBuilder.h"
#include "hostclient/HOXEventHandlerT.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace MessagingFakes;

namespace {

// Id sources that count how often they are asked.
int gSourceCalls[8] = {};
// Each Slot and Id pair makes a function of its own, so a table entry can hold a plain function
// pointer and the call is still tallied in gSourceCalls[Slot]. Resolving uses slots 0 to 4 and
// WalkedFirst 5 and 6. The tallies are not cleared between tests, so two tables must not share a
// slot.
template <int Slot, DWORD Id> DWORD CountedId()
{
    ++gSourceCalls[Slot];
    return Id;
}

// Cleared before the throw, so the second call gets past the check and answers 77. It is not set
// again afterwards.
bool gThrowOnce = true;
DWORD ThrowsOnceId()
{
    if (gThrowOnce) {
        gThrowOnce = false;
        throw std::runtime_error("factory not there yet");
    }
    return 77;
}

// A plain table owner: the base and its table, without any COM part.
class Recorder : public HOXEventHandlerBase {
public:
    std::vector<std::string> calls;

    void OnA() { calls.push_back("A"); }
    void OnB() { calls.push_back("B"); }
    // Disabling the command gives the state tests a recorded 0, which differs from the 0xFFFF
    // recorded for a command that has no state handler.
    void OnState(IHOXCommandState* state)
    {
        calls.push_back("state");
        state->SetEnabled(0);
    }
    void OnEvent() { calls.push_back("event"); }
    // A zero answer means the message was handled, which DispatchMessageEvent turns into 1.
    LONG OnMessage(IHOXMessage*)
    {
        calls.push_back("message");
        return 0;
    }
};

class Resolving final : public Recorder {
public:
    // Entry 0 of the finished table is a header that carries the kUnresolvedIds flag, so the
    // command range is entry 1 and the message event entry 4.
    HOX_DECLARE_EVENT_TABLE();
};

// clang-format off
HOX_BEGIN_EVENT_TABLE(Resolving)
    CommandRangeEntry(CountedId<0, 10>, CountedId<1, 20>, &Resolving::OnA),
    CommandStateEntry(CountedId<2, 11>, &Resolving::OnState),
    ObserverEventEntry(CountedId<3, 12>, &Resolving::OnEvent),
    MessageEventEntry(CountedId<4, 13>, &Resolving::OnMessage),
HOX_END_EVENT_TABLE();
// clang-format on

class WalkedFirst final : public Recorder {
public:
    // A command stands beside two observer events here, so a walk that attached every entry would
    // show up as a third attachment.
    HOX_DECLARE_EVENT_TABLE();
};

// clang-format off
HOX_BEGIN_EVENT_TABLE(WalkedFirst)
    CommandEntry(CountedId<5, 1>, &WalkedFirst::OnA),
    ObserverEventEntry(CountedId<6, 0x80000000>, &WalkedFirst::OnEvent),
    ObserverEventEntry(FixedId<0x80050002>),
HOX_END_EVENT_TABLE();
// clang-format on

class Throwing final : public Recorder {
public:
    // The source that throws comes second, after an entry whose id resolves without trouble. That
    // order lets the test see whether a half-finished resolution leaves its mark on the first
    // entry.
    HOX_DECLARE_EVENT_TABLE();
};

// clang-format off
HOX_BEGIN_EVENT_TABLE(Throwing)
    CommandEntry(FixedId<5>, &Throwing::OnA),
    CommandEntry(ThrowsOnceId, &Throwing::OnB),
HOX_END_EVENT_TABLE();
// clang-format on

constexpr DWORD kClass = 0x01230000;

class Lookup final : public Recorder {
public:
    // The order of the entries is part of the test. Id 5 appears twice to show that the first
    // entry wins, and id 6 appears once as a command and once as a state entry. The masked entry
    // accepts every form of kClass, so it stands behind the entries for forms 1 and 2, which would
    // otherwise be hidden by it.
    HOX_DECLARE_EVENT_TABLE();

    LONG OnAnyOfClass(IHOXMessage*)
    {
        calls.push_back("any of class");
        return 0;
    }
    // A non-zero answer declines the message. The search is not continued after that: for kClass |
    // 2 the test expects only "declines", although the masked entry further down would match as
    // well.
    LONG Declines(IHOXMessage*)
    {
        calls.push_back("declines");
        return 1;
    }
};

// clang-format off
HOX_BEGIN_EVENT_TABLE(Lookup)
    CommandRangeEntry(FixedId<100>, FixedId<110>, &Lookup::OnA),
    CommandEntry(FixedId<5>, &Lookup::OnA),
    CommandEntry(FixedId<5>, &Lookup::OnB),
    CommandEntry(FixedId<6>, &Lookup::OnB),
    CommandStateEntry(FixedId<6>, &Lookup::OnState),
    MessageEventEntry(FixedId<kClass | 1>, &Lookup::OnMessage),
    MessageEventEntry(FixedId<kClass | 2>, &Lookup::Declines),
    MaskedMessageEventEntry(FixedId<kClass | 3>, 0, &Lookup::OnAnyOfClass),
HOX_END_EVENT_TABLE();
// clang-format on

// The declaring macro keeps the table itself to its class and offers its entries read-only.
// clang-format off
template <class Owner> constexpr bool kExposesItsTable = requires { Owner::sEventTable; };
// Both checks are templates because a requires-expression turns an inaccessible member into false
// only when the name depends on a template parameter. Written directly against one class, the same
// expression would stop the compilation.
template <class Owner> constexpr bool kShowsItsEntries = requires { Owner::EventTableEntries(); };
// clang-format on
static_assert(!kExposesItsTable<Lookup> && kShowsItsEntries<Lookup>);

TEST(EventTable, TheFirstLookupResolvesEveryEntryOnceWhateverItsKind)
{
    Resolving owner;
    // An assertion rather than an expectation: if anything had resolved this table earlier, the
    // counts below would prove nothing.
    ASSERT_NE(Resolving::EventTableEntries()[0].flags & kUnresolvedIds, 0);

    // Id 15 lies inside the range from 10 to 20, so OnA runs. The same call has to resolve the
    // state, observer and message entries too, although it looks for a command only.
    EXPECT_EQ(owner.ExecuteCommand(15), S_OK);
    EXPECT_EQ(Resolving::EventTableEntries()[0].flags & kUnresolvedIds, 0);
    for (int slot : {0, 1, 2, 3, 4})
        EXPECT_EQ(gSourceCalls[slot], 1) << "source " << slot;
    // The end of the range comes from a source of its own, so it has to be resolved along with the
    // start.
    EXPECT_EQ(Resolving::EventTableEntries()[1].rangeEnd.value, 20u);
    EXPECT_EQ(Resolving::EventTableEntries()[4].id.value, 13u);

    // Later lookups of any kind use the ids in place.
    owner.DispatchObserverEvent(12, nullptr);
    // The message lives on the heap and is reference counted; the test gives up its own reference
    // with Release once the dispatch is over.
    FakeMessage* message = new FakeMessage(13, 0);
    EXPECT_EQ(owner.DispatchMessageEvent(message), 1);
    message->Release();
    for (int slot : {0, 1, 2, 3, 4})
        EXPECT_EQ(gSourceCalls[slot], 1) << "source " << slot;
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"A", "event", "message"}));
}

TEST(EventTable, RegisterOnAnUnresolvedTableResolvesItAndAttachesOnlyObserverEvents)
{
    // Register belongs to HOXEventHandlerT, while the table under test belongs to a Recorder.
    // Walked joins the two by passing the lookup and the walk on to its inner WalkedFirst. The
    // object lives on the stack, so AddRef and Release count nothing.
    struct Walked final : HOXEventHandlerT<0> {
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
        ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
        ULONG STDMETHODCALLTYPE Release() override { return 1; }
        const EventTableEntry* FindEntry(const EventTrigger& trigger, HOXEventHandlerBase*& owner) override
        {
            return inner.FindEntry(trigger, owner);
        }
        void ForEachEntry(TableEntryAction& action) override { inner.ForEachEntry(action); }
        WalkedFirst inner;
    } walked;
    FakeSubject subject;

    EXPECT_EQ(walked.Register(&subject), S_OK);
    EXPECT_EQ(WalkedFirst::EventTableEntries()[0].flags & kUnresolvedIds, 0);
    // Slot 5 belongs to the command entry. Its source is asked although the entry is not attached,
    // because resolution covers the whole table.
    EXPECT_EQ(gSourceCalls[5], 1);
    EXPECT_EQ(gSourceCalls[6], 1);
    // The subject records IObserver pointers, so the expected value is converted to that base
    // first. With several bases its address can differ from that of walked itself.
    IObserver* observer = &walked;
    // Command id 1 is absent from the list, whereas the observer entry without a handler,
    // 0x80050002, is attached like the other one.
    EXPECT_EQ(subject.attachedForEvent,
              (std::vector<std::pair<IObserver*, DWORD>>{{observer, 0x80000000}, {observer, 0x80050002}}));
}

TEST(EventTable, AnIdSourceThatThrowsLeavesTheTableWholeForTheNextLookup)
{
    Throwing owner;
    // Command 5 itself resolves, but the lookup needs the whole table first, and the source of the
    // second entry throws on the way. OnA is therefore not called.
    EXPECT_THROW(owner.ExecuteCommand(5), std::runtime_error);
    EXPECT_NE(Throwing::EventTableEntries()[0].flags & kUnresolvedIds, 0);
    // The first entry must still hold its source and not the number 5, since the header still
    // marks the ids as unresolved and the next lookup asks the sources again. The cast picks the
    // function to compare with from the FixedId template.
    EXPECT_EQ(Throwing::EventTableEntries()[1].id.source, static_cast<IdSource>(FixedId<5>));

    // The source no longer throws and answers 77, so this lookup completes the resolution. Id 5
    // then works as well, which gives the calls in the order B, A.
    EXPECT_EQ(owner.ExecuteCommand(77), S_OK);
    EXPECT_EQ(owner.ExecuteCommand(5), S_OK);
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"B", "A"}));
}

TEST(EventTable, CommandsFindTheirEntryByKindAndId)
{
    const struct {
        const char* name;
        DWORD id;
        HRESULT result;
        std::vector<std::string> calls;
    } cases[] = {
        {"below the range", 99, S_FALSE, {}},
        {"range start", 100, S_OK, {"A"}},
        {"range last", 109, S_OK, {"A"}},
        {"range end is exclusive", 110, S_FALSE, {}},
        {"the first of two equal entries wins", 5, S_OK, {"A"}},
        {"the state entry is of another kind", 6, S_OK, {"B"}},
        {"the header is never a command", 0, S_FALSE, {}},
    };
    // One owner serves all the cases, so its record is cleared before each of them.
    Lookup owner;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        owner.calls.clear();
        EXPECT_EQ(owner.ExecuteCommand(c.id), c.result);
        EXPECT_EQ(owner.calls, c.calls);
    }
}

TEST(EventTable, ACommandWithoutStateEntryIsEnabledAndAnUnknownOneLeavesTheStateAlone)
{
    const struct {
        DWORD id;
        HRESULT result;
        std::vector<LONG> states;
        std::vector<std::string> calls;
    } cases[] = {
        {5, S_OK, {0xFFFF}, {}},   // command only: enabled
        {6, S_OK, {0}, {"state"}}, // the state handler decides
        {7, S_FALSE, {}, {}},      // neither
        {105, S_OK, {0xFFFF}, {}}, // a command range counts too
    };
    Lookup owner;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        FakeCommandState state;
        owner.calls.clear();
        // Id 6 shows the state handler deciding: it sets 0 and leaves "state" in the calls. The
        // other known commands record 0xFFFF without any handler being called, and a query does
        // not run the command's own handler.
        EXPECT_EQ(owner.QueryCommandState(c.id, static_cast<IHOXCommandState*>(&state)), c.result);
        EXPECT_EQ(state.states, c.states);
        EXPECT_EQ(owner.calls, c.calls);
        // Whatever references the query took on the state object must have been given back when it
        // returns.
        EXPECT_EQ(state.references, 0);
    }
}

TEST(EventTable, MessagesMatchTheirMaskedIdAndAHandledMessageAnswersOne)
{
    // The upper half of an id is the message class and the lower half the form: kClass | 7 is
    // 0x01230007, class 0x0123 and form 7. No entry names form 7, so only the masked entry can
    // take it.
    const struct {
        DWORD id;
        LONG handled;
        std::vector<std::string> calls;
    } cases[] = {
        {kClass | 1, 1, {"message"}},
        {kClass | 2, 0, {"declines"}},     // a non-zero answer leaves it unhandled
        {kClass | 7, 1, {"any of class"}}, // form 0 takes every message of its class
        {0x03210001, 0, {}},               // another class
    };
    Lookup owner;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        owner.calls.clear();
        FakeMessage* message = new FakeMessage(c.id, 0x28);
        EXPECT_EQ(owner.DispatchMessageEvent(message), c.handled);
        EXPECT_EQ(owner.calls, c.calls);
        // The flags the message was created with can still be read from the owner after the
        // dispatch has returned.
        EXPECT_EQ(owner.MessageFlags(), 0x28u);
        message->Release();
    }
}

// Handlers with arguments read the notification's data record or the message's payload.
class Unpacking final : public Recorder {
public:
    HOX_DECLARE_EVENT_TABLE();

    void OnDocuments(IUnknown* first, ULONGLONG second)
    {
        unknowns.push_back(first);
        words.push_back(second);
    }
    void OnMode(bool recording) { modes.push_back(recording); }
    // Negative coordinates are sign-extended when they are stored as 64-bit words, so the expected
    // value for left is written as the same cast of -5.
    LONG OnRectangle(DWORD descriptor, LONG left, LONG top)
    {
        words.insert(words.end(), {descriptor, static_cast<ULONGLONG>(left), static_cast<ULONGLONG>(top)});
        return 0;
    }
    LONG OnMixed(DWORD small, ULONGLONG big)
    {
        words.insert(words.end(), {small, big});
        return 0;
    }
    // The 42 is neither S_OK nor S_FALSE, so the test can tell the handler's own result from one
    // that InvokeCommand supplies itself.
    LONG OnInvoke(DWORD id, LONG_PTR argument, LONG_PTR value)
    {
        words.insert(words.end(), {id, static_cast<ULONGLONG>(argument), static_cast<ULONGLONG>(value)});
        return 42;
    }
    std::vector<IUnknown*> unknowns;
    std::vector<ULONGLONG> words;
    std::vector<bool> modes;
};

// clang-format off
HOX_BEGIN_EVENT_TABLE(Unpacking)
    ObserverEventEntry(FixedId<1>, &Unpacking::OnDocuments),
    ObserverEventEntry(FixedId<2>, &Unpacking::OnMode),
    MessageEventEntry(FixedId<kClass | 4>, &Unpacking::OnRectangle),
    MessageEventEntry(FixedId<kClass | 5>, &Unpacking::OnMixed),
    InvokeCommandEntry(EventKind::kInvokeCommand6, FixedId<9>, &Unpacking::OnInvoke),
HOX_END_EVENT_TABLE();
// clang-format on

TEST(EventTable, ObserverAndMessageHandlersReceiveTheRecordsFieldsInOrder)
{
    Unpacking owner;
    FakeSubject subject;
    // The local structs in this test lay out their fields as the handler's parameters are
    // declared; here a pointer is followed by a 64-bit word.
    struct {
        IUnknown* first;
        ULONGLONG second;
    } documents{&subject, 0x1122334455667788ull};
    owner.DispatchObserverEvent(1, &documents);
    // The handler takes a bool but the record holds a LONG, so a 1 has to arrive as true.
    const LONG recording = 1;
    owner.DispatchObserverEvent(2, &recording);
    // A record that is not there reaches no handler that needs one.
    owner.DispatchObserverEvent(2, nullptr);
    EXPECT_EQ(owner.unknowns, (std::vector<IUnknown*>{&subject}));
    EXPECT_EQ(owner.modes, (std::vector<bool>{true}));

    // Three 32-bit fields lie at offsets 0, 4 and 8 without padding.
    struct {
        DWORD descriptor;
        LONG left, top;
    } rectangle{2068, -5, 7};
    FakeMessage* message = new FakeMessage(kClass | 4, 0, BytesOf(rectangle));
    EXPECT_EQ(owner.DispatchMessageEvent(message), 1);
    message->Release();
    // A 64-bit field after a 32-bit one starts at the next multiple of 8.
    struct {
        DWORD small;
        ULONGLONG big;
    } mixed{3, 0xAABBCCDDEEFF0011ull};
    // The payload holds small at offset 0, four bytes of padding and big at offset 8. Reading big
    // straight after small, at offset 4, would mix the padding into its value.
    message = new FakeMessage(kClass | 5, 0, BytesOf(mixed));
    EXPECT_EQ(owner.DispatchMessageEvent(message), 1);
    message->Release();
    // Without a payload the handler is not called and the message stays unhandled.
    message = new FakeMessage(kClass | 5, 0);
    EXPECT_EQ(owner.DispatchMessageEvent(message), 0);
    message->Release();

    // The words of all the handlers share one list: one from the observer event, three from the
    // rectangle and two from the mixed message. A call for the message without payload would have
    // added two more.
    EXPECT_EQ(owner.words, (std::vector<ULONGLONG>{0x1122334455667788ull, 2068, static_cast<ULONGLONG>(-5), 7, 3,
                                                   0xAABBCCDDEEFF0011ull}));
}

TEST(EventTable, InvokeCommandAnswersTheHandlersResultOnlyForCommandKinds)
{
    Unpacking owner;
    // The handler receives the id, the argument and the value, 9, 11 and 12. The kind only selects
    // the entry and is not passed on.
    EXPECT_EQ(owner.InvokeCommand(9, EventKind::kInvokeCommand6, 11, 12), 42);
    EXPECT_EQ(owner.words, (std::vector<ULONGLONG>{9, 11, 12}));
    // The same id under another command kind finds nothing, so kind and id must both match.
    EXPECT_EQ(owner.InvokeCommand(9, EventKind::kInvokeCommand7, 0, 0), S_FALSE);
    // Observer and message entries are no commands, whatever the caller asks for.
    EXPECT_EQ(owner.InvokeCommand(1, EventKind::kObserverEvent, 0, 0), S_FALSE);
    EXPECT_EQ(owner.InvokeCommand(9, 0x106, 0, 0), S_FALSE);
}

// The two-table case: own table first, then the base's, each entry called on its own part.
class BasePanel : public Recorder {
public:
    HOX_DECLARE_EVENT_TABLE();
    // The text includes a member of BasePanel, so a handler called on the wrong part of the object
    // would not produce the expected "base base part".
    void OnBaseCommand() { calls.push_back("base " + name); }
    std::string name = "base part";
};

// clang-format off
HOX_BEGIN_EVENT_TABLE(BasePanel)
    CommandEntry(FixedId<1>, &BasePanel::OnBaseCommand),
    CommandEntry(FixedId<2>, &BasePanel::OnBaseCommand),
    ObserverEventEntry(FixedId<0x80000001>),
HOX_END_EVENT_TABLE();
// clang-format on

class Panel final : public BasePanel {
public:
    // Id 2 stands in both tables and id 1 only in that of the base, which lets one test show both
    // the precedence and the fallback.
    HOX_DECLARE_EVENT_TABLE();
    void OnOwnCommand() { calls.push_back("own"); }
};

// clang-format off
HOX_BEGIN_EVENT_TABLE_WITH_BASE(Panel, BasePanel)
    CommandEntry(FixedId<2>, &Panel::OnOwnCommand),
    ObserverEventEntry(FixedId<0x80000000>),
HOX_END_EVENT_TABLE();
// clang-format on

TEST(EventTable, AClassWithABaseTableLooksInItsOwnFirstAndWalksBoth)
{
    Panel panel;
    EXPECT_EQ(panel.ExecuteCommand(2), S_OK);
    EXPECT_EQ(panel.ExecuteCommand(1), S_OK);
    EXPECT_EQ(panel.ExecuteCommand(3), S_FALSE);
    EXPECT_EQ(panel.calls, (std::vector<std::string>{"own", "base base part"}));

    FakeSubject subject;
    // The observer is null because only the order of the attachments matters here; the subject
    // records the pointer as it comes.
    RegisterAction action(&subject, nullptr);
    panel.ForEachEntry(action);
    // The own table's event comes before that of the base, and the commands of both tables are
    // passed over.
    EXPECT_EQ(subject.attachedForEvent,
              (std::vector<std::pair<IObserver*, DWORD>>{{nullptr, 0x80000000}, {nullptr, 0x80000001}}));
}

// The bundle's host interfaces answer HRESULTs whatever a handler throws.
class Bundle final : public HOXEventHandlerT<0> {
public:
    // The two entries throw different types through different host calls: an XVYR from a command
    // and a standard exception from an observer event.
    HOX_DECLARE_EVENT_TABLE();
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    void Throws() { throw XVYR(E_ACCESSDENIED); }
    void Fails() { throw std::runtime_error("handler failed"); }
};

// clang-format off
HOX_BEGIN_EVENT_TABLE(Bundle)
    CommandEntry(FixedId<1>, &Bundle::Throws),
    ObserverEventEntry(FixedId<2>, &Bundle::Fails),
HOX_END_EVENT_TABLE();
// clang-format on

TEST(EventTable, ExceptionsFromHandlersStopAtTheHostInterface)
{
    Bundle bundle;
    // An XVYR keeps its own code across the interface, while the std::runtime_error below carries
    // no HRESULT and becomes E_FAIL.
    EXPECT_EQ(bundle.OnCommand(1), E_ACCESSDENIED);
    EXPECT_EQ(bundle.Notify(nullptr, 2, 0, nullptr), E_FAIL);
    // Without an entry a notification is simply ignored.
    EXPECT_EQ(bundle.Notify(nullptr, 3, 0, nullptr), S_OK);
    // Unlike a notification, a command without an entry is answered with S_FALSE, so the caller
    // can tell that nobody took it.
    EXPECT_EQ(bundle.OnCommand(4), S_FALSE);
}

// Used by this test alone, because MessageIdOf keeps the class number for the process. The fake
// framework files its numbers and query counts under Data1.
const GUID kOnceGuid = {0x6A0F23D1, 0x1B6C, 0x4A35, {0x9E, 0x11, 0x42, 0x7C, 0x0D, 0x93, 0x5E, 0x28}};

TEST(EventTable, AMessageClassNumberIsAskedOnceAndAFailureIsAskedAgain)
{
    FakeFramework framework;
    framework.Install();
    framework.classNumbers[kOnceGuid.Data1] = 0x0456;
    framework.classNumberResult = E_UNEXPECTED;
    // The inner parentheses are needed because the preprocessor would otherwise split the macro
    // argument at the comma between the template arguments.
    EXPECT_THROW((MessageIdOf<kOnceGuid, 3>()), XVYR);

    framework.classNumberResult = S_OK;
    // The class number goes into the upper half and the form into the lower: 0x0456 shifted left
    // by 16, combined with 3, gives 0x04560003.
    EXPECT_EQ((MessageIdOf<kOnceGuid, 3>()), 0x04560003u);
    EXPECT_EQ((MessageIdOf<kOnceGuid, 3>()), 0x04560003u);
    EXPECT_EQ((MessageIdOf<kOnceGuid, 4>()), 0x04560004u);
    // The two queries are the one that failed and the first that succeeded. Form 4 uses the number
    // already kept for the same GUID and asks for nothing.
    EXPECT_EQ(framework.classNumberQueries[kOnceGuid.Data1], 2);
}

} // namespace
