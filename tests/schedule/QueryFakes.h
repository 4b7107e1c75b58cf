// A host data file with everything the engine asks about before autosave, a saved schedule or a
// start: its path, its schedule document (which answers whether the file is unsaved), its
// security chain (signed or GLP), its sampling dialog with the two settings, and its message
// handling, which turns those settings off as the host does. Its data part and channels are
// the start-and-stop fakes', so that a panel can start a schedule with it.
// It lives in a fixture: reference counts are kept, nothing deletes itself.
#pragma once

// EngineFakes first: StartStopFakes takes back a macro that it needs.
#include "CycleFakes.h"
#include "EngineFakes.h"
#include "StartStopFakes.h"

#include "host/api/ICustomDocument.h"
#include "host/api/IKymoDocumentContainer.h"
#include "host/api/IKymoDocumentFile.h"
#include "host/api/IKymoDocumentSecurity.h"
#include "host/api/IKymoSamplingDialogSettings.h"
#include "host/api/IKymoSamplingSetup.h"
#include "host/api/IKymoSecurityState.h"
#include "host/api/IKymoSignedState.h"
#include "host/api/ISimpleMessageHandler.h"
#include "hostclient/RecurraGuids.h"
#include "schedule/IKymoSchedDoc.h"

#include <string>
#include <vector>

namespace QueryFakes {

// clang-format off
#define QUERY_FAKE_COUNTING                                                                                            \
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references); }                            \
    ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--references); }
// A part with this QueryInterface cannot be asked for another interface, not even IUnknown; it is
// reached through the pointer its owner hands out. The out pointer is nulled first, as COM expects
// of a failing call.
#define QUERY_FAKE_NO_INTERFACES                                                                                       \
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override                                          \
    {                                                                                                                  \
        *object = nullptr;                                                                                             \
        return E_NOINTERFACE;                                                                                          \
    }
// clang-format on

// Every fake framework of the schedule tests numbers this class by the same rule.
inline DWORD SamplingDialogMessage(WORD code)
{
    // The class number fills the high word and the code the low word: number 0x0012 with code 5
    // gives 0x00120005. Widening to DWORD before the shift keeps the arithmetic unsigned.
    return (DWORD{EngineFakes::FakeFramework::NumberOf(GUID_HostSamplingDialog)} << 16) | code;
}

// What the host asks of the module's document class for the schedule document of a file.
inline DWORD RecurraClassId()
{
    // The class number sits in the high word, as in a message id, and the low word stays zero:
    // number 0x0012 gives 0x00120000.
    return DWORD{EngineFakes::FakeFramework::NumberOf(KymoRecurra::RecurraGUID)} << 16;
}

// Setup and settings are one object with one reference count, so a reference taken through either
// interface shows up in the same `references`. A caller gets from the setup to the settings
// through GetDialogSettings, since QueryInterface refuses.
class FakeSamplingDialog final : public IKymoSamplingSetup, public IKymoSamplingDialogSettings {
public:
    // When false, GetDialogSettings still succeeds but hands out null, so a caller has to check
    // the pointer and not just the result.
    bool hasSettings = true; // the setup gives its dialog's settings
    bool flag = false;
    LONG number = 0;
    LONG references = 0;

