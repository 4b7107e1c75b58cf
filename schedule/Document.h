// The schedule's presence in one host data file. It owns the file's settings stream and hands
// it to the host, writes the "started" and "stopped" comments after each recording block,
// checks the free disk space before it asks the host to autosave the file, tells the engine
// whether the file samples or is unsaved, and stops sampling or the schedule on some host
// events.
//
// The end of a block (document message 16) reaches this document before the engine: the
// document attaches to its data file when the file is created, the engine only when the
// file's opening reaches it. The engine's own handling then finds mElapsed and mRecordTime as
// the block left them, and its verdict on mReadyForNext is the last one.
#pragma once

#include "base/Bitset.h"
#include "base/LocalTime.h"
#include "base/String.h"
#include "host/api/IHOXCommandState.h"
#include "host/api/IKymoCommentEnumerator.h"
#include "host/api/IMessageHook.h"
#include "host/api/IMessageHookRegistry.h"
#include "host/api/IOnlineDataSink.h"
#include "host/api/IOnlineDataSource.h"
#include "host/api/KymoDataPosition.h"
#include "hostclient/EventTableBuilder.h"
#include "schedule/IKymoSchedDoc.h"
#include "schedule/KymoChildDocument.h"
#include "schedule/PersistStreamSettings.h"

#include <climits>
#include <cstdint>

namespace KymoRecurra {

class KymoSchedGlobal;

class Document : public KymoChildDocument, public IKymoSchedDoc, public IMessageHook, public IOnlineDataSink {
public:
    // The settings stream's kind among a document's streams.
    static constexpr LONG kSettingsStreamKind = 2;
    // The help topic of the schedule and the help file it is in.
    static constexpr const char* kHelpTopic = "Sched_Overview";
    static constexpr const char* kHelpFile = "RecurraHelp";

    Document(IUnknown* hostObject, IUnknown* documentClass, DWORD flags);

    // IKymoSchedDoc first, then the document's own interfaces and its host part's.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // IKymoSchedDoc
    HRESULT STDMETHODCALLTYPE IsSampling(VARIANT_BOOL* sampling) override;                                       // 3
    HRESULT STDMETHODCALLTYPE IsUnsaved(IKymoDocument* hostDocument, VARIANT_BOOL* unsaved) override;            // 4
    HRESULT STDMETHODCALLTYPE AddComment(IKymoDocument* hostDocument, IVYRString* text, SHORT atStart) override; // 5
    // Slot 6 here, of IOnlineDataSink as well.
    HRESULT STDMETHODCALLTYPE Reserved6() override;

    // IMessageHook
    LONG STDMETHODCALLTYPE OnMessageHook(IHOXMessage* message, LONG_PTR value1, LONG_PTR value2) override; // 3

    // IOnlineDataSink
    using HOXDocument::GetName;
    HRESULT STDMETHODCALLTYPE GetName(IVYRString** name, SHORT* flag) override; // 3
    HRESULT STDMETHODCALLTYPE Reserved4() override;                             // 4: sampling started
    // A start in monitor mode (recording 0) also puts the settings into monitor mode.
    HRESULT STDMETHODCALLTYPE SamplingStarted(LONG_PTR, LONG_PTR, LONG_PTR, LONG_PTR, LONG_PTR, LONG_PTR,
                                              SHORT recording) override;                      // 5
    HRESULT STDMETHODCALLTYPE SamplingStopped(LONG* value) override;                          // 7
    HRESULT STDMETHODCALLTYPE Reserved8() override;                                           // 8: sampling stopped
    HRESULT STDMETHODCALLTYPE Reserved9() override;                                           // 9
    HRESULT STDMETHODCALLTYPE Reserved10() override;                                          // 10
    HRESULT STDMETHODCALLTYPE Reserved11() override;                                          // 11
    HRESULT STDMETHODCALLTYPE Reserved12() override;                                          // 12
    HRESULT STDMETHODCALLTYPE Reserved13(LONG* value) override;                               // 13
    HRESULT STDMETHODCALLTYPE Reserved14(LONG_PTR, LONG_PTR, LONG_PTR, LONG* value) override; // 14

    // ICustomDocument
    // Lets go of the hook registry, the data source, the settings stream and the data file.
    HRESULT STDMETHODCALLTYPE Detach() override; // 5
    // The settings stream for flag 0 and kind 2; S_FALSE and null otherwise.
    HRESULT STDMETHODCALLTYPE GetPersistStream(LONG flag, LONG kind, LONG* value,
                                               IPersistStream** stream) override; // 9
    HRESULT STDMETHODCALLTYPE Reserved14() override;                              // 14

    HOX_DECLARE_EVENT_TABLE();

    // Handlers of the event table.
    void OnUpdateHelpCommand(IHOXCommandState* state);
    void OnHelpCommand();
    void OnRecordModeChanged(bool recording);
    void OnSamplingStarted();
    void OnSamplingStopped();
    void OnDocumentOpened(IUnknown* document, IUnknown* sameDocument);
    LONG StopScheduleOnHostMessage(IHOXMessage* message);

    // Hands the settings stream to the data file, until it has been loaded once.
    void AttachSettingsStream();
    // False for a file that may not be autosaved; a signed or GLP file also switches
    // autosave off.
    bool CanAutosave();
    // Whole MiB free on the file's volume: INT_MAX with autosave off, -1 when it cannot be read.
    std::int32_t GetFreeDiskSpaceMB();
    void DisableAutosave();

    // The volume whose free space counts for a folder: the share root of a network folder,
    // else the drive part; the documents folder for none.
    static VYR::String FreeSpaceVolume(const VYR::String& folder);

    // Null once detached.
    PersistStreamSettings* Settings() const noexcept { return mSettings; }

    PersistStreamSettings* mSettings = nullptr; // one reference
    IMessageHookRegistry* mHookRegistry = nullptr;
    std::int32_t mCommentPosition = INT_MAX;
    std::int32_t mBlockIndex = INT_MAX;
    bool mSampling = false;

protected:
    ~Document() override;

private:
    // The end of a block of a running schedule: comments, then the autosave steps.
    void HandleEndOfBlock(KymoSchedGlobal& engine);
    void AddBlockComments(const VYR::LocalTime& start, const VYR::LocalTime& end);
    VYR::String CommentText(bool started, const VYR::LocalTime& at) const;
    void Autosave(KymoSchedGlobal& engine);
    bool AddCommentToChannels(const VYR::Bitset& channels, const KymoDataPosition& position, const VYR::String& text,
                              LONG kind);
    bool AddCommentToChannel(LONG channel, const KymoDataPosition& position, LONGLONG value, const VYR::String& text,
                             LONG kind);
    bool HasComment(IKymoCommentEnumerator* comments, LONG channel, const VYR::String& text);
    // The folder the data file lies in, or empty.
    VYR::String DataFileFolder();
    bool IsSignedOrGlp();
    // Every link to the host ends here; safe to call again.
    void Disconnect() noexcept;

    IOnlineDataSource* mDataSource = nullptr; // where the sink was added; one reference
    ISubject* mFolderSubject = nullptr;       // the folder observed, not counted
};

} // namespace KymoRecurra
