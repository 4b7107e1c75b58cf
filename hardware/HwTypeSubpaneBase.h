// The base of the hardware types' settings sub-panes: a child dialog, made from the type's
// template inside the settings dialog, with the engine's pointers and the eight data-file rows'
// texts and documents, filled from the host's open data files and the current record's rows.
// A hardware type owns the sub-pane it built for the settings dialog and deletes it through
// this base; the settings dialog's window is its parent, not its owner.
#pragma once

#include "base/CComObjectRoot.h"
#include "base/String.h"
#include "hostclient/HOXCppEventHandler.h"
#include "platform/com/Unknown.h"
#include "platform/owl/Dialog.h"
#include "platform/owl/Font.h"
#include "schedule/SchedFileSlot.h"
#include "schedule/TSchedHwType.h"

#include <array>
#include <cstdint>
#include <vector>

struct ISchedGlobalSettings;

namespace KymoRecurra {

class KymoSchedGlobal;
class SettingsDialog;

class HwTypeSubpaneBase : public owl::TDialog, public HOXCppEventHandler, public VYR::CComObjectRoot {
public:
    static constexpr std::size_t kRowCount = 8;
    using Rows = std::array<SchedFileSlot, kRowCount>;

    // The window is made by Create, from the template `resourceId` of `module`.
    HwTypeSubpaneBase(HWND parent, owl::TResId resourceId, owl::TModule* module, KymoSchedGlobal* global,
                      ISchedGlobalSettings* settings, TSchedHwType hwType);
    HwTypeSubpaneBase(const HwTypeSubpaneBase&) = delete;
    HwTypeSubpaneBase& operator=(const HwTypeSubpaneBase&) = delete;
    ~HwTypeSubpaneBase() override;

    // Rebuilds the rows' texts after "show full path" or the settings dialog changed what they
    // should show.
    virtual void RefreshFileNames() = 0;

    // The document's title with every ".vyrkym" removed; false when it has no title.
    static bool GetDocumentTitle(LONG reserved, IUnknown* document, VYR::String* out);
    // The document's saved path, or (not preferring it, or never saved) its title with
    // ".vyrkym" appended unless it ends with exactly that; false when it answers neither.
    static bool GetDocumentPath(LONG reserved, IUnknown* document, VYR::String* out, bool preferFullPath);

    // Rebuilds the lists so that list index and row index agree: each row with a stored path
    // keeps its place, and the other open data files, the last opened first, fill the free rows
    // from the top. A free row between filled ones is listed with empty texts. False when the
    // host gives no documents, a document gives no texts, or the other files do not fit into
    // the free rows; the lists are then left as far as they were filled.
    bool RefreshDocumentList(bool preferFullPath, Rows& rows);
    // Opens the row's data file (a new one, when it cannot be found and the user agrees: the
    // question is the sub-pane's) and makes it the row's; the row and its transmitter become
    // active. False without a document.
    bool OpenDataFile(Rows& rows, int row, VYR::String* path, bool preferFullPath);
    // Closes every open host data file: S_OK, the first failure, or E_FAIL when there was
    // none or no host to ask.
    HRESULT CloseAllHostDocuments();

    KymoSchedGlobal* mGlobal = nullptr;
    ISchedGlobalSettings* mSettings = nullptr; // kept for the sub-panes
    SettingsDialog* mDialog = nullptr;         // set by the dialog after CreateSubpane
    std::vector<VYR::String> mNames;           // per listed row: the text shown
    std::vector<VYR::String> mTitles;
    std::vector<VYR::String> mFullPaths;
    std::array<IUnknown*, kRowCount> mDocuments{}; // weak
    std::int32_t mHwType = kHwTypeNone;
    SIZE mDialogUnits{}; // pixels of 4 x 8 dialog units, once MeasureDialogUnits ran
    owl::TDefaultGuiFont mFont;
    owl::TFont mBoldFont; // the face and height of mFont, bold

protected:
    // For the sub-panes' SetupWindow: measures mDialogUnits on the window.
    void MeasureDialogUnits();
};

} // namespace KymoRecurra
