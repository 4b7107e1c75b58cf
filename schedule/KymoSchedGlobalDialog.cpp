// Opening the settings dialog: choosing the hardware type when nothing is set up, the
// eight-file limit of a loaded schedule, and afterwards the edited record taken into the run
// state, the host told of a changed schedule and the hardware-type object rebuilt.
#include "hardware/TRSchedPodProxy.h"
#include "host/api/HostIds.h"
#include "host/api/IKymoDocumentEnum.h"
#include "hostclient/LoadResourceString.h"
#include "hostclient/MessageBoxParent.h"
#include "hostclient/ModuleInstance.h"
#include "platform/com/ComPtr.h"
#include "platform/win32/MessageBox.h"
#include "schedule/KymoSchedGlobal.h"
#include "ui/SchedMiniwinBase.h"
#include "ui/SettingsDialog.h"

#include <cmath>

namespace KymoRecurra {

namespace {

constexpr UINT kCaptionId = 205;
constexpr UINT kCloseFilesQuestionId = 206;
constexpr UINT kCanceledByUserId = 242;
constexpr UINT kCannotLoadId = 219;
// Times and volts closer than this are the same.
constexpr double kSameValue = 0.001;

// Returns the identifier of the button pressed, so a caller that asks a question compares the
// result with IDYES. The caption is the same for each box; only text and style vary.
int ShowBox(UINT textId, UINT style)
{
    VYR::String text;
    VYR::String caption;
    LoadResourceString(text, GetModuleInstance(), textId, true);
    LoadResourceString(caption, GetModuleInstance(), kCaptionId, true);
    return MessageBoxW(GetMessageBoxParent(), text.c_str(), caption.c_str(), style);
}

// The limit itself is excluded: 2.0 and 2.0005 differ by 0.0005 and match, while 2.0 and 2.002 do
// not. A NaN on either side matches nothing, so such a record counts as changed.
bool Close(double a, double b)
{
    return std::fabs(a - b) < kSameValue;
}

// Compares field by field and stops at the first difference. Only two records of type 0 can match;
// for another type the answer is false even against an exact copy, which the caller reads as
// changed.
bool SameSchedule(const SchedSettingsEntry& a, const SchedSettingsEntry& b)
{
    if (a.mHwType != 0 || b.mHwType != 0)
        return false;
    if (!(a.mSummary == b.mSummary) || a.mBaselineOn != b.mBaselineOn || a.mFromOn != b.mFromOn ||
        a.mEveryDay != b.mEveryDay || a.mForDays != b.mForDays)
        return false;
    if (a.mAutosave != b.mAutosave || a.mAddComments != b.mAddComments || a.mForceEndTime != b.mForceEndTime ||
        a.mSingleDocRecording != b.mSingleDocRecording || a.mTxAlwaysActive != b.mTxAlwaysActive ||
        a.mShowFullPath != b.mShowFullPath)
        return false;
    if (!Close(a.mBaselineVolts, b.mBaselineVolts) || !Close(a.mRecordTime.mSeconds, b.mRecordTime.mSeconds) ||
        !Close(a.mEveryTime.mSeconds, b.mEveryTime.mSeconds) || !Close(a.mGap, b.mGap) ||
        !Close(a.mCycleSpan, b.mCycleSpan) || !Close(a.mFromTime.mSeconds, b.mFromTime.mSeconds) ||
        !Close(a.mToTime.mSeconds, b.mToTime.mSeconds))
        return false;
    if (!(a.mTxBitset == b.mTxBitset) || a.mSpareValue != b.mSpareValue)
        return false;
    // Of each row only the selection and the transmitter number count. A different path or
    // document pointer alone does not make the schedule a changed one.
    for (std::size_t i = 0; i < SchedSettings::kFileCount; ++i) {
        if (a.mFiles[i].mSelected != b.mFiles[i].mSelected || a.mFiles[i].mTxNumber != b.mFiles[i].mTxNumber)
            return false;
    }
    return true;
}

} // namespace

// The range at other must be at least as long as the first one, since only first is checked
// against an end. An empty range compares equal.
bool SchedRecordsEqual(std::vector<SchedSettingsEntry>::const_iterator first,
                       std::vector<SchedSettingsEntry>::const_iterator last,
                       std::vector<SchedSettingsEntry>::const_iterator other)
{
    for (; first != last; ++first, ++other) {
        if (!SameSchedule(*first, *other))
            return false;
    }
    return true;
}

// The return code alone gives the answer; the flag filled in by the call is not consulted.
bool KymoSchedGlobal::IsPanelOpen()
{
    VARIANT_BOOL open = VARIANT_FALSE;
    return mProxy != nullptr && mProxy->IsMiniwinOpen(0, &open) == S_OK;
}

// Asks through a temporary pod object, so mProxy stays in place unless a row's data file reports
// at least one pod. The first hit sets the type, and the test at the top of the loop then ends the
// search. Without a hit nothing changes.
void KymoSchedGlobal::ChoosePodTypeWhenFound()
{
    TRSchedPodProxy probe(this, &mEntries);
    for (const SchedFileSlot& row : mFiles) {
        if (mHwType == kHwTypeTRPod)
            break;
        int count = 0;
        if (row.mDocumentIface == nullptr || !probe.GetHardwareCount(row.mDocumentIface, &count) || count <= 0)
            continue;
        InstallTRSchedPodProxy();
        mHwType = kHwTypeTRPod;
        mAddComments = true;
    }
}

// The caller owns the new object. It is given the addresses of the engine and of mEntries rather
// than copies, so it must not be used after the engine is gone.
std::unique_ptr<HwTypeProxyBase> KymoSchedGlobal::NewHwTypeProxy(std::int32_t hwType)
{
    // The stimulator runs with the plain object.
    if (hwType == kHwTypeTRPod)
        return std::make_unique<TRSchedPodProxy>(this, &mEntries);
    return std::make_unique<HwTypeProxyBase>(this, &mEntries);
}

// S_OK means that at least one document was there and each one closed. The first other result ends
// the loop and is handed on unchanged, which lets the caller tell S_FALSE from a failure.
// Documents closed before that stay closed, and an empty list gives E_FAIL.
HRESULT KymoSchedGlobal::CloseAllHostDocuments()
{
    if (mDocManager == nullptr)
        return E_FAIL;
    ComPtr<IKymoDocumentEnum> documents;
    if (FAILED(mDocManager->EnumDocuments(documents.Out())) || !documents)
        return E_FAIL;
    // The enumerator holds the documents as they were: closing one does not disturb it.
    HRESULT result = E_FAIL;
    ComPtr<IUnknown> document;
    ULONG fetched = 0;
    while (documents->Next(1, document.Out(), &fetched) == S_OK && fetched == 1 && document) {
        result = mDocManager->CloseDocument(document.Get(), 0);
        document.Reset();
        if (result != S_OK)
            break;
    }
    return result;
}

// Adds the documents already open to the selected rows that still have none; a row with a document
// is left out because the host's count covers it. With the limit of eight, 5 open and 3 waiting
// pass, while 6 and 3 make 9 and bring up the question. False means the dialog must not open.
bool KymoSchedGlobal::MakeRoomForScheduleFiles()
{
    LONG open = 0;
    if (mDocManager != nullptr && FAILED(mDocManager->GetDocumentCount(&open)))
        open = 0;
    LONG waiting = 0;
    for (const SchedFileSlot& row : mFiles)
        waiting += row.mSelected && row.mDocument == nullptr ? 1 : 0;
    if (open + waiting <= static_cast<LONG>(kFileCount))
        return true;
    if (ShowBox(kCloseFilesQuestionId, MB_YESNOCANCEL | MB_ICONQUESTION) != IDYES)
        return false;
    const HRESULT closed = CloseAllHostDocuments();
    if (closed == S_OK)
        return true;
    ShowBox(closed == S_FALSE ? kCanceledByUserId : kCannotLoadId, MB_OK | MB_ICONHAND);
    return false;
}

// The dialog edits the records, the type and the panel flag in place through pointers. OK copies
// the chosen record into the run state, any other result restores the type and the comment flag,
// and both paths then rebuild the proxy and the rows.
void KymoSchedGlobal::OpenSettingsDialog()
{
    if (mRunning)
        return;
    // Taken before the type is chosen below, so cancelling also undoes that choice, and a type
    // found by the search counts as a change on OK.
    const std::int32_t hwTypeBefore = mHwType;
    const bool addCommentsBefore = mAddComments;
    const bool txAlwaysActiveBefore = mTxAlwaysActive;
    const bool autosaveBefore = mAutosave;

    // Nothing set up yet: the type follows the hardware of the open data files.
    if (!mScheduleLoaded && !(mRecordTime > 0.0)) {
        if (mHwType != kHwTypeTRPod) {
            ChoosePodTypeWhenFound();
        } else {
            InstallNoneProxy();
            mHwType = kHwTypeNone;
            mAddComments = false;
        }
    }

    // Done before the snapshot: the comparison includes mAddComments, and aligning the records
    // later would look like an edit by the user.
    for (SchedSettingsEntry& entry : mEntries)
        entry.mAddComments = mAddComments;
    const std::vector<SchedSettingsEntry> before = mEntries;

    if (!MakeRoomForScheduleFiles())
        return;

    HWND parent = nullptr;
    if (mHostApp != nullptr)
        mHostApp->GetMainWindow(&parent);
    int result = IDCANCEL;
    {
        SettingsDialog dialog(parent, SettingsDialog::kResourceId, this, &mEntries, &mShowPanel, &mHwType,
                              GetModuleInstance());
        result = dialog.Execute();
    }
    // A type that the records cannot index runs as the plain one.
    if (mHwType < 0 || static_cast<std::size_t>(mHwType) >= mEntries.size())
        mHwType = kHwTypeNone;

    if (result == IDOK) {
        const SchedSettingsEntry& record = mEntries[static_cast<std::size_t>(mHwType)];
        mRecordTime = record.mRecordTime.mSeconds;
        mElapsed = 0.0;
        mGap = record.mGap;
        mCountdown = record.mCycleSpan;
        mBaselineOn = record.mBaselineOn;
        mBaselineVolts = record.mBaselineVolts;
        mFromOn = record.mFromOn;
        mFromTime = record.mFromTime;
        mToTime = record.mToTime;
        mForceEndTime = record.mForceEndTime;
        mAddComments = record.mAddComments;
        mTxAlwaysActive = record.mTxAlwaysActive;
        // The every-day flag overrides the stored number of days.
        mForDays = record.mEveryDay ? kEveryDay : record.mForDays;
        mEvery = record.mEveryTime.mSeconds;
        mEveryRemaining = mEvery;
        OnHardwareChanged();
        if (mRunning) {
            StopRecording();
            mRunning = false;
        }
        // NextTransmitter increments before it reads, so -1 makes the first active slot the next
        // one.
        mActiveIndex = -1;
        // The size test has to come first, because SchedRecordsEqual does not check the end of the
        // second range.
        const bool changed = before.size() != mEntries.size() ||
                             !SchedRecordsEqual(before.begin(), before.end(), mEntries.begin()) ||
                             mHwType != hwTypeBefore || mAutosave != autosaveBefore;
        // Switching autosave on counts as a change and sends the message; switching it off is a
        // change too, but sends nothing.
        if (changed && mAutosave)
            SendMessage(MessageRecord{kMsgSaveDataFile, 0});
        mPanelShown = mShowPanel;
    } else {
        mHwType = hwTypeBefore;
        // The earlier type can itself lie outside the records, so it needs the same check before
        // it is used as an index below.
        if (mHwType < 0 || static_cast<std::size_t>(mHwType) >= mEntries.size())
            mHwType = kHwTypeNone;
        mAddComments = addCommentsBefore;
    }

    // The old object goes with its panel; what the panel's end does to the flags is undone.
    const bool showPanel = mShowPanel;
    const bool panelShown = mPanelShown;
    ReplaceProxy(NewHwTypeProxy(mHwType));
    mShowPanel = showPanel;
    mPanelShown = panelShown;
    // A start takes it from the record again.
    mTxAlwaysActive = txAlwaysActiveBefore;

    mRunner->ForgetControl(); // the rows change
    // The engine works on its own copy of the rows; OnDocumentRenamed keeps the paths in both
    // places in step.
    mFiles = mEntries[static_cast<std::size_t>(mHwType)].mFiles;

    // Without a record time there is no schedule to show, so the panel is left alone.
    if (mRecordTime > 0.0) {
        ShowPanel(mPanelShown && mShowPanel);
        if (mShowPanel) {
            if (SchedMiniwinBase* panel = OpenMiniwin())
                panel->ResetDisplay();
        }
    }
}

// Only whether target is null matters: without one, a host with no open document gets a new one
// first. The file is loaded straight into mHwType and mEntries, so cancelling the dialog falls
// back to the loaded type. S_OK says that the file was loaded, not that the user confirmed the
// dialog.
HRESULT KymoSchedGlobal::OpenScheduleFile(IUnknown* /*ignored*/, const VYR::String& path, IUnknown* target)
{
    if (target == nullptr) {
        if (mDocManager == nullptr)
            return E_FAIL;
        LONG open = 0;
        if (FAILED(mDocManager->GetDocumentCount(&open)))
            open = 0;
        if (open == 0) {
            ComPtr<IUnknown> created;
            if (FAILED(mDocManager->NewDocument(0, created.Out())) || !created)
                return E_FAIL;
        }
    }
    if (!LoadScheduleFile(path, &mHwType, &mEntries))
        return E_FAIL;
    OpenSettingsDialog();
    return S_OK;
}

} // namespace KymoRecurra
