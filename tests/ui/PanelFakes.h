// The host application as a panel sees it: the modal frame, help and the sleep-state answer
// are recorded or set by a test. It is its own host object for the engine's Initialize.
#pragma once

#include "schedule/SharedFakes.h"

#include "base/String.h"
#include "host/api/IKymoApplication.h"

#include <string>
#include <vector>

namespace PanelFakes {

// Stands in for the application in panel tests by implementing IKymoApplication with fixed answers
// and public fields. Calls to BeginModal, EndModal, ShowHelp and QueryState leave their traces in
// those fields, which a test reads afterwards; sleepAllowed goes the other way and is set before
// the call that asks. Requests for a document manager, preference store or settings object are
// refused with a null pointer and a failure code, so code under test has to manage without them.
class FakeHostApplication final : public IKymoApplication {
public:
    bool sleepAllowed = false; // what QueryState(0, 2) answers
    std::vector<LONG> statesAsked;
    // Open modal frames at this moment: back at 0 once each BeginModal has had its EndModal, and
    // negative after one EndModal too many.
    int modalDepth = 0;
    // Frames ever begun. EndModal leaves it alone, so after one finished dialog modalFrames is 1
    // while modalDepth is 0.
    int modalFrames = 0;
    std::vector<HWND> modalWindows;
    std::vector<std::u16string> helpShown; // "topic|file"
    LONG references = 0;

    // The out pointer is cleared before the check, so a refused interface leaves null and not a
    // stale value. A successful answer carries a reference that the caller must release.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        *object = nullptr;
        if (iid != IID_IUnknown && iid != IID_IKymoApplication)
            return E_NOINTERFACE;
        *object = static_cast<IKymoApplication*>(this);
        AddRef();
        return S_OK;
    }
    SCHEDULE_FAKE_COUNTING
    HRESULT STDMETHODCALLTYPE GetMainWindow(HWND* window) override
    {
        *window = nullptr;
        // Success with a null window: a caller has to cope with an application that has no main
        // window.
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetDocumentManager(IKymoDocumentManager** manager) override
    {
        *manager = nullptr;
        return E_NOINTERFACE;
    }
    HRESULT STDMETHODCALLTYPE GetPreferenceStore(IKymoPreferenceStore** store) override
    {
        *store = nullptr;
        return E_NOINTERFACE;
    }
    HRESULT STDMETHODCALLTYPE ShowHelp(IVYRString* topic, IVYRString* helpFile) override
    {
        VYR::String topicText;
        VYR::String fileText;
        topicText.CopyFrom(topic);
        fileText.CopyFrom(helpFile);
        // The bar is written even when a text is empty, so an entry such as "|file" shows that the
        // topic was missing.
        helpShown.push_back(std::u16string(topicText.View()) + u"|" + std::u16string(fileText.View()));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetUILanguage(LANGID*) override { return E_NOTIMPL; }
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
    HRESULT STDMETHODCALLTYPE IsBusy(VARIANT_BOOL* busy) override
    {
        *busy = VARIANT_FALSE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE QueryState(LONG, LONG what, VARIANT_BOOL* flag) override
    {
        // Recorded before the answer is worked out, so questions answered with false are listed
        // too. The first argument is ignored; a state other than 2 gets VARIANT_FALSE even with
        // sleepAllowed set.
        statesAsked.push_back(what);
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
    // clang-format off
    SCHEDULE_FAKE_SLOT(3) SCHEDULE_FAKE_SLOT(4) SCHEDULE_FAKE_SLOT(5) SCHEDULE_FAKE_SLOT(6) SCHEDULE_FAKE_SLOT(7)
    SCHEDULE_FAKE_SLOT(8) SCHEDULE_FAKE_SLOT(9) SCHEDULE_FAKE_SLOT(11) SCHEDULE_FAKE_SLOT(12) SCHEDULE_FAKE_SLOT(13)
    SCHEDULE_FAKE_SLOT(15) SCHEDULE_FAKE_SLOT(16) SCHEDULE_FAKE_SLOT(17) SCHEDULE_FAKE_SLOT(19) SCHEDULE_FAKE_SLOT(20)
    SCHEDULE_FAKE_SLOT(22) SCHEDULE_FAKE_SLOT(23) SCHEDULE_FAKE_SLOT(24) SCHEDULE_FAKE_SLOT(25) SCHEDULE_FAKE_SLOT(26)
    SCHEDULE_FAKE_SLOT(27) SCHEDULE_FAKE_SLOT(28) SCHEDULE_FAKE_SLOT(29) SCHEDULE_FAKE_SLOT(31) SCHEDULE_FAKE_SLOT(32)
    SCHEDULE_FAKE_SLOT(35) SCHEDULE_FAKE_SLOT(39) SCHEDULE_FAKE_SLOT(40) SCHEDULE_FAKE_SLOT(41) SCHEDULE_FAKE_SLOT(42)
    SCHEDULE_FAKE_SLOT(43) SCHEDULE_FAKE_SLOT(44) SCHEDULE_FAKE_SLOT(45) SCHEDULE_FAKE_SLOT(46) SCHEDULE_FAKE_SLOT(47)
    SCHEDULE_FAKE_SLOT(48) SCHEDULE_FAKE_SLOT(49) SCHEDULE_FAKE_SLOT(50) SCHEDULE_FAKE_SLOT(52) SCHEDULE_FAKE_SLOT(53)
    SCHEDULE_FAKE_SLOT(54) SCHEDULE_FAKE_SLOT(55) SCHEDULE_FAKE_SLOT(56)
    // clang-format on
};

} // namespace PanelFakes
