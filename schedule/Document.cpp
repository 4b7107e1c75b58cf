// The schedule document itself: its parts towards the host (IKymoSchedDoc, the message hook, the
// online data sink, the custom document), its event table and handlers, and the settings stream
// that it hands to its data file.
#include "schedule/Document.h"

#include "base/StringOut.h"
#include "host/api/HostIds.h"
#include "host/api/IKymoDocumentFile.h"
#include "host/api/IKymoStreamStore.h"
#include "hostclient/FrameworkAccessors.h"
#include "hostclient/HResultFromException.h"
#include "hostclient/MessageId.h"
#include "hostclient/RecurraGuids.h"
#include "platform/com/ComPtr.h"
#include "schedule/KymoSchedGlobal.h"

namespace KymoRecurra {

namespace {

// A block that ends within this of its recording time ran its full length.
constexpr double kBlockTolerance = 1.0;

// Builds the full message id from a bare code, for the comparisons in OnMessageHook.
DWORD HostApplicationEvent(WORD code)
{
    return MakeMessageId(MessageClassNumber<GUID_HostApplicationEvents>(), code);
}

} // namespace

// clang-format off
HOX_BEGIN_EVENT_TABLE(Document)
    CommandStateEntry((MessageIdOf<RecurraGUID, kRecurraHelpCode>), &Document::OnUpdateHelpCommand),
    CommandEntry((MessageIdOf<RecurraGUID, kRecurraHelpCode>), &Document::OnHelpCommand),
    ObserverEventEntry((MessageIdOf<GUID_HostDocumentEvents, kDocHardwareChanged>)),
    ObserverEventEntry((MessageIdOf<GUID_HostDocumentEvents, kDocOwnHardwareChanged>)),
    ObserverEventEntry((MessageIdOf<GUID_HostDocumentEvents, kDocRecordModeChanged>), &Document::OnRecordModeChanged),
    ObserverEventEntry((MessageIdOf<GUID_HostDocumentEvents, kDocReserved0>)),
    ObserverEventEntry((MessageIdOf<GUID_HostDocumentEvents, kDocReserved8>)),
    ObserverEventEntry((MessageIdOf<GUID_HostDocumentEvents, kDocReserved3>)),
    ObserverEventEntry((MessageIdOf<GUID_HostDocumentEvents, kDocReserved17>)),
    ObserverEventEntry((MessageIdOf<GUID_HostDocumentEvents, kDocSamplingStarted>), &Document::OnSamplingStarted),
    ObserverEventEntry((MessageIdOf<GUID_HostDocumentEvents, kDocSamplingStopped>), &Document::OnSamplingStopped),
    ObserverEventEntry(FixedId<kEventDocumentOpened>, &Document::OnDocumentOpened),
    ObserverEventEntry(FixedId<kEventDocumentClosed>),
    ObserverEventEntry(FixedId<kEventDocumentRenamed>),
    ObserverEventEntry(FixedId<kEventDocumentTitleChanged>),
    ObserverEventEntry(FixedId<kEventHostCommand>),
    MessageEventEntry((MessageIdOf<GUID_HostApplicationEvents, kAppReserved47>), &Document::StopScheduleOnHostMessage),
    MessageEventEntry((MessageIdOf<GUID_HostApplicationEvents, kAppReserved49>), &Document::StopScheduleOnHostMessage),
HOX_END_EVENT_TABLE();
// clang-format on

Document::Document(IUnknown* hostObject, IUnknown* documentClass, DWORD flags)
    : KymoChildDocument(hostObject, documentClass, flags)
{
    // Created before the test for a host, so a document without one still has settings. Disconnect
    // gives back the reference taken here.
    mSettings = new PersistStreamSettings(this);
    mSettings->AddRef();
    if (hostObject == nullptr)
        return;
    // The host may take and drop references to this document while it registers it.
    InternalAddRef();
    try {
        // Detach moves the reference out of the smart pointer into the raw member, which owns it
        // until Disconnect. A host without this interface leaves the member null, and no hook is
        // registered.
        mHookRegistry = QueryAs<IMessageHookRegistry>(hostObject, IID_IMessageHookRegistry).Detach();
        if (mHookRegistry != nullptr)
            mHookRegistry->RegisterHook(static_cast<IMessageHook*>(this));
        mDataSource = QueryAs<IOnlineDataSource>(hostObject, IID_IOnlineDataSource).Detach();
        if (mDataSource != nullptr)
            mDataSource->AddSink(static_cast<IOnlineDataSink*>(this));
    } catch (...) {
        // A host that fails here leaves the document without its hook or its sink.
    }
    // Stands after the catch block so that the reference taken above is given back even when the
    // host throws.
    InternalRelease();
}

Document::~Document()
{
    // Repeats the work of Detach for a document that was never detached. Links already dropped are
    // null and are skipped.
    Disconnect();
}

void Document::Disconnect() noexcept
{
    try {
        // The member is cleared before the host is called, so a call that comes back into
        // Disconnect finds null and does not unregister or release a second time. The data source
        // below follows the same order.
        if (IMessageHookRegistry* registry = mHookRegistry) {
            mHookRegistry = nullptr;
            registry->UnregisterHook(static_cast<IMessageHook*>(this));
            registry->Release();
        }
        // The sink goes from the source that took it, so that no source keeps it after this.
        if (IOnlineDataSource* source = mDataSource) {
            mDataSource = nullptr;
            source->RemoveSink(static_cast<IOnlineDataSink*>(this));
            source->Release();
        }
        // Needs mHostDocument, so ReleaseHostDocument has to come later. A document without a data
        // file leaves the shared flag alone, as it may belong to another document's recording.
        if (mHostDocument != nullptr)
            SchedGlobal().mRecordingActive = false;
    } catch (...) {
        // Nothing may stop the document from letting go.
    }
    // From here on the steps lie outside the try block, so they run even when a call to the host
    // has thrown.
    mFolderSubject = nullptr;
    if (PersistStreamSettings* settings = mSettings) {
        mSettings = nullptr;
        // Others may still hold references obtained through GetPersistStream, so the settings can
        // outlive this document. They must lose their owner before this reference goes.
        settings->DetachOwner();
        settings->Release();
    }
    ReleaseHostDocument();
}

HRESULT STDMETHODCALLTYPE Document::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    // Answered here because the base class lookup below serves the remaining interfaces. The cast
    // selects the IKymoSchedDoc part of the object, whose address differs from that of the other
    // bases.
    if (iid == IID_IKymoSchedDoc) {
        *object = static_cast<IKymoSchedDoc*>(this);
        AddRef();
        return S_OK;
    }
    return HOXDocument::QueryInterface(iid, object);
}

