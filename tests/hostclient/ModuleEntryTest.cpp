// The module's entry, its pre-release version report and the registration of its class
// objects, against fakes of the host in the class table.
#include "ModuleHostFakes.h"
#include "platform/owl/TestVersionBlock.h"

#include "host/api/DllRegisterClassObjects.h"
#include "hostclient/HOXClassObject.h"
#include "hostclient/ModuleEntry.h"
#include "hostclient/ModuleInstance.h"
#include "platform/owl/ModuleVersionInfo.h"
#include "platform/win32/Library.h"
#include "platform/win32/WideChar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

namespace {

using ModuleHostFakes::HostFixture;

// An image with no resources of its own stands in for the module, so that each case can give
// it a version block: this program holds the module's real one.
class ForeignImage {
public:
    // A failed load leaves a null handle, which the destructor skips and the first test asserts
    // on.
    ForeignImage() : mHandle(LoadLibraryW(u"libplatform_owl.so")) {}
    ~ForeignImage()
    {
        if (mHandle)
            FreeLibrary(mHandle);
    }
    // Two copies would free the same library handle twice.
    ForeignImage(const ForeignImage&) = delete;
    ForeignImage& operator=(const ForeignImage&) = delete;

    HINSTANCE Handle() const { return mHandle; }
    // The version block is registered under this address, so it must be the base of the very image
    // whose handle goes to the code under test.
    const void* Base() const { return ModuleImageBase(mHandle); }

private:
    HINSTANCE mHandle;
};

class ModuleEntryTest : public HostFixture {};

TEST_F(ModuleEntryTest, OnlyAPreReleaseBuildIsReported)
{
    RegisterApplication();
    // Declared outside the loop, so the image stays loaded while version blocks are registered for
    // its base.
    ForeignImage image;
    ASSERT_NE(image.Handle(), nullptr);
    const std::u16string longDescription(300, u'd');

    // An empty optional for version or description leaves that text out of the block; an empty
    // expected value means that no report may be made.
    struct Case {
        // Builds below 1024 count as pre-releases, so 1023 is reported and 1024 is not. The case
        // with 40000 needs an unsigned comparison: as a signed 16-bit value it would be -25536 and
        // pass as a pre-release.
        WORD fourthPart;
        std::optional<std::u16string> version;
        std::optional<std::u16string> description;
        LONG noReport;
        std::optional<std::u16string> expected;
    };
    // The words are tried in the order Beta, Dev, Final, whatever their order in the text. Alpha,
    // Beta and Final lead to a report, while Dev or none of these words does not. In the last case
    // 255 characters and the terminator fill the buffer.
    const Case cases[] = {
        {12, u"2.1 Alpha 3", u"Recurra", 0, u"Recurra 2.1 Alpha 3"},
        {12, u"2.1 Beta", u"Recurra", 0, u"Recurra 2.1 Beta"},
        {12, u"2.1 Dev Beta", u"Recurra", 0, u"Recurra 2.1 Dev Beta"}, // Beta decides before Dev
        {12, u"2.1 Dev", u"Recurra", 0, std::nullopt},
        {12, u"2.1 Final Dev", u"Recurra", 0, std::nullopt}, // Dev decides before Final
        {12, u"2.1 Final", u"Recurra", 0, u"Recurra 2.1 Final"},
        {12, u"2.1.0.12", u"Recurra", 0, std::nullopt},
        {1023, u"2.1 Beta", std::nullopt, 0, u"N/A 2.1 Beta"},
        {1024, u"2.1 Alpha", u"Recurra", 0, std::nullopt},
        {40000, u"2.1 Beta", u"Recurra", 0, std::nullopt},
        {12, u"N/A Beta", u"Recurra", 0, std::nullopt},
        {12, std::nullopt, u"Recurra", 0, std::nullopt}, // reads as "N/A"
        {12, u"2.1 Beta", u"Recurra", 1, std::nullopt},  // the host wants no report
        // The text is made in 256 characters: the description fills them, the version is cut off.
        {12, u"2.1 Beta", longDescription, 0, longDescription.substr(0, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "part " << c.fourthPart << ", version "
                                        << (c.version ? Utf16ToUtf8(*c.version) : "none"));
        TestVersionBlock::Contents contents;
        contents.fileVersion = {2, 1, 0, c.fourthPart};
        if (c.version)
            contents.texts.emplace_back(u"FileVersion", *c.version);
        if (c.description)
            contents.texts.emplace_back(u"FileDescription", *c.description);
        // Lives for one pass of the loop, so each case sees only its own block, and the call after
        // the loop finds none.
        TestVersionBlock::Registration registration(image.Base(), TestVersionBlock::Build(contents));
        application.noReport = c.noReport;
        // The application is shared by the cases, so reports of the previous one must go first.
        application.reports.clear();

        ReportPreReleaseVersion(image.Handle());
        if (c.expected)
            EXPECT_EQ(application.reports, std::vector<std::u16string>{*c.expected});
        else
            EXPECT_TRUE(application.reports.empty());
    }

    // Without a version block there is nothing to report.
    application.reports.clear();
    ReportPreReleaseVersion(image.Handle());
    EXPECT_TRUE(application.reports.empty());
}

TEST_F(ModuleEntryTest, AttachingMakesTheModuleObjectAndTheReportDetachingEndsIt)
{
    RegisterApplication();
    ForeignImage image;
    TestVersionBlock::Contents contents;
    contents.fileVersion = {1, 0, 0, 7};
    contents.texts = {{u"FileVersion", u"1.0 Beta 7"}, {u"FileDescription", u"Recurra"}};
    // Declared after the image and therefore destroyed before it, while the base address is still
    // that of a loaded library.
    TestVersionBlock::Registration registration(image.Base(), TestVersionBlock::Build(contents));

    // The entry point is called directly with the foreign handle, so this test controls both ends
    // of the module object's life.
    EXPECT_EQ(DllMain(image.Handle(), DLL_PROCESS_ATTACH, nullptr), TRUE);
    // An assertion, because the next lines dereference the object.
    ASSERT_NE(GetModuleObject(), nullptr);
    EXPECT_EQ(GetModuleObject()->GetHandle(), image.Handle());
    EXPECT_EQ(std::u16string(GetModuleObject()->GetName()), u"");
    EXPECT_EQ(application.reports, std::vector<std::u16string>{u"Recurra 1.0 Beta 7"});

    EXPECT_EQ(DllMain(image.Handle(), DLL_PROCESS_DETACH, nullptr), TRUE);
    EXPECT_EQ(GetModuleObject(), nullptr);
}

TEST_F(ModuleEntryTest, TheModulesOwnVersionIsAReleaseAndMakesNoReport)
{
    RegisterApplication();
    // Uses the block that this program holds for the module itself, so a build number below 1024
    // there would fail this test.
    ReportPreReleaseVersion(GetModuleInstance());
    EXPECT_TRUE(application.reports.empty());
    const owl::TModuleVersionInfo info(GetModuleInstance());
    ASSERT_TRUE(info.HasInfo());
    EXPECT_GE(LOWORD(info.GetFileVersionLS()), 1024);
}

// A class object on the module's list for as long as the test.
class ListedClassObject final : public HOXClassObject {
public:
    // The pointer serves as an identity only. The object does not implement IHOXClassObject, so
    // nothing may call through it.
    IHOXClassObject* GetClassObject() override { return reinterpret_cast<IHOXClassObject*>(this); }
};

bool Registered(const std::vector<IHOXClassObject*>& registered, ListedClassObject& listed)
{
    // Looks for membership and not for an exact list, so other class objects of the module may be
    // registered beside the test's own.
    return std::find(registered.begin(), registered.end(), listed.GetClassObject()) != registered.end();
}

TEST_F(ModuleEntryTest, TheHostObjectsCheckDecidesWhetherAnythingIsRegistered)
{
    ListedClassObject first;
    ListedClassObject second;
    ModuleHostFakes::ModuleHost host;

    // No host object: no check, everything on the list.
    EXPECT_EQ(DllRegisterClassObjects(nullptr), kClassObjectsRegistered);
    EXPECT_TRUE(Registered(framework.registered, first));
    EXPECT_TRUE(Registered(framework.registered, second));

    // Emptied so that the refused call is judged by what it adds itself, not by the registrations
    // above.
    framework.registered.clear();
    host.allowed = 0;
    EXPECT_EQ(DllRegisterClassObjects(&host, 0, 0), kClassObjectsRefused);
    EXPECT_EQ(host.asked, std::vector<LONG>{0});
    EXPECT_TRUE(framework.registered.empty());

    // A nonzero answer other than 1 shows that the check tells zero from nonzero and does not
    // compare with TRUE.
    host.allowed = 7;
    EXPECT_EQ(DllRegisterClassObjects(&host, 0, 0), kClassObjectsRegistered);
    EXPECT_TRUE(Registered(framework.registered, first));
    EXPECT_TRUE(Registered(framework.registered, second));
}

TEST_F(ModuleEntryTest, WithoutTheFrameworksClassRegistryNothingIsRegisteredAndNothingBreaks)
{
    // The call still reports success, so a missing registry is not the same result as a refusal by
    // the host object.
    framework.answers = false;
    ListedClassObject listed;
    EXPECT_EQ(DllRegisterClassObjects(nullptr), kClassObjectsRegistered);
    EXPECT_TRUE(framework.registered.empty());
}

// A suite that counts its references and notes its end.
class CountedSuite final : public IUnitTest {
public:
    // The flag lies outside the suite because it is read after the suite has deleted itself, so it
    // must outlive the suite.
    explicit CountedSuite(bool& deleted) : mDeleted(deleted) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++mReferences; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // The count is copied first, since the member cannot be read after the delete.
        const ULONG left = --mReferences;
        if (left == 0) {
            mDeleted = true;
            delete this;
        }
        return left;
    }
    HRESULT STDMETHODCALLTYPE GetTestCount(LONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE RunTest(ULONG) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetTestName(ULONG, IVYRString**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetResult(VARIANT_BOOL*, IVYRString**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Initialise() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetOwner(IVYRString**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetTestValue(ULONG, DOUBLE*) override { return E_NOTIMPL; }

    ULONG References() const { return mReferences; }

private:
    ~CountedSuite() = default;
    ULONG mReferences = 1; // the creator's
    bool& mDeleted;
};

TEST_F(ModuleEntryTest, TheSelfTestSuiteGoesToTheRegistryOrIsReleased)
{
    bool deleted = false;
    // The suite starts with the creator's single reference. AddSelfTestSuite takes that over and,
    // with nowhere to put the suite, releases it from 1 to 0.
    AddSelfTestSuite(new CountedSuite(deleted)); // no unit-test registry
    EXPECT_TRUE(deleted);

    RegisterUnitTests();
    // The assignment resets the flag and yields the variable itself, so the new suite is bound to
    // the same flag.
    auto* suite = new CountedSuite(deleted = false);
    AddSelfTestSuite(suite);
    // An assertion, because a suite that was not stored may already be deleted and the next line
    // reads it.
    ASSERT_EQ(unitTests.suites, std::vector<IUnitTest*>{suite});
    EXPECT_EQ(suite->References(), 1u); // the registry's only
    // Drops the last reference, which shows that nothing else still held the suite.
    unitTests.ReleaseSuites();
    EXPECT_TRUE(deleted);
}

} // namespace