    QUERY_FAKE_NO_INTERFACES
    QUERY_FAKE_COUNTING
    HRESULT STDMETHODCALLTYPE GetDialogSettings(IKymoSamplingDialogSettings** settings) override
    {
        *settings = hasSettings ? static_cast<IKymoSamplingDialogSettings*>(this) : nullptr;
        // The reference belongs to the pointer handed out, so a null answer must not be counted.
        if (*settings != nullptr)
            AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetNumberSetting(LONG* value) override
    {
        *value = number;
        return S_OK;
    }
    // VARIANT_TRUE is -1, not 1, so the bool is translated and not cast.
    HRESULT STDMETHODCALLTYPE GetFlagSetting(VARIANT_BOOL* on) override
    {
        *on = flag ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    }
    // clang-format off
    SCHEDULE_FAKE_SLOT(3) SCHEDULE_FAKE_SLOT(4) SCHEDULE_FAKE_SLOT(5) SCHEDULE_FAKE_SLOT(6) SCHEDULE_FAKE_SLOT(7)
    SCHEDULE_FAKE_SLOT(8) SCHEDULE_FAKE_SLOT(9) SCHEDULE_FAKE_SLOT(10) SCHEDULE_FAKE_SLOT(11) SCHEDULE_FAKE_SLOT(12)
    SCHEDULE_FAKE_SLOT(13) SCHEDULE_FAKE_SLOT(14) SCHEDULE_FAKE_SLOT(15) SCHEDULE_FAKE_SLOT(16) SCHEDULE_FAKE_SLOT(17)
    SCHEDULE_FAKE_SLOT(18) SCHEDULE_FAKE_SLOT(19) SCHEDULE_FAKE_SLOT(20) SCHEDULE_FAKE_SLOT(21) SCHEDULE_FAKE_SLOT(22)
    SCHEDULE_FAKE_SLOT(23) SCHEDULE_FAKE_SLOT(24) SCHEDULE_FAKE_SLOT(25) SCHEDULE_FAKE_SLOT(26) SCHEDULE_FAKE_SLOT(27)
    SCHEDULE_FAKE_SLOT(28) SCHEDULE_FAKE_SLOT(29) SCHEDULE_FAKE_SLOT(30) SCHEDULE_FAKE_SLOT(31) SCHEDULE_FAKE_SLOT(32)
    SCHEDULE_FAKE_SLOT(33)
    // clang-format on
};

// The data file's handling of host messages: notes the ids and handles the sampling dialog's.
class FakeMessageTarget final : public ISimpleMessageHandler {
public:
    // Keeps a reference to the dialog, which must outlive this object; FakeHostFile holds both.
    explicit FakeMessageTarget(FakeSamplingDialog& dialog) : mDialog(dialog) {}

    std::vector<DWORD> ids;
    LONG references = 0;

