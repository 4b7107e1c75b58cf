/*
 * Checks the application object that a host offers to modules: the version reports it collects,
 * the settings it answers, its main window and its document manager. Each test creates its own
 * application and holds it through an adopting ComPtr, so releasing that pointer ends the
 * application. The tests change state through the class itself and read it back through the COM
 * interfaces, which shows that both sides work on the same data. Null arguments have to come back
 * as E_POINTER.
 */
#include "host/app/KymoApplication.h"
#include "host/framework/HostString.h"
#include "platform/com/ComPtr.h"
#include "platform/win32/Window.h"

#include <gtest/gtest.h>

namespace {

using Kymorex::KymoApplication;

// Makes a host string for one call. The temporary lives to the end of the full expression, so a
// Get() on it is good for that call's argument but must not be kept.
ComPtr<IVYRString> Text(const char16_t* text)
{
    return ComPtr<IVYRString>::Adopt(Hox::HostString::Create(text));
}

TEST(KymoApplication, TakesVersionReportsAndKeepsThemInOrder)
{
    auto application = ComPtr<KymoApplication>::Adopt(KymoApplication::Create());
    // Both start at 7, so the zeros below prove that the call wrote them.
    LONG noReport = 7, value = 7;
    ASSERT_EQ(application->QueryVersionReport(0, &noReport, &value), S_OK);
    EXPECT_EQ(noReport, 0);
    EXPECT_EQ(value, 0);

    EXPECT_EQ(application->AddVersionReport(0, Text(u"Recurra 1.2.0.7 Beta").Get()), S_OK);
    EXPECT_EQ(application->AddVersionReport(0, Text(u"Other 2.0 Alpha").Get()), S_OK);
    // The null report is refused and leaves no entry, as the list of two shows.
    EXPECT_EQ(application->AddVersionReport(0, nullptr), E_POINTER);
    EXPECT_EQ(application->VersionReports(),
              (std::vector<std::u16string>{u"Recurra 1.2.0.7 Beta", u"Other 2.0 Alpha"}));

    application->SetVersionReportsWanted(false);
    ASSERT_EQ(application->QueryVersionReport(0, &noReport, &value), S_OK);
    // The flag is negative: zero means that reports are wanted, any other value that they are not.
    EXPECT_NE(noReport, 0);
    EXPECT_EQ(application->QueryVersionReport(0, nullptr, &value), E_POINTER);
}

TEST(KymoApplication, SettingsAnswerWhetherTheApplicationIsVisible)
{
    auto application = ComPtr<KymoApplication>::Adopt(KymoApplication::Create());
    IKymoSettings* raw = nullptr;
    ASSERT_EQ(application->GetSettingsObject(&raw), S_OK);
    auto settings = ComPtr<IKymoSettings>::Adopt(raw);
    ASSERT_TRUE(settings);

    struct Case {
        const char16_t* path;
        // What the caller's variable holds before the call; it shows whether ReadBoolean wrote to
        // it.
        BOOL preset;
        HRESULT result;
        BOOL value;
    };
    auto check = [&](const Case& c) {
        // Cast to void, the path is traced as an address, because a char stream does not print
        // char16_t text.
        SCOPED_TRACE(testing::Message() << static_cast<const void*>(c.path));
        BOOL value = c.preset;
        EXPECT_EQ(settings->ReadBoolean(Text(c.path).Get(), &value), c.result);
        EXPECT_EQ(value, c.value);
    };
    // The known path starts from FALSE and must become TRUE, in capitals too, since the lookup
    // ignores case. The unknown path is tried with both presets: S_FALSE has to leave either one
    // as it was.
    for (const Case& c :
         {Case{u"vyr\\application\\visible", FALSE, S_OK, TRUE}, Case{u"VYR\\Application\\Visible", FALSE, S_OK, TRUE},
          Case{u"vyr\\application\\unknown", TRUE, S_FALSE, TRUE}, // the preset stays
          Case{u"vyr\\application\\unknown", FALSE, S_FALSE, FALSE}})
        check(c);

    // Set on the object behind the interface already held, and seen through that interface at
    // once.
    application->Settings().SetBoolean(Kymorex::kApplicationVisiblePath, false);
    check({u"vyr\\application\\visible", TRUE, S_OK, FALSE});

    BOOL value = TRUE;
    EXPECT_EQ(settings->ReadBoolean(nullptr, &value), E_POINTER);
    EXPECT_EQ(settings->ReadBoolean(Text(u"x").Get(), nullptr), E_POINTER);
    EXPECT_EQ(application->GetSettingsObject(nullptr), E_POINTER);
}

TEST(KymoApplication, HasAMainWindowAndADocumentManager)
{
    auto application = ComPtr<KymoApplication>::Adopt(KymoApplication::Create());
    HWND window = nullptr;
    ASSERT_EQ(application->GetMainWindow(&window), S_OK);
    ASSERT_TRUE(IsWindow(window));
    EXPECT_EQ(GetParent(window), nullptr);
    char16_t className[32] = {};
    GetClassNameW(window, className, 32);
    EXPECT_EQ(std::u16string(className), Kymorex::kMainWindowClass);

    IKymoDocumentManager* raw = nullptr;
    ASSERT_EQ(application->GetDocumentManager(&raw), S_OK);
    auto documents = ComPtr<IKymoDocumentManager>::Adopt(raw);
    // The interface leads to the application's own manager, not to a copy.
    EXPECT_EQ(documents.Get(), static_cast<IKymoDocumentManager*>(&application->Documents()));
    LONG count = -1;
    ASSERT_EQ(documents->GetDocumentCount(&count), S_OK);
    EXPECT_EQ(count, 0);

    // The window goes with the application.
    documents.Reset();
    // Drops the reference from Create. The window handle is a plain value and can still be asked
    // about afterwards.
    application.Reset();
    EXPECT_FALSE(IsWindow(window));
}

} // namespace
