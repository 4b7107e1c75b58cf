// The item-value array's growth, and the typed combo box that maps its entries to values
// whatever their place or text.
#include "ControlTestFrame.h"

#include "controls/CArrayCtor.h"
#include "controls/TypedComboBox.h"
#include "platform/win32/ComboBox.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

TEST(CArrayCtorTest, GrowsByHalfFromTheMinimumAndKeepsTheOrder)
{
    CArrayCtor<ULONG, 1, 1> values;
    EXPECT_EQ(values.GetCapacity(), 0u);
    EXPECT_EQ(values.GetCount(), 0u);
    std::vector<ULONG> capacities;
    for (ULONG i = 0; i < 20; ++i) {
        EXPECT_EQ(values.Add(i * 7), i * 7);
        // Notes a capacity only when it changes, so the list ends up holding the growth steps: 8,
        // then 8 + 4, 12 + 6 and 18 + 9, which has room for all 20 values.
        if (capacities.empty() || capacities.back() != values.GetCapacity())
            capacities.push_back(values.GetCapacity());
    }
    EXPECT_EQ(capacities, (std::vector<ULONG>{8, 12, 18, 27}));
    for (ULONG i = 0; i < 20; ++i)
        EXPECT_EQ(values[i], i * 7);

    // Growing by hand changes the capacity alone; the count stays 20 and the last value is still
    // 19 x 7 = 133.
    values.Reallocate(40);
    EXPECT_EQ(values.GetCapacity(), 40u);
    EXPECT_EQ(values.GetCount(), 20u);
    EXPECT_EQ(values[19], 133u);
}

enum TTestType : std::int32_t { kPlain = 0, kPod = 1, kStimulator = 2 };

class TypedComboBoxTest : public ControlTestBase {
protected:
    void Make(DWORD style = CBS_DROPDOWNLIST)
    {
        // The frame comes first because the combo box needs it as parent, and the combo box is
        // attached by its id before Create makes the windows.
        frame = std::make_unique<TControlTestFrame>(
            std::vector<TemplateChild>{{WC_COMBOBOXW, 1111, {10, 10, 200, 100}, style | WS_VSCROLL}});
        combo = new VYRControls::TypedComboBox<TTestType>(frame.get(), 1111, 255);
        // A failed ASSERT here leaves only Make, not the test that called it.
        ASSERT_TRUE(frame->Create());
    }
    void TearDown() override
    {
        frame.reset();
        ControlTestBase::TearDown();
    }

    std::unique_ptr<TControlTestFrame> frame;
    VYRControls::TypedComboBox<TTestType>* combo = nullptr;
};

TEST_F(TypedComboBoxTest, EachEntryKeepsItsValueEvenInASortedList)
{
    Make(CBS_DROPDOWNLIST | CBS_SORT);
    EXPECT_EQ(combo->AddItem(u"Samplix and TR Recurra Pod", kPod), 0);
    // "Samplix" would sort before the longer text, so index 1 shows that the entry was appended
    // despite CBS_SORT and still lines up with the value array.
    EXPECT_EQ(combo->AddItem(u"Samplix", kPlain), 1) << "at the end, where its value goes";
    EXPECT_EQ(combo->GetString(1), u"Samplix");

    // Starts at a value the list lacks, so a failed GetSelected that wrote to it anyway would
    // show.
    TTestType chosen = kStimulator;
    EXPECT_FALSE(combo->GetSelected(chosen)) << "nothing selected yet";
    EXPECT_EQ(chosen, kStimulator);
    EXPECT_EQ(combo->Select(kPlain), 1);
    ASSERT_TRUE(combo->GetSelected(chosen));
    EXPECT_EQ(chosen, kPlain);
    // A failed Select also drops the selection made before it.
    EXPECT_EQ(combo->Select(kStimulator), -1) << "a type the list does not offer selects nothing";
    EXPECT_EQ(combo->GetSelIndex(), -1);
    EXPECT_FALSE(combo->GetItem(2, chosen));

    // Filled anew, as the settings dialog does after a Load: the values start over too.
    combo->ClearList();
    EXPECT_EQ(combo->GetItemValues().GetCount(), 0u);
    combo->AddItem(u"Samplix", kPlain);
    combo->AddItem(u"Samplix and TR Recurra Pod", kPod);
    // The entries went in the other way round this time, so values left from the first filling
    // would give 0.
    EXPECT_EQ(combo->Find(kPod), 1);
    EXPECT_EQ(combo->GetItemValues().GetCount(), 2u);
}

TEST_F(TypedComboBoxTest, TheUsersPickReadsBackTheEntrysValue)
{
    Make();
    combo->AddItem(u"Samplix", kPlain);
    combo->AddItem(u"Samplix and TR Recurra Pod", kPod);
    combo->Select(kPlain);
    // Sent as a key message so that the selection moves from entry 0 to 1 without passing through
    // Select.
    combo->SendMessage(WM_KEYDOWN, 0x28); // the down arrow
    TTestType chosen = kPlain;
    ASSERT_TRUE(combo->GetSelected(chosen));
    EXPECT_EQ(chosen, kPod);
}

} // namespace
