// Message handler trees: hooks, parents and roots, sending through the dispatcher, the rule
// that keeps a message from its own sender in the three handling variants, and the proxy of a
// plain handler.
#include "MessagingFakes.h"

#include "hostclient/AppMessageHandler.h"
#include "hostclient/EventTableBuilder.h"
#include "hostclient/HOXCppEventHandler.h"
#include "hostclient/HOXProxyEventHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace MessagingFakes;

namespace {

// Handlers append their names here when they are called, so the order of the entries is the path a
// message took.
std::vector<std::string> gLog;
constexpr DWORD kMessage = 0x05550001;

// Variant of the documents and the engine: a counted COM object over the bundle.
class Node final : public HOXEventHandlerT<1> {
public:
    Node(std::string name, bool handles) : name(std::move(name)), handles(handles) {}
    HOX_DECLARE_EVENT_TABLE();

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        *object = nullptr;
        if (iid != IID_IUnknown && iid != IID_IMessageHandler)
            return E_NOINTERFACE;
        *object = static_cast<IMessageHandler*>(this);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // The count is copied first because delete this ends the member, and the return value is
        // still needed after that.
        LONG count = --references;
        if (count == 0)
            delete this;
        return static_cast<ULONG>(count);
    }

    LONG OnMessage(IHOXMessage*)
    {
        gLog.push_back(name);
        // A table handler returns 0 for handled and 1 for declined, the reverse of HandleMessage,
        // which answers 1 when the message was handled.
        return handles ? 0 : 1;
    }

    std::string name;
    bool handles;
    // The creator owns the first reference and has to release it, also after AddHook, which takes
    // one of its own.
    LONG references = 1;

private:
    // Private, so a node cannot sit on the stack or be deleted past its count. The tree is left
    // here, while the object is still a whole Node and virtual calls reach its overrides.
    ~Node() override { LeaveTree(); }
};

// clang-format off
HOX_BEGIN_EVENT_TABLE(Node)
    MessageEventEntry(FixedId<kMessage>, &Node::OnMessage),
HOX_END_EVENT_TABLE();
// clang-format on

// Variant of the windows.
class Window final : public AppMessageHandler {
public:
    explicit Window(std::string name) : name(std::move(name)) {}
    HOX_DECLARE_EVENT_TABLE();

    LONG OnMessage(IHOXMessage*)
    {
        gLog.push_back(name);
        return 0;
    }
    std::string name;
};

// clang-format off
HOX_BEGIN_EVENT_TABLE(Window)
    MessageEventEntry(FixedId<kMessage>, &Window::OnMessage),
HOX_END_EVENT_TABLE();
// clang-format on

// A plain object with a table, reached through its proxy.
class Pane final : public HOXCppEventHandler {
public:
    HOX_DECLARE_EVENT_TABLE();

    LONG OnMessage(IHOXMessage*)
    {
        gLog.push_back("pane");
        return 0;
    }
    // Command and event handlers return nothing; being found in the table is enough for the caller
    // to get S_OK.
    void OnCommand() { gLog.push_back("pane command"); }
    void OnEvent() { gLog.push_back("pane event"); }
};

// clang-format off
HOX_BEGIN_EVENT_TABLE(Pane)
    MessageEventEntry(FixedId<kMessage>, &Pane::OnMessage),
    CommandEntry(FixedId<1>, &Pane::OnCommand),
    ObserverEventEntry(FixedId<2>, &Pane::OnEvent),
HOX_END_EVENT_TABLE();
// clang-format on

class MessageHandlerTest : public testing::Test {
protected:
    void SetUp() override
    {
        framework.Install();
        gLog.clear();
    }
    void TearDown() override
    {
        framework.Revoke();
        // Each test has to release its messages before it ends, or the leak shows up here.
        EXPECT_EQ(FakeMessage::Live(), 0);
    }

    // Sends a fresh message from the sender to its target.
    HRESULT SendFrom(HOXMessageSender& sender, DWORD flags)
    {
        FakeMessage* message = new FakeMessage(kMessage, flags);
        // The target is read at the moment of sending, so a sender that has moved to another tree
        // reaches its present root.
        HRESULT hr = sender.SendTo(sender.Target(), message);
        message->Release();
        return hr;
    }

