// A host data file (".vyrkym"): the host object that the document manager lists and that
// modules' documents are made for. It records on the simulated recording unit, keeps comments
// and modules' streams, saves through the data-file store, and tells what happens to it
// through its subject: document messages (sampling started and stopped, mode and hardware
// changes) and the host events renamed and saved. Notifications are posted on the event queue
// when the change happens and reach the observers, in the order they attached, when the host's
// loop runs, as a real recording unit's messages do. Its message hooks see each document
// message just before the observers are told of it, and each message sent to the file before
// the file handles it; its online data sinks are told at once when sampling starts and stops.
#pragma once

#include "host/api/IKymoDocument.h"
#include "host/api/IKymoDocumentContainer.h"
#include "host/api/IKymoDocumentFile.h"
#include "host/api/IKymoDocumentSecurity.h"
#include "host/api/IKymoDocumentViews.h"
#include "host/api/IKymoStreamStore.h"
#include "host/api/ISimpleMessageHandler.h"
#include "host/api/ISubject.h"
#include "host/app/ChannelSettings.h"
#include "host/app/DataFileContent.h"
#include "host/app/DataPart.h"
#include "host/app/DocumentLocation.h"
#include "host/app/DocumentTitle.h"
#include "host/app/GlpState.h"
#include "host/app/MessageHookList.h"
#include "host/app/OnlineDataSinkList.h"
#include "host/app/RecordInput.h"
#include "host/app/Recorder.h"
#include "host/app/RecordingControl.h"
#include "host/app/ReservedSlot.h"

#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace Hox {
class Subject;
}

