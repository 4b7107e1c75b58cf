// The stimulator's page of the settings dialog: a check box for the baseline voltage and a
// field for its value, 0.001 V to 10 V, kept in the stimulator's schedule record. A value out
// of range is marked while it is typed; the page then refuses to close, as it does while a
// selected data-file row has no open data file. The record takes the values only when the
// page agrees to close (CanClose).
#pragma once

#include "controls/DoubleEdit.h"
#include "controls/ErrorProvider.h"
#include "controls/TwoStateCheckBox.h"
#include "hardware/HwTypeSubpaneBase.h"
#include "schedule/SchedSettingsEntry.h"

#include <vector>

namespace KymoRecurra {

class SXStimHwTypeSubpane : public HwTypeSubpaneBase {
public:
    static constexpr int kBaselineCheckId = 1079;
    static constexpr int kBaselineEditId = 1099;
    static constexpr int kBaselineErrorId = 1154;
    static constexpr double kMinVolts = 0.001;
    static constexpr double kMaxVolts = 10.0;

    // The record edited is (*entries)[kHwTypeSXStim]; `entries` is not owned. The fifth value
    // is not used.
    SXStimHwTypeSubpane(HWND parent, owl::TResId resourceId, KymoSchedGlobal* global, ISchedGlobalSettings* settings,
                        int unused, std::vector<SchedSettingsEntry>* entries, owl::TModule* module);
    ~SXStimHwTypeSubpane() override;

    // No data-file rows are shown.
    void RefreshFileNames() override {}

    // False, after telling the user, while the box is checked and the value is out of range
    // (the invalid-settings warning) or a selected row has no open data file (a message).
    // Otherwise the box and the value, rounded to the edit's significant digits, go into the
    // record, also with the box clear (a value too large for a double leaves the record's),
    // before the dialog's own check.
    bool CanClose() override;

    std::vector<SchedSettingsEntry>* mEntries;
    // Children of the page's window object, which deletes them.
    TwoStateCheckBox* mBaselineCheck;
    DoubleEdit* mBaselineEdit;
    VYRControls::ErrorProvider* mBaselineError;
    bool mUpdating = false; // the window is being set up
    bool mSetUp = false;    // before that, a changed value is not checked

protected:
    void SetupWindow() override;

private:
    // The record edited, or null when the engine's list has no stimulator record.
    SchedSettings* Record() const;
    void BaselineClicked();
    void BaselineChanged();
    // Marks the value when the validator refuses it.
    void CheckBaseline();
    void ClearError();

    DECLARE_RESPONSE_TABLE(SXStimHwTypeSubpane);
};

} // namespace KymoRecurra
