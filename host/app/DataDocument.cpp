/*
 * Keeps one data file's content in memory and answers for it through many COM interfaces, some its
 * own and some those of member parts that share its reference count. The recorder's blocks come in
 * through OnBlockEnded; Save gathers the modules' streams with ContentToKeep, writes the lot
 * through the manager's store and only then adopts it. Events pass from PostEvent through the
 * queue to NotifyNow, which tells hooks, then observers. AttachParts brings in the modules'
 * documents and ReleaseParts lets them go; Close ends sampling before it clears the manager
 * pointer.
 */
#include "host/app/DataDocument.h"

#include "host/api/HostIds.h"
#include "host/api/ICustomDocClass.h"
#include "host/api/IDocumentClass.h"
#include "host/api/IHOXCommandTargetService.h"
#include "host/api/IObserver.h"
#include "host/app/DocumentManager.h"
#include "host/app/HeldReference.h"
#include "host/app/HostMessageIds.h"
#include "host/framework/CommandTargetService.h"
#include "host/framework/Guarded.h"
#include "host/framework/HOXFrameWork.h"
#include "host/framework/HOXMessage.h"
#include "host/framework/HostString.h"
#include "host/framework/Subject.h"
#include "platform/com/ComPtr.h"
#include "platform/com/MemoryStream.h"
#include "platform/win32/MessageBox.h"
#include "platform/win32/WideChar.h"

#include <cmath>
#include <memory>

namespace Kymorex {

namespace {

// Takes both kinds of slash: "data\run" gives "run", a path without a slash comes back whole, and
// one that ends in a slash gives an empty name.
std::u16string FileNameOf(const std::u16string& path)
{
    std::size_t slash = path.find_last_of(u"\\/");
    return slash == std::u16string::npos ? path : path.substr(slash + 1);
}

// Event records are made of 64-bit words whatever the pointer size, so a pointer is widened
// through uintptr_t.
std::uint64_t Word(const void* pointer)
{
    return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(pointer));
}

// The host routes a document class's commands by their message class alone: it keeps no value
// of its own with the class's command target.
constexpr LONG_PTR kCommandTargetArgument = 0;

// A document class's commands reach it from its first document on. The framework's command
// targets tell whether it has attached them already: its registration lasts as long as the class.
void AttachCommandsOnce(ICustomDocClass* documentClass)
{
    IHOXCommandHandler* handler = nullptr;
    if (FAILED(documentClass->QueryInterface(IID_IHOXCommandHandler, reinterpret_cast<void**>(&handler))) ||
        handler == nullptr)
        return; // a class without a handler has no commands to attach
    // Stays false when the service cannot be had, and the commands are then attached.
    bool attached = false;
    IHOXCommandTargetService* targets = nullptr;
    if (SUCCEEDED(Hox::HOXFrameWork::Instance().ClassRegistry().GetClassObject(
            kServiceCommandTargets, IID_IHOXCommandTargetService, reinterpret_cast<void**>(&targets))) &&
        targets != nullptr) {
        // The cast relies on the object registered under this service id being the framework's own
        // CommandTargetService; IsTarget is not asked for through the interface.
        attached = static_cast<Hox::CommandTargetService*>(targets)->IsTarget(handler);
        targets->Release();
    }
    handler->Release();
    if (!attached)
        documentClass->AttachCommands(kCommandTargetArgument);
}

} // namespace

// The modules' documents are not made here: AttachParts does that with the finished document.
DataDocument* DataDocument::Create(DocumentManager& manager, std::u16string path, std::u16string title,
                                   DataFileContent content)
{
    DataDocument* document = new DataDocument(manager, std::move(path), std::move(title));
    document->mContent = std::move(content);
    return document;
}

DataDocument::DataDocument(DocumentManager& manager, std::u16string path, std::u16string title)
    : mManager(&manager),
      mSubject(Hox::Subject::Create(&Hox::HOXFrameWork::Instance().Observers(), static_cast<IKymoDocument*>(this))),
      mPath(std::move(path)), mTitle(std::move(title))
{
    // A caller may leave the title empty; the file name then stands in for it, as it does after a
    // rename in Save.
    if (mTitle.empty())
        mTitle = FileNameOf(mPath);
}

