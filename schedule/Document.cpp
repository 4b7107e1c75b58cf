#include "schedule/Document.h"

#include "base/OFormatStringStream.h"
#include "host/api/HostIds.h"
#include "host/api/IKymoCommentSource.h"
#include "host/api/IKymoDocumentContainer.h"
#include "host/api/IKymoDocumentFile.h"
#include "host/api/IKymoDocumentLocation.h"
#include "host/api/IKymoDocumentSecurity.h"
#include "host/api/IKymoSecurityState.h"
#include "host/api/IKymoSignedState.h"
#include "host/api/IKymoStreamStore.h"
#include "hostclient/FrameworkAccessors.h"
#include "hostclient/HOXMessageSender.h"
#include "hostclient/HResultFromException.h"
#include "hostclient/LoadResourceString.h"
#include "hostclient/MessageBoxParent.h"
#include "hostclient/MessageId.h"
#include "hostclient/ModuleInstance.h"
#include "hostclient/RecurraGuids.h"
#include "platform/com/ComPtr.h"
#include "platform/win32/FileSystem.h"
#include "platform/win32/MessageBox.h"
#include "schedule/KymoSchedGlobal.h"

#include <cmath>
#include <limits>

namespace KymoRecurra {

namespace {

constexpr UINT kNoDiskSpaceText = 111;
constexpr UINT kNoDiskSpaceCaption = 110;
constexpr UINT kCommentFormat = 158;
constexpr UINT kStartedWord = 159;
constexpr UINT kStoppedWord = 160;
constexpr UINT kCommentName = 116;
constexpr UINT kTxFormat = 204;

// A block that ends within this of its recording time ran its full length.
constexpr double kBlockTolerance = 1.0;
constexpr SHORT kAtStart = static_cast<SHORT>(0xFFFF);
constexpr LONG kAllChannels = -1;
// An enumerator that never ends must not hold the user interface.
constexpr int kMaxCommentsScanned = 100000;

// The comment texts, loaded once.
struct CommentTexts {
    VYR::String format;
    VYR::String started;
    VYR::String stopped;
    VYR::String name;
    VYR::String txFormat;