    QUERY_FAKE_NO_INTERFACES
    QUERY_FAKE_COUNTING
    LONG STDMETHODCALLTYPE HandleMessage(IHOXMessage* message) override
    {
        DWORD id = 0;
        message->GetId(&id);
        // Noted before the id is judged, so a test also sees, in order of arrival, the messages
        // that were turned down.
        ids.push_back(id);
        // One message clears one setting and leaves the other as it is. An id with the right code
        // but another class number in its high word matches neither branch and is answered with 0.
        if (id == SamplingDialogMessage(kSamplingDialogClearFlag))
            mDialog.flag = false;
        else if (id == SamplingDialogMessage(kSamplingDialogClearNumber))
            mDialog.number = 0;
        else
            return 0;
        return 1;
    }

private:
    FakeSamplingDialog& mDialog;
};

// The module's schedule document of a data file: it answers for its own file only.
class FakeScheduleDocument final : public KymoRecurra::IKymoSchedDoc {
public:
    // Compared by address in IsUnsaved and not counted. While it is null, no real document
    // matches.
    IKymoDocument* own = nullptr;
    bool unsaved = false;
    LONG references = 0;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        *object = nullptr;
        // This part has to answer for the schedule interface: FindPart hands it out as a plain
        // IUnknown, and the caller must query it from there.
        if (iid != IID_IUnknown && iid != KymoRecurra::IID_IKymoSchedDoc)
            return E_NOINTERFACE;
        *object = static_cast<KymoRecurra::IKymoSchedDoc*>(this);
        AddRef();
        return S_OK;
    }
    QUERY_FAKE_COUNTING
    HRESULT STDMETHODCALLTYPE IsSampling(VARIANT_BOOL* out) override
    {
        *out = VARIANT_FALSE;
        // The out value is already false when the call fails; the fake's sampling state sits in
        // the file's `control` instead.
        return E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE IsUnsaved(IKymoDocument* document, VARIANT_BOOL* out) override
    {
        *out = VARIANT_FALSE;
        // A foreign document and a saved own document get the same answer, E_FAIL with false. With
        // `unsaved` set, S_OK and VARIANT_TRUE come back for `own` alone.
        if (document != own || !unsaved)
            return E_FAIL;
        *out = VARIANT_TRUE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE AddComment(IKymoDocument*, IVYRString*, SHORT) override { return S_OK; }
    SCHEDULE_FAKE_SLOT(6)
};

// Finds the file's schedule document for the module's class only; none when `part` is null.
class FakeContainer final : public IKymoDocumentContainer {
public:
    FakeScheduleDocument* part = nullptr;
    LONG references = 0;

    QUERY_FAKE_NO_INTERFACES
    QUERY_FAKE_COUNTING
    HRESULT STDMETHODCALLTYPE GetFolder(IUnknown** folder) override
    {
        *folder = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE FindPart(DWORD classId, LONG, IUnknown** found) override
    {
        *found = nullptr;
        // S_FALSE is a success code, so SUCCEEDED lets it through; the caller has to look at the
        // null pointer or compare with S_OK. The second parameter is ignored, so any value finds
        // the same part.
        if (part == nullptr || classId != RecurraClassId())
            return S_FALSE;
        *found = part;
        // This reference goes to the caller, who has to release it; a leak would show in the
        // part's `references`.
        part->AddRef();
        return S_OK;
    }
    // clang-format off
    SCHEDULE_FAKE_SLOT(3) SCHEDULE_FAKE_SLOT(4) SCHEDULE_FAKE_SLOT(5) SCHEDULE_FAKE_SLOT(7) SCHEDULE_FAKE_SLOT(8)
    SCHEDULE_FAKE_SLOT(9) SCHEDULE_FAKE_SLOT(10) SCHEDULE_FAKE_SLOT(11) SCHEDULE_FAKE_SLOT(12) SCHEDULE_FAKE_SLOT(13)
    SCHEDULE_FAKE_SLOT(14) SCHEDULE_FAKE_SLOT(15) SCHEDULE_FAKE_SLOT(16) SCHEDULE_FAKE_SLOT(17) SCHEDULE_FAKE_SLOT(18)
    SCHEDULE_FAKE_SLOT(19) SCHEDULE_FAKE_SLOT(20) SCHEDULE_FAKE_SLOT(21) SCHEDULE_FAKE_SLOT(22) SCHEDULE_FAKE_SLOT(23)
    SCHEDULE_FAKE_SLOT(24)
    // clang-format on
};

// The security state: it answers the signed state only for a signed or GLP file.
class FakeSecurityState final : public IKymoSecurityState, public IKymoSignedState {
public:
    bool signedOrGlp = false;
    LONG references = 0;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        *object = nullptr;
        // Both bases bring their own IUnknown, so the cast has to name one. IID_IUnknown and
        // IID_IKymoSecurityState yield the same pointer, which keeps the COM identity stable.
        if (iid == IID_IUnknown || iid == IID_IKymoSecurityState)
            *object = static_cast<IKymoSecurityState*>(this);
        else if (iid == IID_IKymoSignedState && signedOrGlp)
            *object = static_cast<IKymoSignedState*>(this);
        else
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    QUERY_FAKE_COUNTING
};

// First link of the security chain: the file answers with this object, GetSecurityState gives the
// state, and the state's QueryInterface tells by success or E_NOINTERFACE whether the file is
// signed or GLP.
class FakeSecurity final : public IKymoDocumentSecurity {
public:
    FakeSecurityState state;
    LONG references = 0;

    QUERY_FAKE_NO_INTERFACES
    QUERY_FAKE_COUNTING
    HRESULT STDMETHODCALLTYPE GetSecurityState(IUnknown** out) override
    {
        *out = static_cast<IKymoSecurityState*>(&state);
        state.AddRef();
        return S_OK;
    }
    SCHEDULE_FAKE_SLOT(3) SCHEDULE_FAKE_SLOT(4)
};

// An empty path is reported like any other, as an empty string with S_OK.
class FakeFile final : public IKymoDocumentFile {
public:
    std::u16string path;
    LONG references = 0;

    QUERY_FAKE_NO_INTERFACES
    QUERY_FAKE_COUNTING
    HRESULT STDMETHODCALLTYPE GetPath(IVYRString** out) override
    {
        *out = EngineFakes::NewString(path);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SaveAs(IVYRString*, LONG, LONG, IDocFileDescr*) override { return E_NOTIMPL; }
    SCHEDULE_FAKE_SLOT(4) SCHEDULE_FAKE_SLOT(5) SCHEDULE_FAKE_SLOT(6)
};

// The title is independent of FakeFile's path: FakeHostFile's constructor sets both, and changing
// one later leaves the other alone.
class FakeTitle final : public ICustomDocument {
public:
    std::u16string title;
    LONG references = 0;

    QUERY_FAKE_NO_INTERFACES
    QUERY_FAKE_COUNTING
    HRESULT STDMETHODCALLTYPE GetTitle(BSTR* out) override
    {
        *out = SysAllocString(title.c_str());
        // The caller owns the BSTR and has to free it with SysFreeString. The copy ends at the
        // first null character of `title`.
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
    SCHEDULE_FAKE_SLOT(14) SCHEDULE_FAKE_SLOT(15) SCHEDULE_FAKE_SLOT(16) SCHEDULE_FAKE_SLOT(17)
};

// A saved, plain data file with its schedule document and a sampling dialog whose settings
// are off. The identity that rows and the document list carry is the main interface.
class FakeHostFile final : public IKymoDocument {
public:
    // Links the parts to each other and to this object: the container leads to `schedule`, which
    // accepts this file's address, and the recording control leads to `dialog`, the same one that
    // `messages` changes.
    explicit FakeHostFile(std::u16string path = u"C:\\data\\rat.vyrkym", std::u16string title = u"rat.vyrkym")
    {
        file.path = std::move(path);
        name.title = std::move(title);
        schedule.own = this;
        container.part = &schedule;
        control.samplingSetup = &dialog;
    }
    // The links set above are addresses of this object and its members. In a copy they would still
    // lead to the source, and IsUnsaved would turn the copy down.
    FakeHostFile(const FakeHostFile&) = delete;
    FakeHostFile& operator=(const FakeHostFile&) = delete;

    // The same pointer that QueryInterface gives for IID_IUnknown, so it can be compared with a
    // queried identity.
    IUnknown* Identity() { return static_cast<IKymoDocument*>(this); }

    bool hasControl = true;
    // False makes QueryInterface refuse the file interface, and with it the path.
    bool answersFile = true;
    // False makes QueryInterface refuse the message handler, for a file whose dialog settings
    // cannot be turned off by message.
    bool answersMessages = true;
    ScheduleFakes::FakeRecordingControl control;
    // Declared before `messages`, which is initialised with a reference to it; members are built
    // in declaration order.
    FakeSamplingDialog dialog;
    FakeMessageTarget messages{dialog};
    FakeScheduleDocument schedule;
    FakeContainer container;
    FakeSecurity security;
    FakeFile file;
    FakeTitle name;
    StartStopFakes::FakeDataPart data;
    StartStopFakes::FakeChannelSettings channels;
    LONG references = 0;

    // The parts are objects of their own with their own counts, and those reached here refuse
    // QueryInterface. So a caller can go from the document to a part but not back, and has to keep
    // the document pointer.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        *object = nullptr;
        if (iid == IID_IUnknown || iid == IID_IKymoDocument)
            *object = static_cast<IKymoDocument*>(this);
        else if (iid == IID_IKymoDocumentFile && answersFile)
            *object = static_cast<IKymoDocumentFile*>(&file);
        else if (iid == IID_IKymoDocumentContainer)
            *object = static_cast<IKymoDocumentContainer*>(&container);
        else if (iid == IID_IKymoDocumentSecurity)
            *object = static_cast<IKymoDocumentSecurity*>(&security);
        else if (iid == IID_ISimpleMessageHandler && answersMessages)
            *object = static_cast<ISimpleMessageHandler*>(&messages);
        else if (iid == IID_ICustomDocument)
            *object = static_cast<ICustomDocument*>(&name);
        else
            return E_NOINTERFACE;
        // Each branch stores an interface pointer that begins with the IUnknown methods, so the
        // void pointer can be read as IUnknown. The count goes to the object handed out: asking
        // for the file interface raises `file.references`, not the document's.
        static_cast<IUnknown*>(*object)->AddRef();
        return S_OK;
    }
    QUERY_FAKE_COUNTING
    HRESULT STDMETHODCALLTYPE GetDataDocument(IUnknown** out) override
    {
        *out = static_cast<IKymoDataPart*>(&data);
        data.AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE RecordFor(DOUBLE) override
    {
        // The duration is ignored: sampling and recording go on at once and stay on until
        // StopSampling, as no time passes in the fake.
        control.sampling = control.recording = true;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE StopSampling() override
    {
        control.sampling = control.recording = false;
        return S_OK;
    }
    LONG STDMETHODCALLTYPE AddComment(LONG, LONG, LONGLONG, IVYRString*, LONG) override { return 0; }
    HRESULT STDMETHODCALLTYPE GetRecordingControl(IKymoRecordingControl** out) override
    {
        *out = hasControl ? &control : nullptr;
        // With `hasControl` off the call still reports S_OK, but with a null control and nothing
        // counted.
        if (*out != nullptr)
            control.AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetChannelSettings(IKymoChannelSettings** out) override
    {
        *out = &channels;
        channels.AddRef();
        return S_OK;
    }
    // clang-format off
    SCHEDULE_FAKE_SLOT(3) SCHEDULE_FAKE_SLOT(4) SCHEDULE_FAKE_SLOT(5) SCHEDULE_FAKE_SLOT(6) SCHEDULE_FAKE_SLOT(7)
    SCHEDULE_FAKE_SLOT(8) SCHEDULE_FAKE_SLOT(9) SCHEDULE_FAKE_SLOT(10) SCHEDULE_FAKE_SLOT(11) SCHEDULE_FAKE_SLOT(12)
    SCHEDULE_FAKE_SLOT(13) SCHEDULE_FAKE_SLOT(14) SCHEDULE_FAKE_SLOT(15) SCHEDULE_FAKE_SLOT(17) SCHEDULE_FAKE_SLOT(18)
    SCHEDULE_FAKE_SLOT(19) SCHEDULE_FAKE_SLOT(20) SCHEDULE_FAKE_SLOT(21) SCHEDULE_FAKE_SLOT(22) SCHEDULE_FAKE_SLOT(23)
    SCHEDULE_FAKE_SLOT(24) SCHEDULE_FAKE_SLOT(25) SCHEDULE_FAKE_SLOT(26) SCHEDULE_FAKE_SLOT(29) SCHEDULE_FAKE_SLOT(30)
    SCHEDULE_FAKE_SLOT(31) SCHEDULE_FAKE_SLOT(32) SCHEDULE_FAKE_SLOT(33) SCHEDULE_FAKE_SLOT(34) SCHEDULE_FAKE_SLOT(35)
    SCHEDULE_FAKE_SLOT(36) SCHEDULE_FAKE_SLOT(37) SCHEDULE_FAKE_SLOT(38) SCHEDULE_FAKE_SLOT(39) SCHEDULE_FAKE_SLOT(40)
    SCHEDULE_FAKE_SLOT(41) SCHEDULE_FAKE_SLOT(42) SCHEDULE_FAKE_SLOT(43) SCHEDULE_FAKE_SLOT(44) SCHEDULE_FAKE_SLOT(45)
    SCHEDULE_FAKE_SLOT(46) SCHEDULE_FAKE_SLOT(47) SCHEDULE_FAKE_SLOT(49) SCHEDULE_FAKE_SLOT(51)
    // clang-format on
};

#undef QUERY_FAKE_NO_INTERFACES
#undef QUERY_FAKE_COUNTING

} // namespace QueryFakes