DataDocument::~DataDocument()
{
    // No event queue here: the last reference may go while the queue drops its items.
    mRecorder.Abandon();
    mInput.Abandon();
    // After a quiet Close this finds the lists of parts and streams already empty.
    FinishClose();
    // Goes last because ReleaseParts still detaches the parts' observers through it.
    mSubject->Release();
}

HRESULT DataDocument::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    // Each interface needs its own cast, since the bases and member parts lie at different
    // addresses. IUnknown is given as IKymoDocument each time, so that callers can compare
    // identities.
    if (iid == IID_IUnknown || iid == IID_IKymoDocument)
        *object = static_cast<IKymoDocument*>(this);
    else if (iid == IID_IKymoDocumentFile)
        *object = static_cast<IKymoDocumentFile*>(this);
    else if (iid == IID_ISubject)
        *object = static_cast<ISubject*>(this);
    else if (iid == IID_IKymoStreamStore)
        *object = static_cast<IKymoStreamStore*>(this);
    else if (iid == IID_ISimpleMessageHandler)
        *object = static_cast<ISimpleMessageHandler*>(this);
    else if (iid == IID_IKymoRecordingControl)
        *object = static_cast<IKymoRecordingControl*>(&mRecordingControl);
    else if (iid == IID_IKymoChannelSettings)
        *object = static_cast<IKymoChannelSettings*>(&mChannelSettings);
    else if (iid == IID_IKymoDataPart)
        *object = static_cast<IKymoDataPart*>(&mDataPart);
    else if (iid == IID_IKymoDataDocument)
        *object = static_cast<IKymoDataDocument*>(&mDataPart);
    else if (iid == IID_IKymoDataInput)
        *object = static_cast<IKymoDataInput*>(&mDataPart);
    else if (iid == IID_IKymoCommentSource)
        *object = static_cast<IKymoCommentSource*>(&mDataPart);
    else if (iid == IID_ICustomDocument)
        *object = static_cast<ICustomDocument*>(&mTitlePart);
    else if (iid == IID_IKymoDocumentContainer)
        *object = static_cast<IKymoDocumentContainer*>(this);
    else if (iid == IID_IKymoDocumentLocation)
        *object = static_cast<IKymoDocumentLocation*>(&mLocation);
    else if (iid == IID_IKymoDocumentSecurity)
        *object = static_cast<IKymoDocumentSecurity*>(this);
    else if (iid == IID_IMessageHookRegistry)
        *object = static_cast<IMessageHookRegistry*>(&mHooks);
    else if (iid == IID_IOnlineDataSource)
        *object = static_cast<IOnlineDataSource*>(&mSinks);
    else if (iid == IID_IKymoDocumentViews)
        *object = static_cast<IKymoDocumentViews*>(this);
    else {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // One count serves them all: a reference to a member part keeps the whole document, and so the
    // part, alive.
    AddRef();
    return S_OK;
}

ULONG DataDocument::AddRef()
{
    return ++mReferences;
}

ULONG DataDocument::Release()
{
    ULONG left = --mReferences;
    if (left == 0)
        delete this;
    return left;
}

HRESULT DataDocument::GetDataDocument(IUnknown** dataDocument)
{
    if (dataDocument == nullptr)
        return E_POINTER;
    *dataDocument = static_cast<IKymoDataPart*>(&mDataPart);
    // The pointer is to a member, so the reference the caller gets is the document's. The other
    // getters that hand out a part do the same.
    AddRef();
    return S_OK;
}

LONG DataDocument::GetNumberOfChannels(LONG /*reserved*/)
{
    return static_cast<LONG>(mContent.channels.size());
}

HRESULT DataDocument::RecordFor(DOUBLE seconds)
{
    return Hox::Guarded([&] {
        // Recording is refused while the manager reports sampling elsewhere or a data source has a
        // record open in this file.
        if (IsClosed() || mManager->IsAnySampling(this) || mInput.OpenRecord())
            return E_FAIL;
        return mRecorder.RecordFor(seconds, mMonitorMode, Intervals());
    });
}

HRESULT DataDocument::StopSampling()
{
    return Hox::Guarded([&] {
        if (IsClosed())
            return E_FAIL;
        return mRecorder.Stop() ? S_OK : S_FALSE;
    });
}