    FakeFramework framework;
};

TEST_F(MessageHandlerTest, HooksAreAskedInOrderUntilOneHandlesTheMessage)
{
    // In the first case h0 declines and h1 handles, so h2 is not asked and the result is 1. In the
    // second all three decline and the result is 0.
    const struct {
        std::vector<bool> handles;
        LONG result;
        std::vector<std::string> log;
    } cases[] = {
        {{false, true, true}, 1, {"h0", "h1"}},
        {{false, false, false}, 0, {"h0", "h1", "h2"}},
    };
    for (const auto& c : cases) {
        Node* root = new Node("root", false);
        for (std::size_t i = 0; i < c.handles.size(); ++i) {
            Node* hook = new Node("h" + std::to_string(i), c.handles[i]);
            EXPECT_EQ(root->AddHook(hook), S_OK);
            // From here on the root holds the hook's remaining reference.
            hook->Release();
        }
        gLog.clear();
        FakeMessage* message = new FakeMessage(kMessage, 0);
        // The qualified name bypasses virtual dispatch and runs the base version, which asks the
        // hooks alone. That is why root is missing from both logs although its table has an entry
        // for this message.
        EXPECT_EQ(root->HOXMessageHandler::HandleMessage(message), c.result);
        EXPECT_EQ(gLog, c.log);
        message->Release();
        root->Release();
    }
}

TEST_F(MessageHandlerTest, TheNinthHookGrowsTheListAndRemovingOneKeepsTheOrder)
{
    Node* root = new Node("root", false);
    std::vector<Node*> hooks;
    for (int i = 0; i < 9; ++i) {
        hooks.push_back(new Node("h" + std::to_string(i), false));
        root->AddHook(hooks.back());
        // The first eight hooks fit the initial capacity of 8, and the ninth raises it by four to
        // 12.
        EXPECT_EQ(root->HookCapacity(), i < 8 ? 8u : 12u);
    }
    EXPECT_EQ(root->RemoveHook(hooks[2]), S_OK);
    ASSERT_EQ(root->HookCount(), 8u);
    // Positions 0 and 1 keep their hooks, while positions 2 to 7 now hold the former 3 to 8: the
    // gap is closed by shifting, not by moving the last hook into it.
    for (ULONG i = 0; i < 8; ++i)
        EXPECT_EQ(root->Hook(i), hooks[i < 2 ? i : i + 1]);
    for (Node* hook : hooks)
        hook->Release();
    root->Release();
}

TEST_F(MessageHandlerTest, RemoveHookChecksMembershipBeforeItTouchesTheParent)
{
    Node* root = new Node("root", false);
    Node* other = new Node("other", false);
    Node* member = new Node("member", false);
    Node* stranger = new Node("stranger", false);
    root->AddHook(member);
    other->AddHook(stranger);
    // One reference is the test's and one belongs to the root's hook list.
    EXPECT_EQ(member->references, 2);

    // Null is a harmless no-op with S_FALSE, unlike AddHook, which refuses null with E_POINTER.
    EXPECT_EQ(root->RemoveHook(nullptr), S_FALSE);
    // Not a member: refused, and it stays where it is.
    EXPECT_EQ(root->RemoveHook(stranger), E_FAIL);
    EXPECT_EQ(stranger->Parent(), static_cast<IMessageHandler*>(other));
    EXPECT_EQ(stranger->Target(), static_cast<IMessageHandler*>(other));

    EXPECT_EQ(root->RemoveHook(member), S_OK);
    EXPECT_EQ(member->Parent(), nullptr);
    // A removed hook becomes a root again and targets itself, so it can still send to its own
    // tree.
    EXPECT_EQ(member->Target(), static_cast<IMessageHandler*>(member));
    EXPECT_EQ(member->references, 1);
    EXPECT_EQ(root->RemoveHook(member), E_FAIL);

    // A null hook or the handler itself is refused and changes nothing.
    EXPECT_EQ(root->AddHook(nullptr), E_POINTER);
    // A handler that hooked itself would be its own parent, and the walk to the root would not
    // end.
    EXPECT_EQ(root->AddHook(root), E_INVALIDARG);
    EXPECT_EQ(root->HookCount(), 0u);
    EXPECT_EQ(root->Parent(), nullptr);

    for (Node* node : {root, other, member, stranger})
        node->Release();
}

