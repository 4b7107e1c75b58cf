// OWL's combo box over the platform's: bound to its template control, the list functions
// answered with the combo box's messages, the text limit set up, and the user's choice heard
// first by the combo box's object and then by its dialog.
#include "platform/owl/ComboBox.h"
#include "platform/owl/Dialog.h"
#include "platform/win32/KeyboardInput.h"
#include "platform/win32/Library.h"
#include "platform/win32/Window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kComboDialog = 603;

// Notes each selection change in the same list as the pane, so that the order in which the two
// hear of it can be checked.
class TRecordingCombo : public owl::TComboBox {
public:
    using TComboBox::TComboBox;
    // The child's table gets the notification first. DefaultProcessing passes it on; without that
    // call the dialog's EvTypeChange would not run.
    void CbnSelChange()
    {
        sHeard.push_back(u"combo");
        DefaultProcessing();
    }
    // Shared by all objects of the class and outliving each test, so SetUp has to empty it.
    static inline std::vector<std::u16string> sHeard;

    DECLARE_RESPONSE_TABLE(TRecordingCombo);
};

// clang-format off
DEFINE_RESPONSE_TABLE1(TRecordingCombo, owl::TComboBox)
    EV_NOTIFY_AT_CHILD(CBN_SELCHANGE, CbnSelChange),
END_RESPONSE_TABLE;
// clang-format on

class TComboPane : public owl::TDialog {
public:
    // Only ids and text limits are given here. The objects get their windows when the pane is
    // created, so Create must succeed before the list functions are used.
    TComboPane(TWindow* parent, owl::TModule* module)
        : TDialog(parent, kComboDialog, module), mTypes(new TRecordingCombo(this, 1111, 255)),
          mChannels(new owl::TComboBox(this, 1112, 5))
    {
    }
    // Reads the selection while the notification is being handled, which shows that the new choice
    // is already in place by then.
    void EvTypeChange() { TRecordingCombo::sHeard.push_back(u"pane " + mTypes->GetString(mTypes->GetSelIndex())); }

    TRecordingCombo* mTypes;
    owl::TComboBox* mChannels;

    DECLARE_RESPONSE_TABLE(TComboPane);
};

// clang-format off
DEFINE_RESPONSE_TABLE1(TComboPane, owl::TDialog)
    EV_CHILD_NOTIFY(1111, CBN_SELCHANGE, EvTypeChange),
END_RESPONSE_TABLE;
// clang-format on

class OwlComboBoxTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Must come before the frame is created, as it would destroy the frame too.
        PlatformWindows::DestroyAllWindows();
        TRecordingCombo::sHeard.clear();
        ASSERT_TRUE(frame.Create());
    }
    void TearDown() override { PlatformWindows::DestroyAllWindows(); }

    // Declared before the frame, which is constructed with its address.
    owl::TModule module{u"tests", GetModuleHandleW(nullptr)};
    owl::TWindow frame{static_cast<owl::TWindow*>(nullptr), u"Frame", &module};
};

TEST_F(OwlComboBoxTest, TheObjectsFillReadAndSelectTheirTemplateControls)
{
    TComboPane pane(&frame, &module);
    ASSERT_TRUE(pane.Create());
    owl::TComboBox& types = *pane.mTypes;
    EXPECT_EQ(types.GetHandle(), pane.GetDlgItem(1111));
    EXPECT_EQ(types.AddString(u"Samplix"), 0);
    EXPECT_EQ(types.AddString(u"Samplix and TR Recurra Pod"), 1);
    EXPECT_EQ(types.SetItemData(1, 1), 1);
    EXPECT_EQ(types.GetCount(), 2);
    // Adding strings selects nothing.
    EXPECT_EQ(types.GetSelIndex(), -1);
    EXPECT_EQ(types.SetSelIndex(1), 1);
    EXPECT_EQ(types.GetText(), u"Samplix and TR Recurra Pod");
    EXPECT_EQ(types.GetItemData(types.GetSelIndex()), 1);
    // An index past the end gives an empty string.
    EXPECT_EQ(types.GetString(5), u"");
    // The search ignores case but compares whole strings.
    EXPECT_EQ(types.FindExactString(u"samplix"), 0);
    types.SetText(u"no such type"); // a drop-down list has no text of its own
    EXPECT_EQ(types.GetSelIndex(), -1);
    // The result is the number of strings left, not the index deleted.
    EXPECT_EQ(types.DeleteString(0), 1);
    types.ClearList();
    EXPECT_EQ(types.GetCount(), 0);
    // Selections, texts and deletions made by the program send no CBN_SELCHANGE to the object.
    EXPECT_TRUE(TRecordingCombo::sHeard.empty());

    // The drop-down takes at most its limit of typed characters.
    owl::TComboBox& channels = *pane.mChannels;
    EXPECT_EQ(channels.GetTextLimit(), 5u);
    // Six characters are typed against a limit of five, so the final 6 is dropped.
    for (const char16_t unit : std::u16string(u"1,3-56"))
        channels.SendMessage(WM_CHAR, unit);
    EXPECT_EQ(channels.GetText(), u"1,3-5");
    channels.SetText(u"7");
    EXPECT_EQ(channels.GetTextLen(), 1);
}

TEST_F(OwlComboBoxTest, TheUsersChoiceReachesTheComboBoxObjectAndThenItsDialog)
{
    TComboPane pane(&frame, &module);
    ASSERT_TRUE(pane.Create());
    pane.mTypes->AddString(u"Samplix");
    pane.mTypes->AddString(u"Samplix and TR Recurra Pod");
    pane.mTypes->SetSelIndex(0);
    // The key acts as the user's choice and moves the selection from 0 to 1. Selecting item 0
    // beforehand gives it a known start and notes nothing in the list.
    pane.mTypes->SendMessage(WM_KEYDOWN, VK_DOWN);
    EXPECT_EQ(TRecordingCombo::sHeard, (std::vector<std::u16string>{u"combo", u"pane Samplix and TR Recurra Pod"}));
}

} // namespace