// The result is an index and an error code in one: negative is a failure, and 0 or above is the
// new comment's index. The first comment gives 0, so a caller must test the sign rather than
// compare with S_OK. The comment is in memory only until the next save.
LONG DataDocument::AddComment(LONG flags, LONG channel, LONGLONG position, IVYRString* text, LONG kind)
{
    if (text == nullptr)
        return E_POINTER;
    return Hox::Guarded([&] {
        if (IsClosed())
            return E_FAIL;
        // -1 stands for no particular channel. The size is cast to LONG to keep the comparison
        // signed; as an unsigned value, -1 would exceed any count.
        if (channel < -1 || channel >= static_cast<LONG>(mContent.channels.size()))
            return E_INVALIDARG;
        std::u16string words;
        if (!Hox::HostString::TextOf(text, words) || words.size() > kTextLimit)
            return E_INVALIDARG;
        DataComment comment{flags, channel, position, words, kind, PlatformClock::NowUtc()};
        mContent.comments.push_back(std::move(comment));
        // The history counts channels from 1, so channel 0 is noted as "channel 1".
        const std::string where = channel < 0 ? "" : " on channel " + std::to_string(channel + 1);
        Note({"comment", where, " ", QuotedText(words)});
        return static_cast<HRESULT>(mContent.comments.size() - 1);
    });
}

HRESULT DataDocument::GetRecordingControl(IKymoRecordingControl** control)
{
    if (control == nullptr)
        return E_POINTER;
    *control = &mRecordingControl;
    AddRef();
    return S_OK;
}

HRESULT DataDocument::GetChannelSettings(IKymoChannelSettings** settings)
{
    if (settings == nullptr)
        return E_POINTER;
    *settings = &mChannelSettings;
    AddRef();
    return S_OK;
}

HRESULT DataDocument::GetPath(IVYRString** path)
{
    if (path == nullptr)
        return E_POINTER;
    *path = nullptr;
    return Hox::Guarded([&] {
        *path = Hox::HostString::Create(mPath);
        return S_OK;
    });
}

// Does one of two things. With a descriptor it accepts only the settings extension and writes a
// settings copy, leaving the document's path and title alone; without one it saves the whole file,
// and a new path becomes the document's own.
HRESULT DataDocument::SaveAs(IVYRString* path, LONG /*format*/, LONG /*flags*/, IDocFileDescr* descriptor)
{
    return Hox::Guarded([&] {
        std::u16string target;
        // A null path is allowed and leaves the target empty: a full save then uses the document's
        // own path, while a settings copy refuses it.
        if (path != nullptr && !Hox::HostString::TextOf(path, target))
            return E_INVALIDARG;
        if (descriptor != nullptr) {
            ComPtr<IVYRString> extension;
            std::u16string type;
            if (FAILED(descriptor->GetExtension(extension.Out())) || !Hox::HostString::TextOf(extension.Get(), type) ||
                wcsicmp16(type.c_str(), kSettingsExtension) != 0)
                return E_INVALIDARG;
            return SaveSettingsCopy(target);
        }
        std::string reason;
        return Save(target.empty() ? mPath : target, reason);
    });
}

// Writes a file that has this one's channels and streams but no records or comments. The
// document's content stays unchanged, as the streams are gathered into a separate copy.
HRESULT DataDocument::SaveSettingsCopy(const std::u16string& path)
{
    if (IsClosed() || path.empty() || path.size() > DocumentManager::kPathLimit ||
        path.find(u'\0') != std::u16string::npos)
        return IsClosed() ? E_FAIL : E_INVALIDARG;
    DataFileContent saved;
    std::string reason;
    if (!ContentToKeep(path, saved, reason))
        return E_FAIL;
    DataFileContent copy;
    copy.channels = saved.channels;
    copy.streams = saved.streams;
    std::string error;
    // A save fault that is set fails the save without calling the store; Save treats it the same
    // way.
    if (!mSaveFault.empty() || !mManager->Store().Save(path, copy, error)) {
        Note("settings not copied to " + Utf16ToUtf8(path) + ": " + OneLine(mSaveFault.empty() ? error : mSaveFault));
        return E_FAIL;
    }
    Note("settings copied to " + Utf16ToUtf8(path));
    return S_OK;
}

