// The schedule engine: one static object for as long as the module is loaded. It keeps the
// three schedule records, the eight data files a schedule may use, the current hardware type,
// the recording-cycle runner, the host commands and the run state of a running schedule. The
// host knows it as a global singleton and a class object; panels, hardware types and the
// settings dialog use ISchedEngine and ISchedGlobalSettings through plain pointers, and the
// documents and panels read and write the run state directly.
//
// Only the host's user-interface thread comes here. Documents in mFiles and mCurrentDocument
// are weak: the host's events keep them current.
#pragma once

#include "base/InterfaceArray.h"
#include "base/LocalTime.h"
#include "base/String.h"
#include "hardware/HwTypeProxyBase.h"
#include "host/api/IHOXCommand.h"
#include "host/api/IHOXCommandState.h"
#include "host/api/IKymoApplication.h"
#include "host/api/IKymoDocument.h"
#include "host/api/IKymoDocumentManager.h"
#include "hostclient/EventTableBuilder.h"
#include "hostclient/GlobalSingletonBase.h"
#include "hostclient/WindowPlacement.h"
#include "platform/com/Guid.h"
#include "schedule/ISchedEngine.h"
#include "schedule/ISchedGlobalSettings.h"
#include "schedule/SchedCycleRunner.h"
#include "schedule/SchedFileSlot.h"
#include "schedule/SchedSettings.h"
#include "schedule/SchedSettingsEntry.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace KymoRecurra {

class SchedMiniwinBase;

// The engine's message class: its class id, its commands and its own messages are numbered
// from the framework's number for this GUID.
inline constexpr GUID KymoSchedGlobalGUID = {
    0xEB46ECF7, 0xDD91, 0x4C54, {0x94, 0x8D, 0x72, 0x92, 0xE4, 0xC8, 0xE9, 0xFC}};
// The engine's class GUID, as GetCLSID answers it.
inline constexpr const GUID& KymoSchedGlobalCLSID = GlobalSingletonClassGUID;

class KymoSchedGlobal : public GlobalSingletonBase, public ISchedGlobalSettings, public ISchedEngine {
public:
    static constexpr std::size_t kFileCount = SchedSettings::kFileCount;
    static constexpr std::size_t kEntryCount = 3;
    // mForDays when every day is set.
    static constexpr std::int32_t kEveryDay = 2147483647;

    // Public so that tests can build an engine of their own beside the static one; the module
    // has exactly one (SchedGlobal).
    KymoSchedGlobal();
    ~KymoSchedGlobal() override;

    // IUnknown: the framework's interfaces only. ISchedEngine and ISchedGlobalSettings are
    // not answered.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // IHOXClassObject: the class id is asked of the message factory on first use, since no
    // framework runs while static objects are built.
    LONG STDMETHODCALLTYPE GetClassId() override;

    // IGlobalSingleton
    HRESULT STDMETHODCALLTYPE Initialize(IUnknown* hostObject) override;
    HRESULT STDMETHODCALLTYPE Terminate() override;

    // ISchedGlobalSettings
    HRESULT STDMETHODCALLTYPE GetFileCount(LONG reserved, LONG* count) override;
    HRESULT STDMETHODCALLTYPE GetSettingsText(LONG reserved, IUnknown* document, IVYRString** text,
                                              IVYRString** fileName) override;
    HRESULT STDMETHODCALLTYPE AddDocument(LONG reserved, IUnknown* document) override;
    HRESULT STDMETHODCALLTYPE RemoveDocument(LONG reserved, IUnknown* document) override;

    // ISchedEngine
    HRESULT STDMETHODCALLTYPE StartSchedule(LONG reserved) override;
    HRESULT STDMETHODCALLTYPE StopSchedule(LONG reserved) override;
    HRESULT STDMETHODCALLTYPE NextTransmitter(LONG reserved) override;

    // Hardware types: each installs a new object of its type for `entries` (the engine's own
    // records when null) and deletes the previous one, with its panel and sub-pane.
    void InstallNoneProxy(std::vector<SchedSettingsEntry>* entries = nullptr);
    void InstallTRSchedPodProxy(std::vector<SchedSettingsEntry>* entries = nullptr);
    void InstallSXStimProxy(std::vector<SchedSettingsEntry>* entries = nullptr);

    // The panel of the current hardware type when it is open, else null. Every panel call
    // goes through this; inline, as every tick asks.
    SchedMiniwinBase* OpenMiniwin() { return mProxy != nullptr ? mProxy->OpenPanel() : nullptr; }

    // Preferences under "vyr\Recurra": false when the host offers no preference store.
    bool ReadGlobalSettings();
    bool WriteGlobalSettings();
    // The engine's host commands "Recurra..." and "Recurra Panel", and one without text.
    void CreateCommands();
    // Ids of the commands and of the engine's own messages, resolved on first use; a command
    // and the message it sends share their id.
    static DWORD SettingsCommandId();
    static DWORD PanelCommandId();
    static DWORD OpenSettingsDialogMessageId();
    static DWORD OpenPanelMessageId();
    // The commands' state and execution, and the messages they send.
    void OnUpdateSettingsCommand(IHOXCommandState* state);
    void OnSettingsCommand();
    void OnUpdatePanelCommand(IHOXCommandState* state);
    void OnPanelCommand();
    LONG OnOpenSettingsDialogMessage();
    LONG OnOpenPanelMessage();

