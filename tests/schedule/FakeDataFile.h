// A host data file with all that the module asks of one: its subject, path and title; its
// recording control (with the sampling dialog), data part and channel settings; its container
// with the folder it lies in, the module's schedule document and a GLP part; its security
// state; the comments, settings streams, message hooks and online sinks it takes; and its
// handling of host messages, which turns the sampling dialog's settings off as the host does.
// By default it is a saved, plain file with one channel, the schedule document answering for
// it. RecordFor notes each recording and samples; with `endsBlocks` the block ends on the
// event queue that many seconds later, and `blockEnded` runs then, as the host's end-of-block
// message would.
// It lives in a fixture: reference counts are kept, nothing deletes itself. The identity that
// the host's events and lists carry is the main interface.
#pragma once

#include "FakeComBasics.h"
#include "FakeDataPart.h"
#include "FakeFramework.h"
#include "FakeRecordingControl.h"
#include "FakeSubject.h"
#include "host/api/HostIds.h"
#include "host/api/ICustomDocument.h"
#include "host/api/IKymoDocument.h"
#include "host/api/IKymoDocumentContainer.h"
#include "host/api/IKymoDocumentFile.h"
#include "host/api/IKymoDocumentLocation.h"
#include "host/api/IKymoDocumentSecurity.h"
#include "host/api/IKymoSecurityState.h"
#include "host/api/IKymoSignedState.h"
#include "host/api/IKymoStreamStore.h"
#include "host/api/IMessageHookRegistry.h"
#include "host/api/IOnlineDataSource.h"
#include "host/api/ISimpleMessageHandler.h"
#include "hostclient/RecurraGuids.h"
#include "platform/com/Bstr.h"
#include "platform/win32/Clock.h"
#include "platform/win32/EventQueue.h"
#include "schedule/IKymoSchedDoc.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace ScheduleFakes {

// The messages of the host's sampling dialog.
inline DWORD SamplingDialogMessage(WORD code)
{
    return FakeFramework::Id<GUID_HostSamplingDialog>(code);
}

// The module's schedule document of a data file: it answers for its own file only, and keeps
// the comments meant for it.
class FakeScheduleDocument final : public KymoRecurra::IKymoSchedDoc {
public:
    IKymoDocument* own = nullptr;
    bool unsaved = false;
    std::vector<std::u16string> comments;
    LONG references = 0;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        return AnswerFaces(iid, object, this, {{KymoRecurra::IID_IKymoSchedDoc, this}});
    }
    SCHEDULE_FAKE_COUNTING
    HRESULT STDMETHODCALLTYPE IsSampling(VARIANT_BOOL* out) override
    {
        *out = VARIANT_FALSE;
        return E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE IsUnsaved(IKymoDocument* document, VARIANT_BOOL* out) override
    {
        *out = VARIANT_FALSE;
        if (document != own || !unsaved)
            return E_FAIL;
        *out = VARIANT_TRUE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE AddComment(IKymoDocument* document, IVYRString* text, SHORT) override
    {
        if (document == own)
            comments.push_back(TextOf(text));
        return S_OK;
    }
    // clang-format off
    SCHEDULE_FAKE_SLOT(6)
    // clang-format on
};

// The folder a data file lies in: a subject, and its location.
class FakeFolder final : public FakeSubject, public IKymoDocumentLocation {
public:
    std::u16string folder;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        ISubject* subject = this;
        return AnswerFaces(
            iid, object, subject,
            {{IID_ISubject, subject}, {IID_IKymoDocumentLocation, static_cast<IKymoDocumentLocation*>(this)}});
    }
    SCHEDULE_FAKE_COUNTING
    HRESULT STDMETHODCALLTYPE GetFolder(IVYRString** out) override
    {
        *out = NewString(folder);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetDefaultFolder(IVYRString** out) override
    {
        *out = NewString(u"");
        return S_OK;
    }
};

// The security state: it answers the signed state only for a signed or GLP file.
class FakeSecurityState final : public IKymoSecurityState, public IKymoSignedState {
public:
    bool signedOrGlp = false;
    LONG references = 0;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        IKymoSecurityState* state = this;
        return AnswerFaces(iid, object, state,
                           {{IID_IKymoSecurityState, state},
                            {IID_IKymoSignedState, static_cast<IKymoSignedState*>(this), signedOrGlp}});
    }
    SCHEDULE_FAKE_COUNTING
};

