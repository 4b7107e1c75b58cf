/*
 * Shows the record's eight data-file rows as check boxes with an open button and a marker each,
 * and carries the user's choices back. SetupWindow refreshes the base's lists and then loads the
 * controls from the record; opening a file writes the record's row, refreshes the lists and
 * updates the controls; CanClose stores the controls into the record and validates what it stored.
 * A row's state is spread over its controls, the base's lists and the record's slot, all under the
 * same index. UpdateRow sets a row's marker and informs the settings dialog.
 */
#include "hardware/NoneHwTypeSubpane.h"

#include "base/StringOut.h"
#include "hardware/HostProgress.h"
#include "host/api/HostIds.h"
#include "host/api/IKymoDocumentFile.h"
#include "hostclient/ModuleString.h"
#include "platform/com/ComPtr.h"
#include "platform/win32/Window.h"
#include "schedule/KymoSchedGlobal.h"
#include "ui/SettingsDialog.h"

namespace KymoRecurra {

namespace {

constexpr UINT kNotOpenTitle = 116;
constexpr UINT kNotOpenText = 220;
constexpr UINT kNoFileTitle = 224;
constexpr UINT kNoFileText = 222;
constexpr UINT kNotSavedText = 132;
constexpr std::int32_t kRowHoverDelayMs = 500;
// Where the marker of a missing selection goes, in dialog units: beside the last unselected
// row that has a file, or at the top.
constexpr int kNoFileMarkerX = 6;
constexpr int kNoFileMarkerTop = 15;
constexpr int kNoFileMarkerBelowRow = 33;
constexpr int kRowPitch = 18;

std::u16string Loaded(UINT id)
{
    return std::u16string(ModuleString(id).View());
}

// The document's saved path; empty for none, or a document never saved.
std::u16string SavedPathOf(IUnknown* document)
{
    ComPtr<IKymoDocumentFile> file = QueryAs<IKymoDocumentFile>(document, IID_IKymoDocumentFile);
    VYR::String path;
    if (file)
        file->GetPath(VYR::RepOut(path));
    return std::u16string(path.View());
}

} // namespace

// clang-format off
HOX_BEGIN_EVENT_TABLE(NoneHwTypeSubpane)
    ObserverEventEntry(FixedId<0x80000002>),
    ObserverEventEntry(FixedId<kEventDocumentClosed>),
HOX_END_EVENT_TABLE();

// The row comes from the template argument, since the ids give no formula for it: the Open buttons
// run 3, 13, 5, 6 and on to 10. Each id has to be the one its control is built with in the
// constructor.
DEFINE_RESPONSE_TABLE1(NoneHwTypeSubpane, HwTypeSubpaneBase)
    EV_CHILD_NOTIFY(1115, BN_CLICKED, EvRowClicked<0>),
    EV_CHILD_NOTIFY(1117, BN_CLICKED, EvRowClicked<1>),
    EV_CHILD_NOTIFY(1119, BN_CLICKED, EvRowClicked<2>),
    EV_CHILD_NOTIFY(1121, BN_CLICKED, EvRowClicked<3>),
    EV_CHILD_NOTIFY(1123, BN_CLICKED, EvRowClicked<4>),
    EV_CHILD_NOTIFY(1125, BN_CLICKED, EvRowClicked<5>),
    EV_CHILD_NOTIFY(1127, BN_CLICKED, EvRowClicked<6>),
    EV_CHILD_NOTIFY(1129, BN_CLICKED, EvRowClicked<7>),
    EV_CHILD_NOTIFY(3, BN_CLICKED, EvOpenClicked<0>),
    EV_CHILD_NOTIFY(13, BN_CLICKED, EvOpenClicked<1>),
    EV_CHILD_NOTIFY(5, BN_CLICKED, EvOpenClicked<2>),
    EV_CHILD_NOTIFY(6, BN_CLICKED, EvOpenClicked<3>),
    EV_CHILD_NOTIFY(7, BN_CLICKED, EvOpenClicked<4>),
    EV_CHILD_NOTIFY(8, BN_CLICKED, EvOpenClicked<5>),
    EV_CHILD_NOTIFY(9, BN_CLICKED, EvOpenClicked<6>),
    EV_CHILD_NOTIFY(10, BN_CLICKED, EvOpenClicked<7>),
    EV_CHILD_NOTIFY(kShowFullPath, BN_CLICKED, EvShowFullPathClicked),
    EV_CHILD_NOTIFY(kOpenAll, BN_CLICKED, CmOpenAll),
END_RESPONSE_TABLE;
// clang-format on

NoneHwTypeSubpane::NoneHwTypeSubpane(HWND parent, int resourceId, KymoSchedGlobal* global,
                                     ISchedGlobalSettings* settings, TSchedHwType hwType,
                                     std::vector<SchedSettingsEntry>* entries, owl::TModule* module)
    : HwTypeSubpaneBase(parent, resourceId, module, global, settings, hwType), mEntries(entries),
      mShowFullPathBox(std::make_unique<TwoStateCheckBox>(this, kShowFullPath)),
      mNoFileMarker(std::make_unique<VYRControls::ErrorProvider>(this, kNoFileMarker)),
      mOpenAllButton(new owl::TButton(this, kOpenAll))
{
    for (std::size_t i = 0; i < kRowCount; ++i) {
        FileRow& row = mRows[i];
        row.mCheck = std::make_unique<VYRControls::TBalloonCheckBox>(this, kRowChecks[i]);
        row.mOpen = std::make_unique<owl::TButton>(this, kRowOpens[i]);
        row.mMarker = std::make_unique<VYRControls::ErrorProvider>(this, kRowMarkers[i]);
    }
}

NoneHwTypeSubpane::~NoneHwTypeSubpane()
{
    if (GetHandle() != nullptr)
        Destroy(2);
    // The controls leave the pane as they go; the base's window is gone already.
    for (FileRow& row : mRows)
        row = FileRow();
    mNoFileMarker.reset();
    mShowFullPathBox.reset();
}

// Callers check mEntries for null before they ask, as it is not tested here. The hardware type
// serves as the index, so the vector needs an entry for each type that uses this pane.
SchedSettingsEntry& NoneHwTypeSubpane::Record()
{
    return (*mEntries)[static_cast<std::size_t>(mHwType)];
}

bool NoneHwTypeSubpane::IsSampling()
{
    return mGlobal != nullptr && mGlobal->IsSampling();
}

bool NoneHwTypeSubpane::EvInitDialog(HWND focus)
{
    HwTypeSubpaneBase::EvInitDialog(focus);
    return false; // the focus stays with the settings dialog
}

// The size test comes first and guards mFullPaths too, which the base fills to the same length as
// mNames.
bool NoneHwTypeSubpane::IsListed(std::size_t row) const
{
    // The base lists a free row between filled ones with empty texts; it has nothing to show.
    return row < mNames.size() && (mDocuments[row] != nullptr || !mFullPaths[row].IsEmpty());
}

void NoneHwTypeSubpane::SetupWindow()
{
    HwTypeSubpaneBase::SetupWindow();
    // Has to precede ShowRowTexts, which computes widths from these units; with zero units a box
    // would get width 0.
    MeasureDialogUnits();
    const bool sampling = IsSampling();
    for (FileRow& row : mRows) {
        row.mCheck->ShowWindow(SW_HIDE);
        row.mCheck->mHoverDelayMs = kRowHoverDelayMs;
        row.mCheck->mIconResource = nullptr;
        row.mOpen->EnableWindow(!sampling);
    }
    mOpenAllButton->ShowWindow(SW_HIDE);

    if (mEntries != nullptr && RefreshDocumentList(Record().mShowFullPath, Record().mFiles)) {
        // LoadRows hides all the open buttons, so it runs before the loop that shows those of
        // files not yet open.
        LoadRows();
        for (std::size_t i = 0; i < mNames.size(); ++i) {
            if (!IsListed(i))
                continue;
            FileRow& row = mRows[i];
            row.mCheck->ShowWindow(SW_SHOW);
            row.mOpen->ShowWindow(SW_HIDE);
            if (mDocuments[i] == nullptr) {
                row.mCheck->EnableWindow(false);
                row.mOpen->ShowWindow(SW_SHOW);
                if (!sampling)
                    mOpenAllButton->ShowWindow(SW_SHOW);
            }
            ShowRowFile(i, mDocuments[i] != nullptr);
            UpdateRow(static_cast<int>(i));
            ShowRowTexts(i, true);
        }
    }
    // Hidden, yet still in use: LoadRows puts the record's setting into it, and StoreRows and the
    // later refreshes read it back.
    mShowFullPathBox->ShowWindow(SW_HIDE);
}

// The row must lie within the base's lists, as the index is not tested. With 6 pixels for four
// dialog units, the title "run1" gives a width of (4 + 1 + 2) * 6 = 42 pixels.
void NoneHwTypeSubpane::ShowRowTexts(std::size_t row, bool unsavedNote)
{
    VYRControls::TBalloonCheckBox& box = *mRows[row].mCheck;
    const std::u16string title(mTitles[row].View());
    box.SetCaption(title.c_str());
    // Wide enough for the title at four dialog units a character, and the box.
    const int width = static_cast<int>(title.size() + 1 + 2) * mDialogUnits.cx;
    const owl::TRect rect = box.GetWindowRect();
    box.SetWindowPos(nullptr, 0, 0, width, rect.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    box.mTitle = title;
    box.mContent = std::u16string(mFullPaths[row].View());
    // A path of fewer than two characters counts as not saved, and the note then replaces the full
    // path set above.
    if (unsavedNote && SavedPathOf(mDocuments[row]).size() < 2)
        box.mContent = Loaded(kNotSavedText);
}

void NoneHwTypeSubpane::LoadRows()
{
    if (mEntries == nullptr)
        return;
    const SchedSettingsEntry& record = Record();
    mShowFullPathBox->SetCheck(record.mShowFullPath ? BST_CHECKED : BST_UNCHECKED);
    for (std::size_t i = 0; i < kRowCount; ++i) {
        mRows[i].mCheck->SetCheck(record.mFiles[i].mSelected ? BST_CHECKED : BST_UNCHECKED);
        mRows[i].mOpen->ShowWindow(SW_HIDE);
        ClearMarker(*mRows[i].mMarker);
    }
    // A second loop, because UpdateRow leads to TellDialog, which looks at the boxes of all rows;
    // they have to be set before the first call.
    for (std::size_t i = 0; i < kRowCount; ++i)
        UpdateRow(static_cast<int>(i));
}

void NoneHwTypeSubpane::StoreRows()
{
    if (mEntries == nullptr)
        return;
    SchedSettingsEntry& record = Record();
    record.mShowFullPath = mShowFullPathBox->IsChecked();
    for (std::size_t i = 0; i < kRowCount; ++i) {
        SchedFileSlot& slot = record.mFiles[i];
        slot.mSelected = mRows[i].mCheck->IsChecked();
        // Rows beyond the end of the list get an empty path, which replaces what the record held
        // for them.
        slot.mPath = i < mFullPaths.size() ? mFullPaths[i] : VYR::String();
        slot.mDocument = mDocuments[i];
        // Kept without a reference, as every row keeps its document.
        slot.mDocumentIface = QueryAs<IKymoDocument>(mDocuments[i], IID_IKymoDocument).Get();
    }
}

void NoneHwTypeSubpane::ClearMarker(VYRControls::ErrorProvider& marker)
{
    marker.mTitle = VYR::String();
    marker.mContent = VYR::String();
    marker.ShowWindow(SW_HIDE);
}

void NoneHwTypeSubpane::ShowMarker(VYRControls::ErrorProvider& marker, UINT titleId, UINT textId)
{
    marker.mTitle = VYR::String(Loaded(titleId).c_str());
    marker.mContent = VYR::String(Loaded(textId).c_str());
    marker.ShowWindow(SW_SHOW);
}

void NoneHwTypeSubpane::UpdateRow(int row)
{
    if (row < 0 || static_cast<std::size_t>(row) >= kRowCount)
        return;
    const auto index = static_cast<std::size_t>(row);
    FileRow& fileRow = mRows[index];
    ClearMarker(*fileRow.mMarker);
    // Only a checked row without an open document is marked; any earlier marker is cleared first,
    // so an update after unchecking the row or opening its file removes it.
    if (fileRow.mCheck->IsChecked() && mDocuments[index] == nullptr)
        ShowMarker(*fileRow.mMarker, kNotOpenTitle, kNotOpenText);
    TellDialog();
}

void NoneHwTypeSubpane::TellDialog()
{
    if (mDialog == nullptr)
        return;
    mDialog->Revalidate();
    // The sub-pane lies in the settings dialog's window, and so does Clone All.
    HWND cloneAll = ::GetDlgItem(GetParentH(), kCloneAllButton);
    if (cloneAll == nullptr)
        return;
    ::EnableWindow(cloneAll, FALSE);
    bool anyChecked = false;
    for (const FileRow& row : mRows)
        anyChecked = anyChecked || row.mCheck->IsChecked();
    if (anyChecked && !IsSampling())
        ::EnableWindow(cloneAll, TRUE);
}

void NoneHwTypeSubpane::OpenRowFile(int row)
{
    if (row < 0 || static_cast<std::size_t>(row) >= kRowCount || mEntries == nullptr)
        return;
    const auto index = static_cast<std::size_t>(row);
    FileRow& fileRow = mRows[index];
    VYR::String path;
    if (OpenDataFile(Record().mFiles, row, &path, mShowFullPathBox->IsChecked())) {
        fileRow.mCheck->Check();
        fileRow.mCheck->ShowWindow(SW_SHOW);
        fileRow.mCheck->EnableWindow(true);
        fileRow.mOpen->ShowWindow(SW_HIDE);
        ClearMarker(*fileRow.mMarker);
        ShowRowFile(index, true);
        // OpenDataFile changes the record's row but not the text lists, so they are rebuilt before
        // the row's own texts are shown. The refresh can fail and leave a shorter list, hence the
        // test of the index.
        RefreshFileNames();
        if (index < mTitles.size())
            ShowRowTexts(index, true);
    }
    UpdateRow(row);
    ShowOpenAllIfMissing();
}

void NoneHwTypeSubpane::ShowOpenAllIfMissing()
{
    mOpenAllButton->ShowWindow(SW_HIDE);
    if (IsSampling())
        return;
    for (std::size_t i = 0; i < mNames.size(); ++i) {
        if (IsListed(i) && mDocuments[i] == nullptr) {
            mOpenAllButton->ShowWindow(SW_SHOW);
            return;
        }
    }
}

// The setting comes from the check box and not from the record, which receives it only in
// StoreRows. When the lists cannot be rebuilt, the boxes keep the texts they show.
void NoneHwTypeSubpane::RefreshFileNames()
{
    if (mEntries == nullptr || !RefreshDocumentList(mShowFullPathBox->IsChecked(), Record().mFiles))
        return;
    for (std::size_t i = 0; i < mNames.size(); ++i) {
        if (IsListed(i))
            ShowRowTexts(i, false);
    }
}

void NoneHwTypeSubpane::CmOpenAll()
{
    ComPtr<IKymoProgress> progress = CreateHostProgress(u"Open All", u"", u"");
    mOpenAllButton->ShowWindow(SW_HIDE);
    // A new window shows its first percentage, whatever an earlier run showed last.
    int shown = -1;
    // The size is read anew on each turn, since OpenRowFile rebuilds the lists. The first row
    // gives 12.5 percent, cut to 12, and the eighth 100; with three rows listed the last figure is
    // 37.
    for (std::size_t i = 0; i < mNames.size(); ++i) {
        if (IsListed(i) && mDocuments[i] == nullptr)
            OpenRowFile(static_cast<int>(i));
        // Eight rows make 100; the button is not asked, every row is opened.
        ShowPercent(progress.Get(), static_cast<int>(static_cast<double>(i + 1) * 100.0 * 0.125), shown);
    }
}

bool NoneHwTypeSubpane::CanClose()
{
    // The checks below read the record, so the controls are stored first; the record therefore
    // keeps the choices even when closing is refused.
    StoreRows();
    if (mEntries == nullptr)
        return HwTypeSubpaneBase::CanClose();
    const SchedSettingsEntry& record = Record();
    bool invalid = false;
    bool anySelected = false;
    int markerTop = kNoFileMarkerTop;
    for (std::size_t i = 0; i < kRowCount; ++i) {
        const SchedFileSlot& slot = record.mFiles[i];
        ClearMarker(*mRows[i].mMarker);
        const bool hasFile = slot.mDocumentIface != nullptr || slot.mHasPath;
        if (slot.mSelected) {
            if (slot.mDocumentIface == nullptr) {
                ShowMarker(*mRows[i].mMarker, kNotOpenTitle, kNotOpenText);
                invalid = true;
            }
            // A selected row with a stored path counts as a selection although its file is not
            // open; it blocks closing through its own marker, not through the one for a missing
            // selection.
            anySelected = anySelected || hasFile;
        } else if (hasFile) {
            // The last such row wins: for row 2 the top is 33 + 18 * 2 = 69 dialog units.
            markerTop = kNoFileMarkerBelowRow + kRowPitch * static_cast<int>(i);
        }
    }
    if (!anySelected) {
        // Multiplied before the division, so that less is lost to rounding: with units of 6 by 13
        // pixels, x is 6 * 6 / 4 = 9, and a top of 69 gives 69 * 13 / 8 = 112.
        const int x = mDialogUnits.cx * kNoFileMarkerX / 4;
        const int y = markerTop * mDialogUnits.cy / 8;
        mNoFileMarker->SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        ShowMarker(*mNoFileMarker, kNoFileTitle, kNoFileText);
        return false;
    }
    ClearMarker(*mNoFileMarker);
    return !invalid && HwTypeSubpaneBase::CanClose();
}

} // namespace KymoRecurra
