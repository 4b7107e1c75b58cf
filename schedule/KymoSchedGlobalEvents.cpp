// What the host tells the engine: data files that open, close, are renamed or saved, the host's
// own commands, monitor mode, hardware changes and the start and end of sampling. The end of a
// recording is where the cycle goes on or restarts. The same table carries the engine's two
// commands and its two own messages.
#include "base/StringOut.h"
#include "host/api/HostIds.h"
#include "host/api/IKymoDocumentFile.h"
#include "hostclient/LoadResourceString.h"
#include "hostclient/MessageBoxParent.h"
#include "hostclient/MessageId.h"
#include "hostclient/ModuleInstance.h"
#include "platform/com/ComPtr.h"
#include "platform/win32/MessageBox.h"
#include "schedule/KymoSchedGlobal.h"
#include "ui/SchedMiniwinBase.h"

#include <cmath>

namespace KymoRecurra {

namespace {

constexpr UINT kPodFailureCaptionId = 195;
constexpr UINT kPodFailureTextId = 196;
// A recording that ended within this of its length ran its full length.
constexpr double kFullLengthTolerance = 1.0;

template <WORD Code> DWORD DocumentMessage()
{
    return MessageIdOf<GUID_HostDocumentEvents, Code>();
}

void ShowStopBox(UINT textId, UINT captionId)
{
    VYR::String text;
    VYR::String caption;
    LoadResourceString(text, GetModuleInstance(), textId, true);
    LoadResourceString(caption, GetModuleInstance(), captionId, true);
    MessageBoxW(GetMessageBoxParent(), text.c_str(), caption.c_str(), MB_OK | MB_ICONHAND);
}

} // namespace

// clang-format off
HOX_BEGIN_EVENT_TABLE(KymoSchedGlobal)
    ObserverEventEntry(FixedId<kEventDocumentOpened>, &KymoSchedGlobal::OnDocumentOpened),
    ObserverEventEntry(FixedId<kEventDocumentClosed>, &KymoSchedGlobal::OnDocumentClosed),
    ObserverEventEntry(FixedId<kEventHostCommand>, &KymoSchedGlobal::OnHostCommand),
    ObserverEventEntry(FixedId<kEventDocumentRenamed>, &KymoSchedGlobal::OnDocumentRenamed),
    ObserverEventEntry(FixedId<kEventDocumentTitleChanged>, &KymoSchedGlobal::OnDocumentRenamed),
    ObserverEventEntry(FixedId<kEventDocumentSaved>, &KymoSchedGlobal::OnDocumentSaved),
    ObserverEventEntry(&DocumentMessage<kDocHardwareChanged>, &KymoSchedGlobal::OnHardwareChanged),
    ObserverEventEntry(&DocumentMessage<kDocOwnHardwareChanged>, &KymoSchedGlobal::OnDocumentHardwareChanged),
    ObserverEventEntry(&DocumentMessage<kDocRecordModeChanged>, &KymoSchedGlobal::OnRecordModeChanged),
    // Claimed for the engine, nothing done.
    ObserverEventEntry(&DocumentMessage<kDocReserved0>),
    ObserverEventEntry(&DocumentMessage<kDocReserved8>, &KymoSchedGlobal::StopOnHostEvent),
    ObserverEventEntry(&DocumentMessage<kDocReserved3>),
    ObserverEventEntry(&DocumentMessage<kDocReserved17>),
    ObserverEventEntry(&DocumentMessage<kDocSamplingStarted>, &KymoSchedGlobal::OnSamplingStarted),
    ObserverEventEntry(&DocumentMessage<kDocSamplingStopped>, &KymoSchedGlobal::OnSamplingStopped),
    CommandStateEntry(&KymoSchedGlobal::SettingsCommandId, &KymoSchedGlobal::OnUpdateSettingsCommand),
    CommandEntry(&KymoSchedGlobal::SettingsCommandId, &KymoSchedGlobal::OnSettingsCommand),
    CommandStateEntry(&KymoSchedGlobal::PanelCommandId, &KymoSchedGlobal::OnUpdatePanelCommand),
    CommandEntry(&KymoSchedGlobal::PanelCommandId, &KymoSchedGlobal::OnPanelCommand),
    MessageEventEntry(&KymoSchedGlobal::OpenSettingsDialogMessageId, &KymoSchedGlobal::OnOpenSettingsDialogMessage),
    MessageEventEntry(&KymoSchedGlobal::OpenPanelMessageId, &KymoSchedGlobal::OnOpenPanelMessage),
HOX_END_EVENT_TABLE();
// clang-format on

void KymoSchedGlobal::OnDocumentOpened(IUnknown* document, IUnknown* sameDocument)
{
    if (mOpeningDocument || document != sameDocument)
        return;
    // With the panel up a schedule may be shown or running: it stops rather than take the file.
    if (OpenMiniwin() != nullptr) {
        StopRecording();
        StopSchedule(0);
        if (SchedMiniwinBase* panel = OpenMiniwin())
            panel->Repaint();
        return;
    }
    AddDocument(0, document);
}

void KymoSchedGlobal::OnDocumentClosed(IUnknown* document, IUnknown* sameDocument)
{
    if (document == sameDocument)
        RemoveDocument(0, document);
}

void KymoSchedGlobal::OnHostCommand(DWORD commandId)
{
    // These reconfigure the recording unit: the next start cannot sample.
    if (mRunning && (commandId == kCommandInputSettings || commandId == kCommandResetUnit))
        mRunner->mCannotSample = true;
}

void KymoSchedGlobal::OnDocumentRenamed(IUnknown* document)
{
    if (document == nullptr)
        return;
    std::size_t index = 0;
    while (index < kFileCount && mFiles[index].mDocument != document)
        ++index;
    if (index == kFileCount)
        return;
    SchedFileSlot& row = mFiles[index];

    if (ComPtr<IKymoDocumentFile> file = QueryAs<IKymoDocumentFile>(document, IID_IKymoDocumentFile)) {
        VYR::String path;
        file->GetPath(VYR::RepOut(path));
        if (!path.IsEmpty())
            row.mPath = path;
    }
    for (SchedSettingsEntry& entry : mEntries)
        entry.mFiles[index].mPath = row.mPath;
}

void KymoSchedGlobal::OnDocumentSaved()
{
    // With autosave a waiting recording may start now.
    mSavedSinceRecording = true;
}

void KymoSchedGlobal::OnHardwareChanged()
{
    // The data file's recording hardware changed: its control is asked afresh.
    mRunner->ForgetControl();
    if (mCurrentDocument == nullptr || mProxy == nullptr)
        return;
    mProxy->mHardwareChecked = false;
    const HRESULT checked = mProxy->CheckHardware(0, mCurrentDocument);
    if (SUCCEEDED(checked) || !mRunning)
        return;
    // Cleared first, so that stopping drives no hardware again.
    mRunning = false;
    StopRecording();
    if (SchedMiniwinBase* panel = OpenMiniwin())
        panel->ResetDisplay();
    // Gives the host its commands back; the schedule is over.
    StopSchedule(0);
    ShowStopBox(kPodFailureTextId, kPodFailureCaptionId);
}

void KymoSchedGlobal::OnDocumentHardwareChanged()
{
    OnHardwareChanged();
}

void KymoSchedGlobal::OnRecordModeChanged(bool recording)
{
    mMonitorMode = !recording;
    if (!mMonitorMode || !mRunning || OpenMiniwin() == nullptr)
        return;
    StopSchedule(0);
    // Ends with the monitor-mode message unless a data file fails first.
    ValidateRecordingTime(mRecordTime);
}

void KymoSchedGlobal::StopOnHostEvent()
{
    if (!mRunning || OpenMiniwin() == nullptr)
        return;
    StopSchedule(0);
    if (SchedMiniwinBase* panel = OpenMiniwin())
        panel->Repaint();
}

void KymoSchedGlobal::OnSamplingStarted()
{
    if (!mShowPanel)
        return;
    if (SchedMiniwinBase* panel = OpenMiniwin()) {
        if (mRunning)
            panel->ShowStopState();
        else
            panel->ShowStartState();
        panel->Repaint();
    }
}

bool KymoSchedGlobal::BlockRanFullLength() const
{
    const double asked = mRequestedTime > 0.0 ? mRequestedTime : mRecordTime;
    return mElapsed >= asked - kFullLengthTolerance;
}

void KymoSchedGlobal::OnSamplingStopped()
{
    mReadyForNext = false;
    if (mCurrentDocument == nullptr)
        return;

    if (mRunning) {
        if (!mMonitorMode) {
            // A failure here has stopped the schedule and told the user already.
            if (!PodTxOff(mCurrentDocument, mTxAlwaysActive))
                return;
            StopRecording();
        } else if (SchedMiniwinBase* panel = OpenMiniwin()) {
            panel->StopTimer();
        }
    }
    mRecordingActive = false;
    if (!PodTxOff(mCurrentDocument, mTxAlwaysActive))
        return;

    if (mRunning) {
        if (BlockRanFullLength()) {
            if (SchedMiniwinBase* panel = OpenMiniwin())
                panel->StartTimer(1000);
        } else if (SchedMiniwinBase* panel = OpenMiniwin()) {
            // Ended early (stopped by the user or cut by the host): a schedule still shown as
            // running starts again and keeps its place in time.
            bool startShown = true;
            panel->IsStartShown(&startShown);
            mRestarting = true;
            try {
                if (!startShown && !mMonitorMode)
                    StartSchedule(0);
            } catch (...) {
                mRestarting = false;
                throw;
            }
            mRestarting = false;
        }
        mElapsed = 0.0;
    }

    if (mShowPanel) {
        if (SchedMiniwinBase* panel = OpenMiniwin()) {
            if (mRunning)
                panel->ShowStopState();
            else
                panel->ShowStartState();
            panel->Repaint();
        }
    }
    mReadyForNext = true;
}

} // namespace KymoRecurra