ULONG STDMETHODCALLTYPE Document::AddRef()
{
    // One override serves all the interface bases, so that pointers to any of them share a single
    // reference count.
    return HOXDocument::AddRef();
}

ULONG STDMETHODCALLTYPE Document::Release()
{
    return HOXDocument::Release();
}

// IKymoSchedDoc

HRESULT STDMETHODCALLTYPE Document::IsSampling(VARIANT_BOOL* sampling)
{
    if (sampling == nullptr)
        return E_POINTER;
    *sampling = mSampling ? VARIANT_TRUE : VARIANT_FALSE;
    // The answer is given twice: a document that is not sampling returns VARIANT_FALSE together
    // with E_FAIL, so that code does not signal a fault here.
    return mSampling ? S_OK : E_FAIL;
}

HRESULT STDMETHODCALLTYPE Document::IsUnsaved(IKymoDocument* hostDocument, VARIANT_BOOL* unsaved)
{
    if (unsaved == nullptr)
        return E_POINTER;
    *unsaved = VARIANT_FALSE;
    // A question about another data file fails, with the flag left at VARIANT_FALSE.
    if (mHostDocument == nullptr || hostDocument != mHostDocument)
        return E_FAIL;
    try {
        // The path stays empty when the file interface is missing, and the length test below then
        // counts the document as unsaved.
        VYR::String path;
        if (ComPtr<IKymoDocumentFile> file = QueryAs<IKymoDocumentFile>(mHostDocument, IID_IKymoDocumentFile))
            file->GetPath(VYR::RepOut(path));
        // S_OK is returned only together with VARIANT_TRUE. A file that can be autosaved and has a
        // path gets E_FAIL, as another document's file does. CanAutosave runs first and may itself
        // switch autosave off.
        if (!CanAutosave() || path.Length() < 2) {
            *unsaved = VARIANT_TRUE;
            return S_OK;
        }
        return E_FAIL;
    } catch (...) {
        return HResultFromException();
    }
}