    // Opening the settings dialog and the status panel.
    void OpenSettingsDialog();
    void ShowPanel(bool show);
    bool IsPanelOpen();

    // The schedule settings file at `path` into `records` and `type` (the engine's own, as
    // every caller passes them): asks before it replaces a loaded schedule and before it closes
    // open data files to make room, installs the hardware type, and says why when it cannot.
    // Nothing of a file that is refused, or a load that is declined, takes effect.
    bool LoadScheduleFile(const VYR::String& path, std::int32_t* type, std::vector<SchedSettingsEntry>* records);
    // A settings file that the host opens: a data file first when none is open (unless
    // `target` is given), then the file loaded and the settings dialog shown.
    HRESULT OpenScheduleFile(IUnknown* ignored, const VYR::String& path, IUnknown* target);

    // The recording cycle: one tick of the panel's timer.
    void Tick();
    // The turn: the entry of the active list that records next (0 for an empty list), the row
    // that records next, and 1-based transmitters (pod type; 0 otherwise). Inline: every tick
    // asks for the turn.
    std::int32_t NextActiveIndex() const
    {
        return static_cast<std::int32_t>(Wrapped(mActiveIndex, 1, mActiveSlots.size()));
    }
    std::int32_t NextActiveSlot() const
    {
        return mActiveSlots.empty() ? 0 : mActiveSlots[static_cast<std::size_t>(NextActiveIndex())];
    }
    std::int32_t CurrentTxNumber() const
    {
        if (mHwType != kHwTypeTRPod || mActiveIndex < 0 ||
            static_cast<std::size_t>(mActiveIndex) >= mActiveTxNumbers.size())
            return 0;
        return mActiveTxNumbers[static_cast<std::size_t>(mActiveIndex)] + 1;
    }
    std::int32_t NextTxNumber() const
    {
        if (mHwType != kHwTypeTRPod || mActiveTxNumbers.empty())
            return 0;
        return mActiveTxNumbers[Wrapped(mActiveIndex, 1, mActiveTxNumbers.size())] + 1;
    }
    std::int32_t NextButOneTxNumber() const;

    // Pod lines for a data file; true when done or when there is no pod. A failure that
    // counts stops the schedule with message 196.
    bool PodDeselectTx(IKymoDocument* document);
    bool PodRemoteLow(IKymoDocument* document);
    bool PodRemoteHigh(IKymoDocument* document);
    bool PodSelectTx(IKymoDocument* document, int tx);
    bool PodTxOn(IKymoDocument* document);
    bool PodReadTxStatus(IKymoDocument* document, int tx);
    bool PodTxOff(IKymoDocument* document, bool keepOn);
    // Gives up the pod lock when this data file, or its device, holds it.
    void ReleasePodLock(IKymoDocument* document);
    // A comment into the data file, through its schedule document.
    void AddComment(IKymoDocument* document, const VYR::String& text);

    // Starting and stopping.
    HRESULT StartStop(bool start);
    void StopRecording();
    bool ValidateRecordingTime(double seconds);

    // Host events.
    void OnDocumentOpened(IUnknown* document, IUnknown* sameDocument);
    void OnDocumentClosed(IUnknown* document, IUnknown* sameDocument);
    void OnHostCommand(DWORD commandId);
    void OnDocumentRenamed(IUnknown* document);
    void OnDocumentSaved();
    void OnHardwareChanged();
    void OnDocumentHardwareChanged();
    void OnRecordModeChanged(bool recording);
    void StopOnHostEvent();
    void OnSamplingStarted();
    void OnSamplingStopped();

    // The data files' state.
    bool IsSampling();
    // Whether the block that just ended ran what was asked of it (the recording time, or less
    // when the window or the forced end cut it). A unit that reports the end late has run
    // longer, not ended early.
    bool BlockRanFullLength() const;
    bool AllFilesSaved(const std::array<SchedFileSlot, kFileCount>& rows);
    bool NoGlpOrSignedFiles();
    bool HasSamplingDialogSettings(IKymoDocument* document);
    bool DisableSamplingDialogSettings(IKymoDocument* document);