TEST_F(MessageHandlerTest, AHandlerTargetsItsRootAndHoldsItOnlyBelowTheFirstLevel)
{
    Node* root = new Node("root", false);
    Node* child = new Node("child", false);
    Node* grandchild = new Node("grandchild", false);
    IMessageHandler* rootHandler = root;
    EXPECT_EQ(root->Target(), rootHandler);

    root->AddHook(child);
    EXPECT_EQ(child->Target(), rootHandler);
    EXPECT_EQ(root->references, 1); // the parent is the root: not held
    child->AddHook(grandchild);
    EXPECT_EQ(grandchild->Target(), rootHandler);
    EXPECT_EQ(root->references, 2); // held by the grandchild

    IMessageHandler* answered = nullptr;
    EXPECT_EQ(grandchild->GetRoot(&answered), S_OK);
    EXPECT_EQ(answered, rootHandler);
    // GetRoot hands out a counted reference, so the caller has to give it back. The call below
    // with null hands out none, which the root's count of 1 after RemoveHook confirms.
    answered->Release();
    EXPECT_EQ(grandchild->GetRoot(nullptr), S_OK);

    EXPECT_EQ(child->RemoveHook(grandchild), S_OK);
    EXPECT_EQ(grandchild->Target(), static_cast<IMessageHandler*>(grandchild));
    EXPECT_EQ(root->references, 1);

    // Detach leaves the parent and drops the hooks; the parent's reference goes with it.
    child->AddHook(grandchild);
    // Detach differs from RemoveHook in what it leaves behind: the child's target becomes null and
    // not the child itself, so it cannot send until it gets a new one.
    EXPECT_EQ(child->Detach(), S_OK);
    EXPECT_EQ(root->HookCount(), 0u);
    EXPECT_EQ(child->HookCount(), 0u);
    EXPECT_EQ(grandchild->Parent(), nullptr);
    EXPECT_EQ(child->Target(), nullptr);
    EXPECT_EQ(child->references, 1);
    EXPECT_EQ(root->references, 1);

    for (Node* node : {root, child, grandchild})
        node->Release();
}

TEST_F(MessageHandlerTest, SendingStartsAtTheRootAndMarksTheMessageOnlyWhileItIsDelivered)
{
    Node* root = new Node("root", true);
    Node* child = new Node("child", false);
    root->AddHook(child);

    FakeMessage* message = new FakeMessage(kMessage, 0);
    // The message goes to the root, whose own table handles it before any hook is asked. The child
    // therefore does not appear in the log, though it is both sender and hook.
    EXPECT_EQ(child->Send(child->Target(), message), 1); // the dispatcher's answer: handled
    EXPECT_EQ(message->sender, nullptr);
    ASSERT_EQ(framework.deliveries.size(), 1u);
    EXPECT_EQ(framework.deliveries[0].target, static_cast<IMessageHandler*>(root));
    EXPECT_TRUE(framework.deliveries[0].markedDuringDelivery);
    // Delivery may take references while it runs but has to return them, leaving the test's own.
    EXPECT_EQ(message->references, 1);

    // A disabled sender and a sender without a target deliver nothing.
    child->Enable(false);
    EXPECT_EQ(child->Send(child->Target(), message), E_FAIL);
    child->Enable(true);
    EXPECT_EQ(child->Send(nullptr, message), E_FAIL);
    EXPECT_EQ(framework.deliveries.size(), 1u);
    EXPECT_EQ(gLog, (std::vector<std::string>{"root"}));

    // Nor does one without a dispatcher.
    framework.Revoke();
    // The framework now answers for the class registry and the message factory alone, so Send
    // finds no dispatcher. The sender mark has to be clear after this failure too.
    framework.answers = {IID_IHOXClassRegistry, IID_IMessageFactory};
    framework.Install();
    EXPECT_EQ(child->Send(child->Target(), message), E_FAIL);
    EXPECT_EQ(message->sender, nullptr);

    message->Release();
    child->Release();
    root->Release();
}

