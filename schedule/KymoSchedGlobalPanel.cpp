// Showing and hiding the status panel that the current hardware type owns.
#include "schedule/KymoSchedGlobal.h"
#include "ui/SchedMiniwinBase.h"

namespace KymoRecurra {

// Shows or hides the status panel: showing creates it and rebuilds the lists of active slots and
// transmitters, hiding stops the recordings and closes it, and both end by recording the new
// state.
void KymoSchedGlobal::ShowPanel(bool show)
{
    if (mHostApp == nullptr)
        return;
    if (show) {
        HWND mainWindow = nullptr;
        mHostApp->GetMainWindow(&mainWindow);
        mProxy->CreateMiniwin(0, mainWindow);

        // Rows are read from the record, not from mFiles, so CopyRowsToEntries must have run after
        // a row change.
        const SchedSettingsEntry& record = mEntries[static_cast<std::size_t>(mHwType)];
        mActiveSlots.clear();
        mActiveTxNumbers.clear();
        for (std::int32_t index = 0; index < static_cast<std::int32_t>(kFileCount); ++index) {
            const SchedFileSlot& row = record.mFiles[static_cast<std::size_t>(index)];
            if (row.mSelected && row.mDocument != nullptr) {
                mActiveSlots.push_back(index);
                mActiveTxNumbers.push_back(row.mTxNumber);
            }
        }
        if (SchedMiniwinBase* panel = OpenMiniwin()) {
            panel->SetScheduleText(record.mSummary.Interface());
            if (mHwType == kHwTypeTRPod)
                panel->ShowActiveTransmitters(static_cast<int>(mActiveTxNumbers.size()), mActiveTxNumbers.data());
        }
        mActiveIndex = 0;
    } else if (mProxy->Miniwin() != nullptr) {
        // Must precede the closing, since StopRecording stops the timer through the open panel.
        StopRecording();
        mProxy->CloseMiniwin(0);
    }
    mProxy->ShowMiniwin(0, show ? VARIANT_TRUE : VARIANT_FALSE);
    mShowPanel = show;
    mPanelShown = show;
}

} // namespace KymoRecurra
