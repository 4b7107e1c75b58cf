// The host's part in a module's life: registration, the singletons' Initialize and Terminate,
// and what it clears from the framework before the module's code goes. A fake module
// (fixture/FakeHostModule.cpp) tells each step through a log.
#include "host/api/HostIds.h"
#include "host/app/ExecutablePath.h"
#include "host/app/KymorexHost.h"
#include "host/app/MemoryDataFileStore.h"
#include "host/framework/HOXFrameWork.h"
#include "host/framework/Subject.h"
#include "platform/win32/EventQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Kymorex::GlobalSingletonRecord;
using Kymorex::KymorexHost;

// Filled by Record while the fake module runs, in call order. The tests compare the whole list, so
// an extra, missing or reordered step fails them. It is a global because the module calls back
// through a plain function pointer, which can carry no captured object.
std::vector<std::string> gEvents;

void Record(const char* event)
{
    gEvents.emplace_back(event);
}

// The options are separate bits of the one value that goes to FakeModuleSetUp.
constexpr unsigned kStartCommands = 1;
constexpr unsigned kRefuseSecond = 2;
constexpr unsigned kObserveHost = 4;

// Loads the fake module and gives it the log function and its options. This has to come before
// RegisterModule, which already logs "register" and acts on the options. The fatal assertions need
// a void function and leave only this one, not the test that called it.
void LoadFakeModule(KymorexHost& host, unsigned options)
{
    // Drops what an earlier test or an earlier load in the same test has logged.
    gEvents.clear();
    std::string error;
    ASSERT_TRUE(host.LoadModule(Kymorex::PathBesideExecutable(u"FakeHostModule.so"), error)) << error;
    auto setUp = GetProcAddressAs<void (*)(void (*)(const char*), unsigned)>(host.ModuleHandle(), "FakeModuleSetUp");
    ASSERT_NE(setUp, nullptr);
    setUp(&Record, options);
}

TEST(GlobalSingletons, AreInitialisedAfterRegistrationAndTerminatedBeforeUnload)
{
    KymorexHost host;
    LoadFakeModule(host, 0);
    // RegisterModule gives an optional: without a loaded module it is empty and equals no result
    // code, so this assertion would also stop the test after a failed load.
    ASSERT_EQ(host.RegisterModule(), kClassObjectsRegistered);
    // The plain class object is no singleton: it is asked and left alone.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"register", "initialize first with the host object",
                                                 "plain asked for another interface",
                                                 "initialize second with the host object"}));
    // Three objects were asked, but only the two that were initialised have a record.
    ASSERT_EQ(host.Singletons().size(), 2u);
    EXPECT_EQ(host.Singletons()[0].name, u"first");
    EXPECT_EQ(host.Singletons()[0].classId, 0x00430000);
    EXPECT_EQ(host.Singletons()[1].name, u"second");
    // The result stays empty until Terminate has been called, which tells "not yet stopped" from
    // "stopped with a failure".
    EXPECT_FALSE(host.Singletons()[1].terminateResult.has_value());

    gEvents.clear();
    EXPECT_TRUE(host.UnloadModule());
    // The last started stops first; then the registry lets go of them, before the module's code goes.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"terminate second", "terminate first", "first released",
                                                 "second released", "detach"}));
    // The records outlive the module's code, so the results can still be read after the unload.
    for (const GlobalSingletonRecord& singleton : host.Singletons())
        EXPECT_EQ(singleton.terminateResult, S_OK);
}

TEST(GlobalSingletons, OneWhoseInitializeFailedIsNeverTerminated)
{
    KymorexHost host;
    LoadFakeModule(host, kRefuseSecond);
    ASSERT_EQ(host.RegisterModule(), kClassObjectsRegistered);
    // A singleton that failed to start still gets a record; its initializeResult is what keeps it
    // from being terminated.
    ASSERT_EQ(host.Singletons().size(), 2u);
    EXPECT_EQ(host.Singletons()[0].initializeResult, S_OK);
    EXPECT_EQ(host.Singletons()[1].initializeResult, E_FAIL);

    gEvents.clear();
    host.TerminateSingletons();
    host.TerminateSingletons(); // once only
    EXPECT_EQ(gEvents, std::vector<std::string>{"terminate first"});
    EXPECT_FALSE(host.Singletons()[1].terminateResult.has_value());
    // Unloading works after the singletons were stopped by hand.
    EXPECT_TRUE(host.UnloadModule());
}