    CommentTexts()
    {
        HINSTANCE module = GetModuleInstance();
        LoadResourceString(format, module, kCommentFormat, true);
        LoadResourceString(started, module, kStartedWord, true);
        LoadResourceString(stopped, module, kStoppedWord, true);
        LoadResourceString(name, module, kCommentName, true);
        LoadResourceString(txFormat, module, kTxFormat, true);
    }
};

const CommentTexts& Texts()
{
    static const CommentTexts texts;
    return texts;
}

LONG CommentKind()
{
    static const LONG kind = static_cast<LONG>(DWORD{MessageClassNumber<GUID_HostCommentKinds>()} << 16);
    return kind;
}

DWORD GlpPartClassId()
{
    return DWORD{MessageClassNumber<GUID_HostGlpPart>()} << 16;
}

DWORD HostApplicationEvent(WORD code)
{
    return MakeMessageId(MessageClassNumber<GUID_HostApplicationEvents>(), code);
}

VYR::String TextOf(IVYRString* text)
{
    VYR::String copy;
    copy.CopyFrom(text);
    return copy;
}

VYR::Bitset AllChannels()
{
    VYR::Bitset channels;
    channels.Rep()->SetFill(VYR::BitsetRep::kFillAll);
    for (ULONG i = 0; i < channels.Rep()->WordCount(); ++i)
        channels.Rep()->Words()[i] = 0xFFFFFFFFu;
    return channels;
}

bool IsAllChannels(const VYR::Bitset& channels)
{
    const VYR::BitsetRep* rep = channels.Rep();
    if (rep->Fill() == 0)
        return false;
    for (ULONG i = 0; i < rep->WordCount(); ++i) {
        if (rep->Words()[i] != 0xFFFFFFFFu)
            return false;
    }
    return true;
}

// 2 x channels x bytes per channel, in whole MiB: room for one more block written twice.
LONGLONG NeededMegabytes(LONG channels, LONGLONG bytesPerChannel)
{
    LONGLONG product = 0;
    if (__builtin_mul_overflow(LONGLONG{2} * channels, bytesPerChannel, &product))
        return (channels < 0) != (bytesPerChannel < 0) ? std::numeric_limits<LONGLONG>::min()
                                                       : std::numeric_limits<LONGLONG>::max();
    return product / 1048576;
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
    mSettings = new PersistStreamSettings(this);
    mSettings->AddRef();
    if (hostObject == nullptr)
        return;
    // The host may take and drop references to this document while it registers it.
    InternalAddRef();
    try {
        mHookRegistry = QueryAs<IMessageHookRegistry>(hostObject, IID_IMessageHookRegistry).Detach();
        if (mHookRegistry != nullptr)
            mHookRegistry->RegisterHook(static_cast<IMessageHook*>(this));
        mDataSource = QueryAs<IOnlineDataSource>(hostObject, IID_IOnlineDataSource).Detach();
        if (mDataSource != nullptr)
            mDataSource->AddSink(static_cast<IOnlineDataSink*>(this));
    } catch (...) {
        // A host that fails here leaves the document without its hook or its sink.
    }
    InternalRelease();
}

Document::~Document()
{
    Disconnect();
}

void Document::Disconnect() noexcept
{
    try {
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
        if (mHostDocument != nullptr)
            SchedGlobal().mRecordingActive = false;
    } catch (...) {
        // Nothing may stop the document from letting go.
    }
    mFolderSubject = nullptr;
    if (PersistStreamSettings* settings = mSettings) {
        mSettings = nullptr;
        settings->DetachOwner();
        settings->Release();
    }
    ReleaseHostDocument();
}

HRESULT STDMETHODCALLTYPE Document::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    if (iid == IID_IKymoSchedDoc) {
        *object = static_cast<IKymoSchedDoc*>(this);
        AddRef();
        return S_OK;
    }
    return HOXDocument::QueryInterface(iid, object);
}

ULONG STDMETHODCALLTYPE Document::AddRef()
{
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
    return mSampling ? S_OK : E_FAIL;
}

HRESULT STDMETHODCALLTYPE Document::IsUnsaved(IKymoDocument* hostDocument, VARIANT_BOOL* unsaved)
{
    if (unsaved == nullptr)
        return E_POINTER;
    *unsaved = VARIANT_FALSE;
    if (mHostDocument == nullptr || hostDocument != mHostDocument)
        return E_FAIL;
    try {
        VYR::String path;
        if (ComPtr<IKymoDocumentFile> file = QueryAs<IKymoDocumentFile>(mHostDocument, IID_IKymoDocumentFile))
            file->GetPath(VYR::String::RepOut(path));
        if (!CanAutosave() || path.Length() < 2) {
            *unsaved = VARIANT_TRUE;
            return S_OK;
        }
        return E_FAIL;
    } catch (...) {
        return HResultFromException();
    }
}

HRESULT STDMETHODCALLTYPE Document::AddComment(IKymoDocument* hostDocument, IVYRString* text, SHORT atStart)
{
    if (mHostDocument == nullptr || hostDocument != mHostDocument)
        return S_OK;
    try {
        KymoDataPosition position{0, mBlockIndex};
        if (atStart == 0) {
            if (mDataDocumentIface == nullptr)
                return E_FAIL;
            LONG end = 0;
            mDataDocumentIface->GetBlockEnd(0, mBlockIndex, &end);
            mCommentPosition = end;
            position.offset = mCommentPosition;
        }
        return AddCommentToChannels(AllChannels(), position, TextOf(text), CommentKind()) ? S_OK : E_FAIL;
    } catch (...) {
        return HResultFromException();
    }
}

HRESULT STDMETHODCALLTYPE Document::Reserved6()
{
    return S_OK;
}

bool Document::AddCommentToChannels(const VYR::Bitset& channels, const KymoDataPosition& position,
                                    const VYR::String& text, LONG kind)
{
    if (mDataDocumentIface == nullptr)
        return false;
    KymoDataPosition converted = position;
    const LONGLONG value = mDataDocumentIface->ConvertPosition(&converted);
    if (IsAllChannels(channels))
        return AddCommentToChannel(kAllChannels, converted, value, text, kind);
    bool added = false;
    const LONG end = channels.EndBit();
    for (LONG channel = 0; channel < end; ++channel) {
        if (channels.Test(static_cast<ULONG>(channel)))
            added = AddCommentToChannel(channel, converted, value, text, kind);
    }
    return added;
}

bool Document::AddCommentToChannel(LONG channel, const KymoDataPosition& position, LONGLONG value,
                                   const VYR::String& text, LONG kind)
{
    ComPtr<IKymoCommentEnumerator> comments;
    if (ComPtr<IKymoCommentSource> source = QueryAs<IKymoCommentSource>(mDataDocument, IID_IKymoCommentSource)) {
        const KymoCommentFilter filter{position.offset + 1, kind};
        source->FindComments(nullptr, kCommentsOnAnyChannel, &position, &filter, comments.Out());
    }
    if (HasComment(comments.Get(), channel, text))
        return false;
    return mHostDocument->AddComment(0, channel, value, text.Interface(), kind) >= 0;
}

bool Document::HasComment(IKymoCommentEnumerator* comments, LONG channel, const VYR::String& text)
{
    // While sampling the block is still growing: places are not final yet.
    if (comments == nullptr || mSampling)
        return false;
    for (int scanned = 0; scanned < kMaxCommentsScanned; ++scanned) {
        ComPtr<IKymoCommentItem> item;
        ULONG fetched = 0;
        if (comments->Next(1, item.Out(), &fetched) != S_OK || fetched != 1 || !item)
            return false;
        LONG kind = 0;
        LONG itemChannel = 0;
        KymoDataPosition position{};
        VYR::String itemText;
        item->GetComment(&kind, &itemChannel, &position, VYR::String::RepOut(itemText));
        if (itemChannel == channel && itemText == text)
            return true;
    }
    return false;
}

// IMessageHook

LONG STDMETHODCALLTYPE Document::OnMessageHook(IHOXMessage* message, LONG_PTR, LONG_PTR)
{
    try {
        DWORD id = 0;
        if (message == nullptr || FAILED(message->GetId(&id)))
            return 0;
        if (id != HostApplicationEvent(kAppReserved1) && id != HostApplicationEvent(kAppReserved6))
            return 0;
        if (!SchedGlobal().mRunning || mRecordingControl == nullptr || mHostDocument == nullptr)
            return 0;
        VARIANT_BOOL recording = VARIANT_FALSE;
        mRecordingControl->IsRecording(0, &recording);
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
    Disconnect();
    return KymoChildDocument::Detach();
}

HRESULT STDMETHODCALLTYPE Document::GetPersistStream(LONG flag, LONG kind, LONG* value, IPersistStream** stream)
{
    if (value != nullptr)
        *value = 0;
    if (flag != 0 || kind != kSettingsStreamKind || mSettings == nullptr) {
        if (stream != nullptr)
            *stream = nullptr;
        return S_FALSE;
    }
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
    if (mSettings != nullptr)
        mSettings->mMonitorMode = !recording;
}

void Document::OnSamplingStarted()
{
    if (mSettings == nullptr || mSettings->mMonitorMode)
        return;
    if (mDataDocumentIface != nullptr)
        mBlockIndex = mDataDocumentIface->GetCurrentBlock();
    mCommentPosition = 0;
}

void Document::OnSamplingStopped()
{
    KymoSchedGlobal& engine = SchedGlobal();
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
    if (engine.mAutosave)
        Autosave(engine);
}

void Document::AddBlockComments(const VYR::LocalTime& start, const VYR::LocalTime& end)
{
    AddComment(mHostDocument, CommentText(true, start).Interface(), kAtStart);
    AddComment(mHostDocument, CommentText(false, end).Interface(), 0);
}

VYR::String Document::CommentText(bool started, const VYR::LocalTime& at) const
{
    const CommentTexts& texts = Texts();
    VYR::String who = texts.name;
    const KymoSchedGlobal& engine = SchedGlobal();
    if (engine.mHwType == kHwTypeTRPod) {
        VYR::OFormatStringStream tx(texts.txFormat);
        tx << engine.CurrentTxNumber();
        who = tx.str();
    }
    VYR::String when = at.TimeText();
    when.Append(u" ");
    when.Append(at.DateText(0));
    VYR::OFormatStringStream text(texts.format);
    text << who << (started ? texts.started : texts.stopped) << when;
    return text.str();
}

void Document::Autosave(KymoSchedGlobal& engine)
{
    LONGLONG need = 0;
    if (mDataDocumentIface != nullptr)
        need = NeededMegabytes(mDataDocumentIface->GetChannelCount(), mDataDocumentIface->GetBlockBytes(0));
    const std::int32_t freeMegabytes = GetFreeDiskSpaceMB();
    if (freeMegabytes < need) {
        DisableAutosave();
        // The value measured: asked again now, with autosave off, it would read INT_MAX.
        VYR::String format;
        VYR::String caption;
        LoadResourceString(format, GetModuleInstance(), kNoDiskSpaceText, true);
        LoadResourceString(caption, GetModuleInstance(), kNoDiskSpaceCaption, true);
        VYR::OFormatStringStream text(format);
        text << freeMegabytes;
        MessageBoxW(GetMessageBoxParent(), text.c_str(), caption.c_str(), MB_ICONEXCLAMATION);
    }
    CanAutosave();
    if (!engine.mAutosave)
        return;
    SendMessage(MessageRecord{kMsgSaveDataFile, 0});
    engine.mSavedSinceRecording = true;
}

void Document::OnDocumentOpened(IUnknown* document, IUnknown* sameDocument)
{
    if (document != sameDocument || mSettings == nullptr)
        return;
    if (mSettings->mEntries.empty())
        mSettings->AppendDefaultEntries();
    AttachSettingsStream();
}

LONG Document::StopScheduleOnHostMessage(IHOXMessage*)
{
    KymoSchedGlobal& engine = SchedGlobal();
    if (engine.mRunning) {
        engine.mSavedSinceRecording = true;
        engine.StartStop(false);
        engine.mStarted = false;
    }
    // Not handled: the host's own handlers see the message as well.
    return 1;
}

// Autosave checks

void Document::AttachSettingsStream()
{
    if (mSettings == nullptr || mSettings->mLoaded || mHostDocument == nullptr)
        return;
    ComPtr<IKymoStreamStore> store = QueryAs<IKymoStreamStore>(mHostDocument, IID_IKymoStreamStore);
    if (!store)
        return;
    ComPtr<IUnknown> container = QueryAs<IUnknown>(mHostDocument, IID_IKymoDocumentContainer);
    ComPtr<IVYRString> name; // not wanted
    store->AttachStream(container.Get(), 0, mSettings, 0, 0, name.Out());
}

bool Document::CanAutosave()
{
    KymoSchedGlobal& engine = SchedGlobal();
    if (!engine.mAutosave)
        return true;
    ComPtr<IKymoDocumentContainer> container =
        QueryAs<IKymoDocumentContainer>(mHostDocument, IID_IKymoDocumentContainer);
    if (!container)
        return true;
    ComPtr<IUnknown> glpPart;
    container->FindPart(GlpPartClassId(), 0, glpPart.Out());
    if (!glpPart)
        return true;
    if (ComPtr<IKymoDocumentFile> file = QueryAs<IKymoDocumentFile>(mHostDocument, IID_IKymoDocumentFile)) {
        VYR::String path;
        file->GetPath(VYR::String::RepOut(path));
        if (path.IsEmpty())
            return false;
    }
    if (IsSignedOrGlp()) {
        DisableAutosave();
        return false;
    }
    return true;
}

bool Document::IsSignedOrGlp()
{
    ComPtr<IKymoDocumentSecurity> first = QueryAs<IKymoDocumentSecurity>(mHostDocument, IID_IKymoDocumentSecurity);
    if (!first)
        return false;
    ComPtr<IUnknown> state;
    first->GetSecurityState(state.Out());
    ComPtr<IKymoSecurityState> second = QueryAs<IKymoSecurityState>(state.Get(), IID_IKymoSecurityState);
    ComPtr<IKymoSignedState> third = QueryAs<IKymoSignedState>(second.Get(), IID_IKymoSignedState);
    return static_cast<bool>(third);
}

void Document::DisableAutosave()
{
    SchedGlobal().mAutosave = false;
}

VYR::String Document::DataFileFolder()
{
    ComPtr<IKymoDocumentContainer> container =
        QueryAs<IKymoDocumentContainer>(mHostDocument, IID_IKymoDocumentContainer);
    if (!container)
        return VYR::String();
    ComPtr<IUnknown> folderObject;
    container->GetFolder(folderObject.Out());
    if (!folderObject)
        return VYR::String();
    // Observed once: every check asks again, the folder object stays the same.
    if (ComPtr<ISubject> subject = QueryAs<ISubject>(folderObject.Get(), IID_ISubject);
        subject && subject.Get() != mFolderSubject) {
        subject->Attach(static_cast<IObserver*>(this));
        mFolderSubject = subject.Get();
    }
    VYR::String folder;
    if (ComPtr<IKymoDocumentLocation> location =
            QueryAs<IKymoDocumentLocation>(folderObject.Get(), IID_IKymoDocumentLocation)) {
        location->GetFolder(VYR::String::RepOut(folder));
        if (folder.IsEmpty())
            location->GetDefaultFolder(VYR::String::RepOut(folder));
    }
    return folder;
}

VYR::String Document::FreeSpaceVolume(const VYR::String& folder)
{
    if (folder.IsEmpty()) {
        OLECHAR documents[MAX_PATH] = {};
        if (FAILED(SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, 0, documents)))
            return VYR::String(u"c:");
        return VYR::String(documents);
    }
    const std::u16string_view text = folder.View();
    if (text.size() < 3)
        return folder;
    // A network folder: its volume is the share, "\\server\share\".
    if (text[0] == u'\\' && text[1] == u'\\') {
        const std::size_t serverEnd = text.find(u'\\', 2);
        if (serverEnd == std::u16string_view::npos)
            return VYR::String(std::u16string(text).append(u"\\").c_str());
        const std::size_t shareEnd = text.find(u'\\', serverEnd + 1);
        std::u16string root(text.substr(0, shareEnd == std::u16string_view::npos ? text.size() : shareEnd));
        root.push_back(u'\\');
        return VYR::String(root.c_str());
    }
    return VYR::String(std::u16string(text.substr(0, 2)).c_str());
}

std::int32_t Document::GetFreeDiskSpaceMB()
{
    if (!SchedGlobal().mAutosave)
        return INT_MAX;
    const VYR::String volume = FreeSpaceVolume(DataFileFolder());
    ULARGE_INTEGER freeToCaller{};
    if (!GetDiskFreeSpaceExW(volume.c_str(), &freeToCaller, nullptr, nullptr))
        return -1;
    const ULONGLONG megabytes = freeToCaller.QuadPart >> 20;
    return megabytes > static_cast<ULONGLONG>(INT_MAX) ? INT_MAX : static_cast<std::int32_t>(megabytes);
}

} // namespace KymoRecurra