// Empties the records and comments only if the file on disk holds the very same ones, so nothing
// unsaved is lost. Channels and streams are neither compared nor cleared.
HRESULT DataDocument::StartAfresh(LONG /*reserved*/)
{
    return Hox::Guarded([&] {
        if (IsClosed() || IsSampling() || mPath.empty())
            return E_FAIL;
        DataFileContent kept;
        std::string error;
        // A file that cannot be loaded counts as one that lacks the records.
        if (mManager->Store().Load(mPath, kept, error) != DataFileStore::LoadResult::Loaded ||
            kept.blocks != mContent.blocks || kept.comments != mContent.comments) {
            Note("not started afresh: it holds records or comments that its file does not");
            return E_FAIL;
        }
        // Only memory is emptied; the file keeps its records until the next save under its path.
        mContent.blocks.clear();
        mContent.comments.clear();
        Note("started afresh");
        return S_OK;
    });
}

HRESULT DataDocument::ReleaseRecords(LONG /*reserved*/)
{
    // Leaves a line in the history and changes nothing in the document.
    Note("views let go of the records");
    return S_OK;
}

HRESULT DataDocument::IsBusy(SHORT* busy)
{
    if (busy == nullptr)
        return E_POINTER;
    *busy = IsSampling() ? 1 : 0;
    // The busy flag is filled in even for a closed file, whose answer is E_FAIL.
    return IsClosed() ? E_FAIL : S_OK;
}

HRESULT DataDocument::GetViews(LONG /*reserved*/, IUnknown** views)
{
    if (views == nullptr)
        return E_POINTER;
    *views = static_cast<IKymoDocumentViews*>(this);
    AddRef();
    return S_OK;
}

// Fills `saved` with the content plus the current bytes of each attached stream, and gives false
// with a reason at the first stream that fails. The path serves only for the message.
bool DataDocument::ContentToKeep(const std::u16string& path, DataFileContent& saved, std::string& reason)
{
    const std::string failed = Utf16ToUtf8(path) + " cannot be saved: ";
    // The modules' streams go into a copy, so that a failure leaves the file as it was.
    saved = mContent;
    for (const AttachedStream& attached : mStreams) {
        MemoryStream* bytes = MemoryStream::Create();
        HRESULT hr = E_FAIL;
        // Save runs a module's code; an exception is turned into a failure so that the memory
        // stream is still released below.
        try {
            hr = attached.stream->Save(bytes, TRUE);
        } catch (...) {
            hr = E_FAIL;
        }
        // Replaces the bytes of the same name. Streams from an earlier save that no module has
        // attached this time stay as they were, since `saved` began as a copy of the content.
        if (SUCCEEDED(hr))
            saved.streams[attached.name] = bytes->Bytes();
        bytes->Release();
        if (FAILED(hr)) {
            reason = failed + "a module's stream (" + Utf16ToUtf8(attached.name) + ") could not be written";
            Note("not saved: " + Utf16ToUtf8(attached.name) + " could not be written");
            return false;
        }
    }
    return true;
}

// Each failure leaves the content, path and title untouched and puts a line for the user into
// `reason`. On success the document takes over what was written, its path if that is new, and then
// posts its events.
HRESULT DataDocument::Save(const std::u16string& path, std::string& reason)
{
    if (IsClosed() || path.empty()) {
        reason = IsClosed() ? "the data file is closed" : "the data file has no path to be saved under";
        return E_FAIL;
    }
    if (path.size() > DocumentManager::kPathLimit || path.find(u'\0') != std::u16string::npos) {
        reason = "the path is not one a data file can have";
        return E_INVALIDARG;
    }
    const std::string failed = Utf16ToUtf8(path) + " cannot be saved: ";
    DataFileContent saved;
    if (!ContentToKeep(path, saved, reason))
        return E_FAIL;
    std::string error;
    // The store is not called while a save fault is set, and `error` is then still empty, which is
    // why the fault is looked at first below.
    const bool kept = mSaveFault.empty() && mManager->Store().Save(path, saved, error);
    if (!kept) {
        if (!mSaveFault.empty())
            error = failed + mSaveFault;
        else if (error.empty())
            error = failed + "the store gave no reason";
        reason = OneLine(error);
        Note("not saved: " + reason);
        return E_FAIL;
    }
    // Adopted only after the store has succeeded, so the stream bytes in memory are those in the
    // file.
    mContent = std::move(saved);
    ++mSaveCount;
    // The comparison ignores case: saving "run" as "RUN" keeps the old path and title and posts no
    // rename.
    bool renamed = wcsicmp16(path.c_str(), mPath.c_str()) != 0;
    if (renamed) {
        mPath = path;
        mTitle = FileNameOf(mPath);
        // Posted ahead of the saved event, and after the path and title are set, so that whoever
        // asks for them on this event gets the new ones.
        PostEvent(kEventDocumentRenamed, {Word(Identity())});
    }
    Note(renamed ? "saved as " + Utf16ToUtf8(mPath) : "saved");
    PostEvent(kEventDocumentSaved, {Word(Identity())});
    return S_OK;
}

