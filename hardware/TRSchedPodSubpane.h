// The pod type's data-file sub-pane inside the settings dialog: the plain sub-pane's rows, each
// with the transmitter (Tx 1 to Tx 12) that records into its data file and a battery button of
// that transmitter, both live while the row is checked; "T&x always active"; and the battery
// test of every checked row (Run, and Stop in its place while the test runs). Built from
// template 159 by the pod type's CreateSubpane.
#pragma once

#include "controls/TwoStateCheckBox.h"
#include "hardware/BatteryButton.h"
#include "hardware/BatteryTestRows.h"
#include "hardware/NoneHwTypeSubpane.h"
#include "platform/owl/ComboBox.h"

#include <array>
#include <memory>

namespace KymoRecurra {

class TRSchedPodSubpane : public NoneHwTypeSubpane {
public:
    static constexpr int kTemplateId = 159;
    static constexpr int kTxCount = 12;
    // Row i's transmitter list, beside its check box, and the place of its battery button.
    static constexpr std::array<int, kRowCount> kRowTxLists = {1116, 1118, 1120, 1122, 1124, 1126, 1128, 1130};
    static constexpr std::array<int, kRowCount> kRowBatteryPlaces = {1079, 1080, 1081, 1082,
                                                                     1083, 1084, 1085, 1086};
    static constexpr int kRunBatteryTest = 1168;
    static constexpr int kStopBatteryTest = 11;
    static constexpr int kTxAlwaysActive = 1076;

    // As the plain sub-pane, for the pod type's record.
    TRSchedPodSubpane(HWND parent, KymoSchedGlobal* global, ISchedGlobalSettings* settings,
                      std::vector<SchedSettingsEntry>* entries, owl::TModule* module);
    ~TRSchedPodSubpane() override;

    // Stops a battery test and puts the pod to rest, then answers as the plain sub-pane.
    bool CanClose() override;
    // The plain sub-pane's rows with their transmitters and "T&x always active".
    void LoadRows() override;
    void StoreRows() override;
    // The plain sub-pane's marker and revalidation; the row's list and battery button live
    // while it is checked, the button on the listed transmitter; Run offered while a row is
    // checked and the host does not sample.
    void UpdateRow(int row) override;

    std::array<std::unique_ptr<owl::TComboBox>, kRowCount> mTxLists;
    // Children of the pane, at their rows' places; ids 1079 to 1086, as the places.
    std::array<std::unique_ptr<BatteryButton>, kRowCount> mBatteryButtons;
    std::unique_ptr<TwoStateCheckBox> mTxAlwaysActiveBox;
    BatteryTestRows mTests;

    DECLARE_RESPONSE_TABLE(TRSchedPodSubpane);

protected:
    void SetupWindow() override;
    void ShowRowFile(std::size_t row, bool open) override;

private:
    // Each battery button moved onto its place, which hides; Stop onto Run.
    void PlaceTestControls();

    template <int Row> void EvTxChanged() { UpdateRow(Row); }
    void EvBatteryButtonClicked() { mTests.OnBatteryButtonClicked(); }
    void EvRunOrStopClicked() { mTests.RunOrStop(); }
    void EvTimer(UINT id);
};

} // namespace KymoRecurra
