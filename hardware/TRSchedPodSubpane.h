// The pod type's data-file sub-pane inside the settings dialog: the plain sub-pane's rows, each
// with the transmitter (Tx 1 to Tx 12) that records into its data file, picked from a list
// beside its check box and enabled while the row is checked. Built from template 159 by the pod
// type's CreateSubpane. The battery buttons and tests of the rows are not here yet.
#pragma once

#include "hardware/NoneHwTypeSubpane.h"
#include "platform/owl/ComboBox.h"

#include <array>
#include <memory>

namespace KymoRecurra {

class TRSchedPodSubpane : public NoneHwTypeSubpane {
public:
    static constexpr int kTemplateId = 159;
    static constexpr int kTxCount = 12;
    // Row i's transmitter list, beside its check box.
    static constexpr std::array<int, kRowCount> kRowTxLists = {1116, 1118, 1120, 1122, 1124, 1126, 1128, 1130};

    // As the plain sub-pane, for the pod type's record.
    TRSchedPodSubpane(HWND parent, KymoSchedGlobal* global, ISchedGlobalSettings* settings,
                      std::vector<SchedSettingsEntry>* entries, owl::TModule* module);
    ~TRSchedPodSubpane() override;

    // The plain sub-pane's answer; the rows' transmitters go into the record beside their rows.
    bool CanClose() override;
    // The plain sub-pane's handling, then the rows' lists: enabled with their rows, and a
    // change of a transmitter revalidates the dialog.
    bool Find(owl::TEventInfo& info) override;

    std::array<std::unique_ptr<owl::TComboBox>, kRowCount> mTxLists;

protected:
    void SetupWindow() override;

private:
    SchedSettingsEntry& PodRecord();
    // Each listed row's list shown and enabled while its row is checked; the others hidden.
    void ShowTxLists();
};

} // namespace KymoRecurra
