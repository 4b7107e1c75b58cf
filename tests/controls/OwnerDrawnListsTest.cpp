// The handlers of the owner-drawn lists on test controls: the check combo box applying typed
// entry numbers after its wait, on drop-down and on focus loss, and answering its summary as
// its text; the rows' height and look.
#include "ControlTestFrame.h"

#include "controls/OwnerDrawnListLook.h"
#include "controls/TCheckComboBox.h"
#include "platform/gdi/SystemColours.h"
#include "platform/owl/Application.h"
#include "platform/win32/ComboBox.h"
#include "platform/win32/Resource.h"
#include "platform/win32/VisualStyles.h"
#include "platform/win32/WindowSnapshot.h"
#include "support/WindowPicture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Exercises the check combo box and the row drawing inside a real frame window. Typed characters
// reach the combo as WM_CHAR; when it applies them it calls SetItemChecked for the entries and
// notifies the frame, which counts the notifications. For the list box, the frame passes measure
// and draw messages to its look object, and the result is compared by pixel and by picture. The
// combo and the look both need the frame: the combo is attached before Create, the look is made
// after it.
constexpr int kComboId = 1200;
constexpr int kListId = 1201;

// Entry 0 is a header; entries 1 to 5 are the channels 1 to 5.
class TTestCheckCombo : public VYRControls::TCheckComboBox {
public:
    using TCheckComboBox::TCheckComboBox;

    // Indexed like the combo's entries, so slot 0 belongs to the header and channel n is at n. A
    // wrong index makes at() throw in SetItemChecked.
    std::vector<bool> checked = std::vector<bool>(6, false);

protected:
    void SetupWindow() override
    {
        TCheckComboBox::SetupWindow();
        for (const char16_t* text : {u"Channels", u"1", u"2", u"3", u"4", u"5"})
            AddString(text);
    }
    void SetItemChecked(int index, bool on) override { checked.at(static_cast<std::size_t>(index)) = on; }
    // With the header at 0, a typed 1 means entry 1.
    int FirstNumberedItem() const override { return 1; }
    std::u16string SummaryText() const override
    {
        std::u16string summary;
        for (std::size_t i = 1; i < checked.size(); ++i) {
            // Adding i to '0' gives one digit, so this holds for channels up to 9. Entries 2, 4
            // and 5 give "2 4 5", with a space only between numbers.
            if (checked[i])
                summary += (summary.empty() ? u"" : u" ") + std::u16string(1, static_cast<char16_t>(u'0' + i));
        }
        return u"Channels " + summary;
    }
};

// A frame that hears the applied text and lets the look draw its list's rows.
class TListFrame : public TControlTestFrame {
public:
    using TControlTestFrame::TControlTestFrame;

    int applied = 0;
    std::unique_ptr<VYRControls::OwnerDrawnListLook> look;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The notification code is in the high word of wParam. The message is only counted here
        // and still goes on to the base class.
        if (message == WM_COMMAND && HIWORD(wParam) == VYRControls::TCheckComboBox::kTextApplied)
            ++applied;
        // Without a look, both owner-draw messages go to the base class, as in the combo tests.
        if (message == WM_MEASUREITEM && look != nullptr) {
            look->MeasureItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
            return TRUE;
        }
        if (message == WM_DRAWITEM && look != nullptr) {
            const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            // LB_GETTEXT takes no buffer size, so a row must stay under 32 characters; the longest
            // one added below has 29.
            WCHAR text[32] = {};
            SendMessageW(item.hwndItem, LB_GETTEXT, item.itemID, reinterpret_cast<LPARAM>(text));
            // The row number picks the kind: 0 is the header, 1 and 2 are plain entries, 3 is a
            // checked entry and 4 an unchecked one.
            if (item.itemID == 0)
                look->DrawHeader(item, text);
            else if (item.itemID < 3)
                look->DrawEntry(item, text);
            else
                look->DrawCheckEntry(item, text, item.itemID == 3);
            return TRUE;
        }
        return TControlTestFrame::WindowProc(message, wParam, lParam);
    }
};

class OwnerDrawnListsTest : public ControlTestBase {
protected:
    void MakeCombo()
    {
        frame = std::make_unique<TListFrame>(std::vector<TemplateChild>{
            {WC_COMBOBOXW, kComboId, {10, 10, 150, 100}, CBS_DROPDOWN | CBS_HASSTRINGS | WS_VSCROLL}});
        // Built before Create, so that it takes over the template's child with this id when the
        // frame sets up its children. The frame, as its OWL parent, deletes it.
        combo = new TTestCheckCombo(frame.get(), kComboId);
        ASSERT_TRUE(frame->Create());
    }
    void Type(const std::u16string& text)
    {
        for (const char16_t unit : text)
            combo->SendMessage(WM_CHAR, unit);
    }
    void TearDown() override
    {
        // The frame goes before the base fixture is torn down; combo dangles from here on.
        frame.reset();
        ControlTestBase::TearDown();
    }

    std::unique_ptr<TListFrame> frame;
    TTestCheckCombo* combo = nullptr;
};

