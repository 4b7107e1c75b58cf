/*
 * Checks that the dispatcher hands a message straight to its target, returns the target's result
 * and logs the delivery. Messages come from the framework's message service, and a scripted
 * handler stands in as the target, so each test decides what happens during the call. The log
 * entry is made before the handler runs and completed afterwards, which is what lets nested
 * deliveries appear in starting order. Most tests make their own dispatcher so their logs start
 * empty; the last one uses the framework's shared dispatcher and has to clear it.
 */
#include "host/framework/MessageDispatcher.h"
#include "FrameworkTestSupport.h"
#include "host/api/HostIds.h"
#include "host/api/IHOXMessageService.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

using Hox::Delivery;
using Hox::MessageDispatcher;

using DispatcherPtr = ComPtr<MessageDispatcher>;

// Adopts the reference that CreateMessage hands out, so the message is released when the caller's
// ComPtr ends.
ComPtr<IHOXMessage> NewMessage(DWORD id, DWORD flags)
{
    IHOXMessage* message = nullptr;
    ComPtr<IHOXMessageService> service =
        FrameworkService<IHOXMessageService>(kServiceMessageService, IID_IHOXMessageService);
    EXPECT_EQ(service->CreateMessage(id, flags, 0, nullptr, nullptr, 0, &message), S_OK);
    return ComPtr<IHOXMessage>::Adopt(message);
}

// A handler whose HandleMessage runs what the test gives it.
class ScriptedHandler final : public IMessageHandler {
public:
    std::function<LONG(IHOXMessage*)> handle = [](IHOXMessage*) { return 1; };
    int calls = 0;
    ULONG references = 0;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    ULONG STDMETHODCALLTYPE Release() override { return --references; }
    LONG STDMETHODCALLTYPE HandleMessage(IHOXMessage* message) override
    {
        // Counted before the script runs, so a call that ends in an exception is counted as well.
        ++calls;
        return handle(message);
    }
    HRESULT STDMETHODCALLTYPE AddHook(IMessageHandler*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE RemoveHook(IMessageHandler*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetParent(IMessageHandler*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetRoot(IMessageHandler**) override { return E_NOTIMPL; }
    BOOL STDMETHODCALLTYPE ShouldHandle(IHOXMessage*) override { return TRUE; }
};

TEST(MessageDispatcher, DeliversBeforeReturningAndAnswersTheTargetsResult)
{
    struct Case {
        const char* name;
        std::function<LONG(IHOXMessage*)> handle;
        HRESULT answer;
    };
    const Case cases[] = {
        {"handled", [](IHOXMessage*) { return 1; }, 1},
        {"not handled", [](IHOXMessage*) { return 0; }, 0},
        {"failure passed on", [](IHOXMessage*) { return E_ABORT; }, E_ABORT},
        {"threw", [](IHOXMessage*) -> LONG { throw std::runtime_error("handler"); }, E_FAIL},
    };
    // A new dispatcher for each case keeps its log at exactly one entry.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DispatcherPtr dispatcher = DispatcherPtr::Adopt(MessageDispatcher::Create());
        ComPtr<IHOXMessage> message = NewMessage(0x00070002, 0x8);
        int sender = 0;
        message->SetSender(&sender);
        ScriptedHandler target;
        ULONG referencesWhileHandled = 0;
        // Wraps the case's own script to read the target's count in the middle of the call. The
        // target starts at 0, so the 1 seen here is the dispatcher's reference, gone again after
        // Deliver returns.
        target.handle = [&](IHOXMessage* delivered) {
            EXPECT_EQ(delivered, message.Get());
            referencesWhileHandled = target.references;
            return c.handle(delivered);
        };

        // For the throwing case the exception does not reach the caller: it becomes E_FAIL, the
        // reference is still given back and the log entry is still marked finished.
        EXPECT_EQ(dispatcher->Deliver(message.Get(), &target), c.answer);
        EXPECT_EQ(target.calls, 1);
        EXPECT_EQ(referencesWhileHandled, 1u); // held while it worked
        EXPECT_EQ(target.references, 0u);

        std::vector<Delivery> log = dispatcher->Deliveries();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].id, 0x00070002u);
        EXPECT_EQ(log[0].flags, 0x8u);
        EXPECT_EQ(log[0].sender, &sender);
        EXPECT_EQ(log[0].target, &target);
        EXPECT_TRUE(log[0].finished);
        EXPECT_EQ(log[0].result, c.answer);
    }
}