void DataDocument::TellSaveFailed(const std::string& reason) const
{
    // Reasons are written without a final full stop, because it is added here.
    const std::u16string text =
        Utf8ToUtf16(reason) +
        u".\n\nWhat the file recorded since its last save is in memory only. Make room on the drive or let its "
        u"folder be written to; the next save then keeps it.";
    MessageBoxW(mManager != nullptr ? mManager->MessageOwner() : nullptr, text.c_str(), u"Kymorex",
                MB_OK | MB_ICONERROR);
}

HRESULT DataDocument::QueryEvent(DWORD eventId)
{
    return mSubject->QueryEvent(eventId);
}

HRESULT DataDocument::Attach(IObserver* observer)
{
    return mSubject->Attach(observer);
}

HRESULT DataDocument::Detach(IObserver* observer)
{
    return mSubject->Detach(observer);
}

HRESULT DataDocument::AttachForEvent(IObserver* observer, DWORD eventId, LONG reserved)
{
    return mSubject->AttachForEvent(observer, eventId, reserved);
}

// Gives a module's stream a name, by which its bytes are kept in the file, and loads what an
// earlier save left under that name. Attaching the same stream again only returns its name,
// without a second load.
HRESULT DataDocument::AttachStream(IUnknown* /*container*/, LONG /*reserved1*/, IPersistStream* stream,
                                   LONG /*reserved2*/, LONG /*reserved3*/, IVYRString** name)
{
    if (name != nullptr)
        *name = nullptr;
    if (stream == nullptr)
        return E_POINTER;
    return Hox::Guarded([&] {
        if (IsClosed())
            return E_FAIL;
        const AttachedStream* kept = nullptr;
        for (const AttachedStream& attached : mStreams)
            kept = attached.stream == stream ? &attached : kept;
        if (kept == nullptr) {
            if (mStreams.size() >= kStreamLimit)
                return E_FAIL;
            // Names follow the order of attachment: "Stream 1", "Stream 2" and so on. Saved bytes
            // are found by name alone, so modules must attach in the same order each time to get
            // their own bytes back.
            std::u16string streamName = u"Stream " + Utf8ToUtf16(std::to_string(++mStreamsNamed));
            // Room is made before the reference is taken, so that growing the vector cannot fail
            // between the two.
            mStreams.reserve(mStreams.size() + 1);
            stream->AddRef();
            mStreams.push_back({streamName, stream});
            kept = &mStreams.back();
            auto saved = mContent.streams.find(streamName);
            if (saved != mContent.streams.end()) {
                MemoryStream* bytes = MemoryStream::Create(saved->second, STGM_READ);
                HRESULT loaded = stream->Load(bytes);
                bytes->Release();
                // A failed load is noted but not returned: the stream stays attached, and the next
                // save writes it.
                if (FAILED(loaded))
                    Note("the module's stream " + Utf16ToUtf8(streamName) + " could not be read");
            }
        }
        if (name != nullptr)
            *name = Hox::HostString::Create(kept->name);
        return S_OK;
    });
}

