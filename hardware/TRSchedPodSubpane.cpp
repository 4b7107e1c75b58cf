#include "hardware/TRSchedPodSubpane.h"

#include "platform/win32/Window.h"
#include "ui/SettingsDialog.h"

#include <string>

namespace KymoRecurra {

TRSchedPodSubpane::TRSchedPodSubpane(HWND parent, KymoSchedGlobal* global, ISchedGlobalSettings* settings,
                                     std::vector<SchedSettingsEntry>* entries, owl::TModule* module)
    : NoneHwTypeSubpane(parent, kTemplateId, global, settings, kHwTypeTRPod, entries, module)
{
    for (std::size_t row = 0; row < kRowCount; ++row)
        mTxLists[row] = std::make_unique<owl::TComboBox>(this, kRowTxLists[row]);
}

TRSchedPodSubpane::~TRSchedPodSubpane() = default;

SchedSettingsEntry& TRSchedPodSubpane::PodRecord()
{
    return (*mEntries)[kHwTypeTRPod];
}

void TRSchedPodSubpane::SetupWindow()
{
    NoneHwTypeSubpane::SetupWindow();
    for (std::size_t row = 0; row < kRowCount; ++row) {
        owl::TComboBox& list = *mTxLists[row];
        list.ClearList();
        for (int tx = 1; tx <= kTxCount; ++tx) {
            const std::string number = std::to_string(tx);
            list.AddString((u"Tx " + std::u16string(number.begin(), number.end())).c_str());
        }
        const std::int32_t tx = PodRecord().mFiles[row].mTxNumber;
        list.SetSelIndex(tx >= 0 && tx < kTxCount ? tx : 0);
    }
    ShowTxLists();
}

void TRSchedPodSubpane::ShowTxLists()
{
    for (std::size_t row = 0; row < kRowCount; ++row) {
        // The row's own style: the pane may not show yet.
        const bool listed = (static_cast<DWORD>(GetWindowLongW(mRows[row].mCheck->GetHandle(), GWL_STYLE)) & WS_VISIBLE) != 0;
        mTxLists[row]->ShowWindow(listed ? SW_SHOW : SW_HIDE);
        mTxLists[row]->EnableWindow(listed && mRows[row].mCheck->GetCheck() == BST_CHECKED);
    }
}

bool TRSchedPodSubpane::CanClose()
{
    const bool valid = NoneHwTypeSubpane::CanClose();
    for (std::size_t row = 0; row < kRowCount; ++row) {
        const int chosen = mTxLists[row]->GetHandle() != nullptr ? mTxLists[row]->GetSelIndex() : -1;
        if (chosen >= 0)
            PodRecord().mFiles[row].mTxNumber = chosen;
    }
    return valid;
}

bool TRSchedPodSubpane::Find(owl::TEventInfo& info)
{
    const bool handled = NoneHwTypeSubpane::Find(info);
    if (info.message != WM_COMMAND || info.atChild)
        return handled;
    for (std::size_t row = 0; row < kRowCount; ++row) {
        if (info.code == BN_CLICKED && static_cast<int>(info.id) == kRowChecks[row]) {
            ShowTxLists();
            return handled;
        }
        if (info.code == CBN_SELCHANGE && static_cast<int>(info.id) == kRowTxLists[row]) {
            if (mDialog != nullptr)
                mDialog->Revalidate();
            return true;
        }
    }
    return handled;
}

} // namespace KymoRecurra
