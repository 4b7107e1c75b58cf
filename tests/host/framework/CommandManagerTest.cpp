/*
 * Runs the command manager against a registry and a handler owned by the fixture, following a
 * command from creation through lookup, state changes and execution to removal. A created command
 * holds a reference to its handler, and executing it calls the handler's OnCommand and hands back
 * the answer, unless the command is disabled or removed. The handler's reference count and its
 * list of run ids are how the tests see this from outside. The last test alone uses the
 * framework's own manager instead.
 */
#include "host/framework/CommandManager.h"
#include "FrameworkTestSupport.h"
#include "host/api/HostIds.h"
#include "host/framework/HostString.h"
#include "host/framework/ObserverRegistry.h"
#include "host/framework/Subject.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Hox::CommandManager;
using Hox::HostString;
using Hox::HOXCommand;

// A command handler that notes the commands it runs and counts its references.
class NotingHandler final : public IHOXCommandHandler {
public:
    std::vector<DWORD> ran;
    // What OnCommand returns; a test changes it to see whether Execute passes the handler's answer
    // on.
    HRESULT answer = S_OK;
    // Starts at 0, not 1, because the fixture owns the handler directly: the count shows only the
    // references others hold.
    ULONG references = 0;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    // Reaching 0 deletes nothing, since the handler is a member of the fixture and not a heap
    // object.
    ULONG STDMETHODCALLTYPE Release() override { return --references; }
    HRESULT STDMETHODCALLTYPE OnCommand(DWORD id) override
    {
        ran.push_back(id);
        return answer;
    }
    HRESULT STDMETHODCALLTYPE QueryCommandState(DWORD, IUnknown*) override { return S_FALSE; }
    HRESULT STDMETHODCALLTYPE InvokeCommand(DWORD, DWORD, LONG_PTR, LONG_PTR) override { return S_FALSE; }
};

struct CommandManagerTest : ::testing::Test {
    // Declared in the order that lets each outlive what refers to it.
    ComPtr<Hox::ObserverRegistry> registry = ComPtr<Hox::ObserverRegistry>::Adopt(Hox::ObserverRegistry::Create());
    NotingHandler handler;
    // Members are destroyed in reverse order, so the manager goes first, while the handler and
    // registry it refers to still exist.
    ComPtr<CommandManager> manager = ComPtr<CommandManager>::Adopt(CommandManager::Create(registry.Get()));

    // Makes a command with the fixture's handler and returns the caller's own reference to it. The
    // manager keeps the command as well, so it can still be found by id.
    ComPtr<IHOXCommand> Create(DWORD id, const char16_t* name, DWORD flags = 0x12)
    {
        auto menuPath = ComPtr<IVYRString>::Adopt(HostString::Create(u"Setup|0^OUTPUTEXTS_0"));
        auto text = ComPtr<IVYRString>::Adopt(HostString::Create(name));
        IHOXCommand* command = nullptr;
        EXPECT_EQ(manager->CreateCommand(id, menuPath.Get(), text.Get(), nullptr, 0, 0, nullptr, nullptr, nullptr,
                                         flags, &handler, 0, 0, &command),
                  S_OK);
        return ComPtr<IHOXCommand>::Adopt(command);
    }
};

TEST_F(CommandManagerTest, FindsCommandsByIdWithWhatTheyWereMadeWith)
{
    ComPtr<IHOXCommand> settings = Create(0x00120000, u"Recurra...");
    ComPtr<IHOXCommand> panel = Create(0x00120001, u"Recurra Panel");

    IHOXCommand* found = nullptr;
    // FindCommand hands out a reference that the caller must release, which is why it is adopted
    // at once; Find returns a bare pointer with nothing to release.
    ASSERT_EQ(manager->FindCommand(0x00120001, &found), S_OK);
    auto kept = ComPtr<IHOXCommand>::Adopt(found);
    EXPECT_EQ(found, panel.Get());
    HOXCommand* command = manager->Find(0x00120001);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->Texts().menuPath, u"Setup|0^OUTPUTEXTS_0");
    EXPECT_EQ(command->Texts().name, u"Recurra Panel");
    EXPECT_EQ(command->Texts().text, u""); // a null string is the empty text
    EXPECT_EQ(command->Flags(), 0x12u);
    EXPECT_EQ(command->Handler(), &handler);
    EXPECT_EQ(manager->Commands(), (std::vector<HOXCommand*>{manager->Find(0x00120000), command}));

    // A non-null marker that is never dereferenced: it proves that a failed lookup sets the result
    // to null instead of leaving it untouched.
    found = reinterpret_cast<IHOXCommand*>(1);
    EXPECT_EQ(manager->FindCommand(0x00120002, &found), E_INVALIDARG);
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(manager->FindCommand(0x00120001, nullptr), E_POINTER);
}

