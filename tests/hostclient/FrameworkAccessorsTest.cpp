// The cached accessors and the framework bootstrap. Their state is process-wide: every test
// starts and ends with FrameworkAccessTesting::Reset, and revokes the fakes it registered.
#include "FakeHostObject.h"

#include "base/XHResult.h"
#include "base/XVYR.h"
#include "hostclient/CachedInterface.h"
#include "hostclient/FrameworkAccessors.h"
#include "hostclient/HOXClassObject.h"
#include "hostclient/HOXFrameworkBootstrap.h"
#include "hostclient/ModuleEntry.h"
#include "platform/com/ClassTable.h"
#include "platform/win32/Library.h"
#include "platform/win32/MessageBox.h"
#include "platform/win32/ModalScript.h"
#include "platform/win32/Process.h"
#include "platform/win32/WideChar.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

// The folder of this test program, where the build puts Hox.dll too.
std::u16string BesideTestProgram(const char* fileName)
{
    // On Linux this link names the running executable, so the folder does not depend on the
    // directory the tests are started from.
    std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    return Utf8ToUtf16((folder / fileName).string());
}

bool FrameworkRegistered()
{
    IUnknown* probe = nullptr;
    // Any object that is registered answers IUnknown, so the result says only whether there is a
    // registration. The reference is given back at once.
    if (FAILED(
            CoGetClassObject(CLSID_HOXFrameWork, CLSCTX_ALL, nullptr, IID_IUnknown, reinterpret_cast<void**>(&probe))))
        return false;
    probe->Release();
    return true;
}

bool HoxLoaded()
{
    // GetModuleHandleW finds only a library that is already loaded and takes no reference, so
    // asking does not change the answer.
    return GetModuleHandleW(BesideTestProgram("Hox.dll").c_str()) != nullptr;
}

// The fakes are members of the fixture and are destroyed after TearDown has run. By then neither
// the class table nor a cached pointer may still refer to them.
class FrameworkAccessorsTest : public testing::Test {
protected:
    void SetUp() override
    {
        FrameworkAccessTesting::Reset();
        PlatformCom::ResetOleScript();
        ModalScript::Reset();
    }

    void TearDown() override
    {
        // Revoking comes first, which makes the class table let go of the fakes while they still
        // exist; the reset then clears the cached pointers and whatever the fallback has set up.
        for (DWORD cookie : mCookies)
            CoRevokeClassObject(cookie);
        FrameworkAccessTesting::Reset();
        PlatformCom::ResetOleScript();
    }

    DWORD Register(REFCLSID clsid, FakeHostObject& object)
    {
        DWORD cookie = 0;
        // The cast chooses one of the fake's several IUnknown bases, without which the conversion
        // would be ambiguous. The class table holds one reference until the cookie is revoked.
        EXPECT_EQ(CoRegisterClassObject(clsid, static_cast<IHOXClassRegistry*>(&object), CLSCTX_INPROC_SERVER,
                                        REGCLS_MULTIPLEUSE, &cookie),
                  S_OK);
        mCookies.push_back(cookie);
        return cookie;
    }

    void Revoke(DWORD cookie)
    {
        CoRevokeClassObject(cookie);
        // Taken off the list so that TearDown does not revoke the same cookie a second time.
        std::erase(mCookies, cookie);
    }

    FakeHostObject framework = FakeHostObject::Framework();
    FakeHostObject application = FakeHostObject::Application();
    FakeHostObject unitTests = FakeHostObject::UnitTests();

private:
    std::vector<DWORD> mCookies;
};