namespace Kymorex {

class DocumentManager;

class DataDocument final : public IKymoDocument,
                           public IKymoDocumentFile,
                           public ISubject,
                           public IKymoStreamStore,
                           public ISimpleMessageHandler,
                           public IKymoDocumentContainer,
                           public IKymoDocumentSecurity,
                           public IKymoDocumentViews,
                           private Recorder::Listener {
public:
    // Limits on what callers hand in.
    static constexpr std::size_t kTextLimit = 32767;
    static constexpr std::size_t kStreamLimit = 64;
    static constexpr std::size_t kChannelLimit = 256;

    // A new data file with one reference, the caller's: a never-saved one when the path is
    // empty. It belongs to the manager until it is closed.
    // `content` is what the store kept for a data file that is opened; a new one starts empty.
    static DataDocument* Create(DocumentManager& manager, std::u16string path, std::u16string title,
                                DataFileContent content = {});

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // IKymoDocument
    KYMOREX_RESERVED_SLOT(3)
    KYMOREX_RESERVED_SLOT(4)
    KYMOREX_RESERVED_SLOT(5)
    KYMOREX_RESERVED_SLOT(6)
    KYMOREX_RESERVED_SLOT(7)
    KYMOREX_RESERVED_SLOT(8)
    // Non-zero while the file samples: a copy of it now would not be what it holds after.
    HRESULT STDMETHODCALLTYPE IsBusy(SHORT* busy) override;
    KYMOREX_RESERVED_SLOT(9)
    KYMOREX_RESERVED_SLOT(10)
    KYMOREX_RESERVED_SLOT(11)
    KYMOREX_RESERVED_SLOT(12)
    KYMOREX_RESERVED_SLOT(13)
    KYMOREX_RESERVED_SLOT(14)
    KYMOREX_RESERVED_SLOT(15)
    HRESULT STDMETHODCALLTYPE GetDataDocument(IUnknown** dataDocument) override;
    LONG STDMETHODCALLTYPE GetNumberOfChannels(LONG reserved) override;
    KYMOREX_RESERVED_SLOT(18)
    KYMOREX_RESERVED_SLOT(19)
    KYMOREX_RESERVED_SLOT(20)
    KYMOREX_RESERVED_SLOT(21)
    KYMOREX_RESERVED_SLOT(22)
    KYMOREX_RESERVED_SLOT(23)
    KYMOREX_RESERVED_SLOT(24)
    KYMOREX_RESERVED_SLOT(25)
    KYMOREX_RESERVED_SLOT(26)
    // S_OK: sampling has started and records for that long, then the block ends. E_INVALIDARG
    // for a length the recorder refuses; E_FAIL while this or another data file samples, or
    // once the file is closed.
    HRESULT STDMETHODCALLTYPE RecordFor(DOUBLE seconds) override;
    // Ends the block now; S_FALSE when nothing was sampling.
    HRESULT STDMETHODCALLTYPE StopSampling() override;
    KYMOREX_RESERVED_SLOT(29)
    KYMOREX_RESERVED_SLOT(30)
    KYMOREX_RESERVED_SLOT(31)
    KYMOREX_RESERVED_SLOT(32)
    KYMOREX_RESERVED_SLOT(33)
    KYMOREX_RESERVED_SLOT(34)
    KYMOREX_RESERVED_SLOT(35)
    KYMOREX_RESERVED_SLOT(36)
    KYMOREX_RESERVED_SLOT(37)
    KYMOREX_RESERVED_SLOT(38)
    KYMOREX_RESERVED_SLOT(39)
    KYMOREX_RESERVED_SLOT(40)
    KYMOREX_RESERVED_SLOT(41)
    KYMOREX_RESERVED_SLOT(42)
    KYMOREX_RESERVED_SLOT(43)
    KYMOREX_RESERVED_SLOT(44)
    KYMOREX_RESERVED_SLOT(45)
    KYMOREX_RESERVED_SLOT(46)
    KYMOREX_RESERVED_SLOT(47)
    // The comment's index (>= 0); E_POINTER without text, E_INVALIDARG for a channel the file
    // does not have (-1 is every channel) or a text above kTextLimit, E_FAIL once closed.
    LONG STDMETHODCALLTYPE AddComment(LONG flags, LONG channel, LONGLONG position, IVYRString* text,
                                      LONG kind) override;
    KYMOREX_RESERVED_SLOT(49)
    HRESULT STDMETHODCALLTYPE GetRecordingControl(IKymoRecordingControl** control) override;
    KYMOREX_RESERVED_SLOT(51)
    HRESULT STDMETHODCALLTYPE GetChannelSettings(IKymoChannelSettings** settings) override;
    KYMOREX_RESERVED_SLOT(53)
    // The file's windows: the file itself answers IKymoDocumentViews.
    HRESULT STDMETHODCALLTYPE GetViews(LONG reserved, IUnknown** views) override;

    // IKymoDocumentFile (its slots 4 to 6 are the ones above)
    // The empty path for a file never saved.
    HRESULT STDMETHODCALLTYPE GetPath(IVYRString** path) override;
    // 0 when saved: under `path`, or under the file's own path when `path` is null or empty.
    // A new path renames the file. E_FAIL with no path at all, when the store or a module's
    // stream fails (the file keeps its path then), or once closed.
    // With a descriptor of the settings type (extension kSettingsExtension) a new data file is
    // written at `path` with this file's channels and modules' streams and nothing recorded;
    // this file keeps its path and content. E_INVALIDARG for a descriptor of another type.
    HRESULT STDMETHODCALLTYPE SaveAs(IVYRString* path, LONG format, LONG flags, IDocFileDescr* descriptor) override;
    // Forgets the blocks and comments, which its file on disk keeps, so that a following SaveAs
    // makes a new file of the same settings. E_FAIL, changing nothing, while it samples, once
    // closed, or when it holds records or comments that its file on disk does not.
    HRESULT STDMETHODCALLTYPE StartAfresh(LONG reserved) override;

    // IKymoDocumentViews (its slot 3 is the one above): there are no windows to let go; noted.
    HRESULT STDMETHODCALLTYPE ReleaseRecords(LONG reserved) override;

    static constexpr char16_t kSettingsExtension[] = u"vyrset";

    // ISubject: the data file's observers.
    HRESULT STDMETHODCALLTYPE QueryEvent(DWORD eventId) override;
    HRESULT STDMETHODCALLTYPE Attach(IObserver* observer) override;
    HRESULT STDMETHODCALLTYPE Detach(IObserver* observer) override;
    HRESULT STDMETHODCALLTYPE AttachForEvent(IObserver* observer, DWORD eventId, LONG reserved) override;

    // IKymoStreamStore (its slots 3 to 6 are the ones above)
    // Keeps the stream with the file: saved into it with the file, loaded from it when the file
    // holds the stream's bytes. The name given is the stream's name in the file.
    HRESULT STDMETHODCALLTYPE AttachStream(IUnknown* container, LONG reserved1, IPersistStream* stream, LONG reserved2,
                                           LONG reserved3, IVYRString** name) override;

    // ISimpleMessageHandler: the hooks see the message first. A module document's save request
    // (kMsgSaveDataFile) saves the file under its path, and a save that fails shows the user a
    // message box with the reason; 1 for that request, 0 for any other.
    LONG STDMETHODCALLTYPE HandleMessage(IHOXMessage* message) override;

    // IKymoDocumentContainer (its other slots are the ones above)
    KYMOREX_RESERVED_SLOT(16)
    KYMOREX_RESERVED_SLOT(17)
    // The folder object: it answers IKymoDocumentLocation and nothing else.
    HRESULT STDMETHODCALLTYPE GetFolder(IUnknown** folder) override;
    // For the class of the host's GLP part, the GLP state of a signed or GLP file; for a
    // module's document class, the `index`-th document that the class made for the file.
    // Null and S_FALSE when there is none; E_INVALIDARG for a negative index.
    HRESULT STDMETHODCALLTYPE FindPart(DWORD classId, LONG index, IUnknown** part) override;

    // IKymoDocumentSecurity (its slots 3 and 4 are the ones above): the GLP state.
    HRESULT STDMETHODCALLTYPE GetSecurityState(IUnknown** state) override;

    // The identity that events name the file by.
    IUnknown* Identity() { return static_cast<IKymoDocument*>(this); }
    const std::u16string& Path() const { return mPath; }
    // The file name of the path, or the title given to a new file.
    const std::u16string& Title() const { return mTitle; }
    const DataFileContent& Content() const { return mContent; }
    bool IsSignedOrGlp() const { return mContent.glp || mContent.signedFile; }
    bool IsClosed() const { return mManager == nullptr; }
    // The manager that keeps it open; null once closed.
    DocumentManager* Manager() const { return mManager; }
    bool IsSampling() const { return mRecorder.IsSampling(); }
    // Records that a module's data source fills.
    RecordInput& Input() { return mInput; }
    const RecordInput& Input() const { return mInput; }
    bool IsMonitorMode() const { return mMonitorMode; }
    std::size_t SaveCount() const { return mSaveCount; }
    // Whether sampling could start now, and why not.
    bool CanSample(std::u16string& reason) const;

    // Chooses recording or monitor mode (document message kDocRecordModeChanged on a change).
    void SetRecordMode(bool recording);
    void SetEndOfBlockDelay(PlatformClock::Microseconds delay) { mRecorder.SetEndOfBlockDelay(delay); }
    // Every later save fails with the reason (such as "No space left on device"), as on a full
    // drive or in a folder that cannot be written; what was kept before stays. An empty reason
    // lets saves work again.
    void FailSaves(std::string reason) { mSaveFault = std::move(reason); }
    // False, changing nothing, for no channels, more than kChannelLimit or an interval that is
    // not a positive finite number.
    bool SetChannels(std::vector<ChannelSetting> channels);
    // Document message kDocOwnHardwareChanged.
    void ReportOwnHardwareChanged();

    // Notifies the file's subject of the event with the record (64-bit words; a 32-bit value
    // sits in the low half of its word) when the host's loop next runs.
    void PostEvent(DWORD eventId, std::vector<std::uint64_t> record);

    // The manager's side. Parts: each registered document class of the modules makes a
    // document for the file; it observes the file and is kept until the file closes or the
    // module goes. The hooks and sinks are the parts': none outlives them.
    void AttachParts();
    void ReleaseParts();
    std::size_t PartCount() const { return mParts.size(); }
    // Stops sampling (its end posted like any other) and closes the file: it then refuses to
    // record, comment or save. FinishClose lets go of its parts and modules' streams, once the
    // events posted so far have reached them. A quiet close does both at once and touches
    // neither the event queue nor the observers: for a manager that goes away.
    void Close(bool quiet);
    void FinishClose();

private:
    struct AttachedStream {
        std::u16string name;
        IPersistStream* stream;
    };
    struct Part {
        IUnknown* documentClass;
        IUnknown* document;
    };

    DataDocument(DocumentManager& manager, std::u16string path, std::u16string title);
    ~DataDocument();

    void OnSamplingStarted(const RecordedBlock& block, bool monitor) override;
    void OnBlockEnded(const RecordedBlock& block, bool monitor) override;
    // On a failure `reason` says why on one line, naming the path.
    HRESULT Save(const std::u16string& path, std::string& reason);
    // The content to keep: this file's with the modules' streams saved now. False with the
    // reason when a stream could not be written.
    bool ContentToKeep(const std::u16string& path, DataFileContent& saved, std::string& reason);
    HRESULT SaveSettingsCopy(const std::u16string& path);
    // The message box of a save that failed.
    void TellSaveFailed(const std::string& reason) const;
    void Note(const std::string& text);
    // The note made of these pieces, put together once: a recording makes several.
    void Note(std::initializer_list<std::string_view> pieces);
    void NotifyNow(DWORD eventId, const std::vector<std::uint64_t>& record);
    void OfferToHooks(DWORD eventId, const std::vector<std::uint64_t>& record);
    std::vector<double> Intervals() const;

    std::atomic<ULONG> mReferences{1};
    DocumentManager* mManager; // null once closed
    Hox::Subject* mSubject;
    std::u16string mPath;
    std::u16string mTitle;
    DataFileContent mContent;
    Recorder mRecorder{*this};
    bool mMonitorMode = false;
    std::size_t mSaveCount = 0;
    std::string mSaveFault;
    std::vector<AttachedStream> mStreams;
    std::size_t mStreamsNamed = 0;
    std::vector<Part> mParts;
    RecordingControl mRecordingControl{*this};
    ChannelSettings mChannelSettings{*this};
    DataPart mDataPart{*this};
    DocumentTitle mTitlePart{*this};
    DocumentLocation mLocation{*this, false};
    DocumentLocation mFolder{*this, true};
    GlpState mGlpState{*this};
    MessageHookList mHooks{*this};
    OnlineDataSinkList mSinks{*this};
    RecordInput mInput{*this}; // tells mSinks, so it goes first
    friend class RecordInput;
};

} // namespace Kymorex
