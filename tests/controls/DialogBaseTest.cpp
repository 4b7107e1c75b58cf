// The module's dialog base: the template in the language of the parent's OWL application, else
// the host's interface language, else any; a template the module lacks makes no dialog.
#include "controls/DialogBase.h"
#include "platform/owl/Application.h"
#include "platform/win32/Dialog.h"
#include "platform/win32/Window.h"

#include <gtest/gtest.h>

namespace {

constexpr LANGID kGerman = 0x0407;

TEST(DialogBaseTest, TheParentsApplicationChoosesTheLanguageAndAnyTemplateOfTheNameServes)
{
    owl::TApplication application(kGerman);
    ASSERT_EQ(owl::GetApplicationObject(), &application);
    owl::TWindow owner(static_cast<owl::TWindow*>(nullptr), u"Owner");
    VYR::DialogBase withParent(&owner, owl::TResId(u"INVALIDSETTINGSDLG"));
    EXPECT_EQ(withParent.GetLanguage(), kGerman);
    // The module has the message in no language of its own: the neutral template serves.
    EXPECT_NE(withParent.GetTemplate(), nullptr);

    // Without a parent, and with no host to ask, any language will do.
    VYR::DialogBase alone(static_cast<HWND>(nullptr), owl::TResId(112));
    EXPECT_EQ(alone.GetLanguage(), 0);
    EXPECT_NE(alone.GetTemplate(), nullptr);
}

TEST(DialogBaseTest, ATemplateTheModuleLacksMakesNoDialogAndSaysWhich)
{
    VYR::DialogBase missing(static_cast<HWND>(nullptr), owl::TResId(9999));
    EXPECT_EQ(missing.GetTemplate(), nullptr);
    EXPECT_FALSE(missing.Create());
    EXPECT_NE(missing.GetCreationError().find(u"9999"), std::u16string::npos);
}

} // namespace