// Gives 1 for a message dealt with here and 0 for one left to others. Hooks see each message first
// and their answer is not looked at; then come the sampling dialog's messages, then the save
// request.
LONG DataDocument::HandleMessage(IHOXMessage* message)
{
    if (message == nullptr)
        return 0;
    try {
        mHooks.Offer(message);
        DWORD id = 0;
        if (FAILED(message->GetId(&id)))
            return 0;
        // The sampling dialog's settings are the recording unit's.
        if (mRecordingControl.HandleSamplingDialogMessage(message) != 0)
            return 1;
        if (id != kMsgSaveDataFile)
            return 0;
        // A file never saved has no path to be saved under without the user's choice; the
        // request is the host's all the same.
        if (mPath.empty() || IsClosed()) {
            Note(IsClosed() ? "save request ignored: the file is closed"
                            : "save request ignored: the file has never been saved");
            return 1;
        }
        // The request has no answer to carry a failure back: the host tells the user, as it
        // does when its own save fails.
        std::string reason;
        if (FAILED(Save(mPath, reason)))
            TellSaveFailed(reason);
        return 1;
    } catch (...) {
        // An exception, from a hook for example, counts as not handled and goes no further.
        return 0;
    }
}

HRESULT DataDocument::GetFolder(IUnknown** folder)
{
    if (folder == nullptr)
        return E_POINTER;
    *folder = static_cast<IKymoDocumentLocation*>(&mFolder);
    AddRef();
    return S_OK;
}

// Finds the part with the given index among those of one class, in the order AttachParts added
// them. S_FALSE with a null part means there is none, so a caller must look at the pointer and not
// only at SUCCEEDED.
HRESULT DataDocument::FindPart(DWORD classId, LONG index, IUnknown** part)
{
    if (part == nullptr)
        return E_POINTER;
    *part = nullptr;
    if (index < 0)
        return E_INVALIDARG;
    return Hox::Guarded([&] {
        // This part is the document's own and not in mParts; there is one at most, so only index 0
        // can find it.
        if (classId == HostMessageId(GUID_HostGlpPart, 0)) {
            if (index != 0 || !IsSignedOrGlp())
                return S_FALSE;
            *part = mGlpState.Identity();
            AddRef();
            return S_OK;
        }
        LONG seen = 0;
        for (const Part& made : mParts) {
            IHOXClassObject* classObject = nullptr;
            if (FAILED(
                    made.documentClass->QueryInterface(IID_IHOXClassObject, reinterpret_cast<void**>(&classObject))) ||
                classObject == nullptr)
                continue;
            const bool ofClass = static_cast<DWORD>(classObject->GetClassId()) == classId;
            classObject->Release();
            // The count moves only for a part of the class. With classes A, B, B, asking for B at
            // index 1 compares 0 at the first B and 1 at the second, which is returned.
            if (ofClass && seen++ == index) {
                made.document->AddRef();
                *part = made.document;
                return S_OK;
            }
        }
        return S_FALSE;
    });
}

HRESULT DataDocument::GetSecurityState(IUnknown** state)
{
    if (state == nullptr)
        return E_POINTER;
    *state = mGlpState.Identity();
    AddRef();
    return S_OK;
}

// The first obstacle found gives the reason; on success `reason` is left as it was. The closed
// test must stay first, since Close clears the manager that the last test uses.
bool DataDocument::CanSample(std::u16string& reason) const
{
    if (IsClosed())
        reason = u"The data file is closed.";
    else if (IsSampling())
        reason = u"The data file is sampling already.";
    else if (mInput.OpenRecord())
        reason = u"The data file is taking a record from a data source.";
    else if (mManager->IsAnySampling(this))
        reason = u"The recording unit is sampling into another data file.";
    else
        return true;
    return false;
}

void DataDocument::SetRecordMode(bool recording)
{
    // The member holds the opposite of the argument, so this equality means that the mode is
    // already the wanted one, and no event is posted.
    if (IsClosed() || mMonitorMode == !recording)
        return;
    mMonitorMode = !recording;
    Note(recording ? "recording mode chosen" : "monitor mode chosen");
    PostEvent(DocumentMessageId(kDocRecordModeChanged), {recording ? 1u : 0u});
}

// Takes the whole list or none of it: one interval that is zero, negative, infinite or NaN leaves
// the old channels in place. No event is posted here.
bool DataDocument::SetChannels(std::vector<ChannelSetting> channels)
{
    if (channels.empty() || channels.size() > kChannelLimit)
        return false;
    for (const ChannelSetting& channel : channels) {
        if (!std::isfinite(channel.interval) || channel.interval <= 0.0)
            return false;
    }
    mContent.channels = std::move(channels);
    return true;
}