    // The run state, read and written by the runner, the documents, the panels, the hardware
    // types and the settings dialog. Seconds unless said otherwise.
    double mRecordTime = 0.0;
    double mElapsed = 0.0;   // progress of the current recording
    double mGap = 0.0;       // pause after each pass
    double mCountdown = 0.0; // until the next recording may start; runs below zero
    bool mFromOn = false;    // daily window in force
    bool mForceEndTime = false;
    bool mReadyForNext = false;    // the previous recording's end is handled
    bool mRecordingActive = false; // a recording started by the engine is under way
    VYR::LocalTime mScheduleDay;   // a time on the day whose window is current
    VYR::LocalTime mStartTime;     // when the schedule was last started
    VYR::LocalTime mFromTime;
    VYR::LocalTime mToTime;
    VYR::LocalTime mRecordingEnd; // when the current recording is to end
    std::int32_t mForDays = 0;    // kEveryDay when every day is set
    bool mBaselineOn = false;
    double mBaselineVolts = 0.0;
    VYR::LocalTime mLastDayStamp; // when the current day was last counted
    double mEvery = 0.0;
    double mEveryRemaining = 0.0; // working copy for intervals longer than a day
    bool mRunning = false;
    bool mAddComments = false;
    std::array<SchedFileSlot, kFileCount> mFiles;
    std::vector<std::int32_t> mActiveSlots;     // rows of mFiles that record, in row order
    std::vector<std::int32_t> mActiveTxNumbers; // their 0-based transmitters
    bool mAutosave = false;
    std::int32_t mHwType = kHwTypeNone; // index of the current record
    std::int32_t mActiveIndex = -1;     // into mActiveSlots; -1 before the first recording
    bool mOpeningDocument = false;      // a sub-pane opens a data file: its open event is ignored
    bool mTxAlwaysActive = false;
    VYR::String mLastSaveFolder;
    VYR::String mLastLoadFolder;
    VYR::String mCloneName; // base name of cloned data files
    bool mSavedSinceRecording = false;
    VYR::LocalTime mLastTick;
    double mTickDelta = 0.0;                // between the previous tick and this one
    VYR::LocalTime::MinuteMemo mTickMinute; // the ticks' readings of the clock, a second apart
    double mSinceStatus = 0.0;
    VYR::LocalTime mLastStatus;
    InterfaceArray<IHOXCommand> mCommands;
    IKymoApplication* mHostApp = nullptr;        // held from Initialize to Terminate
    IKymoDocumentManager* mDocManager = nullptr; // held from Initialize to Terminate
    std::vector<SchedSettingsEntry> mEntries;    // index TSchedHwType; edited in place by the dialog
    WindowPlacement mDialogPlacement;
    WindowPlacement mPanelPlacement;
    std::unique_ptr<SchedCycleRunner> mRunner;
    std::unique_ptr<HwTypeProxyBase> mProxy;   // the current hardware type
    IKymoDocument* mCurrentDocument = nullptr; // the data file being (or last) recorded
    bool mBatteryTestRunning = false;
    bool mStarted = false; // the start questions of this run were answered
    bool mShowPanel = true;
    bool mPanelShown = true;
    bool mMonitorMode = false; // the host samples without recording
    bool mScheduleLoaded = false;
    bool mRestarting = false; // a restart after an early end keeps mCountdown
    // The length asked of the recording under way, which the window or the forced end time may
    // have cut: a block of full length is judged by it.
    double mRequestedTime = 0.0;

    HOX_DECLARE_EVENT_TABLE();

private:
    // The entry k turns after i, wrapped once; 0 when still out of range or the list is empty.
    static std::size_t Wrapped(std::int32_t i, std::int32_t k, std::size_t n)
    {
        const auto count = static_cast<long long>(n);
        long long j = static_cast<long long>(i) + k;
        if (j >= count)
            j -= count;
        // One test for both ends: below zero, j is beyond any count as an unsigned number.
        return static_cast<std::size_t>(j) < n ? static_cast<std::size_t>(j) : 0;
    }
    // Deletes the current hardware type after `next` has taken its place.
    void ReplaceProxy(std::unique_ptr<HwTypeProxyBase> next);
    // The records handed to a new hardware type.
    std::vector<SchedSettingsEntry>* EntriesFor(std::vector<SchedSettingsEntry>* entries);
    // Lets go of every data file: rows, records and the current document.
    void ForgetDocuments();
    // The three records take the current rows.
    void CopyRowsToEntries();
    // Before the dialog, with nothing set up: the pod type when a data file of the rows
    // records from an input with a pod, comments on. Finding a pod needs the pod's hardware
    // type, which is not built yet: until then nothing is found and the type stays.
    void ChoosePodTypeWhenFound();
    // A new hardware-type object for the type. The pod's object is not built yet: every type
    // runs with the plain one until then.
    std::unique_ptr<HwTypeProxyBase> NewHwTypeProxy(std::int32_t hwType);
    // Closes every open host data file: S_OK, the first failure, or E_FAIL when there was
    // none or no document manager.
    HRESULT CloseAllHostDocuments();
    // When the rows of a loaded schedule and the open data files are more than eight, asks
    // whether to close the open ones and closes them; false when the dialog is not to open.
    bool MakeRoomForScheduleFiles();
};

// Whether the records from `first` to `last` and those from `other` on describe the same
// schedule: what the engine runs by, within 0.001 for times and volts. Units, texts, UTC
// offsets and paths do not count; a record with a type tag other than 0 never equals one.
bool SchedRecordsEqual(std::vector<SchedSettingsEntry>::const_iterator first,
                       std::vector<SchedSettingsEntry>::const_iterator last,
                       std::vector<SchedSettingsEntry>::const_iterator other);

// The module's engine.
KymoSchedGlobal& SchedGlobal();

} // namespace KymoRecurra
