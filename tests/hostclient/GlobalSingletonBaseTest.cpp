// The static global object's base: its own class object, counting nothing, and dispatching
// through its table like every other bundle.
#include "MessagingFakes.h"

#include "hostclient/EventTableBuilder.h"
#include "hostclient/GlobalSingletonBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace MessagingFakes;

namespace {

// Stubs the lifetime calls and counts one command, so everything else the test sees comes from the
// base class.
class Engine final : public GlobalSingletonBase {
public:
    Engine(const VYR::String& name) : GlobalSingletonBase(0x04440000, name, name) {}
    ~Engine() override = default;
    HOX_DECLARE_EVENT_TABLE();

    HRESULT STDMETHODCALLTYPE Initialize(IUnknown*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Terminate() override { return S_OK; }
    void OnPanelCommand() { ++commands; }

    int commands = 0;
};

// clang-format off
HOX_BEGIN_EVENT_TABLE(Engine)
    CommandEntry(FixedId<0x04440001>, &Engine::OnPanelCommand),
HOX_END_EVENT_TABLE();
// clang-format on

TEST(GlobalSingletonBase, IsItsOwnUncountedClassObject)
{
    FakeFramework framework;
    framework.Install();
    {
        // The inner scope ends the engine while the framework is still installed, so the list of
        // removed observers can be read after the destructor has run.
        Engine engine(VYR::String(u"Kymo Recurra"));
        EXPECT_EQ(HOXClassObject::Head(), static_cast<HOXClassObject*>(&engine));
        EXPECT_EQ(engine.GetClassObject(), static_cast<IHOXClassObject*>(&engine));

        // The expected pointers go through static_cast because the bases can lie at different
        // addresses inside one engine. IID_IUnknown has to give the same pointer as
        // IID_IHOXClassObject, and the unsupported interface has to leave null.
        const struct {
            const IID* iid;
            void* expected;
        } cases[] = {
            {&IID_IUnknown, static_cast<IHOXClassObject*>(&engine)},
            {&IID_IHOXClassObject, static_cast<IHOXClassObject*>(&engine)},
            {&IID_IGlobalSingleton, static_cast<IGlobalSingleton*>(&engine)},
            {&IID_IObserver, static_cast<IObserver*>(&engine)},
            {&IID_IMessageHandler, static_cast<IMessageHandler*>(&engine)},
            {&IID_IHOXCommandHandler, static_cast<IHOXCommandHandler*>(&engine)},
            {&IID_ICustomDocument, nullptr},
        };
        for (const auto& c : cases) {
            void* object = nullptr;
            EXPECT_EQ(engine.QueryInterface(*c.iid, &object), c.expected != nullptr ? S_OK : E_NOINTERFACE);
            EXPECT_EQ(object, c.expected);
        }
        // Both calls answer 1 because nothing is counted. The engine can therefore live on the
        // stack, and the pointers from the loop above need no Release.
        EXPECT_EQ(engine.AddRef(), 1u);
        EXPECT_EQ(engine.Release(), 1u);

        EXPECT_EQ(engine.GetClassId(), 0x04440000);
        BSTR name = nullptr;
        EXPECT_EQ(engine.GetName(&name), S_OK);
        EXPECT_EQ(std::u16string(name), u"Kymo Recurra");
        SysFreeString(name);
        // The copy has the same bytes at another address, so IsClass has to compare values and not
        // pointers. A mismatch is S_FALSE, which is still a success code.
        const GUID copy = *engine.GetCLSID();
        EXPECT_EQ(engine.IsClass(engine.GetCLSID()), S_OK);
        EXPECT_EQ(engine.IsClass(&copy), S_OK);
        EXPECT_EQ(engine.IsClass(&IID_IUnknown), S_FALSE);

        EXPECT_EQ(engine.OnCommand(0x04440001), S_OK);
        EXPECT_EQ(engine.commands, 1);

        Engine unnamed{VYR::String()};
        OLECHAR marker[] = u"x";
        // The non-null start value shows that GetName writes null for an empty name and still
        // succeeds. The marker is no BSTR, so it must not reach SysFreeString.
        name = marker;
        EXPECT_EQ(unnamed.GetName(&name), S_OK);
        EXPECT_EQ(name, nullptr);
    }
    // Its kind of bundle never leaves the observer registry.
    EXPECT_TRUE(framework.removedObservers.empty());
}

} // namespace