void DataDocument::ReportOwnHardwareChanged()
{
    if (!IsClosed())
        PostEvent(DocumentMessageId(kDocOwnHardwareChanged), {});
}

void DataDocument::OnSamplingStarted(const RecordedBlock& block, bool monitor)
{
    Note({monitor ? "monitoring" : "recording", " started for ", SecondsText(block.requestedSeconds)});
    PostEvent(DocumentMessageId(kDocSamplingStarted), {});
    // Posted first: a sink that stops sampling at once has its end come after the start.
    mSinks.ReportSamplingStarted(!monitor);
}

void DataDocument::OnBlockEnded(const RecordedBlock& block, bool monitor)
{
    // Monitor mode shows the signals and keeps nothing.
    if (!monitor)
        mContent.blocks.push_back(block);
    Note({monitor ? "monitoring" : "recording", block.stoppedEarly ? " stopped after " : " ended after ",
          SecondsText(block.seconds)});
    // Posted once the block is in the content, so that an observer told of the end finds the new
    // record there.
    PostEvent(DocumentMessageId(kDocSamplingStopped), {});
    mSinks.ReportSamplingStopped();
}

void DataDocument::PostEvent(DWORD eventId, std::vector<std::uint64_t> record)
{
    // Two words at least, so that a reader of two fields never reads past the record.
    if (!record.empty() && record.size() < 2)
        record.resize(2, 0);
    // The queued call owns both a hold on the document and the record's words, so neither goes
    // before the observers have been told.
    auto held = HoldForQueue(this);
    EventQueue::Post([held, eventId, record = std::move(record)] { held->NotifyNow(eventId, record); });
}

void DataDocument::NotifyNow(DWORD eventId, const std::vector<std::uint64_t>& record)
{
    OfferToHooks(eventId, record);
    // The pointer is to the queued record and is good only during the call; an event without a
    // record gives null. Because PostEvent pads, {1} arrives as {1, 0}.
    mSubject->Notify(eventId, record.empty() ? nullptr : record.data());
}

void DataDocument::OfferToHooks(DWORD eventId, const std::vector<std::uint64_t>& record)
{
    // Without hooks there is no need to build a message.
    if (mHooks.Count() == 0)
        return;
    try {
        // Document messages only; the host's own events are the observers' alone.
        if ((eventId & 0xFFFF0000u) != DocumentMessageId(0))
            return;
        // The size is in bytes, so a record of two words gives 16.
        Hox::HOXMessage* message = Hox::HOXMessage::Create(eventId, 0, 0, record.empty() ? nullptr : record.data(),
                                                           static_cast<ULONG>(record.size() * sizeof(std::uint64_t)));
        mHooks.Offer(message);
        message->Release();
    } catch (...) {
        // The hooks miss this one; the observers are told all the same.
    }
}

void DataDocument::Note(const std::string& text)
{
    Note({text});
}

// Writes one history line, the title and then the pieces: title "Run" and piece "saved" give "Run:
// saved". After Close has cleared the manager, notes are dropped without an error.
void DataDocument::Note(std::initializer_list<std::string_view> pieces)
{
    if (mManager == nullptr)
        return;
    std::string line = Utf16ToUtf8(mTitle);
    // The 2 is for ": ". With the full length known, one reservation covers the line.
    std::size_t length = line.size() + 2;
    for (std::string_view piece : pieces)
        length += piece.size();
    line.reserve(length);
    line += ": ";
    for (std::string_view piece : pieces)
        line += piece;
    mManager->History().Add(std::move(line));
}

// One interval for each channel in the channels' order, switched-off ones included, so that
// indexes keep matching.
std::vector<double> DataDocument::Intervals() const
{
    std::vector<double> intervals;
    intervals.reserve(mContent.channels.size());
    for (const ChannelSetting& channel : mContent.channels)
        intervals.push_back(channel.interval);
    return intervals;
}