HRESULT STDMETHODCALLTYPE Document::Reserved6()
{
    return S_OK;
}

// IMessageHook

LONG STDMETHODCALLTYPE Document::OnMessageHook(IHOXMessage* message, LONG_PTR, LONG_PTR)
{
    try {
        DWORD id = 0;
        if (message == nullptr || FAILED(message->GetId(&id)))
            return 0;
        // Runs for every message the hook is given, so ids of no interest leave before any state
        // is looked at.
        if (id != HostApplicationEvent(kAppReserved1) && id != HostApplicationEvent(kAppReserved6))
            return 0;
        if (!SchedGlobal().mRunning || mRecordingControl == nullptr || mHostDocument == nullptr)
            return 0;
        VARIANT_BOOL recording = VARIANT_FALSE;
        // The result code is not checked. If the call fails without writing, recording keeps its
        // initial VARIANT_FALSE and sampling goes on.
        mRecordingControl->IsRecording(0, &recording);
        // Only a recording is stopped; sampling in monitor mode continues.
        if (recording != VARIANT_FALSE)
            mHostDocument->StopSampling();
    } catch (...) {
        // The hook only watches; the message goes on whatever happens here.
    }
    return 0;
}

// IOnlineDataSink

HRESULT STDMETHODCALLTYPE Document::GetName(IVYRString**, SHORT*)
{
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Document::Reserved4()
{
    mSampling = true;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Document::SamplingStarted(LONG_PTR, LONG_PTR, LONG_PTR, LONG_PTR, LONG_PTR, LONG_PTR,
                                                    SHORT recording)
{
    mSampling = true;
    if (mSettings != nullptr)
        mSettings->mMonitorMode = recording == 0;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Document::SamplingStopped(LONG* value)
{
    // The value is optional: a null pointer still counts as a stop and clears mSampling.
    if (value != nullptr)
        *value = 0;
    mSampling = false;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Document::Reserved8()
{
    mSampling = false;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Document::Reserved9()
{
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Document::Reserved10()
{
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE Document::Reserved11()
{
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE Document::Reserved12()
{
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Document::Reserved13(LONG* value)
{
    if (value == nullptr)
        return E_POINTER;
    *value = 0;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Document::Reserved14(LONG_PTR, LONG_PTR, LONG_PTR, LONG* value)
{
    if (value == nullptr)
        return E_POINTER;
    *value = 100;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Document::Reserved14()
{
    return S_OK;
}

// ICustomDocument

HRESULT STDMETHODCALLTYPE Document::Detach()
{
    // Comes before the base class detaches, because Disconnect still needs the host document to
    // decide about the shared recording flag.
    Disconnect();
    return KymoChildDocument::Detach();
}

HRESULT STDMETHODCALLTYPE Document::GetPersistStream(LONG flag, LONG kind, LONG* value, IPersistStream** stream)
{
    if (value != nullptr)
        *value = 0;
    // A detached document has no settings left and gives the same answer as for an unknown kind of
    // stream.
    if (flag != 0 || kind != kSettingsStreamKind || mSettings == nullptr) {
        if (stream != nullptr)
            *stream = nullptr;
        return S_FALSE;
    }
    // A caller may pass null just to ask whether the stream exists. Otherwise it receives a
    // reference of its own, which it must release.
    if (stream != nullptr) {
        mSettings->AddRef();
        *stream = mSettings;
    }
    return S_OK;
}

// Event handlers

void Document::OnUpdateHelpCommand(IHOXCommandState* state)
{
    if (state != nullptr)
        state->SetEnabled(0xFFFF);
}

void Document::OnHelpCommand()
{
    IKymoApplication* application = GetHostApplication();
    if (application == nullptr)
        return;
    const VYR::String topic(kHelpTopic, VYR::String::kFromUtf8);
    const VYR::String helpFile(kHelpFile, VYR::String::kFromUtf8);
    application->ShowHelp(topic.Interface(), helpFile.Interface());
}

void Document::OnRecordModeChanged(bool recording)
{
    // SamplingStarted sets the same flag from its own argument. OnSamplingStarted and
    // HandleEndOfBlock read it to tell a recording from monitoring.
    if (mSettings != nullptr)
        mSettings->mMonitorMode = !recording;
}

void Document::OnSamplingStarted()
{
    // Monitoring records no block, so the block index and the comment position keep the values of
    // the last recording.
    if (mSettings == nullptr || mSettings->mMonitorMode)
        return;
    if (mDataDocumentIface != nullptr)
        mBlockIndex = mDataDocumentIface->GetCurrentBlock();
    mCommentPosition = 0;
}

void Document::OnSamplingStopped()
{
    KymoSchedGlobal& engine = SchedGlobal();
    // Lowered before the comments and the autosave and raised again as the last step, so the
    // engine does not go on to the next block while they are under way. Both flags change even
    // when no schedule is running.
    engine.mReadyForNext = false;
    engine.mRecordingActive = false;
    try {
        if (engine.mRunning)
            HandleEndOfBlock(engine);
    } catch (...) {
        // The engine waits for mReadyForNext: a failure here must not hold the schedule.
    }
    engine.mReadyForNext = true;
}

void Document::HandleEndOfBlock(KymoSchedGlobal& engine)
{
    const double recordTime = engine.mRecordTime;
    const double elapsed = engine.mElapsed;
    const bool fullLength = engine.BlockRanFullLength();
    const bool comments = engine.mAddComments && mSettings != nullptr && !mSettings->mMonitorMode;
    VYR::LocalTime now;
    now.SetToNow();
    VYR::LocalTime start = now;
    // Counts back from the end of the block. With a recording time of 60, a block that stopped at
    // 20 started 20 seconds ago; one with only 0.4 counted is moved back by the full 60 as well,
    // to 60.4 seconds ago.
    start.mSeconds -= elapsed;
    if (!fullLength) {
        // Ended early. With hardly anything counted the block started one recording time ago.
        if (elapsed < kBlockTolerance)
            start.mSeconds -= recordTime;
        if (comments)
            AddBlockComments(start, now);
        // mElapsed stays as it is: the engine's handling of this end comes next, decides
        // from it and sets it to 0. No autosave after an early end.
        return;
    }
    if (comments)
        AddBlockComments(start, now);
    // Follows the comments, so that the saved file contains them.
    if (engine.mAutosave)
        Autosave(engine);
}

void Document::OnDocumentOpened(IUnknown* document, IUnknown* sameDocument)
{
    // The event concerns this document only when both pointers are the same.
    if (document != sameDocument || mSettings == nullptr)
        return;
    // The defaults go in before the stream is attached, so the host is never handed empty settings
    // from here. Entries that already exist are kept.
    if (mSettings->mEntries.empty())
        mSettings->AppendDefaultEntries();
    AttachSettingsStream();
}

LONG Document::StopScheduleOnHostMessage(IHOXMessage*)
{
    KymoSchedGlobal& engine = SchedGlobal();
    if (engine.mRunning) {
        // Set before StartStop, so that the flag already holds while the engine stops. With no
        // schedule running, nothing in the engine is touched.
        engine.mSavedSinceRecording = true;
        engine.StartStop(false);
        engine.mStarted = false;
    }
    // Not handled: the host's own handlers see the message as well.
    return 1;
}

void Document::AttachSettingsStream()
{
    // Once the settings have been loaded, they are not attached again, so a repeated opening event
    // has no effect.
    if (mSettings == nullptr || mSettings->mLoaded || mHostDocument == nullptr)
        return;
    ComPtr<IKymoStreamStore> store = QueryAs<IKymoStreamStore>(mHostDocument, IID_IKymoStreamStore);
    // A host document without a stream store is accepted silently; the settings then stay in
    // memory, unattached.
    if (!store)
        return;
    // Requested by the container's interface id but held as a plain IUnknown, since it is only
    // passed on to the store.
    ComPtr<IUnknown> container = QueryAs<IUnknown>(mHostDocument, IID_IKymoDocumentContainer);
    ComPtr<IVYRString> name; // not wanted
    store->AttachStream(container.Get(), 0, mSettings, 0, 0, name.Out());
}

} // namespace KymoRecurra
