// The engine's host commands and its own two messages: what CreateCommands makes, the
// commands' states, a command sending its message and the message doing the action, and the
// message class objects that describe the two messages to the host.
#include "EngineFixture.h"

#include "host/api/IHOXCommandHandler.h"
#include "host/api/IHOXCommandState.h"
#include "host/api/IMsgIdMessageClassObject.h"
#include "hostclient/LinkedClassObject.h"
#include "hostclient/MsgIdMessageClassObject.h"
#include "hostclient/MsgIdMessageClassObjectRootImpl.h"
#include "platform/win32/MessageBox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace KymoRecurra;

namespace {

// The number the host assigns to the engine's GUID fills the high word, leaving the low word for
// the engine's own codes: EngineBase() + 1 is code 1. It is asked for anew on each call instead of
// being fixed in the tests.
DWORD EngineBase()
{
    return DWORD{ScheduleFakes::FakeFramework::NumberOf(KymoSchedGlobalGUID)} << 16;
}

// Reaches the engine through its command handler interface, the way the host does, instead of
// calling the actions directly.
class CommandsTest : public EngineTest {
protected:
    // What the engine answers the host about the command's state; none when it said nothing.
    std::vector<LONG> StateOf(DWORD id)
    {
        ScheduleFakes::FakeCommandState state;
        EXPECT_EQ(static_cast<IHOXCommandHandler*>(engine.get())->QueryCommandState(id, &state), S_OK);
        // The engine may hold the state object only during the call, so any reference it took must
        // have been given back.
        EXPECT_EQ(state.references, 0);
        return state.answers;
    }
    HRESULT Run(DWORD id) { return static_cast<IHOXCommandHandler*>(engine.get())->OnCommand(id); }
};

TEST_F(CommandsTest, CreateCommandsMakesTheThreeCommandsWithTheEngineAsTheirHandler)
{
    framework.offersCommands = true;
    // Without a preference store the host gets no commands.
    Initialize();
    // Initialize has run but the list is still empty, so the explicit call below is what makes the
    // commands.
    EXPECT_TRUE(framework.commandManager.made.empty());
    engine->CreateCommands();

    const std::vector<std::u16string> empty(4, u"");
    struct Expected {
        DWORD id;
        std::u16string menuPath;
        std::u16string name;
        DWORD flags;
    };
    // The third command has neither a menu path nor a name, and its flags differ from the other
    // two.
    const Expected expected[] = {
        {EngineBase() + 0, u"Setup|0^OUTPUTEXTS_0", u"Recurra...", 0x12},
        {EngineBase() + 1, u"Setup|1^OUTPUTEXTS_0", u"Recurra Panel", 0x12},
        {EngineBase() + 2, u"", u"", 0x10},
    };
    // A reference to the fake's own list, which keeps released commands too, so their counts can
    // still be read later.
    auto& made = framework.commandManager.made;
    ASSERT_EQ(made.size(), 3u);
    auto command = made.begin();
    for (const Expected& e : expected) {
        EXPECT_EQ(command->id, e.id);
        EXPECT_EQ(command->menuPath, e.menuPath);
        EXPECT_EQ(command->name, e.name);
        EXPECT_EQ(command->texts, empty);
        EXPECT_EQ(command->flags, e.flags);
        EXPECT_EQ(command->handler, static_cast<IHOXCommandHandler*>(engine.get()));
        // The fake's count shows that the engine holds exactly one reference and that nobody else
        // kept one.
        EXPECT_EQ(command->references, 1); // the engine's
        ++command;
    }
    EXPECT_EQ(framework.commandManager.askedEvents, std::vector<DWORD>{kEventCommandsChanged});
    EXPECT_EQ(engine->mCommands.Count(), 3u);
    // A command and the message it sends share one id; only the route by which they reach the
    // engine differs.
    EXPECT_EQ(engine->SettingsCommandId(), EngineBase());
    EXPECT_EQ(engine->OpenSettingsDialogMessageId(), EngineBase());
    EXPECT_EQ(engine->PanelCommandId(), EngineBase() + 1);
    EXPECT_EQ(engine->OpenPanelMessageId(), EngineBase() + 1);

    // Made again, the engine lets go of the first ones; Terminate lets go of all.
    engine->CreateCommands();
    // The three new commands come after the three old ones, so the front of the list is a command
    // from the first round.
    ASSERT_EQ(made.size(), 6u);
    EXPECT_EQ(made.front().references, 0);
    EXPECT_EQ(engine->mCommands.Count(), 3u);
    ASSERT_EQ(engine->Terminate(), S_OK);
    EXPECT_EQ(engine->mCommands.Count(), 0u);
    for (const ScheduleFakes::FakeCommand& each : made)
        EXPECT_EQ(each.references, 0);
}

TEST_F(CommandsTest, RecurraIsAvailableOnlyWhileTheHostIsIdleAndNoScheduleRuns)
{
    // Without a host application the state is not touched.
    EXPECT_TRUE(StateOf(EngineBase()).empty());
    Initialize();
    struct Case {
        bool busy;
        HRESULT busyAnswer;
        bool running;
        LONG state;
    };
    // -1 means available and 0 unavailable. The last row has busy set as well, but the failed
    // answer makes the value meaningless, so it is not looked at.
    const Case cases[] = {
        {false, S_OK, false, -1},
        {true, S_OK, false, 0},
        {false, S_OK, true, 0},
        {true, E_NOTIMPL, false, -1}, // a host that cannot say is not busy
    };
    for (const Case& c : cases) {
        app.busy = c.busy;
        app.busyAnswer = c.busyAnswer;
        engine->mRunning = c.running;
        EXPECT_EQ(StateOf(EngineBase()), std::vector<LONG>{c.state}) << c.busy << c.running;
    }
    engine->mRunning = false;
}

TEST_F(CommandsTest, RecurraPanelNeedsARecordingTimeAndASelectedFile)
{
    struct Case {
        double recordTime;
        bool selected;
        LONG state;
    };
    // Both conditions are needed: the first two rows each lack one, and only the third has a time
    // and a selected file.
    for (const Case& c : {Case{0.0, true, 0}, Case{300.0, false, 0}, Case{300.0, true, -1}}) {
        engine->mRecordTime = c.recordTime;
        engine->mFiles[5].mSelected = c.selected;
        EXPECT_EQ(StateOf(EngineBase() + 1), std::vector<LONG>{c.state}) << c.recordTime << c.selected;
    }
}

TEST_F(CommandsTest, RecurraSendsItsMessageAndTheMessageOpensTheDialog)
{
    framework.offersMessaging = true;
    Initialize();
    // The dialog opens inside the command call and waits for an answer, so the answer has to be
    // queued beforehand.
    ModalScript::QueueDialogAnswer(IDCANCEL, {}, u"Recurra Settings");
    EXPECT_EQ(Run(EngineBase()), S_OK);

    ASSERT_EQ(framework.deliveries.size(), 1u);
    // The chain is command, message, dialog: the delivery carries the command's id and is
    // addressed to the engine itself, which then opens the dialog.
    EXPECT_EQ(framework.deliveries[0].id, EngineBase());
    EXPECT_EQ(framework.deliveries[0].flags, 0u);
    EXPECT_EQ(framework.deliveries[0].target, static_cast<IMessageHandler*>(engine.get()));
    ASSERT_EQ(ModalScript::Recorded().size(), 1u);
    EXPECT_EQ(ModalScript::Recorded()[0].kind, u"Dialog");
}

TEST_F(CommandsTest, RecurraPanelShowsThePanelOnlyOnceARecordingTimeIsSet)
{
    framework.offersMessaging = true;
    Initialize();
    ScheduleFakes::PanelProxy& proxy = UsePanelProxy();
    // Starts from a hidden panel, so that the flag turning true can only come from the message.
    engine->mShowPanel = false;

    EXPECT_EQ(Run(EngineBase() + 1), S_OK);
    // The message is sent even without a recording time. It is the handling of the message that
    // declines to show the panel, so the call still answers S_OK.
    EXPECT_EQ(framework.DeliveriesOf(EngineBase() + 1), 1u);
    EXPECT_EQ(proxy.panelsBuilt, 0);
    EXPECT_FALSE(engine->mShowPanel);

    engine->mRecordTime = 300.0;
    EXPECT_EQ(Run(EngineBase() + 1), S_OK);
    EXPECT_EQ(proxy.panelsBuilt, 1);
    EXPECT_NE(proxy.Panel(), nullptr);
    EXPECT_TRUE(engine->mShowPanel);
    // An open panel is not built again.
    EXPECT_EQ(Run(EngineBase() + 1), S_OK);
    // The count stays at 1 although the third message was accepted as well, so the open panel was
    // used.
    EXPECT_EQ(proxy.panelsBuilt, 1);
}

// The host's writers, noting what they were given.
class FakeHelpWriter final : public IHelpWriter {
public:
    // One entry per WriteLine call, and the entry at the same index in flags belongs to it.
    std::vector<std::u16string> lines;
    std::vector<LONG> flags;
    // Starts at zero because the test owns the object on its stack; a count other than zero at the
    // end means a borrower kept or dropped one reference too many.
    LONG references = 0;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    SCHEDULE_FAKE_COUNTING
    HRESULT STDMETHODCALLTYPE WriteLine(IVYRString* line, LONG lineFlags) override
    {
        lines.push_back(ScheduleFakes::TextOf(line));
        flags.push_back(lineFlags);
        return S_OK;
    }
    // The interface's other methods must exist for the class to be instantiable, though these
    // tests do not look at them.
    SCHEDULE_FAKE_SLOT(3) SCHEDULE_FAKE_SLOT(4)
};

// Turns the building of a statement into readable lines, in call order, so that a test can compare
// the whole sequence at once.
class FakeStatement final : public IScriptStatement {
public:
    std::vector<std::u16string> calls;
    LONG references = 0;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    SCHEDULE_FAKE_COUNTING
    HRESULT STDMETHODCALLTYPE Begin(IVYRString* prefix, IVYRString* name) override
    {
        // The prefix and the name are joined with a space, which is why the expected text reads
        // "begin HOX. OpenRecurraPanel" with a gap after the dot.
        calls.push_back(u"begin " + ScheduleFakes::TextOf(prefix) + u" " + ScheduleFakes::TextOf(name));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE AddParameter(IVYRString* name, IVYRString* value, LONG type) override
    {
        // The type is written as one character counted up from '0', so it reads correctly for 0 to
        // 9 only.
        calls.push_back(u"parameter " + ScheduleFakes::TextOf(name) + u" " + ScheduleFakes::TextOf(value) + u" " +
                        std::u16string(1, static_cast<char16_t>(u'0' + type)));
        return S_OK;
    }
    // A fixed text, so that finding it among the writer's texts proves that the built statement
    // was fetched and passed on.
    HRESULT STDMETHODCALLTYPE GetText(IVYRString** text) override
    {
        *text = ScheduleFakes::NewString(u"statement");
        return S_OK;
    }
    SCHEDULE_FAKE_SLOT(3)
};

// Owns the one statement builder it hands out, so each writer made by a test starts with an empty
// list of calls.
class FakeScriptWriter final : public IScriptWriter {
public:
    FakeStatement statement;
    // A test can change this; with an empty prefix no statement is expected.
    std::u16string prefix = u"HOX.";
    std::vector<std::u16string> written;
    LONG references = 0;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    SCHEDULE_FAKE_COUNTING
    HRESULT STDMETHODCALLTYPE WriteText(IVYRString* text, LONG) override
    {
        written.push_back(ScheduleFakes::TextOf(text));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetStatementBuilder(IScriptStatement** builder) override
    {
        *builder = &statement;
        // The caller gets a reference of its own and has to release it; the tests check afterwards
        // that the count is back at zero.
        statement.AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetStatementPrefix(IVYRString** text) override
    {
        *text = ScheduleFakes::NewString(prefix);
        return S_OK;
    }
    // clang-format off
    SCHEDULE_FAKE_SLOT(4) SCHEDULE_FAKE_SLOT(5) SCHEDULE_FAKE_SLOT(6) SCHEDULE_FAKE_SLOT(7) SCHEDULE_FAKE_SLOT(8)
    SCHEDULE_FAKE_SLOT(9) SCHEDULE_FAKE_SLOT(10) SCHEDULE_FAKE_SLOT(11) SCHEDULE_FAKE_SLOT(12) SCHEDULE_FAKE_SLOT(13)
    SCHEDULE_FAKE_SLOT(14) SCHEDULE_FAKE_SLOT(15) SCHEDULE_FAKE_SLOT(16) SCHEDULE_FAKE_SLOT(17) SCHEDULE_FAKE_SLOT(18)
    SCHEDULE_FAKE_SLOT(19) SCHEDULE_FAKE_SLOT(21) SCHEDULE_FAKE_SLOT(22)
    // clang-format on
};

// Finds a class object by the name it gives itself, walking the module's linked list from the
// head. The pointer is borrowed: no reference is added, so callers must not release it. Answers
// null when no object has the name.
IMsgIdMessageClassObject* MessageClassObject(const std::u16string& name)
{
    for (VYR::LinkedClassObject* node = VYR::LinkedClassObject::Head(); node != nullptr; node = node->next) {
        IMsgIdMessageClassObject* object = node->GetMessageClassObject();
        // GetName replaces the string it finds here and frees the old one, so the variable must
        // start as null and not uninitialised.
        BSTR known = nullptr;
        object->GetName(0, &known);
        // An object without a name leaves this null, which has to be tested before the comparison.
        const bool found = known != nullptr && name == known;
        SysFreeString(known);
        if (found)
            return object;
    }
    return nullptr;
}

// Takes over the string: it copies the text and frees the BSTR, so the caller must not use it
// again. Null becomes an empty text.
std::u16string BstrText(BSTR text)
{
    std::u16string copy = text != nullptr ? text : u"";
    SysFreeString(text);
    return copy;
}

TEST_F(CommandsTest, BothMessagesAreDescribedToTheHost)
{
    struct Case {
        std::u16string name;
        DWORD code;
        std::u16string description;
    };
    for (const Case& c : {Case{u"OpenRecurraSettingsDialog", 0, u"Open Recurra Settings Dialog"},
                          Case{u"OpenRecurraPanel", 1, u"Open Recurra Panel"}}) {
        IMsgIdMessageClassObject* object = MessageClassObject(c.name);
        ASSERT_NE(object, nullptr);
        LONG id = 0;
        EXPECT_EQ(object->GetId(0, &id), S_OK);
        // The low word of the id is the message's code, 0 for the settings dialog and 1 for the
        // panel, the same as the matching commands.
        EXPECT_EQ(static_cast<DWORD>(id), EngineBase() + c.code);
        // Passing an existing string checks that the call replaces it instead of assuming an empty
        // slot.
        BSTR category = SysAllocString(u"replaced");
        EXPECT_EQ(object->GetCategory(0, &category), S_OK);
        EXPECT_EQ(BstrText(category), u"KymoRecurra");
        IVYRString* description = nullptr;
        EXPECT_EQ(object->GetDescription(0, &description), S_OK);
        EXPECT_EQ(ScheduleFakes::TextOf(description), c.description);
        // The description arrives with a reference for the caller, unlike the BSTR above, which is
        // freed.
        description->Release();
        VARIANT_BOOL flag = VARIANT_FALSE;
        EXPECT_EQ(object->Reserved7(0, &flag), S_OK);
        EXPECT_EQ(flag, VARIANT_TRUE);

        FakeHelpWriter help;
        EXPECT_EQ(object->GetHelpText(0, &help, 7), S_OK);
        EXPECT_EQ(help.lines,
                  (std::vector<std::u16string>{u"Name:        " + c.name, u"Description: " + c.description}));
        // The 7 has no meaning of its own here; it only shows that the caller's flags reach both
        // lines unchanged.
        EXPECT_EQ(help.flags, (std::vector<LONG>{7, 7}));
    }
}

TEST_F(CommandsTest, WithItsCommandsTheEngineMakesBothMessagesKnownToAutomation)
{
    engine->CreateCommands();
    const std::vector<IMsgIdMessageClassObject*> both{MessageClassObject(u"OpenRecurraSettingsDialog"),
                                                      MessageClassObject(u"OpenRecurraPanel")};
    // Exactly one registration each: none would hide the message from automation, two would mean
    // it was announced twice.
    for (IMsgIdMessageClassObject* object : both)
        EXPECT_EQ(std::count(framework.messageClasses.begin(), framework.messageClasses.end(), object), 1);

    // A factory that refuses one says so on the error line and still gets the other.
    framework.messageClasses.clear();
    // The fake now gives this answer to every registration, so both messages are refused, not only
    // one.
    framework.messageClassAnswer = E_INVALIDARG;
    // The refusal is visible only on the error stream, because CreateCommands reports no failure
    // to its caller. The capture has to begin before the call.
    testing::internal::CaptureStderr();
    engine->CreateCommands();
    const std::string logged = testing::internal::GetCapturedStderr();
    // Two attempts after the list was cleared show that the first refusal did not end the loop.
    EXPECT_GE(framework.messageClasses.size(), 2u);
    EXPECT_NE(logged.find("refused the message OpenRecurraPanel; automation cannot send it"), std::string::npos)
        << logged << logged;
}

TEST_F(CommandsTest, AMessageIsCreatedFromNoneOrOneArgument)
{
    framework.offersMessaging = true;
    // The factory must be able to turn this name into an id, as a text argument names the message
    // that the new one is aimed at.
    framework.messageIds[u"OpenRecurraPanel"] = EngineBase() + 1;
    IMsgIdMessageClassObject* object = MessageClassObject(u"OpenRecurraSettingsDialog");
    ASSERT_NE(object, nullptr);

    // Calls CreateMessage with the given arguments, of which the last parameter but one says how
    // many are named. If a message comes back, its id is checked, its target is stored and it is
    // released; otherwise the target stays as it was.
    auto create = [&](std::vector<VARIANT> arguments, UINT named, DWORD* target) {
        std::vector<DISPID> ids(named, 0);
        DISPPARAMS parameters{arguments.data(), ids.data(), static_cast<UINT>(arguments.size()), named};
        // Not null on purpose: if a refused call forgot to clear the pointer, the next lines would
        // take this for a message.
        IHOXMessage* message = reinterpret_cast<IHOXMessage*>(1);
        const HRESULT hr = object->CreateMessage(0, &parameters, &message);
        if (message != nullptr) {
            DWORD id = 0;
            message->GetId(&id);
            EXPECT_EQ(id, EngineBase());
            *target = static_cast<ScheduleFakes::FakeMessage*>(message)->targetId;
            message->Release();
        }
        return hr;
    };
    // Copies of this VARIANT share its one string, so it is cleared once, after the last call that
    // uses it.
    VARIANT name;
    VariantInit(&name);
    name.vt = VT_BSTR;
    name.bstrVal = SysAllocString(u"OpenRecurraPanel");
    VARIANT number;
    VariantInit(&number);
    number.vt = VT_I4;
    number.lVal = 12;

    DWORD target = 99;
    EXPECT_EQ(create({}, 0, &target), S_OK);
    // Without an argument the message is made all the same, with 0 as its target.
    EXPECT_EQ(target, 0u);
    EXPECT_EQ(create({name}, 0, &target), S_OK);
    EXPECT_EQ(target, EngineBase() + 1);
    // A value no call would produce; it survives the three refused calls below and so proves that
    // none of them made a message.
    target = 99;
    EXPECT_EQ(create({name, name}, 0, &target), DISP_E_BADPARAMCOUNT);
    // The number of arguments would be right, but a named one is not accepted.
    EXPECT_EQ(create({name}, 1, &target), DISP_E_BADPARAMCOUNT);
    // A number is a name no message has.
    EXPECT_EQ(create({number}, 0, &target), E_INVALIDARG);
    EXPECT_EQ(target, 99u);
    IHOXMessage* none = nullptr;
    // Missing parameters count as a wrong number of them instead of being read.
    EXPECT_EQ(object->CreateMessage(0, nullptr, &none), DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(none, nullptr);
    VariantClear(&name);
}

TEST_F(CommandsTest, TheMessagesAreWrittenAsScriptStatements)
{
    IMsgIdMessageClassObject* object = MessageClassObject(u"OpenRecurraPanel");
    ASSERT_NE(object, nullptr);

    // No message, or the default script (which is empty): the statement without parameters.
    for (bool useDefault : {false, true}) {
        // A fresh writer for each pass, so that calls recorded in the first cannot satisfy the
        // second.
        FakeScriptWriter writer;
        EXPECT_EQ(useDefault ? object->WriteDefaultScript(0, &writer, 0) : object->WriteScript(0, nullptr, &writer, 0),
                  S_OK);
        // Both ways lead to the same result, since the empty default script falls back on building
        // the statement.
        EXPECT_EQ(writer.statement.calls, std::vector<std::u16string>{u"begin HOX. OpenRecurraPanel"});
        EXPECT_EQ(writer.written, std::vector<std::u16string>{u"statement"});
        EXPECT_EQ(writer.references, 0);
        EXPECT_EQ(writer.statement.references, 0);
    }
    // A message aimed at a view names the view's type.
    framework.messageIds[u"ChartView"] = 0x02330007;
    // Carries a view type instead of a plain target. It is born with one reference, which the test
    // releases after use.
    auto* view = new ScheduleFakes::FakeMessage(0, 0x40);
    view->viewType = 0x02330007;
    FakeScriptWriter writer;
    EXPECT_EQ(object->WriteScript(0, view, &writer, 0), S_OK);
    // The type id is turned back into its registered name and written in quotes, as the only
    // parameter.
    EXPECT_EQ(writer.statement.calls,
              (std::vector<std::u16string>{u"begin HOX. OpenRecurraPanel", u"parameter HOXId \"ChartView\" 0"}));
    view->Release();
    // No prefix: nothing is written; no writer: E_FAIL.
    FakeScriptWriter unprefixed;
    // An empty prefix is no failure: the call answers S_OK and leaves the writer untouched.
    unprefixed.prefix.clear();
    EXPECT_EQ(object->WriteScript(0, nullptr, &unprefixed, 0), S_OK);
    EXPECT_TRUE(unprefixed.written.empty());
    EXPECT_EQ(object->WriteScript(0, nullptr, nullptr, 0), E_FAIL);
}

// The class object takes its id as a function, not as a number, so the test needs one that answers
// a constant.
DWORD SomeId()
{
    return 0x00420007;
}

// Compares addresses only and never calls through the pointer, so it may be asked about an object
// that no longer exists.
bool Listed(const IMsgIdMessageClassObject* object)
{
    for (VYR::LinkedClassObject* node = VYR::LinkedClassObject::Head(); node != nullptr; node = node->next) {
        if (node->GetMessageClassObject() == object)
            return true;
    }
    return false;
}

// A message class object of the test's own: the one reference it is born with keeps it, and
// the last release takes it out of the module's list as well.
TEST_F(CommandsTest, AMessageClassObjectWithoutNameOrDescriptionWritesItsDefaultScriptAndLeavesTheListAtItsEnd)
{
    // Linked into the module's list by its constructor. The empty name and description are the
    // cases under test; category and default script have text.
    auto* made = new VYR::MsgIdMessageClassObject<>(&SomeId, VYR::String(), VYR::String(u"Tests"), VYR::String(), 0, 0,
                                                    VYR::String(u"Tests.Default()"));
    IMsgIdMessageClassObject* object = made;
    ASSERT_EQ(VYR::LinkedClassObject::Head()->GetMessageClassObject(), object) << "linked at the head";

    // Not null, so that the refused query has to clear it for the test to pass.
    void* asked = reinterpret_cast<void*>(1);
    EXPECT_EQ(object->QueryInterface(IID_IHelpWriter, &asked), E_NOINTERFACE);
    EXPECT_EQ(asked, nullptr);
    EXPECT_EQ(object->QueryInterface(IID_IMsgIdMessageClassObject, &asked), S_OK);
    EXPECT_EQ(asked, object);
    // The query raised the count from 1 to 2, so giving that reference back leaves the one from
    // birth.
    EXPECT_EQ(object->Release(), 1u);

    // An empty name is no text: the BSTR that was there goes, none comes.
    BSTR name = SysAllocString(u"replaced");
    EXPECT_EQ(object->GetName(0, &name), S_OK);
    EXPECT_EQ(name, nullptr);
    FakeHelpWriter help;
    EXPECT_EQ(object->GetHelpText(0, &help, 0), S_OK);
    // An empty description drops its whole line, whereas an empty name still gets its heading.
    EXPECT_EQ(help.lines, std::vector<std::u16string>{u"Name:        "});

    // The default script is written as it is; a message without a name makes no statement.
    FakeScriptWriter writer;
    EXPECT_EQ(object->WriteDefaultScript(0, &writer, 3), S_OK);
    // The text goes straight to the writer, without the statement builder or a prefix.
    EXPECT_EQ(writer.written, std::vector<std::u16string>{u"Tests.Default()"});
    EXPECT_EQ(object->WriteScript(0, nullptr, &writer, 0), S_OK);
    // The count is still 1, left from the default script before, so WriteScript added nothing
    // although it answered S_OK.
    EXPECT_EQ(writer.written.size(), 1u);
    EXPECT_TRUE(writer.statement.calls.empty());
    EXPECT_EQ(object->WriteDefaultScript(0, nullptr, 0), E_FAIL);

    EXPECT_TRUE(Listed(object));
    // The last reference: the object deletes itself and unlinks its node. From here on the pointer
    // is only an address to compare.
    EXPECT_EQ(object->Release(), 0u);
    EXPECT_FALSE(Listed(object));
    EXPECT_NE(MessageClassObject(u"OpenRecurraPanel"), nullptr) << "the others stay";
}

TEST_F(CommandsTest, AnArgumentThatIsNoTextRefusesTheMessageWithTheConversionsResult)
{
    framework.offersMessaging = true;
    IMsgIdMessageClassObject* object = MessageClassObject(u"OpenRecurraPanel");
    ASSERT_NE(object, nullptr);
    // VT_NULL has no conversion to text, unlike the number in the test above, which converts and
    // fails only later because no message has that name.
    VARIANT nothing;
    VariantInit(&nothing);
    nothing.vt = VT_NULL;
    // One positional argument and no named ones, so the array of ids may be null.
    DISPPARAMS parameters{&nothing, nullptr, 1, 0};
    IHOXMessage* message = reinterpret_cast<IHOXMessage*>(1);
    testing::internal::CaptureStderr();
    // The result of the failed conversion comes through as it is, not replaced by a general error,
    // and the message pointer is cleared.
    EXPECT_EQ(object->CreateMessage(0, &parameters, &message), DISP_E_TYPEMISMATCH);
    const std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_EQ(message, nullptr);
    EXPECT_NE(logged.find("VYRBOOTLOG: XVYR: "), std::string::npos) << logged;
}

TEST(MessageArgumentsTest, ItemsSplitAtCommasOutsideDoubleBraces)
{
    struct Case {
        std::u16string text;
        std::vector<std::u16string> items;
    };
    // Empty text gives no items, but each comma outside braces separates two, so "a,," has three.
    // In the nested row the depth goes 1, 2, 1, 0, and only the commas at depth 0 split. A closing
    // pair with nothing open is ordinary text and must not push the depth below zero, or the comma
    // after it would no longer split.
    const Case cases[] = {
        {u"", {}},
        {u"a,string,b", {u"a", u"string", u"b"}},
        {u"a,,", {u"a", u"", u""}},
        {u"p,safearray,{{1,{{2,3}}}},q", {u"p", u"safearray", u"{{1,{{2,3}}}}", u"q"}},
        {u"x,}},y", {u"x", u"}}", u"y"}},
    };
    for (const Case& c : cases) {
        std::vector<std::u16string> items;
        // Called without a class object, as both helpers are static and work on text alone.
        for (const VYR::String& item :
             VYR::MsgIdMessageClassObjectRootImpl::SplitArguments(VYR::String(c.text.c_str())))
            items.emplace_back(item.View());
        EXPECT_EQ(items, c.items);
    }
    EXPECT_EQ(VYR::MsgIdMessageClassObjectRootImpl::TypeCode(VYR::String(u"rect")), 4);
    EXPECT_EQ(VYR::MsgIdMessageClassObjectRootImpl::TypeCode(VYR::String(u"Bool")), 0);
}

} // namespace