// Asks each registered class that makes custom documents for one that belongs to this file, then
// links it up: as an observer, with its class, and for commands. Each class has its own try block,
// so one module's failure does not stop the next.
void DataDocument::AttachParts()
{
    for (IHOXClassObject* classObject : Hox::HOXFrameWork::Instance().ClassRegistry().RegisteredClassObjects()) {
        try {
            ICustomDocClass* documentClass = nullptr;
            if (FAILED(classObject->QueryInterface(IID_ICustomDocClass, reinterpret_cast<void**>(&documentClass))) ||
                documentClass == nullptr)
                continue;
            IUnknown* document = nullptr;
            HRESULT made =
                documentClass->CreateDocument(0, Identity(), static_cast<DWORD>(documentClass->GetFlags()), &document);
            // A class that declines gives its reference back here, as no entry in mParts will do
            // it.
            if (FAILED(made) || document == nullptr) {
                documentClass->Release();
                continue;
            }
            mParts.reserve(mParts.size() + 1);
            // The entry takes over the class and document references. It is made before the
            // further calls into the module, so that ReleaseParts still lets go of both if one of
            // those throws.
            mParts.push_back({documentClass, document});
            IObserver* observer = nullptr;
            if (SUCCEEDED(document->QueryInterface(IID_IObserver, reinterpret_cast<void**>(&observer))) &&
                observer != nullptr) {
                observer->Register(static_cast<ISubject*>(this));
                observer->Release();
            }
            IDocumentClass* keeper = nullptr;
            if (SUCCEEDED(documentClass->QueryInterface(IID_IDocumentClass, reinterpret_cast<void**>(&keeper))) &&
                keeper != nullptr) {
                keeper->AddDocument(document);
                keeper->Release();
            }
            AttachCommandsOnce(documentClass);
        } catch (...) {
            // A module that fails here leaves the data file without its document, nothing worse.
        }
    }
}

// Undoes AttachParts in reverse order, so the last part attached goes first.
void DataDocument::ReleaseParts()
{
    std::vector<Part> parts;
    // The list is emptied before any module code runs, so a call back into the document finds no
    // half-released parts, and a second run has none to release.
    parts.swap(mParts);
    for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
        try {
            IDocumentClass* keeper = nullptr;
            if (SUCCEEDED(part->documentClass->QueryInterface(IID_IDocumentClass, reinterpret_cast<void**>(&keeper))) &&
                keeper != nullptr) {
                keeper->RemoveDocument(part->document);
                keeper->Release();
            }
            IObserver* observer = nullptr;
            if (SUCCEEDED(part->document->QueryInterface(IID_IObserver, reinterpret_cast<void**>(&observer))) &&
                observer != nullptr) {
                // Detached while the part's document is still held, so the subject keeps no
                // pointer to it afterwards.
                mSubject->Detach(observer);
                observer->Release();
            }
            ICustomDocument* document = nullptr;
            if (SUCCEEDED(part->document->QueryInterface(IID_ICustomDocument, reinterpret_cast<void**>(&document))) &&
                document != nullptr) {
                document->Detach();
                document->Release();
            }
        } catch (...) {
        }
        // Outside the try block, so that a module that throws while being unlinked still has both
        // references dropped, the document's before its class's.
        part->document->Release();
        part->documentClass->Release();
    }
    // Modules' streams run the modules' code: they go with the parts, before a module unloads.
    // The file keeps the stream bytes of its last save.
    std::vector<AttachedStream> streams;
    streams.swap(mStreams);
    for (AttachedStream& attached : streams)
        attached.stream->Release();
    // A part that went without letting go of its hook or sink must not be called later.
    mHooks.Clear();
    mSinks.Clear();
}

// A second call does nothing. The quiet way drops a running recording and lets the parts go at
// once; the other stops it properly and leaves the parts attached.
void DataDocument::Close(bool quiet)
{
    if (IsClosed())
        return;
    if (quiet)
        mRecorder.Abandon();
    else
        mRecorder.Stop(); // its end reaches the observers before the file's parts go
    mInput.Abandon();
    // Cleared only after sampling has ended, because the notes written at a recording's end need
    // the manager.
    mManager = nullptr;
    // Otherwise the parts stay, so that events still queued find their observers; FinishClose then
    // runs later, at the latest from the destructor.
    if (quiet)
        FinishClose();
}

// May run more than once for a document, which ReleaseParts allows for by working on lists it has
// swapped out.
void DataDocument::FinishClose() { ReleaseParts(); }

} // namespace Kymorex