class FakeDataFile final : public IKymoDocument,
                           public IKymoDocumentFile,
                           public ICustomDocument,
                           public IKymoDocumentContainer,
                           public IKymoDocumentSecurity,
                           public IKymoStreamStore,
                           public IMessageHookRegistry,
                           public IOnlineDataSource,
                           public ISimpleMessageHandler {
public:
    struct Recording {
        double at; // UTC seconds
        double seconds;
    };

    explicit FakeDataFile(std::u16string path = u"C:\\data\\rat.vyrkym", std::u16string title = u"rat.vyrkym")
        : path(std::move(path)), title(std::move(title))
    {
        control.samplingSetup = &dialog;
        data.comments = &comments;
        schedule.own = this;
    }
    FakeDataFile(const FakeDataFile&) = delete;
    FakeDataFile& operator=(const FakeDataFile&) = delete;
    ~FakeDataFile() { EventQueue::Cancel(mBlockEnd); }

    IKymoDocument* Identity() { return static_cast<IKymoDocument*>(this); }

    std::u16string path;
    std::u16string title;
    // What it answers; each link can be taken away.
    bool answersFile = true;
    bool answersMessages = true;
    bool hasContainer = true;
    bool hasSchedule = true; // its container finds the schedule document
    bool hasGlpPart = false;
    bool hasControl = true;
    bool hasData = true;
    bool hasChannels = true;
    bool endsBlocks = false;
    std::function<void()> blockEnded;
    FakeSubject subject;
    FakeRecordingControl control;
    FakeSamplingDialog dialog;
    FakeDataPart data;
    FakeChannelSettings channels;
    FakeScheduleDocument schedule;
    FakeFolder folder;
    FakeSecurityState security;
    FakeObject glpPart;
    // What it was given.
    std::vector<Recording> recordings;
    int stopSamplingCalls = 0;
    std::vector<Comment> comments;
    std::vector<IPersistStream*> streams; // attached, with a reference
    std::vector<IMessageHook*> hooks;
    std::vector<IOnlineDataSink*> sinks;
    std::vector<DWORD> handledMessages;
    LONG references = 0;

    // The seconds each recording was asked for.
    std::vector<double> RecordedSeconds() const
    {
        std::vector<double> seconds;
        for (const Recording& recording : recordings)
            seconds.push_back(recording.seconds);
        return seconds;
    }
    void ReleaseStreams()
    {
        for (IPersistStream* stream : streams)
            stream->Release();
        streams.clear();
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        return AnswerFaces(iid, object, Identity(),
                           {{IID_IKymoDocument, Identity()},
                            {IID_ISubject, &subject},
                            {IID_IKymoDocumentFile, static_cast<IKymoDocumentFile*>(this), answersFile},
                            {IID_ICustomDocument, static_cast<ICustomDocument*>(this)},
                            {IID_IKymoDocumentContainer, static_cast<IKymoDocumentContainer*>(this), hasContainer},
                            {IID_IKymoDocumentSecurity, static_cast<IKymoDocumentSecurity*>(this)},
                            {IID_IKymoStreamStore, static_cast<IKymoStreamStore*>(this)},
                            {IID_IMessageHookRegistry, static_cast<IMessageHookRegistry*>(this)},
                            {IID_IOnlineDataSource, static_cast<IOnlineDataSource*>(this)},
                            {IID_ISimpleMessageHandler, static_cast<ISimpleMessageHandler*>(this), answersMessages}});
    }
    SCHEDULE_FAKE_COUNTING

    // IKymoDocument
    HRESULT STDMETHODCALLTYPE GetDataDocument(IUnknown** out) override
    {
        *out = nullptr;
        if (!hasData)
            return E_FAIL;
        *out = static_cast<IKymoDataPart*>(&data);
        data.AddRef();
        return S_OK;
    }
    LONG STDMETHODCALLTYPE GetNumberOfChannels(LONG) override { return data.channelCount; }
    HRESULT STDMETHODCALLTYPE RecordFor(DOUBLE seconds) override
    {
        recordings.push_back({NowSeconds(), seconds});
        control.sampling = control.recording = true;
        if (endsBlocks)
            mBlockEnd = EventQueue::ScheduleAfter(static_cast<PlatformClock::Microseconds>(seconds * 1e6),
                                                  [this] { EndBlock(); });
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE StopSampling() override
    {
        ++stopSamplingCalls;
        if (endsBlocks && control.sampling) {
            EventQueue::Cancel(mBlockEnd);
            mBlockEnd = EventQueue::Post([this] { EndBlock(); });
        }
        control.sampling = control.recording = false;
        return S_OK;
    }
    LONG STDMETHODCALLTYPE AddComment(LONG flags, LONG channel, LONGLONG position, IVYRString* text, LONG kind) override
    {
        comments.push_back({flags, channel, position, TextOf(text), kind});
        return static_cast<LONG>(comments.size() - 1);
    }
    HRESULT STDMETHODCALLTYPE GetRecordingControl(IKymoRecordingControl** out) override
    {
        *out = hasControl ? &control : nullptr;
        if (*out != nullptr)
            control.AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetChannelSettings(IKymoChannelSettings** out) override
    {
        *out = hasChannels ? &channels : nullptr;
        if (*out != nullptr)
            channels.AddRef();
        return hasChannels ? S_OK : E_FAIL;
    }

    // IKymoDocumentFile
    HRESULT STDMETHODCALLTYPE GetPath(IVYRString** out) override
    {
        *out = NewString(path);
        return S_OK;
    }
    // What a save in place answers; the paths saved to, in order.
    HRESULT saveAsResult = E_NOTIMPL;
    std::vector<std::u16string> savedAs;
    HRESULT STDMETHODCALLTYPE SaveAs(IVYRString* to, LONG, LONG, IDocFileDescr*) override
    {
        savedAs.push_back(TextOf(to));
        return saveAsResult;
    }

    // ICustomDocument: the title
    HRESULT STDMETHODCALLTYPE GetTitle(BSTR* out) override
    {
        *out = SysAllocString(title.c_str());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetBoolProperty(VARIANT_BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Detach() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetPointerProperty(void**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetFlags(DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetView(IUnknown**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetPersistStream(LONG, LONG, LONG*, IPersistStream**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetName(IVYRString*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetName(IVYRString**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIntProperty(LONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetIntProperty(LONG) override { return E_NOTIMPL; }

    // IKymoDocumentContainer: the folder, and the parts found by class
    HRESULT STDMETHODCALLTYPE GetFolder(IUnknown** out) override
    {
        *out = static_cast<ISubject*>(&folder);
        folder.AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE FindPart(DWORD classId, LONG, IUnknown** part) override
    {
        *part = nullptr;
        if (hasSchedule && classId == FakeFramework::Id<KymoRecurra::RecurraGUID>(0))
            *part = &schedule;
        else if (hasGlpPart && classId == FakeFramework::Id<GUID_HostGlpPart>(0))
            *part = &glpPart;
        else
            return S_FALSE;
        (*part)->AddRef();
        return S_OK;
    }

    // IKymoDocumentSecurity
    HRESULT STDMETHODCALLTYPE GetSecurityState(IUnknown** out) override
    {
        *out = static_cast<IKymoSecurityState*>(&security);
        security.AddRef();
        return S_OK;
    }

    // IKymoStreamStore
    HRESULT STDMETHODCALLTYPE AttachStream(IUnknown*, LONG, IPersistStream* stream, LONG, LONG,
                                           IVYRString** name) override
    {
        stream->AddRef();
        streams.push_back(stream);
        *name = NewString(u"Stream 1");
        return S_OK;
    }

    // IMessageHookRegistry and IOnlineDataSource
    HRESULT STDMETHODCALLTYPE RegisterHook(IMessageHook* hook) override { return Join(hooks, hook); }
    HRESULT STDMETHODCALLTYPE UnregisterHook(IMessageHook* hook) override { return Leave(hooks, hook); }
    HRESULT STDMETHODCALLTYPE AddSink(IOnlineDataSink* sink) override { return Join(sinks, sink); }
    HRESULT STDMETHODCALLTYPE RemoveSink(IOnlineDataSink* sink) override { return Leave(sinks, sink); }

    // ISimpleMessageHandler: notes the ids and handles the sampling dialog's.
    LONG STDMETHODCALLTYPE HandleMessage(IHOXMessage* message) override
    {
        DWORD id = 0;
        message->GetId(&id);
        handledMessages.push_back(id);
        if (id == SamplingDialogMessage(kSamplingDialogClearFlag))
            dialog.flag = false;
        else if (id == SamplingDialogMessage(kSamplingDialogClearNumber))
            dialog.number = 0;
        else
            return 0;
        return 1;
    }

private:
    template <class Item> static HRESULT Join(std::vector<Item*>& items, Item* item)
    {
        items.push_back(item);
        return S_OK;
    }
    template <class Item> static HRESULT Leave(std::vector<Item*>& items, Item* item)
    {
        std::erase(items, item);
        return S_OK;
    }

    void EndBlock()
    {
        mBlockEnd = 0;
        control.sampling = control.recording = false;
        if (blockEnded)
            blockEnded();
    }

    EventQueue::ItemId mBlockEnd = 0;
    // clang-format off
    SCHEDULE_FAKE_SLOTS_3_TO_9 SCHEDULE_FAKE_SLOT_DECADE(1)
    SCHEDULE_FAKE_SLOT(20) SCHEDULE_FAKE_SLOT(21) SCHEDULE_FAKE_SLOT(22) SCHEDULE_FAKE_SLOT(23) SCHEDULE_FAKE_SLOT(24)
    SCHEDULE_FAKE_SLOT(25) SCHEDULE_FAKE_SLOT(26) SCHEDULE_FAKE_SLOT(29) SCHEDULE_FAKE_SLOT_DECADE(3)
    SCHEDULE_FAKE_SLOT(40) SCHEDULE_FAKE_SLOT(41) SCHEDULE_FAKE_SLOT(42) SCHEDULE_FAKE_SLOT(43) SCHEDULE_FAKE_SLOT(44)
    SCHEDULE_FAKE_SLOT(45) SCHEDULE_FAKE_SLOT(46) SCHEDULE_FAKE_SLOT(47) SCHEDULE_FAKE_SLOT(49) SCHEDULE_FAKE_SLOT(51)
    // clang-format on
};

} // namespace ScheduleFakes
