// What the engine asks about the schedule's data files before autosave, a saved or cloned
// schedule, or a start: whether they are saved, whether they may be saved behind the user's
// back, and the sampling-dialog settings that would get in an unattended run's way.
#include "schedule/KymoSchedGlobal.h"

#include "base/StringOut.h"
#include "host/api/HostIds.h"
#include "host/api/IKymoDocumentContainer.h"
#include "host/api/IKymoDocumentEnum.h"
#include "host/api/IKymoDocumentFile.h"
#include "host/api/IKymoDocumentSecurity.h"
#include "host/api/IKymoSamplingDialogSettings.h"
#include "host/api/IKymoSamplingSetup.h"
#include "host/api/IKymoSecurityState.h"
#include "host/api/IKymoSignedState.h"
#include "host/api/IMessageHandler.h"
#include "hostclient/FrameworkAccessors.h"
#include "hostclient/MessageId.h"
#include "platform/com/ComPtr.h"
#include "schedule/IKymoSchedDoc.h"
#include "schedule/ScheduleDocumentOf.h"

namespace KymoRecurra {

namespace {

VYR::String FullPath(IUnknown* document)
{
    VYR::String path;
    if (ComPtr<IKymoDocumentFile> file = QueryAs<IKymoDocumentFile>(document, IID_IKymoDocumentFile))
        file->GetPath(VYR::RepOut(path));
    return path;
}

// Security, its state, and the signed state that only a signed or GLP file answers.
bool IsSignedOrGlp(IUnknown* document)
{
    ComPtr<IKymoDocumentSecurity> security = QueryAs<IKymoDocumentSecurity>(document, IID_IKymoDocumentSecurity);
    if (!security)
        return false;
    ComPtr<IUnknown> stateObject;
    if (FAILED(security->GetSecurityState(stateObject.Out())))
        return false;
    ComPtr<IKymoSecurityState> state = QueryAs<IKymoSecurityState>(stateObject.Get(), IID_IKymoSecurityState);
    ComPtr<IKymoSignedState> signedState = QueryAs<IKymoSignedState>(state.Get(), IID_IKymoSignedState);
    return static_cast<bool>(signedState);
}

// Recording control, its sampling setup, the setup's dialog settings; null when a link is
// missing.
ComPtr<IKymoSamplingDialogSettings> SamplingDialogSettingsOf(IKymoDocument* document)
{
    if (document == nullptr)
        return nullptr;
    ComPtr<IKymoRecordingControl> control;
    if (FAILED(document->GetRecordingControl(control.Out())) || !control)
        return nullptr;
    ComPtr<IKymoSamplingSetup> setup;
    if (FAILED(control->GetSamplingSetup(setup.Out())) || !setup)
        return nullptr;
    ComPtr<IKymoSamplingDialogSettings> settings;
    if (FAILED(setup->GetDialogSettings(settings.Out())))
        return nullptr;
    return settings;
}

// A host data file handles messages as a plain handler; the engine's sender delivers to a
// handler tree. This stands in for the tree's root while the engine sends to the file.
class DocumentTarget final : public IMessageHandler {
public:
    explicit DocumentTarget(ISimpleMessageHandler* document) : mDocument(document) {}
    DocumentTarget(const DocumentTarget&) = delete;
    DocumentTarget& operator=(const DocumentTarget&) = delete;
    ~DocumentTarget() = default;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (object == nullptr)
            return E_POINTER;
        *object = nullptr;
        if (iid != IID_IUnknown && iid != IID_IMessageHandler && iid != IID_ISimpleMessageHandler)
            return E_NOINTERFACE;
        *object = static_cast<IMessageHandler*>(this);
        AddRef();
        return S_OK;
    }
    // It lives on the engine's stack for the sends only.
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    LONG STDMETHODCALLTYPE HandleMessage(IHOXMessage* message) override { return mDocument->HandleMessage(message); }
    HRESULT STDMETHODCALLTYPE AddHook(IMessageHandler*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE RemoveHook(IMessageHandler*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetParent(IMessageHandler*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetRoot(IMessageHandler** root) override
    {
        if (root != nullptr) {
            *root = this;
            AddRef();
        }
        return S_OK;
    }
    BOOL STDMETHODCALLTYPE ShouldHandle(IHOXMessage*) override { return TRUE; }

private:
    ISimpleMessageHandler* mDocument;
};

// Points the sender at another target and back, however the sends end. A target that the
// sender held is held again afterwards: the swap must not be its last reference.
class TargetSwap {
public:
    TargetSwap(HOXMessageSender& sender, IMessageHandler* previous, bool held, IMessageHandler* target)
        : mSender(sender), mPrevious(previous), mHeld(held)
    {
        if (mHeld)
            mPrevious->AddRef();
        mSender.SetTarget(target, false);
    }
    TargetSwap(const TargetSwap&) = delete;
    TargetSwap& operator=(const TargetSwap&) = delete;
    ~TargetSwap()
    {
        mSender.SetTarget(mPrevious, mHeld);
        if (mHeld)
            mPrevious->Release();
    }

private:
    HOXMessageSender& mSender;
    IMessageHandler* mPrevious;
    bool mHeld;
};

} // namespace

bool KymoSchedGlobal::AllFilesSaved(const std::array<SchedFileSlot, kFileCount>& rows)
{
    if (mDocManager == nullptr)
        return false;
    ComPtr<IKymoDocumentEnum> documents;
    // A list the host cannot give tells nothing: nothing counts as saved then.
    if (FAILED(mDocManager->EnumDocuments(documents.Out())) || !documents)
        return false;
    for (;;) {
        ComPtr<IUnknown> item;
        ULONG fetched = 0;
        if (documents->Next(1, item.Out(), &fetched) != S_OK || fetched == 0 || !item)
            return true;
        ComPtr<IKymoSchedDoc> scheduleDocument = ScheduleDocumentOf(item.Get());
        if (!scheduleDocument)
            return false;
        // Each schedule document answers for its own data file only.
        for (const SchedFileSlot& row : rows) {
            if (!row.mSelected || row.mDocumentIface == nullptr)
                continue;
            VARIANT_BOOL unsaved = VARIANT_FALSE;
            if (scheduleDocument->IsUnsaved(row.mDocumentIface, &unsaved) == S_OK)
                return false;
        }
    }
}

bool KymoSchedGlobal::NoGlpOrSignedFiles()
{
    for (const SchedFileSlot& row : mFiles) {
        if (!row.mSelected || row.mDocument == nullptr)
            continue;
        if (FullPath(row.mDocument).IsEmpty())
            return false;
        if (IsSignedOrGlp(row.mDocument)) {
            // Such a file may not be saved behind the user's back.
            mAutosave = false;
            return false;
        }
    }
    return true;
}

bool KymoSchedGlobal::HasSamplingDialogSettings(IKymoDocument* document)
{
    ComPtr<IKymoSamplingDialogSettings> settings = SamplingDialogSettingsOf(document);
    if (!settings)
        return false;
    VARIANT_BOOL flag = VARIANT_FALSE;
    if (SUCCEEDED(settings->GetFlagSetting(&flag)) && flag != VARIANT_FALSE)
        return true;
    LONG number = 0;
    return SUCCEEDED(settings->GetNumberSetting(&number)) && number != 0;
}

bool KymoSchedGlobal::DisableSamplingDialogSettings(IKymoDocument* document)
{
    try {
        ComPtr<IKymoSamplingDialogSettings> settings = SamplingDialogSettingsOf(document);
        if (!settings)
            return false;
        ComPtr<ISimpleMessageHandler> handler = QueryAs<ISimpleMessageHandler>(document, IID_ISimpleMessageHandler);
        if (!handler)
            return false;
        const DWORD clearFlag = MessageIdOf<GUID_HostSamplingDialog, kSamplingDialogClearFlag>();
        const DWORD clearNumber = MessageIdOf<GUID_HostSamplingDialog, kSamplingDialogClearNumber>();

        DocumentTarget target(handler.Get());
        HRESULT flagSent = E_FAIL;
        HRESULT numberSent = E_FAIL;
        {
            TargetSwap swap(*this, mTarget, mHeldTarget != nullptr, &target);
            flagSent = SendMessage(MessageRecordOf<LONG>{{clearFlag, 0}, kSamplingDialogClearPayload});
            numberSent = SendMessage(MessageRecordOf<LONG>{{clearNumber, 0}, kSamplingDialogClearPayload});
        }
        // Settings left on because nothing could be sent must not pass for disabled.
        return SUCCEEDED(flagSent) && SUCCEEDED(numberSent);
    } catch (...) {
        return false;
    }
}

} // namespace KymoRecurra