TEST(MessageDispatcher, LogsNestedDeliveriesInTheOrderTheyStarted)
{
    DispatcherPtr dispatcher = DispatcherPtr::Adopt(MessageDispatcher::Create());
    ComPtr<IHOXMessage> outer = NewMessage(1, 0);
    ComPtr<IHOXMessage> inner = NewMessage(2, 0);
    ScriptedHandler innerTarget, outerTarget;
    // Runs two calls deep, while the outer Deliver waits for its handler. Both entries are already
    // in the log, the outer one first and unfinished, so an entry is added before its handler is
    // called.
    innerTarget.handle = [&](IHOXMessage*) {
        // The outer delivery is still under way.
        std::vector<Delivery> log = dispatcher->Deliveries();
        EXPECT_EQ(log.size(), 2u);
        EXPECT_FALSE(log.front().finished);
        return 0;
    };
    // Answers 1 only if the inner delivery returned 0, and 5 otherwise, so the outer result of 1
    // also proves that the inner result came back through the nested call.
    outerTarget.handle = [&](IHOXMessage*) { return dispatcher->Deliver(inner.Get(), &innerTarget) == 0 ? 1 : 5; };

    EXPECT_EQ(dispatcher->Deliver(outer.Get(), &outerTarget), 1);
    std::vector<Delivery> log = dispatcher->Deliveries();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].id, 1u);
    EXPECT_EQ(log[0].result, 1);
    EXPECT_EQ(log[1].id, 2u);
    EXPECT_EQ(log[1].result, 0);
    EXPECT_LT(log[0].sequence, log[1].sequence);
    EXPECT_TRUE(log[0].finished && log[1].finished);
}

TEST(MessageDispatcher, RefusesNullAndKeepsOnlyTheLatestDeliveries)
{
    DispatcherPtr dispatcher = DispatcherPtr::Adopt(MessageDispatcher::Create());
    ComPtr<IHOXMessage> message = NewMessage(7, 0);
    ScriptedHandler target;
    // Refused calls reach no handler and leave no entry. They use up no sequence number either, as
    // the numbers checked below show.
    EXPECT_EQ(dispatcher->Deliver(nullptr, &target), E_POINTER);
    EXPECT_EQ(dispatcher->Deliver(message.Get(), nullptr), E_POINTER);
    EXPECT_EQ(target.calls, 0);
    EXPECT_TRUE(dispatcher->Deliveries().empty());

    // The deliveries are numbered 1 to kLogLimit + 3. The log drops the oldest three, so it starts
    // at 4 and ends at kLogLimit + 3. Had the two refused calls been numbered, it would start at
    // 6.
    for (std::size_t i = 0; i < MessageDispatcher::kLogLimit + 3; ++i)
        dispatcher->Deliver(message.Get(), &target);
    std::vector<Delivery> log = dispatcher->Deliveries();
    ASSERT_EQ(log.size(), MessageDispatcher::kLogLimit);
    EXPECT_EQ(log.front().sequence, 4u);
    EXPECT_EQ(log.back().sequence, MessageDispatcher::kLogLimit + 3);

    dispatcher->ClearDeliveries();
    EXPECT_TRUE(dispatcher->Deliveries().empty());
}

TEST(MessageDispatcher, TheFrameworksDispatcherIsTheOneThatLogs)
{
    IHOXMessageDispatcher* raw = nullptr;
    ASSERT_EQ(DllGetClassObject(CLSID_HOXFrameWork, IID_IHOXMessageDispatcher, reinterpret_cast<void**>(&raw)), S_OK);
    auto dispatcher = ComPtr<IHOXMessageDispatcher>::Adopt(raw);
    MessageDispatcher& kept = Hox::HOXFrameWork::Instance().Dispatcher();
    // This dispatcher is shared by the whole process and may hold entries from earlier use, which
    // would upset the count of one below.
    kept.ClearDeliveries();
    ComPtr<IHOXMessage> message = NewMessage(0x80000001, 0);
    ScriptedHandler target;
    EXPECT_EQ(dispatcher->Deliver(message.Get(), &target), 1);
    ASSERT_EQ(kept.Deliveries().size(), 1u);
    EXPECT_EQ(kept.Deliveries()[0].id, 0x80000001u);
    // The entry still holds the address of the local target, so it is removed before that handler
    // goes out of scope.
    kept.ClearDeliveries();
}

} // namespace
