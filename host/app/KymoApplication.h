// The host application object that CLSID_KymoApplication names. It knows no operation yet:
// each answers E_NOTIMPL, with its out-values cleared.
#pragma once

#include "host/api/IKymoApplication.h"
#include "host/app/ReservedSlot.h"

#include <atomic>

namespace Kymorex {

class KymoApplication final : public IKymoApplication {
public:
    // A new application object with one reference, the creator's.
    static KymoApplication* Create();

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
    HRESULT STDMETHODCALLTYPE GetMainWindow(HWND* window) override;
    KYMOREX_RESERVED_SLOT(11)
    KYMOREX_RESERVED_SLOT(12)
    KYMOREX_RESERVED_SLOT(13)
    HRESULT STDMETHODCALLTYPE GetDocumentManager(IKymoDocumentManager** manager) override;
    KYMOREX_RESERVED_SLOT(15)
    KYMOREX_RESERVED_SLOT(16)
    KYMOREX_RESERVED_SLOT(17)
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
    KYMOREX_RESERVED_SLOT(30)
    KYMOREX_RESERVED_SLOT(31)
    KYMOREX_RESERVED_SLOT(32)
    HRESULT STDMETHODCALLTYPE GetUILanguage(LANGID* language) override;
    KYMOREX_RESERVED_SLOT(34)
    KYMOREX_RESERVED_SLOT(35)
    HRESULT STDMETHODCALLTYPE BeginModal(HWND window) override;
    HRESULT STDMETHODCALLTYPE EndModal() override;
    KYMOREX_RESERVED_SLOT(38)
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
    HRESULT STDMETHODCALLTYPE QueryVersionReport(LONG reserved, LONG* noReport, LONG* value) override;
    KYMOREX_RESERVED_SLOT(52)
    KYMOREX_RESERVED_SLOT(53)
    KYMOREX_RESERVED_SLOT(54)
    KYMOREX_RESERVED_SLOT(55)
    KYMOREX_RESERVED_SLOT(56)
    HRESULT STDMETHODCALLTYPE AddVersionReport(LONG reserved, IVYRString* text) override;

private:
    KymoApplication() = default;
    ~KymoApplication() = default;

    std::atomic<ULONG> mReferences{1};
};

} // namespace Kymorex