TEST_F(MessageHandlerTest, SendMessageBuildsTheMessageAndSendsNothingWhenItCannot)
{
    Node* root = new Node("root", true);
    struct Position {
        DWORD descriptor;
        LONG left;
    };
    // The inner braces give the header, an id and its flags, and then the payload.
    MessageRecordOf<Position> record{{kMessage, 0x100020}, {2068, -3}};

    EXPECT_EQ(root->SendMessage(record, 1), 1);
    ASSERT_EQ(framework.created.size(), 1u);
    // The flags argument is merged into those of the record: 0x100020 with 1 gives 0x100021.
    EXPECT_EQ(framework.created[0].flags, 0x100021u);
    EXPECT_EQ(framework.created[0].payload, BytesOf(record.payload));
    EXPECT_EQ(framework.deliveries.size(), 1u);

    // A record without payload goes with none.
    EXPECT_EQ(root->SendMessage(MessageRecord{kMessage, 0}), 1);
    EXPECT_TRUE(framework.created[1].payload.empty());

    // The factory's error code comes back unchanged, and the delivery count stays at the 2 of the
    // earlier sends.
    framework.createMessageResult = E_OUTOFMEMORY;
    EXPECT_EQ(root->SendMessage(record), E_OUTOFMEMORY);
    EXPECT_EQ(framework.deliveries.size(), 2u);

    framework.services.clear(); // no message service
    framework.Revoke();
    framework.Install();
    // A missing service gives the general E_FAIL, in contrast to the factory's own error above.
    EXPECT_EQ(root->SendMessage(record), E_FAIL);
    EXPECT_EQ(framework.deliveries.size(), 2u);
    root->Release();
}

