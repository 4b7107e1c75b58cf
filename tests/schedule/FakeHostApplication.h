// The host application: its document manager, preference store, busy and sleep-state
// answers, modal frames and help, set or recorded by a test. It is its own host object for
// the engine's Initialize, and the application object of the COM class table while installed.
// It lives in a fixture: reference counts are kept, nothing deletes itself.
#pragma once

#include "FakeComBasics.h"
#include "FakeDocumentManager.h"
#include "host/api/HostIds.h"
#include "host/api/IKymoApplication.h"
#include "host/api/IKymoPreferenceStore.h"
#include "hostclient/FrameworkAccessors.h"
#include "platform/com/ClassTable.h"

#include <string>
#include <utility>
#include <vector>

namespace ScheduleFakes {

// Answers host calls from plain public fields: a test sets a field before the call and reads what
// was recorded after it. Install puts the object in the COM class table and Revoke, which the
// destructor also runs, takes it out, with mCookie telling the two states apart. The document
// manager and the store are handed out with a reference added, which the caller has to release.
// Copying is deleted, as a copy would carry the same cookie and revoke it a second time.
class FakeHostApplication final : public IKymoApplication {
public:
    FakeHostApplication() = default;
    FakeHostApplication(const FakeHostApplication&) = delete;
    FakeHostApplication& operator=(const FakeHostApplication&) = delete;
    ~FakeHostApplication() { Revoke(); }

    void Install()
    {
        // The table gets a pointer to this object, so the entry has to be gone before the object
        // is; the cookie filled in here is what Revoke needs for that.
        CoRegisterClassObject(CLSID_KymoApplication, this, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &mCookie);
        FrameworkAccessTesting::Reset();
    }
    void Revoke()
    {
        // Zero means not installed, so the destructor finds nothing left to do after a test's own
        // Revoke.
        if (mCookie != 0) {
            CoRevokeClassObject(mCookie);
            mCookie = 0;
            // Follows the change to the table, as in Install, and is skipped when nothing was
            // registered.
            FrameworkAccessTesting::Reset();
        }
    }

    FakeDocumentManager documents;
    IKymoPreferenceStore* store = nullptr; // none by default
    // Returned by IsBusy next to the flag, which is written even when this is a failure code.
    HRESULT busyAnswer = S_OK;
    bool busy = false;
    bool sleepAllowed = false; // what QueryState(0, 2) answers
    int modalDepth = 0;
    // Never goes down, while modalDepth does: after two BeginModal calls and one EndModal they are
    // 2 and 1.
    int modalFrames = 0;
    std::vector<HWND> modalWindows;
    std::vector<std::pair<std::u16string, std::u16string>> help; // topic, file
    LONG references = 0;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        return AnswerFaces(iid, object, this, {{IID_IKymoApplication, this}});
    }
    SCHEDULE_FAKE_COUNTING
    HRESULT STDMETHODCALLTYPE GetMainWindow(HWND* window) override
    {
        *window = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetDocumentManager(IKymoDocumentManager** manager) override
    {
        *manager = &documents;
        documents.AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetPreferenceStore(IKymoPreferenceStore** out) override
    {
        *out = store;
        // The out pointer is already null here, so the caller never sees a stale one; a reference
        // is added only when there is a store.
        if (store == nullptr)
            return E_NOINTERFACE;
        store->AddRef();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ShowHelp(IVYRString* topic, IVYRString* helpFile) override
    {
        help.emplace_back(TextOf(topic), TextOf(helpFile));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetUILanguage(LANGID* language) override
    {
        *language = 0;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetSettingsObject(IKymoSettings** settings) override
    {
        *settings = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE BeginModal(HWND window) override
    {
        ++modalDepth;
        ++modalFrames;
        modalWindows.push_back(window);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE EndModal() override
    {
        --modalDepth;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE IsBusy(VARIANT_BOOL* out) override
    {
        *out = busy ? VARIANT_TRUE : VARIANT_FALSE;
        return busyAnswer;
    }
    // The first argument is ignored. A state other than 2 gives false, still with S_OK.
    HRESULT STDMETHODCALLTYPE QueryState(LONG, LONG what, VARIANT_BOOL* flag) override
    {
        *flag = what == 2 && sleepAllowed ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE QueryVersionReport(LONG, LONG* noReport, LONG* value) override
    {
        *noReport = 1;
        *value = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE AddVersionReport(LONG, IVYRString*) override { return S_OK; }

private:
    DWORD mCookie = 0;
    // clang-format off
    SCHEDULE_FAKE_SLOTS_3_TO_9 SCHEDULE_FAKE_SLOT(11) SCHEDULE_FAKE_SLOT(12) SCHEDULE_FAKE_SLOT(13)
    SCHEDULE_FAKE_SLOT(15) SCHEDULE_FAKE_SLOT(16) SCHEDULE_FAKE_SLOT(17) SCHEDULE_FAKE_SLOT(19)
    SCHEDULE_FAKE_SLOT(20) SCHEDULE_FAKE_SLOT(22) SCHEDULE_FAKE_SLOT(23) SCHEDULE_FAKE_SLOT(24) SCHEDULE_FAKE_SLOT(25)
    SCHEDULE_FAKE_SLOT(26) SCHEDULE_FAKE_SLOT(27) SCHEDULE_FAKE_SLOT(28) SCHEDULE_FAKE_SLOT(29)
    SCHEDULE_FAKE_SLOT(31) SCHEDULE_FAKE_SLOT(32) SCHEDULE_FAKE_SLOT(35) SCHEDULE_FAKE_SLOT(39)
    SCHEDULE_FAKE_SLOT_DECADE(4) SCHEDULE_FAKE_SLOT(50)
    SCHEDULE_FAKE_SLOT(52) SCHEDULE_FAKE_SLOT(53) SCHEDULE_FAKE_SLOT(54) SCHEDULE_FAKE_SLOT(55) SCHEDULE_FAKE_SLOT(56)
    // clang-format on
};

} // namespace ScheduleFakes
