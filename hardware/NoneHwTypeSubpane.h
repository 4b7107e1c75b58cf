// The data-file sub-pane of the plain hardware type, inside the settings dialog: which of up to
// eight open data files take part in the schedule, and Open and Open All for the files that a
// loaded schedule names but that are not open. Built from template 167 by the plain type's
// CreateSubpane. The controls show the rows; the current record's rows change only in
// StoreRows, which CanClose runs.
#pragma once

#include "controls/ErrorProvider.h"
#include "controls/TBalloonCheckBox.h"
#include "controls/TwoStateCheckBox.h"
#include "hardware/HwTypeSubpaneBase.h"
#include "hostclient/EventTableBuilder.h"
#include "platform/owl/Button.h"
#include "platform/owl/ResponseTable.h"
#include "schedule/SchedSettingsEntry.h"

#include <array>
#include <memory>
#include <vector>

namespace KymoRecurra {

class NoneHwTypeSubpane : public HwTypeSubpaneBase {
public:
    static constexpr int kTemplateId = 167;

    // Control ids of the template; row i's controls are the entries i.
    static constexpr int kGroupBox = 1166;
    static constexpr int kNoFileMarker = 1185;
    static constexpr std::array<int, kRowCount> kRowChecks = {1115, 1117, 1119, 1121, 1123, 1125, 1127, 1129};
    static constexpr std::array<int, kRowCount> kRowOpens = {3, 13, 5, 6, 7, 8, 9, 10};
    static constexpr std::array<int, kRowCount> kRowMarkers = {1175, 1176, 1177, 1178, 1179, 1180, 1181, 1182};
    static constexpr int kShowFullPath = 1075;
    static constexpr int kOpenAll = 12;
    // The settings dialog's Clone All button, which needs a checked row.
    static constexpr int kCloneAllButton = 1167;

    // Nothing is made until Create, from the template `resourceId` of `module`. `entries` are
    // the engine's three records, not owned; the pane edits the one of `hwType`.
    NoneHwTypeSubpane(HWND parent, int resourceId, KymoSchedGlobal* global, ISchedGlobalSettings* settings,
                      TSchedHwType hwType, std::vector<SchedSettingsEntry>* entries, owl::TModule* module);
    ~NoneHwTypeSubpane() override;

    // The settings dialog asks before a type switch, in each revalidation and before OK, Save
    // and Clone All: stores the rows, then false while a checked row has no open file or no
    // file is selected at all, each shown by its marker.
    bool CanClose() override;
    bool EvInitDialog(HWND focus) override;

    void RefreshFileNames() override;
    // The current record into the controls, and the controls into the current record.
    virtual void LoadRows();
    virtual void StoreRows();
    // A row's marker and the dialog's revalidation after the row's check box changed.
    virtual void UpdateRow(int row);
    // Opens the row's stored data file (asking to create it when it is missing) and checks it.
    void OpenRowFile(int row);
    // Opens every listed row's missing file, with the host's progress window.
    void CmOpenAll();

    // One data-file row's controls, children of the pane, owned here.
    struct FileRow {
        std::unique_ptr<VYRControls::TBalloonCheckBox> mCheck;
        std::unique_ptr<owl::TButton> mOpen;
        std::unique_ptr<VYRControls::ErrorProvider> mMarker;
    };

    std::vector<SchedSettingsEntry>* mEntries;
    std::array<FileRow, kRowCount> mRows;
    std::unique_ptr<TwoStateCheckBox> mShowFullPathBox;
    std::unique_ptr<VYRControls::ErrorProvider> mNoFileMarker;
    owl::TButton* mOpenAllButton; // a child of the pane, which deletes it

    HOX_DECLARE_EVENT_TABLE();

protected:
    void SetupWindow() override;
    // The record of mHwType.
    SchedSettingsEntry& Record();
    bool IsSampling();
    // A listed row's further controls, once at setup (`open` tells whether its file is open)
    // and after its file was opened; before the row's UpdateRow.
    virtual void ShowRowFile(std::size_t /*row*/, bool /*open*/) {}

private:
    // Whether the listed row i is shown: it has a stored path or an open file.
    bool IsListed(std::size_t row) const;
    // The row's check box titled and explained from the lists; `unsavedNote` puts the note
    // that the file was never saved in place of a missing saved path.
    void ShowRowTexts(std::size_t row, bool unsavedNote);
    // Open All shown while a listed row has no file, unless the host samples.
    void ShowOpenAllIfMissing();
    void ClearMarker(VYRControls::ErrorProvider& marker);
    void ShowMarker(VYRControls::ErrorProvider& marker, UINT titleId, UINT textId);
    // The settings dialog revalidates and Clone All follows the checked rows.
    void TellDialog();

    template <int Row> void EvRowClicked() { UpdateRow(Row); }
    template <int Row> void EvOpenClicked() { OpenRowFile(Row); }
    void EvShowFullPathClicked() { RefreshFileNames(); }

    DECLARE_RESPONSE_TABLE(NoneHwTypeSubpane);
};

} // namespace KymoRecurra