TEST_F(MessageHandlerTest, AMessageNotForItsSenderSkipsTheSendersOwnTableAsEachVariantSays)
{
    // Variant of documents: root R declines, hooks D (the sender) and S handle.
    Node* root = new Node("R", false);
    Node* document = new Node("D", true);
    Node* sibling = new Node("S", true);
    // The order of the hooks matters: with the document first, it handles an ordinary message
    // before the sibling is reached.
    root->AddHook(document);
    root->AddHook(sibling);
    // Variant of windows: W with hook WH, both handling.
    Window* window = new Window("W");
    Node* windowHook = new Node("WH", true);
    window->AddHook(windowHook);
    // The proxy of a pane, with hook PH.
    Pane pane;
    // The test holds no counted reference to the proxy and so does not release it; the attached
    // pane keeps it alive.
    auto* proxy = new HOXProxyEventHandler();
    pane.AttachProxy(proxy);
    Node* proxyHook = new Node("PH", true);
    proxy->AddHook(proxyHook);

    // R declines in both document cases. With the flag, D is skipped as the sender and S handles;
    // without it, D comes first. The window skips its own table but still asks WH, so the result
    // stays 1. The pane's proxy stops altogether, so PH is not reached and the result is 0.
    const struct {
        const char* name;
        HOXMessageSender* sender;
        DWORD flags;
        HRESULT result;
        std::vector<std::string> log;
    } cases[] = {
        {"document, not for sender", document, MessageFlag::kNotForSender, 1, {"R", "S"}},
        {"document", document, 0, 1, {"R", "D"}},
        {"window, not for sender: hooks still asked", window, MessageFlag::kNotForSender, 1, {"WH"}},
        {"window", window, 0, 1, {"W"}},
        {"pane, not for sender: hooks not asked", &pane, MessageFlag::kNotForSender, 0, {}},
        {"pane", &pane, 0, 1, {"pane"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gLog.clear();
        EXPECT_EQ(SendFrom(*c.sender, c.flags), c.result);
        EXPECT_EQ(gLog, c.log);
    }

    proxyHook->Release();
    windowHook->Release();
    window->Release();
    sibling->Release();
    document->Release();
    root->Release();
}

TEST_F(MessageHandlerTest, TheProxyPassesEverythingToThePlainHandlerWhileItIsThere)
{
    FakeSubject listed;
    FakeSubject registering;
    // Created on the heap so that it can be deleted halfway, while its proxy lives on. The
    // subjects stand on the stack and outlive both.
    auto* pane = new Pane();
    pane->AddSubject(&listed);
    auto* proxy = new HOXProxyEventHandler();
    EXPECT_EQ(pane->AttachProxy(proxy), S_OK);
    IObserver* observer = proxy;
    // The subject was added before there was a proxy, so attaching has to catch up on it. What the
    // subject sees as its observer is the proxy and not the pane.
    EXPECT_EQ(listed.attached, (std::vector<IObserver*>{observer}));
    EXPECT_EQ(pane->Target(), static_cast<IMessageHandler*>(proxy));
    // The parent keeps the proxy alive after the pane is gone.
    Node* parent = new Node("parent", false);
    parent->AddHook(proxy);
    // Attached again, it takes up the proxy's new root and observes nothing twice.
    EXPECT_EQ(pane->AttachProxy(proxy), S_OK);
    EXPECT_EQ(pane->Target(), static_cast<IMessageHandler*>(parent));
    EXPECT_EQ(listed.attached.size(), 1u);
    EXPECT_EQ(pane->AttachProxy(nullptr), E_POINTER);
    Node* hook = new Node("hook", true);
    proxy->AddHook(hook);

    EXPECT_EQ(proxy->OnCommand(1), S_OK);
    // No table entry matches 9, and the proxy reports that as S_FALSE, not as a failure.
    EXPECT_EQ(proxy->OnCommand(9), S_FALSE);
    EXPECT_EQ(proxy->Notify(nullptr, 2, 0, nullptr), S_OK);
    EXPECT_EQ(proxy->Register(&registering), S_OK);
    // Registration follows the pane's table: its one observer entry is for event 2, so the proxy
    // is attached for that event alone.
    EXPECT_EQ(registering.attachedForEvent, (std::vector<std::pair<IObserver*, DWORD>>{{observer, 2}}));
    FakeMessage* message = new FakeMessage(kMessage, 0);
    // The pane is asked before the proxy's hooks and handles the message, so hook is missing from
    // the log.
    EXPECT_EQ(proxy->HandleMessage(message), 1);
    EXPECT_EQ(gLog, (std::vector<std::string>{"pane command", "pane event", "pane"}));

    // The pane's destructor has to withdraw from its subjects and clear the proxy's pointer to it,
    // or the calls below would reach a dead object.
    delete pane;
    EXPECT_EQ(listed.references, 0);
    EXPECT_EQ(proxy->PlainHandler(), nullptr);
    gLog.clear();
    // Without a pane, commands and events are answered with S_OK though nothing runs, and Register
    // has no table to read and says S_FALSE. Messages now pass on to the hooks.
    EXPECT_EQ(proxy->OnCommand(1), S_OK);
    EXPECT_EQ(proxy->Notify(nullptr, 2, 0, nullptr), S_OK);
    EXPECT_EQ(proxy->Register(&registering), S_FALSE);
    EXPECT_EQ(proxy->HandleMessage(message), 1);
    EXPECT_EQ(gLog, (std::vector<std::string>{"hook"}));
    message->Release();

    // Leaving the tree ends the proxy, which leaves the observer registry.
    parent->RemoveHook(proxy);
    // The proxy is already gone here, so its pointer is only compared as an address and must not
    // be followed.
    EXPECT_NE(std::find(framework.removedObservers.begin(), framework.removedObservers.end(), observer),
              framework.removedObservers.end());
    // The proxy gave up its hook when it ended, which leaves the test's reference.
    EXPECT_EQ(hook->references, 1);
    hook->Release();
    parent->Release();
}

} // namespace