TEST_F(CommandManagerTest, RefusesADuplicateIdAndACommandWithoutHandler)
{
    ComPtr<IHOXCommand> first = Create(5, u"first");
    IHOXCommand* command = reinterpret_cast<IHOXCommand*>(1);
    EXPECT_EQ(manager->CreateCommand(5, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, nullptr, 0, &handler, 0, 0,
                                     &command),
              E_INVALIDARG);
    EXPECT_EQ(command, nullptr);
    // The refused duplicate has not replaced or altered the command that already had the id.
    EXPECT_EQ(manager->Find(5)->Texts().name, u"first");
    EXPECT_EQ(manager->CreateCommand(6, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, nullptr, 0, nullptr, 0, 0,
                                     &command),
              E_POINTER);
    EXPECT_EQ(manager->CreateCommand(6, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, nullptr, 0, &handler, 0, 0,
                                     nullptr),
              E_POINTER);
    // None of the three refused calls left a command behind, not even the last, which had a valid
    // id and handler but nowhere to return the result.
    EXPECT_EQ(manager->Commands().size(), 1u);
}

TEST_F(CommandManagerTest, StateFlagsAreSetAndCleared)
{
    struct Case {
        DWORD before;
        DWORD set;
        DWORD clear;
        DWORD after;
    };
    // The new state is the old one without the clear bits, then with the set bits added: 0x8001
    // less 0x0001 is 0x8000, and with 0x0002 it is 0x8002. A bit in both masks therefore ends up
    // set.
    const Case cases[] = {
        {0, kCommandStateDisabled, 0, kCommandStateDisabled},
        {kCommandStateDisabled, 0, kCommandStateDisabled, 0},
        {0x8001, 0x0002, 0x0001, 0x8002},
        {0x0001, 0x0001, 0x0001, 0x0001}, // cleared, then set
        {0x8000, 0, 0, 0x8000},
    };
    ComPtr<IHOXCommand> command = Create(1, u"c");
    HOXCommand* kept = manager->Find(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        // Clears all 32 bits first, because the same command serves every case and would otherwise
        // carry over the state of the one before.
        kept->ChangeState(0, 0xFFFFFFFF);
        kept->ChangeState(c.before, 0);
        EXPECT_EQ(command->ChangeState(c.set, c.clear), S_OK);
        EXPECT_EQ(kept->State(), c.after);
    }
}

TEST_F(CommandManagerTest, ExecuteRunsTheHandlerUnlessTheCommandIsDisabled)
{
    ComPtr<IHOXCommand> command = Create(0x00120000, u"Recurra...");
    HOXCommand* kept = manager->Find(0x00120000);
    // This single reference is the command's own, taken when it was created.
    EXPECT_EQ(handler.references, 1u);

    // S_FALSE differs from a plain S_OK, so seeing it again shows that Execute returns the
    // handler's answer.
    handler.answer = S_FALSE;
    EXPECT_EQ(kept->Execute(), S_FALSE);
    EXPECT_EQ(handler.ran, std::vector<DWORD>{0x00120000});

    command->ChangeState(kCommandStateDisabled, 0);
    EXPECT_EQ(kept->Execute(), E_ACCESSDENIED);
    command->ChangeState(0, kCommandStateDisabled);
    EXPECT_EQ(kept->Execute(), S_FALSE);
    // Two runs for three calls: the one made while disabled never reached the handler.
    EXPECT_EQ(handler.ran.size(), 2u);

    // Removed, the command lets go of its handler and runs nothing, though its creator still holds it.
    EXPECT_EQ(manager->RemoveCommandsIf([](HOXCommand* c) { return c->Id() == 0x00120000; }), 1u);
    EXPECT_EQ(handler.references, 0u);
    EXPECT_EQ(manager->Find(0x00120000), nullptr);
    // The pointer is still valid only because the creator's reference keeps the command alive. The
    // result also tells a removed command (E_FAIL) from a disabled one (E_ACCESSDENIED).
    EXPECT_EQ(kept->Execute(), E_FAIL);
    EXPECT_EQ(handler.ran.size(), 2u);
}

TEST_F(CommandManagerTest, IsASubjectOfItsOwn)
{
    ISubject* raw = nullptr;
    ASSERT_EQ(manager->QueryInterface(IID_ISubject, reinterpret_cast<void**>(&raw)), S_OK);
    auto subject = ComPtr<ISubject>::Adopt(raw);
    IUnknown* identity = nullptr;
    ASSERT_EQ(subject->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity)), S_OK);
    // COM identity: asking for IUnknown through any interface of an object must give the same
    // pointer, so the subject is the manager itself and not a separate object.
    EXPECT_EQ(identity, static_cast<IHOXCommandManager*>(manager.Get()));
    identity->Release();
    EXPECT_EQ(subject->QueryEvent(kEventCommandsChanged), S_FALSE);
    // Creating the manager entered exactly one subject in the registry it was given.
    EXPECT_EQ(registry->SubjectCount(), 1u);
}

TEST(CommandManager, TheFrameworksManagerIsTheService)
{
    ComPtr<IHOXCommandManager> service =
        FrameworkService<IHOXCommandManager>(kServiceCommandManager, IID_IHOXCommandManager);
    // The cast brings both sides to the same interface pointer type, so equality means the service
    // lookup returned the framework's own manager and not a second one.
    EXPECT_EQ(service.Get(), static_cast<IHOXCommandManager*>(&Hox::HOXFrameWork::Instance().Commands()));
}

} // namespace
