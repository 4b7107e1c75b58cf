/*
 * Owns the host's main window, document manager, settings and preference store, and hands them to
 * modules through IKymoApplication. The constructor makes all four and the destructor gives them
 * up, while the reference count decides when that happens. Getters for the three counted objects
 * add a reference for the caller; the window is a plain handle. Version reports from modules
 * collect in a list under mLock, which a caller reads as a copy.
 */
#include "host/app/KymoApplication.h"

#include "host/framework/Guarded.h"
#include "host/framework/HostString.h"
#include "platform/win32/Window.h"

namespace Kymorex {

namespace {

// The type is named at the call because a literal 0 would deduce int, which conflicts with an
// out-pointer to LANGID.
template <typename Value> HRESULT NotImplemented(Value* out, Value empty)
{
    if (out != nullptr)
        *out = empty;
    return E_NOTIMPL;
}

HWND CreateMainWindow()
{
    return CreateWindowExW(0, kMainWindowClass, u"Kymorex", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CW_USEDEFAULT,
                           CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
}

} // namespace

KymoApplication* KymoApplication::Create(const std::string& preferenceFile)
{
    return new KymoApplication(preferenceFile);
}

KymoApplication::KymoApplication(const std::string& preferenceFile)
    : mMainWindow(CreateMainWindow()), mDocuments(DocumentManager::Create()), mSettings(KymoSettings::Create()),
      mPreferences(PreferenceStore::Create(preferenceFile))
{
    // The window is the first member declared and so the first one made, which means its handle is
    // settled by the time the document manager receives it.
    mDocuments->SetMessageOwner(mMainWindow);
}

KymoApplication::~KymoApplication()
{
    // Flushed explicitly, because the release below need not end the store: a module may still
    // hold a reference from GetPreferenceStore.
    mPreferences->Flush();
    mPreferences->Release();
    mSettings->Release();
    mDocuments->Release();
    // The handle is null if creation failed, and the window may have been destroyed earlier, so it
    // is checked first.
    if (IsWindow(mMainWindow))
        DestroyWindow(mMainWindow);
}

HRESULT KymoApplication::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IKymoApplication) {
        *object = static_cast<IKymoApplication*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG KymoApplication::AddRef()
{
    return ++mReferences;
}

ULONG KymoApplication::Release()
{
    ULONG left = --mReferences;
    if (left == 0)
        delete this;
    return left;
}

HRESULT KymoApplication::GetMainWindow(HWND* window)
{
    if (window == nullptr)
        return E_POINTER;
    *window = mMainWindow;
    return S_OK;
}

HRESULT KymoApplication::GetDocumentManager(IKymoDocumentManager** manager)
{
    if (manager == nullptr)
        return E_POINTER;
    // The reference is the caller's to release; the application keeps its own until it is
    // destroyed.
    mDocuments->AddRef();
    *manager = mDocuments;
    return S_OK;
}

HRESULT KymoApplication::GetPreferenceStore(IKymoPreferenceStore** store)
{
    if (store == nullptr)
        return E_POINTER;
    mPreferences->AddRef();
    *store = mPreferences;
    return S_OK;
}

HRESULT KymoApplication::ShowHelp(IVYRString* /*topic*/, IVYRString* /*helpFile*/)
{
    return E_NOTIMPL;
}

HRESULT KymoApplication::GetUILanguage(LANGID* language)
{
    return NotImplemented<LANGID>(language, 0);
}

HRESULT KymoApplication::GetSettingsObject(IKymoSettings** settings)
{
    if (settings == nullptr)
        return E_POINTER;
    mSettings->AddRef();
    *settings = mSettings;
    return S_OK;
}

HRESULT KymoApplication::BeginModal(HWND /*window*/)
{
    return E_NOTIMPL;
}

HRESULT KymoApplication::EndModal()
{
    return E_NOTIMPL;
}

HRESULT KymoApplication::IsBusy(VARIANT_BOOL* busy)
{
    if (busy == nullptr)
        return E_POINTER;
    *busy = VARIANT_FALSE;
    return S_OK;
}

// A `what` of 2 answers true and other values answer false; an unknown value is not an error.
HRESULT KymoApplication::QueryState(LONG /*reserved*/, LONG what, VARIANT_BOOL* flag)
{
    if (flag == nullptr)
        return E_POINTER;
    // The stand-in host never keeps the computer awake for itself.
    *flag = what == 2 ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

HRESULT KymoApplication::QueryVersionReport(LONG /*reserved*/, LONG* noReport, LONG* value)
{
    // Both pointers are checked before either is written, so a failing call leaves the caller's
    // values as they were.
    if (noReport == nullptr || value == nullptr)
        return E_POINTER;
    *noReport = mVersionReportsWanted ? 0 : 1;
    *value = 0;
    return S_OK;
}

HRESULT KymoApplication::AddVersionReport(LONG /*reserved*/, IVYRString* text)
{
    if (text == nullptr)
        return E_POINTER;
    return Hox::Guarded([&] {
        std::u16string report;
        if (!Hox::HostString::TextOf(text, report))
            return E_INVALIDARG;
        // The text is already read out by now, so the lock covers just the append, and moving the
        // string avoids a second copy.
        std::lock_guard guard(mLock);
        mVersionReports.push_back(std::move(report));
        return S_OK;
    });
}

std::vector<std::u16string> KymoApplication::VersionReports() const
{
    // The returned copy is made before the guard lets go, so a report added meanwhile cannot
    // disturb it.
    std::lock_guard guard(mLock);
    return mVersionReports;
}

} // namespace Kymorex