TEST_F(OwnerDrawnListsTest, TypedNumbersAreAppliedOnceTheWaitRunsOut)
{
    MakeCombo();
    Type(u"2,4-");
    RunFor(1500);
    // The text is now "2,4-5": entry 2 and the range 4 to 5. The 1500 already waited no longer
    // count, so the text is applied 2000 after this key.
    Type(u"5"); // each edit starts the wait again
    EXPECT_TRUE(combo->IsTextEdited());
    RunFor(1999);
    EXPECT_EQ(frame->applied, 0);
    RunFor(1);
    EXPECT_EQ(frame->applied, 1);
    EXPECT_EQ(combo->checked, (std::vector<bool>{false, false, true, false, true, true}));
    EXPECT_FALSE(combo->IsTextEdited());
    RunFor(5000);
    EXPECT_EQ(frame->applied, 1) << "the wait ran once";

    // The box answers its summary, cut to the caller's buffer.
    EXPECT_EQ(combo->GetText(), u"Channels 2 4 5");
    WCHAR small[9] = {};
    // The count of 9 includes the terminating null, which leaves room for the 8 letters of
    // "Channels". The length below is that of the whole summary: 8 + 1 + 5 = 14.
    EXPECT_EQ(GetWindowTextW(combo->GetHandle(), small, 9), 8);
    EXPECT_EQ(std::u16string(small), u"Channels");
    EXPECT_EQ(GetWindowTextLengthW(combo->GetHandle()), 14);
}

TEST_F(OwnerDrawnListsTest, DroppingDownOrLeavingAppliesAWaitingTextAtOnce)
{
    MakeCombo();
    struct Case {
        const char* what;
        const char16_t* typed;
        std::vector<bool> checked;
    };
    // Both cases use the same combo, so the second starts with entry 1 still checked. In the
    // first, "1;3" checks entry 1 and leaves 3 alone.
    const Case cases[] = {
        {"drop-down", u"1;3", {false, true, false, false, false, false}}, // ';' is no list separator here
        {"focus loss", u"all", {false, true, true, true, true, true}},    // the host's word for every channel
    };
    for (const Case& c : cases) {
        combo->SetText(u"");
        ::SetFocus(combo->GetHandle());
        Type(c.typed);
        if (std::string(c.what) == "drop-down")
            combo->ShowList();
        else
            ::SetFocus(frame->GetHandle());
        EXPECT_EQ(combo->checked, c.checked) << c.what;
        // Closes the list the first case opened, so that the next one starts from a closed box.
        combo->HideList();
    }
    EXPECT_EQ(frame->applied, 2);
    // Longer than the wait of 2000, so a timer still running would raise the count.
    RunFor(3000);
    EXPECT_EQ(frame->applied, 2) << "nothing was left waiting";
    combo->ShowList();
    EXPECT_EQ(frame->applied, 2) << "no edit, nothing to apply";
}

TEST_F(OwnerDrawnListsTest, RowsAreMeasuredFromTheItemFontAndDrawnInTheirKinds)
{
    // The theme switch outlives this test, so it is turned back on at the end.
    PlatformVisualStyles::SetAppThemed(false);
    frame = std::make_unique<TListFrame>(std::vector<TemplateChild>{});
    ASSERT_TRUE(frame->Create());
    frame->look = std::make_unique<VYRControls::OwnerDrawnListLook>(frame->GetHandle());
    MEASUREITEMSTRUCT measure{};
    frame->look->MeasureItem(measure);
    // 15 and a quarter of it make 18.75, which becomes 19.
    EXPECT_EQ(measure.itemHeight, 19u) << "a 10-point line of 15 pixels at 96 dpi and a quarter more";
    constexpr int kRow = 19;
    {
        // Language 17 is Japanese. The block ends this application before the list is created,
        // whose rows are expected at the 19 pixels of the first measurement.
        owl::TApplication japanese(MAKELANGID(17, 1));
        MEASUREITEMSTRUCT larger{};
        frame->look->MeasureItem(larger);
        EXPECT_GT(larger.itemHeight, measure.itemHeight) << "12 points for Japanese";
    }

    // A list with fixed owner-drawn rows asks for their height while it is being created, so the
    // frame's look must be set by now. The height holds five rows plus a border pixel above and
    // below: 97.
    HWND list = CreateWindowExW(0, WC_LISTBOXW, u"", WS_CHILD | WS_VISIBLE | WS_BORDER | LBS_OWNERDRAWFIXED |
                                    LBS_HASSTRINGS, 10, 10, 160, 5 * 19 + 2, frame->GetHandle(),
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(kListId)), nullptr, nullptr);
    ASSERT_EQ(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0), kRow);
    for (const char16_t* text : {u"Telemetry", u"Tx 1", u"Tx 2", u"Tx 3 (checked)", u"Tx 4, a name too long to show"})
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    SendMessageW(list, LB_SETCURSEL, 2, 0);
    SetFocus(list);

    PlatformWindows::WindowPicture picture;
    std::string error;
    ASSERT_TRUE(PlatformWindows::SnapshotWindow(frame->GetHandle(), picture, error)) << error;
    // A COLORREF keeps red in the low byte, the picture in the high one of its three, so red and
    // blue change places: 0x0000FF becomes 0xFF0000.
    auto pixel = [](int colour) {
        const COLORREF c = GetSysColor(colour);
        return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
    };
    // The list starts at 10 and its border takes a pixel, so row 0 covers y 11 to 29. The line is
    // on its last row of pixels and starts at x 11 + 2 = 13.
    EXPECT_EQ(picture.At(13, 11 + kRow - 1), 0xC0C0C0u) << "the header's separator line";
    EXPECT_EQ(picture.At(12, 11 + kRow - 1), pixel(COLOR_WINDOW)) << "2 pixels in from the side";
    // Row 2 starts at y 11 + 38 = 49, so y 59 lies inside it.
    EXPECT_EQ(picture.At(100, 11 + 2 * kRow + 10), pixel(COLOR_HIGHLIGHT)) << "the selected entry";
    EXPECT_TRUE(DrawsAsPicture(frame->GetHandle(), "owner-drawn-list"));
    PlatformVisualStyles::SetAppThemed(true);
}

} // namespace