TEST_F(FrameworkAccessorsTest, EachAccessorAnswersItsOwnObjectAndKeepsNoReference)
{
    Register(CLSID_HOXFrameWork, framework);
    Register(CLSID_KymoApplication, application);
    Register(CLSID_UnitTestRegistry, unitTests);

    const struct {
        const char* name;
        // The result is compared as a bare address. It therefore matches only if the accessor
        // returned the pointer to the right interface part, not just some pointer into the right
        // object.
        std::function<void*()> accessor;
        void* expected;
    } cases[] = {
        {"host application", [] { return GetHostApplication(); }, application.As(IID_IKymoApplication)},
        {"class registry", [] { return GetHOXClassRegistry(); }, framework.As(IID_IHOXClassRegistry)},
        {"message factory", [] { return GetMessageFactory(); }, framework.As(IID_IMessageFactory)},
        {"dispatcher", [] { return GetMessageDispatcher(); }, framework.As(IID_IHOXMessageDispatcher)},
        {"observer registry", [] { return GetObserverRegistry(); }, framework.As(IID_IHOXObserverRegistry)},
        {"unit-test registry", [] { return GetUnitTestRegistry(); }, unitTests.As(IID_IUnitTestRegistry)},
        {"message service", [] { return GetMessageService(); }, framework.As(IID_IHOXMessageService)},
        {"message object factory", [] { return GetMessageObjectFactory(); },
         framework.As(IID_IHOXMessageObjectFactory)},
        {"command manager", [] { return GetCommandManager(); }, framework.As(IID_IHOXCommandManager)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.accessor(), c.expected);
    }

    // Only the class table's own references are left.
    EXPECT_EQ(framework.references, 1);
    EXPECT_EQ(application.references, 1);
    EXPECT_EQ(unitTests.references, 1);
    // The three service accessors go through GetClassObject of the framework, once each and in the
    // order of the cases above.
    EXPECT_EQ(framework.servicesAsked,
              (std::vector<DWORD>{kServiceMessageService, kServiceMessageObjectFactory, kServiceCommandManager}));
    // With the framework registered, the lookups succeed at once and the fallback that starts OLE
    // is not entered.
    EXPECT_EQ(PlatformCom::OleInitializeCalls(), 0);
}

TEST_F(FrameworkAccessorsTest, ASecondCallAnswersTheCachedPointerWithoutLocking)
{
    DWORD cookie = Register(CLSID_HOXFrameWork, framework);
    IMessageFactory* first = GetMessageFactory();
    ASSERT_NE(first, nullptr);
    // Both counters are read after the first call, so only the second call can change them.
    const int lockedLookups = CachedInterface::LockedLookups();
    const int queries = framework.queries;

    // Kept for the life of the process: not even a revoked registration is asked again.
    Revoke(cookie);
    EXPECT_EQ(GetMessageFactory(), first);
    EXPECT_EQ(CachedInterface::LockedLookups(), lockedLookups);
    EXPECT_EQ(framework.queries, queries);
}

TEST_F(FrameworkAccessorsTest, ThreadsRacingOnTheFirstCallShareOneFetch)
{
    Register(CLSID_HOXFrameWork, framework);
    constexpr int kThreads = 8;
    // Works as a starting gate: each task waits on its own copy of the shared future, and
    // set_value lets all eight go together, so that they meet in the uncached first call.
    std::promise<void> go;
    std::shared_future<void> start = go.get_future().share();
    std::vector<std::future<IHOXObserverRegistry*>> answers;
    for (int i = 0; i < kThreads; ++i) {
        // The async policy forces a new thread. Without it a task could be deferred until get and
        // the calls would run one after another.
        answers.push_back(std::async(std::launch::async, [start] {
            start.wait();
            return GetObserverRegistry();
        }));
    }
    go.set_value();
    for (auto& answer : answers)
        EXPECT_EQ(answer.get(), framework.As(IID_IHOXObserverRegistry));
    // Only one thread has queried the interface; the others waited for its result or found it
    // already cached.
    EXPECT_EQ(framework.queries, 1);
}

TEST_F(FrameworkAccessorsTest, AMissingObjectIsAskedForAgainWithoutStartingARegisteredFramework)
{
    Register(CLSID_HOXFrameWork, framework);
    framework.servicesAvailable = false;

    // The framework is there, so the retry after the failed lookup neither starts OLE nor
    // loads the library; the failure is not cached.
    EXPECT_EQ(GetHostApplication(), nullptr);
    // Here the framework itself is found but refuses the service, while for the host application
    // above there is no registration at all. Both end in a null pointer.
    EXPECT_EQ(GetCommandManager(), nullptr);
    EXPECT_EQ(PlatformCom::OleInitializeCalls(), 0);
    EXPECT_FALSE(HoxLoaded());

    Register(CLSID_KymoApplication, application);
    framework.servicesAvailable = true;
    // The same two accessors succeed now, which they could not do if the earlier null had been
    // kept.
    EXPECT_EQ(GetHostApplication(), application.As(IID_IKymoApplication));
    EXPECT_EQ(GetCommandManager(), framework.As(IID_IHOXCommandManager));
}

