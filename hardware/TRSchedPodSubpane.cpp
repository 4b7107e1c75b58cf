/*
 * Adds a transmitter list and a battery button to each row of the plain settings sub-pane and
 * hands the battery test to mTests. The constructor makes the control objects, and SetupWindow
 * positions them once their windows exist. LoadRows and StoreRows carry the picks between the
 * lists and the pod type's record, while UpdateRow keeps list, button and test membership in step
 * with the row's check box. The test holds plain pointers to buttons owned here, so it must be
 * stopped and detached before they go.
 */
#include "hardware/TRSchedPodSubpane.h"

#include "hardware/BatteryTestSteps.h"
#include "platform/win32/Window.h"
#include "schedule/KymoSchedGlobal.h"

#include <string>

namespace KymoRecurra {

namespace {

// Digits are plain ASCII, so widening them one by one gives valid UTF-16.
std::u16string TxItem(int tx)
{
    const std::string number = std::to_string(tx);
    return u"Tx " + std::u16string(number.begin(), number.end());
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TRSchedPodSubpane, NoneHwTypeSubpane)
    EV_CHILD_NOTIFY(1116, CBN_SELCHANGE, EvTxChanged<0>),
    EV_CHILD_NOTIFY(1118, CBN_SELCHANGE, EvTxChanged<1>),
    EV_CHILD_NOTIFY(1120, CBN_SELCHANGE, EvTxChanged<2>),
    EV_CHILD_NOTIFY(1122, CBN_SELCHANGE, EvTxChanged<3>),
    EV_CHILD_NOTIFY(1124, CBN_SELCHANGE, EvTxChanged<4>),
    EV_CHILD_NOTIFY(1126, CBN_SELCHANGE, EvTxChanged<5>),
    EV_CHILD_NOTIFY(1128, CBN_SELCHANGE, EvTxChanged<6>),
    EV_CHILD_NOTIFY(1130, CBN_SELCHANGE, EvTxChanged<7>),
    EV_CHILD_NOTIFY(1079, BN_CLICKED, EvBatteryButtonClicked),
    EV_CHILD_NOTIFY(1080, BN_CLICKED, EvBatteryButtonClicked),
    EV_CHILD_NOTIFY(1081, BN_CLICKED, EvBatteryButtonClicked),
    EV_CHILD_NOTIFY(1082, BN_CLICKED, EvBatteryButtonClicked),
    EV_CHILD_NOTIFY(1083, BN_CLICKED, EvBatteryButtonClicked),
    EV_CHILD_NOTIFY(1084, BN_CLICKED, EvBatteryButtonClicked),
    EV_CHILD_NOTIFY(1085, BN_CLICKED, EvBatteryButtonClicked),
    EV_CHILD_NOTIFY(1086, BN_CLICKED, EvBatteryButtonClicked),
    EV_CHILD_NOTIFY(kRunBatteryTest, BN_CLICKED, EvRunOrStopClicked),
    EV_CHILD_NOTIFY(kStopBatteryTest, BN_CLICKED, EvRunOrStopClicked),
    EV_WM_TIMER,
END_RESPONSE_TABLE;
// clang-format on

TRSchedPodSubpane::TRSchedPodSubpane(HWND parent, KymoSchedGlobal* global, ISchedGlobalSettings* settings,
                                     std::vector<SchedSettingsEntry>* entries, owl::TModule* module)
    : NoneHwTypeSubpane(parent, kTemplateId, global, settings, kHwTypeTRPod, entries, module),
      mTxAlwaysActiveBox(std::make_unique<TwoStateCheckBox>(this, kTxAlwaysActive)), mTests(global, this)
{
    const SIZE size = BatteryButton::SizeForGlyph();
    for (std::size_t row = 0; row < kRowCount; ++row) {
        mTxLists[row] = std::make_unique<owl::TComboBox>(this, kRowTxLists[row]);
        // Made at 0, 0 for now; PlaceTestControls moves it once the windows exist.
        auto button = std::make_unique<BatteryButton>(this, global, kRowBatteryPlaces[row], 0, 0, size.cx, size.cy);
        // Shown by UpdateRow once its row is checked.
        button->Attr.Style &= ~WS_VISIBLE;
        // A starting value until UpdateRow sets the row's listed transmitter.
        button->mTx = static_cast<std::int32_t>(row);
        button->mOwnerSubpane = &mTests;
        mTests.mButtons[row] = button.get();
        mBatteryButtons[row] = std::move(button);
    }
}

TRSchedPodSubpane::~TRSchedPodSubpane()
{
    // Without a window there is no timer to kill and nothing to destroy.
    if (GetHandle() != nullptr) {
        // Cancel deletes the pane without asking CanClose: a test of the rows ends here, lest
        // the REMOTE line stay high and the lock held.
        if (mTests.Running() && mGlobal != nullptr)
            mTests.StopAndRest();
        if (mTests.mTestTimer != 0)
            KillTimer(mTests.mTestTimer);
        // The window is destroyed while the members still exist; after this body they are deleted
        // one by one.
        Destroy(2);
    }
    mTests.mTestTimer = 0;
    mTests.mButtons = {};
}

void TRSchedPodSubpane::SetupWindow()
{
    // The plain sub-pane's setup runs the rows' UpdateRow, which finds the Run button.
    NoneHwTypeSubpane::SetupWindow();
    // Comes before ShowRunButton because it looks up the Run and Stop windows for mTests.
    PlaceTestControls();
    mTests.ShowRunButton();
    if (mGlobal != nullptr)
        mTests.mTestDocument = mGlobal->mCurrentDocument;
}

void TRSchedPodSubpane::PlaceTestControls()
{
    for (std::size_t row = 0; row < kRowCount; ++row) {
        // Two children share this id and GetDlgItem returns only one of them, perhaps the button
        // itself, so the loop below looks for the other.
        HWND place = GetDlgItem(kRowBatteryPlaces[row]);
        // The button took the place's id; the place is the other window of that id.
        for (HWND child = ::GetWindow(GetHandle(), GW_CHILD); child != nullptr;
             child = ::GetWindow(child, GW_HWNDNEXT)) {
            if (::GetDlgCtrlID(child) == kRowBatteryPlaces[row] && child != mBatteryButtons[row]->GetHandle())
                place = child;
        }
        // Without a separate place window the button stays where it was made.
        if (place == nullptr || place == mBatteryButtons[row]->GetHandle())
            continue;
        RECT rect{};
        ::GetWindowRect(place, &rect);
        // Child windows are positioned in the parent's client coordinates: a place at screen 310,
        // 220 in a pane whose client area starts at 300, 200 gives 10, 20.
        POINT corner{rect.left, rect.top};
        ::ScreenToClient(GetHandle(), &corner);
        mBatteryButtons[row]->SetWindowPos(nullptr, corner.x, corner.y, 0, 0,
                                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        ::ShowWindow(place, SW_HIDE);
    }
    mTests.mRunButton = GetDlgItem(kRunBatteryTest);
    mTests.mStopButton = GetDlgItem(kStopBatteryTest);
    if (mTests.mRunButton != nullptr && mTests.mStopButton != nullptr) {
        RECT rect{};
        ::GetWindowRect(mTests.mRunButton, &rect);
        // Stop takes Run's position and size, so the two can alternate in one spot.
        POINT corner{rect.left, rect.top};
        ::ScreenToClient(GetHandle(), &corner);
        ::SetWindowPos(mTests.mStopButton, nullptr, corner.x, corner.y, rect.right - rect.left,
                       rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// LoadRows hides the lists; this shows a row's list again, usable only if `open` is true.
void TRSchedPodSubpane::ShowRowFile(std::size_t row, bool open)
{
    mTxLists[row]->ShowWindow(SW_SHOW);
    mTxLists[row]->EnableWindow(open);
}

void TRSchedPodSubpane::LoadRows()
{
    if (mEntries == nullptr)
        return;
    const SchedSettingsEntry& record = Record();
    mTxAlwaysActiveBox->SetCheck(record.mTxAlwaysActive ? BST_CHECKED : BST_UNCHECKED);
    for (std::size_t row = 0; row < kRowCount; ++row) {
        owl::TComboBox& list = *mTxLists[row];
        // Emptied first, or a second load would append the twelve items again.
        list.ClearList();
        for (int tx = 1; tx <= kTxCount; ++tx)
            list.AddString(TxItem(tx).c_str());
        // The record counts from 0 and the items from 1: an mTxNumber of 4 picks "Tx 5".
        list.SetSelIndex(record.mFiles[row].mTxNumber);
        list.ShowWindow(SW_HIDE);
    }
    NoneHwTypeSubpane::LoadRows();
}

void TRSchedPodSubpane::StoreRows()
{
    // The plain rows are stored first, even when there is no entry list for the transmitters.
    NoneHwTypeSubpane::StoreRows();
    if (mEntries == nullptr)
        return;
    SchedSettingsEntry& record = Record();
    record.mTxAlwaysActive = mTxAlwaysActiveBox->IsChecked();
    for (std::size_t row = 0; row < kRowCount; ++row) {
        // A list without a pick keeps the transmitter the record had.
        const int chosen = mTxLists[row]->GetSelIndex();
        if (chosen >= 0)
            record.mFiles[row].mTxNumber = chosen;
    }
}

void TRSchedPodSubpane::UpdateRow(int row)
{
    if (row < 0 || static_cast<std::size_t>(row) >= kRowCount)
        return;
    const auto index = static_cast<std::size_t>(row);
    const bool checked = mRows[index].mCheck->IsChecked();
    mTxLists[index]->EnableWindow(checked);
    BatteryButton& button = *mBatteryButtons[index];
    button.ShowWindow(checked ? SW_SHOW : SW_HIDE);
    const int tx = mTxLists[index]->GetSelIndex();
    // No pick gives a negative index and leaves the button as it was. Otherwise the glyph is
    // renewed only on a change: with "Tx 3" picked, index 2, a button on 0 moves to 2.
    if (tx >= 0 && tx != button.mTx) {
        button.mTx = tx;
        button.ShowStateGlyph();
    }
    // The battery test takes its rows from these flags.
    mTests.mRowInTest[index] = checked;

    NoneHwTypeSubpane::UpdateRow(row);

    HWND run = GetDlgItem(kRunBatteryTest);
    if (run == nullptr)
        return;
    // All rows are looked at, since clearing this one may leave others checked.
    bool anyChecked = false;
    for (const FileRow& fileRow : mRows)
        anyChecked = anyChecked || fileRow.mCheck->IsChecked();
    ::EnableWindow(run, anyChecked && !IsSampling() ? TRUE : FALSE);
}

void TRSchedPodSubpane::EvTimer(UINT id)
{
    // Ticks of other timers are ignored.
    if (id == BatteryTest::kTimerId)
        mTests.Tick();
}

bool TRSchedPodSubpane::CanClose()
{
    // Unlike the destructor, this does not ask whether a test is running. The stop comes before
    // the plain sub-pane's answer, so a test has ended even if closing is then refused.
    mTests.StopAndRest();
    return NoneHwTypeSubpane::CanClose();
}

} // namespace KymoRecurra