TEST(GlobalSingletons, NothingStartsWhenTheHostObjectRefusesRegistration)
{
    KymorexHost host;
    host.HostObject().SetRegistrationAllowed(false);
    LoadFakeModule(host, 0);
    EXPECT_EQ(host.RegisterModule(), kClassObjectsRefused);
    // Not even "register" is logged: the refusal comes before the module logs any step.
    EXPECT_TRUE(gEvents.empty());
    EXPECT_TRUE(host.Singletons().empty());
    // A refused module is still loaded, so it is unloaded as usual; with no singleton started,
    // "detach" is the whole log.
    EXPECT_TRUE(host.UnloadModule());
    EXPECT_EQ(gEvents, std::vector<std::string>{"detach"});
}

TEST(GlobalSingletons, TheModulesCommandsAndObserversLeaveTheFrameworkBeforeItIsUnloaded)
{
    // The command manager belongs to the process-wide framework and outlives each host. What a
    // module leaves in it would therefore stay behind with pointers into unloaded code.
    Hox::CommandManager& commands = Hox::HOXFrameWork::Instance().Commands();
    // Other code may already observe this event, so the test compares with the count found here
    // instead of with fixed numbers.
    const std::size_t observersBefore = commands.Events().ObserversOf(kEventCommandsChanged).size();
    {
        // The inner scope ends the host's life before the last check. The second load is not
        // followed by UnloadModule, so there the host's destructor has to take the command away.
        KymorexHost host;
        LoadFakeModule(host, kStartCommands);
        ASSERT_EQ(host.RegisterModule(), kClassObjectsRegistered);
        ASSERT_NE(commands.Find(0x00420001), nullptr);
        EXPECT_EQ(commands.Events().ObserversOf(kEventCommandsChanged).size(), observersBefore + 1);

        EXPECT_TRUE(host.UnloadModule());
        // Checked while the host still lives, so it is the unload that removed the command, not
        // the end of the host.
        EXPECT_EQ(commands.Find(0x00420001), nullptr);
        EXPECT_EQ(commands.Events().ObserversOf(kEventCommandsChanged).size(), observersBefore);
        // Notifying now calls nothing of the unloaded code.
        commands.Events().Notify(kEventCommandsChanged, nullptr);

        // Loaded again, the module makes its command anew and its singletons start again.
        LoadFakeModule(host, kStartCommands);
        ASSERT_EQ(host.RegisterModule(), kClassObjectsRegistered);
        EXPECT_NE(commands.Find(0x00420001), nullptr);
        EXPECT_EQ(host.Singletons().size(), 2u);
    }
    EXPECT_EQ(commands.Find(0x00420001), nullptr);
}

TEST(GlobalSingletons, AnObservingSingletonWatchesTheDocumentsAndTheCommands)
{
    // The queue is shared by the process; events left by another test would otherwise run in
    // RunDue below.
    EventQueue::Clear();
    KymorexHost host;
    LoadFakeModule(host, kObserveHost);
    ASSERT_EQ(host.RegisterModule(), kClassObjectsRegistered);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"register", "initialize first with the host object",
                                                 "first watches the documents", "first watches the commands",
                                                 "plain asked for another interface",
                                                 "initialize second with the host object"}));

    gEvents.clear();
    std::string error;
    // With the store in memory, the empty file saved next is there to be opened without touching
    // the disk.
    host.Documents().SetStore(std::make_unique<Kymorex::MemoryDataFileStore>());
    ASSERT_TRUE(host.Documents().Store().Save(u"A.vyrkym", {}, error)) << error;
    Kymorex::DataDocument* file = nullptr;
    ASSERT_EQ(host.Documents().Open(u"A.vyrkym", &file), S_OK);
    EventQueue::RunDue();
    ASSERT_EQ(Hox::HOXFrameWork::Instance().Commands().Execute(kCommandMonitorMode), S_OK);
    // The document's identity is read while the test still holds the reference it got from Open;
    // that reference is given back afterwards.
    ASSERT_EQ(host.Documents().CloseDocument(file->Identity(), 0), S_OK);
    file->Release();
    EventQueue::RunDue();
    // Opening the file asks every class object whether it makes documents.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"plain asked for another interface", "first told 80000000",
                                                 "first told 80010005", "first told 80000001"}));
    EXPECT_TRUE(host.UnloadModule());
}

} // namespace