TEST_F(FrameworkAccessorsTest, WithOleAlreadyInitialisedTheFallbackStillLoadsAndRegistersHox)
{
    // The fallback runs only when no framework is registered, so a registration left over from
    // another test would make this one meaningless.
    ASSERT_FALSE(FrameworkRegistered());
    // The test initialises OLE first, so the module's own call answers S_FALSE. That is a success
    // code and must not be treated as a failure.
    ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));

    IHOXClassRegistry* registry = GetHOXClassRegistry();
    ASSERT_NE(registry, nullptr);
    EXPECT_EQ(PlatformCom::OleInitializeCalls(), 2); // ours, then the module's S_FALSE
    EXPECT_TRUE(HoxLoaded());
    EXPECT_TRUE(FrameworkRegistered());
    // The real framework: the other accessors find it through the registration.
    IMessageFactory* factory = GetMessageFactory();
    ASSERT_NE(factory, nullptr);
    WORD number = 0;
    EXPECT_EQ(factory->GetClassNumber(IID_IUnknown, &number), S_OK);
    EXPECT_NE(number, 0);

    // What the fallback set up is undone: the registration, the library and its OLE call.
    FrameworkAccessTesting::Reset();
    EXPECT_FALSE(FrameworkRegistered());
    // Only the module's own call is balanced by the reset. The test's own OleInitialize is still
    // open and is paired with the OleUninitialize below.
    EXPECT_EQ(PlatformCom::OleUninitializeCalls(), 1);
    OleUninitialize();
}

TEST_F(FrameworkAccessorsTest, AFailingOleInitializeThrowsXVYRAndALaterCallTriesAgain)
{
    // Only one result is scripted, so the first call fails and the retry is free to succeed.
    PlatformCom::ScriptOleInitializeResults({E_OUTOFMEMORY});
    try {
        GetMessageFactory();
        FAIL() << "no exception";
    } catch (const XVYR& error) {
        EXPECT_EQ(error.GetCode(), E_OUTOFMEMORY);
    }
    EXPECT_FALSE(HoxLoaded());

    // From another thread, which would wait for ever had the failure kept the section entered.
    std::future<IMessageFactory*> retry = std::async(std::launch::async, [] { return GetMessageFactory(); });
    // Waiting with a limit turns a section that was never left into a failed assertion instead of
    // a call to get that does not return.
    ASSERT_EQ(retry.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    EXPECT_NE(retry.get(), nullptr);
    // One call is the scripted failure, the other the retry that went on to load the library.
    EXPECT_EQ(PlatformCom::OleInitializeCalls(), 2);
    EXPECT_TRUE(HoxLoaded());
}

TEST_F(FrameworkAccessorsTest, AFrameworkLibraryThatCannotServeIsReportedAndEndsTheProcess)
{
    // The path is 609 characters long, and with the 20 characters of "Kymo failed to load " the
    // text would reach 629. The box shows the first 511, so 491 characters of the path remain.
    const std::u16string longPath = u"/" + std::u16string(600, u'x') + u"/Hox.dll";
    const struct {
        const char* name;
        std::u16string path;
    } cases[] = {
        {"missing", BesideTestProgram("NoSuchFolder/Hox.dll")},
        // Loads, but has no DllGetClassObject.
        {"no export", BesideTestProgram("libplatform_com.so")},
        {"path longer than the box takes", longPath},
    };
    std::optional<int> exitCode;
    // The hook stores the exit code instead of ending the process, so the call returns and can be
    // checked. It refers to the local exitCode and is therefore replaced by the previous hook at
    // the end of the test.
    PlatformProcess::ExitHook previous = PlatformProcess::SetExitHook([&](int code) { exitCode = code; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ModalScript::Reset();
        exitCode.reset();
        // The answer has to be queued before the call, because the box opens and closes inside it.
        ModalScript::QueueAnswer(IDOK, u"Kymo failed to load ");

        EXPECT_FALSE(LoadHOXFrameworkLibraryFrom(c.path.c_str()));

        std::vector<ModalScript::Moment> boxes = ModalScript::Recorded();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].kind, u"MessageBox");
        // Cutting at 511 leaves the two shorter texts whole, so one expression serves all the
        // cases.
        EXPECT_EQ(boxes[0].text, (u"Kymo failed to load " + c.path).substr(0, 511));
        EXPECT_EQ(boxes[0].caption, u"Kymo load failed");
        EXPECT_EQ(boxes[0].style, MB_OK);
        EXPECT_EQ(boxes[0].owner, nullptr);
        // An empty optional is not equal to -1, so this also fails if the exit was never
        // requested.
        EXPECT_EQ(exitCode, -1);
        EXPECT_FALSE(FrameworkRegistered());
    }
    PlatformProcess::SetExitHook(std::move(previous));
}

