// The host asking command handlers for their commands' states.
#include "FrameworkTestSupport.h"
#include "host/api/IHOXCommandState.h"
#include "host/framework/CommandManager.h"
#include "host/framework/HostString.h"
#include "host/framework/ObserverRegistry.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using Hox::CommandManager;
using Hox::HOXCommand;

// Answers each command's state as a test sets it: a SetEnabled value, or nothing.
class StateHandler final : public IHOXCommandHandler {
public:
    // The value is handed to SetEnabled as it stands: 0 disables the command, and both -1 and
    // 0xFFFF enable it.
    std::map<DWORD, LONG> enabled; // no entry: nothing answered
    HRESULT answer = S_OK;
    // Starts at 0 and nothing is deleted when it returns there, since the handler is a member of
    // the fixture. The count is therefore what others hold at that moment.
    ULONG references = 0;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    ULONG STDMETHODCALLTYPE Release() override { return --references; }
    HRESULT STDMETHODCALLTYPE OnCommand(DWORD) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE QueryCommandState(DWORD id, IUnknown* state) override
    {
        auto found = enabled.find(id);
        if (found != enabled.end()) {
            IHOXCommandState* commandState = nullptr;
            if (FAILED(state->QueryInterface(IID_IHOXCommandState, reinterpret_cast<void**>(&commandState))))
                return E_NOINTERFACE;
            commandState->SetEnabled(found->second);
            commandState->Release();
        }
        return answer;
    }
    HRESULT STDMETHODCALLTYPE InvokeCommand(DWORD, DWORD, LONG_PTR, LONG_PTR) override { return S_FALSE; }
};

struct CommandStateTest : ::testing::Test {
    ComPtr<Hox::ObserverRegistry> registry = ComPtr<Hox::ObserverRegistry>::Adopt(Hox::ObserverRegistry::Create());
    StateHandler handler;
    // Declared after the handler, so it is destroyed first and the handler is still alive while
    // the manager lets go of its commands.
    ComPtr<CommandManager> manager = ComPtr<CommandManager>::Adopt(CommandManager::Create(registry.Get()));

    HOXCommand& Create(DWORD id)
    {
        IHOXCommand* command = nullptr;
        EXPECT_EQ(manager->CreateCommand(id, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, nullptr, 0x12, &handler,
                                         0, 0, &command),
                  S_OK);
        // The caller's reference is given back at once, so the HOXCommand returned below stays
        // valid only as long as the manager keeps the command.
        command->Release();
        return *manager->Find(id);
    }
};

TEST_F(CommandStateTest, TheHandlersAnswerEnablesOrDisablesTheCommand)
{
    HOXCommand& disabled = Create(0x1000);
    HOXCommand& enabled = Create(0x1001);
    HOXCommand& silent = Create(0x1002);
    handler.enabled = {{0x1000, 0}, {0x1001, -1}};
    // Both start out disabled, so a change can be told from no change: 0x1001 must be enabled by
    // its answer, while 0x1002 gives none.
    enabled.ChangeState(kCommandStateDisabled, 0);
    silent.ChangeState(kCommandStateDisabled, 0);

    manager->UpdateStates();
    EXPECT_TRUE(disabled.IsDisabled());
    EXPECT_FALSE(enabled.IsDisabled());
    EXPECT_TRUE(silent.IsDisabled()); // no answer: as it was
    EXPECT_EQ(manager->Execute(0x1000), E_ACCESSDENIED);

    // Non-zero but not -1, so enabling does not depend on one exact value.
    handler.enabled[0x1000] = 0xFFFF;
    EXPECT_EQ(disabled.UpdateState(), S_OK);
    EXPECT_FALSE(disabled.IsDisabled());
    EXPECT_EQ(manager->Execute(0x1000), S_OK);
}

TEST_F(CommandStateTest, AFailingHandlerOrNoHandlerChangesNothing)
{
    HOXCommand& command = Create(0x1000);
    handler.enabled = {{0x1000, 0}};
    // The handler still calls SetEnabled(0) before it returns E_FAIL, so the command staying
    // enabled shows that an answer counts only when the handler succeeds.
    handler.answer = E_FAIL;
    EXPECT_EQ(command.UpdateState(), E_FAIL);
    EXPECT_FALSE(command.IsDisabled());

    // Without a handler UpdateState fails in the same way, and the count of 0 shows that the
    // command gave its reference back.
    command.ReleaseHandler();
    EXPECT_EQ(command.UpdateState(), E_FAIL);
    EXPECT_EQ(handler.references, 0u);
}

} // namespace
