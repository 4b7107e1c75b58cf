// The host's own commands: they are in the command manager while the host lives, a disabled
// one cannot be run, running one tells the command manager's observers its id, and the
// timeline notes each command that is disabled or enabled.
#include "HostAppTestSupport.h"

#include "host/api/HostIds.h"
#include "host/app/HostCommands.h"
#include "host/app/KymorexHost.h"
#include "host/framework/HOXFrameWork.h"
#include "platform/win32/WideChar.h"

namespace {

using Kymorex::KymorexHost;

// Holds a reference to the process-wide command manager, which is there before a host is made and
// after it is gone. The base fixture supplies the virtual clock and the empty queue.
struct HostCommandsTest : VirtualClockTest {
    Hox::CommandManager& commands = Hox::HOXFrameWork::Instance().Commands();
};

TEST_F(HostCommandsTest, TheHostsCommandsAreThereWhileTheHostLives)
{
    // Taken outside the host's scope, because the same ids are looked up again once the host is
    // gone.
    const std::vector<Kymorex::HostCommandInfo> table = Kymorex::HostCommandTable();
    {
        KymorexHost host;
        for (const Kymorex::HostCommandInfo& info : table) {
            SCOPED_TRACE(Utf16ToUtf8(info.name));
            Hox::HOXCommand* command = commands.Find(info.id);
            ASSERT_NE(command, nullptr);
            EXPECT_EQ(command->Texts().name, info.name);
            EXPECT_FALSE(command->IsDisabled());
        }
        // The four that a running schedule disables are host commands.
        for (DWORD id : Kymorex::ScheduleLockedCommandIds())
            EXPECT_NE(commands.Find(id), nullptr);
        EXPECT_NE(commands.Find(kCommandMonitorMode), nullptr);
    }
    for (const Kymorex::HostCommandInfo& info : table)
        EXPECT_EQ(commands.Find(info.id), nullptr);
}

TEST_F(HostCommandsTest, ADisabledCommandDoesNotRunAndARunOneTellsItsId)
{
    KymorexHost host;
    // Declared before the observer, which keeps a reference to this list.
    std::vector<Seen> seen;
    NotingObserver observer("commands", seen);
    ASSERT_EQ(commands.Attach(&observer), S_OK);

    IHOXCommand* raw = nullptr;
    for (DWORD id : Kymorex::ScheduleLockedCommandIds()) {
        ASSERT_EQ(commands.FindCommand(id, &raw), S_OK);
        // FindCommand hands out a counted reference; Adopt takes it over without adding another.
        auto command = ComPtr<IHOXCommand>::Adopt(raw);
        // The first argument holds the state bits to set, the second those to clear.
        EXPECT_EQ(command->ChangeState(kCommandStateDisabled, 0), S_OK);
        EXPECT_EQ(command->ChangeState(kCommandStateDisabled, 0), S_OK) << "no change, no line";
        EXPECT_EQ(commands.Execute(id), E_ACCESSDENIED);
    }
    // Moves the virtual clock on by 60 seconds, so the lines for enabling read 08:01:00 while
    // those for disabling read 08:00:00.
    EventQueue::RunFor(60 * kSecond);
    for (DWORD id : Kymorex::ScheduleLockedCommandIds()) {
        ASSERT_EQ(commands.FindCommand(id, &raw), S_OK);
        // The arguments are the other way round here, which clears the disabled bit. The temporary
        // pointer gives its reference back at the end of the statement.
        ComPtr<IHOXCommand>::Adopt(raw)->ChangeState(0, kCommandStateDisabled);
    }
    EXPECT_TRUE(seen.empty()) << "a refused command ran not";

    const DWORD start = Kymorex::ScheduleLockedCommandIds().front();
    EXPECT_EQ(commands.Execute(start), S_OK);
    // An unknown id is refused without a notice, so the list below holds just the one command that
    // ran.
    EXPECT_EQ(commands.Execute(0x7FFF7FFF), E_INVALIDARG);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].eventId, kEventHostCommand);
    // The id is a 32-bit value at the start of the record. The observer copies the record as
    // 64-bit words, so the mask keeps the low half and drops what follows the id.
    EXPECT_EQ(seen[0].words[0] & 0xFFFFFFFFu, start);

    // Twelve state changes leave eight lines: four for disabling, none for the four repeated
    // calls, four for enabling. The times are local: the clock starts at 07:00 UTC with an offset
    // of 3600 seconds.
    EXPECT_EQ(host.Documents().History().Lines(),
              (std::vector<std::string>{"2026-03-02 08:00:00 command \"Start\" disabled",
                                        "2026-03-02 08:00:00 command \"Sampling Setup...\" disabled",
                                        "2026-03-02 08:00:00 command \"Monitor\" disabled",
                                        "2026-03-02 08:00:00 command \"Devices...\" disabled",
                                        "2026-03-02 08:01:00 command \"Start\" enabled",
                                        "2026-03-02 08:01:00 command \"Sampling Setup...\" enabled",
                                        "2026-03-02 08:01:00 command \"Monitor\" enabled",
                                        "2026-03-02 08:01:00 command \"Devices...\" enabled"}));
    // The manager outlives this test while the observer is on its stack, so it has to be detached
    // before the test returns.
    commands.Detach(&observer);
}

} // namespace
