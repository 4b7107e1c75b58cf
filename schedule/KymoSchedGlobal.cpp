#include "schedule/KymoSchedGlobal.h"

#include "hardware/SXStimProxy.h"
#include "hardware/TRSchedPodProxy.h"
#include "host/api/ISubject.h"
#include "hostclient/HResultFromException.h"
#include "hostclient/LoadResourceString.h"
#include "hostclient/MessageId.h"
#include "hostclient/ModuleInstance.h"
#include "platform/com/ComPtr.h"
#include "ui/SchedMiniwinBase.h"

namespace KymoRecurra {

namespace {

constexpr UINT kCloneNameStringId = 230;

// The one engine; built during static initialisation, before the module entry runs, and
// pushed onto the module's list of class objects by its HOXClassObject part.
KymoSchedGlobal gEngine;

template <class Interface> void ReleaseAndClear(Interface*& held) noexcept
{
    if (held != nullptr) {
        Interface* going = held;
        held = nullptr;
        going->Release();
    }
}

void DetachFromSubjectOf(IUnknown* object, IObserver* observer)
{
    if (ComPtr<ISubject> subject = QueryAs<ISubject>(object, IID_ISubject))
        subject->Detach(observer);
}

VYR::String CloneName()
{
    VYR::String name;
    LoadResourceString(name, GetModuleInstance(), kCloneNameStringId, true);
    return name;
}

} // namespace

KymoSchedGlobal& SchedGlobal()
{
    return gEngine;
}

// The class id needs the framework's message factory, which no static object can reach: it
// is asked on first use.
KymoSchedGlobal::KymoSchedGlobal() : GlobalSingletonBase(0, VYR::String(u"Kymo Recurra"), VYR::String(u"Kymo Recurra"))
{
    VYR::LocalTime now;
    now.SetToNow();
    const VYR::LocalTime midnightWithOffset(0.0, now.mUtcOffset);
    mScheduleDay = midnightWithOffset;
    mStartTime = midnightWithOffset;
    mFromTime = midnightWithOffset;
    mToTime = midnightWithOffset;

    if (mEntries.empty()) {
        for (std::size_t i = 0; i < kEntryCount; ++i)
            mEntries.emplace_back(kHwTypeNone);
    }
    InstallNoneProxy();
    mRunner = std::make_unique<SchedCycleRunner>(this);
    mFiles = {};
    mActiveSlots.clear();
    mActiveTxNumbers.clear();
    mCurrentDocument = nullptr;
    try {
        mCloneName = CloneName();
    } catch (...) {
        // Loaded again at Initialize; a static object must not throw.
    }
}

KymoSchedGlobal::~KymoSchedGlobal()
{
    try {
        if (OpenMiniwin() != nullptr)
            mProxy->CloseMiniwin(0);
        StopRecording();
    } catch (...) {
        // Unloading goes on whatever the last stop met.
    }
    mFiles = {};
    mProxy.reset();
    mRunner.reset();
    ReleaseAndClear(mDocManager);
    ReleaseAndClear(mHostApp);
}

HRESULT STDMETHODCALLTYPE KymoSchedGlobal::QueryInterface(REFIID iid, void** object)
{
    return GlobalSingletonBase::QueryInterface(iid, object);
}

ULONG STDMETHODCALLTYPE KymoSchedGlobal::AddRef()
{
    return GlobalSingletonBase::AddRef();
}

ULONG STDMETHODCALLTYPE KymoSchedGlobal::Release()
{
    return GlobalSingletonBase::Release();
}

LONG STDMETHODCALLTYPE KymoSchedGlobal::GetClassId()
{
    if (mClassId == 0) {
        try {
            mClassId = static_cast<LONG>(MakeMessageId(MessageClassNumber<KymoSchedGlobalGUID>(), 0));
        } catch (...) {
            // The factory cannot tell yet: 0 now, asked again next time.
        }
    }
    return mClassId;
}

HRESULT STDMETHODCALLTYPE KymoSchedGlobal::Initialize(IUnknown* hostObject)
{
    try {
        IKymoApplication* application = nullptr;
        if (hostObject != nullptr)
            hostObject->QueryInterface(IID_IKymoApplication, reinterpret_cast<void**>(&application));
        ReleaseAndClear(mDocManager);
        ReleaseAndClear(mHostApp);
        mHostApp = application;
        if (mHostApp != nullptr) {
            IKymoDocumentManager* manager = nullptr;
            if (SUCCEEDED(mHostApp->GetDocumentManager(&manager)))
                mDocManager = manager;
            else if (manager != nullptr)
                manager->Release();
        }
        // A module loaded by the system loader cannot reach its own strings while it is built.
        if (mCloneName.IsEmpty())
            mCloneName = CloneName();
        if (ReadGlobalSettings())
            CreateCommands();
        return S_OK;
    } catch (...) {
        return HResultFromException();
    }
}

HRESULT STDMETHODCALLTYPE KymoSchedGlobal::Terminate()
{
    try {
        WriteGlobalSettings();
        // The data files are still there now, unlike at unload: the panel, the recordings and
        // the engine's hold on the files end here, so that nothing later reaches a host object.
        if (OpenMiniwin() != nullptr)
            mProxy->CloseMiniwin(0);
        StopRecording();
        mRunning = false;
        ForgetDocuments();

        if (mDocManager != nullptr)
            DetachFromSubjectOf(mDocManager, static_cast<IObserver*>(this));
        ReleaseAndClear(mDocManager);
        ReleaseAndClear(mHostApp);
        mCommands.RemoveAll();
        return S_OK;
    } catch (...) {
        return HResultFromException();
    }
}

void KymoSchedGlobal::ForgetDocuments()
{
    mRunner->ForgetControl();
    for (SchedFileSlot& row : mFiles) {
        if (row.mDocument != nullptr)
            DetachFromSubjectOf(row.mDocument, static_cast<IObserver*>(this));
        row.mDocument = nullptr;
        row.mDocumentIface = nullptr;
    }
    for (SchedSettingsEntry& entry : mEntries) {
        for (SchedFileSlot& row : entry.mFiles) {
            row.mDocument = nullptr;
            row.mDocumentIface = nullptr;
        }
    }
    mCurrentDocument = nullptr;
}

std::vector<SchedSettingsEntry>* KymoSchedGlobal::EntriesFor(std::vector<SchedSettingsEntry>* entries)
{
    return entries != nullptr ? entries : &mEntries;
}

void KymoSchedGlobal::ReplaceProxy(std::unique_ptr<HwTypeProxyBase> next)
{
    std::unique_ptr<HwTypeProxyBase> previous = std::move(mProxy);
    mProxy = std::move(next);
    // Its destructor closes its panel and deletes its sub-pane.
    previous.reset();
}

void KymoSchedGlobal::InstallNoneProxy(std::vector<SchedSettingsEntry>* entries)
{
    ReplaceProxy(std::make_unique<HwTypeProxyBase>(this, EntriesFor(entries)));
}

void KymoSchedGlobal::InstallTRSchedPodProxy(std::vector<SchedSettingsEntry>* entries)
{
    ReplaceProxy(std::make_unique<TRSchedPodProxy>(this, EntriesFor(entries)));
}

void KymoSchedGlobal::InstallSXStimProxy(std::vector<SchedSettingsEntry>* entries)
{
    ReplaceProxy(std::make_unique<SXStimProxy>(this, EntriesFor(entries)));
}

} // namespace KymoRecurra
