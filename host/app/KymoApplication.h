// The host application object that CLSID_KymoApplication names: its main window, document
// manager, settings and preference store, and the version reports that modules make. Operations not offered yet
// answer E_NOTIMPL with their out-values cleared.
#pragma once

#include "host/api/IKymoApplication.h"
#include "host/app/DocumentManager.h"
#include "host/app/KymoSettings.h"
#include "host/app/PreferenceStore.h"
#include "host/app/ReservedSlot.h"

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace Kymorex {

// The class name of the host's main window, a top-level window made with the application.
inline constexpr char16_t kMainWindowClass[] = u"KymorexMainWindow";

class KymoApplication final : public IKymoApplication {
public:
    // A new application object with one reference, the creator's. Its preferences are read
    // from `preferenceFile` and written back to it; with no name they are kept in memory.
    static KymoApplication* Create(const std::string& preferenceFile = {});

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    KYMOREX_RESERVED_SLOT(3)
    KYMOREX_RESERVED_SLOT(4)
    KYMOREX_RESERVED_SLOT(5)
    KYMOREX_RESERVED_SLOT(6)
    KYMOREX_RESERVED_SLOT(7)
    KYMOREX_RESERVED_SLOT(8)
    KYMOREX_RESERVED_SLOT(9)
    // Null when the window could not be made.
    HRESULT STDMETHODCALLTYPE GetMainWindow(HWND* window) override;
    KYMOREX_RESERVED_SLOT(11)
    KYMOREX_RESERVED_SLOT(12)
    KYMOREX_RESERVED_SLOT(13)
    HRESULT STDMETHODCALLTYPE GetDocumentManager(IKymoDocumentManager** manager) override;
    KYMOREX_RESERVED_SLOT(15)
    KYMOREX_RESERVED_SLOT(16)
    KYMOREX_RESERVED_SLOT(17)
    // The store with one reference for the caller.
    HRESULT STDMETHODCALLTYPE GetPreferenceStore(IKymoPreferenceStore** store) override;
    KYMOREX_RESERVED_SLOT(19)
    KYMOREX_RESERVED_SLOT(20)
    HRESULT STDMETHODCALLTYPE ShowHelp(IVYRString* topic, IVYRString* helpFile) override;
    KYMOREX_RESERVED_SLOT(22)
    KYMOREX_RESERVED_SLOT(23)
    KYMOREX_RESERVED_SLOT(24)
    KYMOREX_RESERVED_SLOT(25)
    KYMOREX_RESERVED_SLOT(26)
    KYMOREX_RESERVED_SLOT(27)
    KYMOREX_RESERVED_SLOT(28)
    KYMOREX_RESERVED_SLOT(29)
    HRESULT STDMETHODCALLTYPE IsBusy(VARIANT_BOOL* busy) override;
    KYMOREX_RESERVED_SLOT(31)
    KYMOREX_RESERVED_SLOT(32)
    HRESULT STDMETHODCALLTYPE GetUILanguage(LANGID* language) override;
    // The settings object with one reference for the caller.
    HRESULT STDMETHODCALLTYPE GetSettingsObject(IKymoSettings** settings) override;
    KYMOREX_RESERVED_SLOT(35)
    HRESULT STDMETHODCALLTYPE BeginModal(HWND window) override;
    HRESULT STDMETHODCALLTYPE EndModal() override;
    HRESULT STDMETHODCALLTYPE QueryState(LONG reserved, LONG what, VARIANT_BOOL* flag) override;
    KYMOREX_RESERVED_SLOT(39)
    KYMOREX_RESERVED_SLOT(40)
    KYMOREX_RESERVED_SLOT(41)
    KYMOREX_RESERVED_SLOT(42)
    KYMOREX_RESERVED_SLOT(43)
    KYMOREX_RESERVED_SLOT(44)
    KYMOREX_RESERVED_SLOT(45)
    KYMOREX_RESERVED_SLOT(46)
    KYMOREX_RESERVED_SLOT(47)
    KYMOREX_RESERVED_SLOT(48)
    KYMOREX_RESERVED_SLOT(49)
    KYMOREX_RESERVED_SLOT(50)
    // The first out-value is 0 while the host takes version reports, 1 once a test refused them.
    HRESULT STDMETHODCALLTYPE QueryVersionReport(LONG reserved, LONG* noReport, LONG* value) override;
    KYMOREX_RESERVED_SLOT(52)
    KYMOREX_RESERVED_SLOT(53)
    KYMOREX_RESERVED_SLOT(54)
    KYMOREX_RESERVED_SLOT(55)
    KYMOREX_RESERVED_SLOT(56)
    // Keeps the text, in the order the reports came.
    HRESULT STDMETHODCALLTYPE AddVersionReport(LONG reserved, IVYRString* text) override;

    void SetVersionReportsWanted(bool wanted) { mVersionReportsWanted = wanted; }
    std::vector<std::u16string> VersionReports() const;
    KymoSettings& Settings() { return *mSettings; }
    DocumentManager& Documents() { return *mDocuments; }
    PreferenceStore& Preferences() { return *mPreferences; }
    HWND MainWindow() const { return mMainWindow; }

private:
    explicit KymoApplication(const std::string& preferenceFile);
    ~KymoApplication();

    std::atomic<ULONG> mReferences{1};
    HWND mMainWindow;
    DocumentManager* mDocuments;
    KymoSettings* mSettings;
    PreferenceStore* mPreferences;
    std::atomic<bool> mVersionReportsWanted{true};
    mutable std::mutex mLock;
    std::vector<std::u16string> mVersionReports;
};

} // namespace Kymorex
