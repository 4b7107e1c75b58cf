// The real Recurra.so, loaded into the stand-in host from the folder of this test program.
#include "host/api/HostIds.h"
#include "host/api/IMessageFactory.h"
#include "host/app/ExecutablePath.h"
#include "host/app/KymorexHost.h"
#include "platform/com/ClassTable.h"
#include "platform/win32/Library.h"
#include "schedule/KymoSchedGlobal.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Kymorex::KymorexHost;

// The path is worked out on the first call and kept for the process. Loading and the later
// GetModuleHandleW lookups share this one string, so a null handle after an unload means the
// library is gone and not that another path was asked for.
const std::u16string& ModulePath()
{
    static const std::u16string path = Kymorex::PathBesideExecutable(u"Recurra.so");
    return path;
}

// Returns nothing because gtest's ASSERT macros need a void function, so a failure is reported
// through the macro and not through a result.
void LoadRecurra(KymorexHost& host)
{
    std::string error;
    ASSERT_TRUE(host.LoadModule(ModulePath(), error)) << error;
}

// The class id that the host's framework gives the engine: its message class number, shifted.
LONG EngineClassId()
{
    IMessageFactory* factory = nullptr;
    if (FAILED(CoGetClassObject(CLSID_HOXFrameWork, CLSCTX_ALL, nullptr, IID_IMessageFactory,
                                reinterpret_cast<void**>(&factory))) ||
        factory == nullptr)
        return 0;
    WORD number = 0;
    const HRESULT answer = factory->GetClassNumber(KymoRecurra::KymoSchedGlobalGUID, &number);
    // Given back before the answer is looked at, so success and failure both let go of the
    // factory.
    factory->Release();
    // Widened to DWORD before the shift: a WORD would be promoted to a signed int, and 0x8001
    // shifted by 16 does not fit one. Number 5 gives 0x50000, with the low word left 0. An answer
    // of 0 means failure, so callers check for it before comparing.
    return SUCCEEDED(answer) ? static_cast<LONG>(DWORD{number} << 16) : 0;
}

TEST(ModuleLoading, RegistersTheEngineWhichTheHostInitialisesAndTerminates)
{
    KymorexHost host;
    LoadRecurra(host);

    // The loader runs the attach of the module's own DllMain, not one found in a library it uses.
    FARPROC entry = GetProcAddress(host.ModuleHandle(), "DllMain");
    ASSERT_NE(entry, nullptr);
    Dl_info info{};
    // dladdr answers 0 when it fails, so nonzero is the good case here. It names the library file
    // that the entry's address lies in.
    ASSERT_NE(dladdr(reinterpret_cast<void*>(entry), &info), 0);
    // The part after the last slash is compared. Without a slash find_last_of gives npos, and npos
    // + 1 wraps to 0, so the whole name is taken.
    EXPECT_EQ(std::string(info.dli_fname).substr(std::string(info.dli_fname).find_last_of('/') + 1), "Recurra.so");

    EXPECT_EQ(host.RegisterModule(), kClassObjectsRegistered);
    const LONG engineId = EngineClassId();
    ASSERT_NE(engineId, 0);
    // The list of self-registering class objects comes first, and the engine is all it holds;
    // the classes made during registration follow it.
    const std::vector<Kymorex::RegisteredClass> registered = host.RegisteredClasses();
    // An ASSERT, because the next lines index the first element.
    ASSERT_FALSE(registered.empty());
    EXPECT_EQ(registered[0].classId, engineId);
    EXPECT_EQ(registered[0].name, u"Kymo Recurra");
    for (std::size_t i = 1; i < registered.size(); ++i)
        EXPECT_NE(registered[i].name, u"Kymo Recurra");

    ASSERT_EQ(host.Singletons().size(), 1u);
    EXPECT_EQ(host.Singletons()[0].classId, engineId);
    EXPECT_EQ(host.Singletons()[0].name, u"Kymo Recurra");
    EXPECT_EQ(host.Singletons()[0].initializeResult, S_OK);
    // Registration has initialised the engine but nothing has terminated it yet, so the optional
    // is still empty. It is filled by the unload below.
    EXPECT_FALSE(host.Singletons()[0].terminateResult.has_value());

    EXPECT_TRUE(host.UnloadModule());
    // The host keeps its record of the singleton after the module has gone, which is what lets the
    // terminate result be read here.
    ASSERT_EQ(host.Singletons().size(), 1u);
    EXPECT_EQ(host.Singletons()[0].terminateResult, std::optional<HRESULT>(S_OK));
    EXPECT_FALSE(host.IsModuleLoaded());
    // Asks the platform as well as the host: the host's own flag could be cleared while the
    // library stayed loaded.
    EXPECT_EQ(GetModuleHandleW(ModulePath().c_str()), nullptr);
}

TEST(ModuleLoading, HostObjectThatSaysNoGetsNothingRegistered)
{
    KymorexHost host;
    // The refusal has to be in place before RegisterModule, which is where the module gets its
    // answer.
    host.HostObject().SetRegistrationAllowed(false);
    LoadRecurra(host);

    EXPECT_EQ(host.RegisterModule(), kClassObjectsRefused);
    EXPECT_TRUE(host.RegisteredClasses().empty());
    // A refused module is still loaded, so it has to unload as cleanly as a registered one.
    EXPECT_TRUE(host.UnloadModule());
}