TEST(HOXFrameworkLibraryPath, IsHoxDllInTheExecutablesFolder)
{
    // Both kinds of separator are accepted and kept. Dot segments are resolved: in the third case
    // "." drops out and ".." cancels "lib". In the fourth the second ".." would climb above the
    // drive's root and has no effect. A bare file name has no folder, so the library name stands
    // alone.
    const struct {
        const char16_t* executable;
        const char16_t* library;
    } cases[] = {
        {u"C:\\Program Files\\Kymorex\\kymorex.exe", u"C:\\Program Files\\Kymorex\\Hox.dll"},
        {u"/opt/kymorex/bin/kymorex", u"/opt/kymorex/bin/Hox.dll"},
        {u"/opt/kymorex/./lib/../bin/kymorex", u"/opt/kymorex/bin/Hox.dll"},
        {u"C:\\Kymorex\\..\\..\\kymorex.exe", u"C:\\Hox.dll"},
        {u"kymorex", u"Hox.dll"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HOXFrameworkLibraryPath(c.executable), c.library) << Utf16ToUtf8(c.executable);
}

TEST_F(FrameworkAccessorsTest, RecurraClassIdIsTheFactorysNumberShiftedLeft16AndAskedOnce)
{
    Register(CLSID_HOXFrameWork, framework);
    framework.classNumberResult = E_FAIL;
    // Zero reports the failure, and the next call has to ask the factory again.
    EXPECT_EQ(GetRecurraClassId(), 0u); // not kept: asked again
    framework.classNumberResult = S_OK;
    EXPECT_EQ(GetRecurraClassId(), 0x01230000u);
    EXPECT_EQ(GetRecurraClassId(), 0x01230000u);
    // The failed query and the first successful one; the third call was answered from the kept
    // value.
    EXPECT_EQ(framework.classNumberQueries, 2);
}

// A class object in the module's list, as the engine will be.
class ListedClassObject final : public HOXClassObject, public IHOXClassObject {
public:
    ~ListedClassObject() override = default;
    // Hands out the COM side of the object, which is the pointer the test later looks for in the
    // registry.
    IHOXClassObject* GetClassObject() override { return this; }
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // The object lives on the test's stack, so the counts are fixed and a Release cannot destroy
    // it.
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    LONG STDMETHODCALLTYPE GetClassId() override { return 0; }
    const GUID* STDMETHODCALLTYPE GetCLSID() override { return &GUID_NULL; }
    HRESULT STDMETHODCALLTYPE GetName(BSTR* name) override
    {
        *name = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE IsClass(const GUID*) override { return S_FALSE; }
};

TEST_F(FrameworkAccessorsTest, DllRegisterClassObjectsHandsTheListToTheFrameworksRegistry)
{
    Register(CLSID_HOXFrameWork, framework);
    ListedClassObject listed;
    EXPECT_EQ(DllRegisterClassObjects(nullptr), 0);
    // The test searches for its own entry instead of comparing the whole list, so other class
    // objects in the module's list do not disturb it.
    EXPECT_NE(std::find(framework.registered.begin(), framework.registered.end(), &listed),
              framework.registered.end());
}

TEST_F(FrameworkAccessorsTest, DllRegisterClassObjectsAnswersAFailureWhenTheFrameworkCannotStart)
{
    // No fake is registered here, so fetching the registry enters the fallback, where the scripted
    // failure makes the accessor throw an XVYR.
    PlatformCom::ScriptOleInitializeResults({E_ACCESSDENIED});
    // Starts at 0, the success answer, so the check below passes only if the function really
    // returned a failure.
    INT answer = 0;
    EXPECT_NO_THROW(answer = DllRegisterClassObjects(nullptr));
    // The exception stops at the exported function and is reported as a plain E_FAIL; the
    // E_ACCESSDENIED behind it is not passed on.
    EXPECT_EQ(answer, E_FAIL);
}

} // namespace