TEST(ModuleLoading, EntryAnswersTrueForThreadNotices)
{
    KymorexHost host;
    LoadRecurra(host);
    auto entry = GetProcAddressAs<DllMainFunction>(host.ModuleHandle(), "DllMain");
    ASSERT_NE(entry, nullptr);
    // The entry is called directly with the two thread reasons, and only its answer is checked.
    EXPECT_EQ(entry(host.ModuleHandle(), DLL_THREAD_ATTACH, nullptr), TRUE);
    EXPECT_EQ(entry(host.ModuleHandle(), DLL_THREAD_DETACH, nullptr), TRUE);
}

TEST(ModuleLoading, ExportsOnlyItsEntryPoints)
{
    KymorexHost host;
    LoadRecurra(host);
    EXPECT_NE(GetProcAddress(host.ModuleHandle(), "DllRegisterClassObjects"), nullptr);
    // The module's own classes stay inside it.
    EXPECT_EQ(GetProcAddress(host.ModuleHandle(), "_ZN14HOXClassObject4HeadEv"), nullptr);
}

TEST(ModuleLoading, LoadsAgainAfterAnUnload)
{
    KymorexHost host;
    // The same host object serves both rounds, so the second one fails if the first unload leaves
    // the host or the module unable to start again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        LoadRecurra(host);
        EXPECT_EQ(host.RegisterModule(), kClassObjectsRegistered);
        EXPECT_TRUE(host.UnloadModule());
    }
}

bool FrameworkRegistered()
{
    IUnknown* probe = nullptr;
    if (FAILED(
            CoGetClassObject(CLSID_HOXFrameWork, CLSCTX_ALL, nullptr, IID_IUnknown, reinterpret_cast<void**>(&probe))))
        return false;
    // The probe's reference is given back at once, so that asking does not itself keep the
    // framework alive.
    probe->Release();
    return true;
}

TEST(ModuleLoading, RegistersThroughTheHostsFrameworkWithoutStartingOneOfItsOwn)
{
    // Done before the host is made, so the count of 0 below covers the host's construction as well
    // as the module's loading and registration.
    PlatformCom::ResetOleScript();
    KymorexHost host;
    LoadRecurra(host);
    EXPECT_EQ(host.RegisterModule(), kClassObjectsRegistered);
    EXPECT_EQ(PlatformCom::OleInitializeCalls(), 0);
    EXPECT_EQ(GetModuleHandleW(Kymorex::PathBesideExecutable(u"Hox.dll").c_str()), nullptr);
    EXPECT_TRUE(host.UnloadModule());
}

TEST(ModuleLoading, WithoutAHostTheModuleStartsTheFrameworkAndUndoesItWhenUnloaded)
{
    PlatformCom::ResetOleScript();
    // The rest proves something only if no framework is there beforehand: otherwise the module
    // would have none to start.
    ASSERT_FALSE(FrameworkRegistered());
    HMODULE module = LoadLibraryW(ModulePath().c_str());
    ASSERT_NE(module, nullptr);
    auto registerClassObjects = GetProcAddressAs<DllRegisterClassObjectsFunction>(module, "DllRegisterClassObjects");
    ASSERT_NE(registerClassObjects, nullptr);

    // The null argument stands where a host would pass its object. The module then brings up the
    // framework itself, seen below as one OleInitialize call and a loaded Hox.dll.
    EXPECT_EQ(registerClassObjects(nullptr), kClassObjectsRegistered);
    EXPECT_TRUE(FrameworkRegistered());
    EXPECT_EQ(PlatformCom::OleInitializeCalls(), 1);
    EXPECT_NE(GetModuleHandleW(Kymorex::PathBesideExecutable(u"Hox.dll").c_str()), nullptr);

    // Freeing the library is all the test does to end things. The framework's registration,
    // Hox.dll and the OLE initialisation must all be undone by the module on its way out.
    EXPECT_TRUE(FreeLibrary(module));
    EXPECT_FALSE(FrameworkRegistered());
    EXPECT_EQ(GetModuleHandleW(Kymorex::PathBesideExecutable(u"Hox.dll").c_str()), nullptr);
    EXPECT_EQ(PlatformCom::OleUninitializeCalls(), 1);
}

} // namespace

namespace {

// A data file that outlives the module: what the module attached to it (its schedule document
// and settings stream) must be gone before the module's code is.
TEST(ModuleLoading, AFileOpenWhileTheModuleUnloadsClosesSafelyAfterwards)
{
    KymorexHost host;
    LoadRecurra(host);
    ASSERT_EQ(host.RegisterModule(), kClassObjectsRegistered);
    IUnknown* file = nullptr;
    ASSERT_EQ(host.Documents().NewDocument(0, &file), S_OK);
    ASSERT_NE(file, nullptr);
    // The test still holds its reference to the file here. The close and the last Release come
    // after the unload on purpose: a leftover attachment would be called in code that is no longer
    // mapped.
    EXPECT_TRUE(host.UnloadModule());
    EXPECT_EQ(host.Documents().CloseDocument(file, 0), S_OK);
    file->Release();
}

} // namespace
