// The title of a data file as modules read it from a document (ICustomDocument): a file never
// saved has no path, and the title names it. Nothing else of that interface is the host's to
// answer for a data file.
#pragma once

#include "host/api/ICustomDocument.h"
#include "host/app/ReservedSlot.h"
#include "host/app/TearOff.h"

namespace Kymorex {

class DataDocument;

class DocumentTitle final : public ICustomDocument, private TearOff<DataDocument> {
public:
    explicit DocumentTitle(DataDocument& owner) : TearOff(owner) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return OwnerAddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return OwnerRelease(); }

    HRESULT STDMETHODCALLTYPE GetTitle(BSTR* title) override;
    HRESULT STDMETHODCALLTYPE GetBoolProperty(VARIANT_BOOL* value) override;
    HRESULT STDMETHODCALLTYPE Detach() override;
    HRESULT STDMETHODCALLTYPE GetPointerProperty(void** value) override;
    HRESULT STDMETHODCALLTYPE GetFlags(DWORD* flags) override;
    HRESULT STDMETHODCALLTYPE GetView(IUnknown** view) override;
    HRESULT STDMETHODCALLTYPE GetPersistStream(LONG flag, LONG kind, LONG* value, IPersistStream** stream) override;
    HRESULT STDMETHODCALLTYPE SetName(IVYRString* name) override;
    HRESULT STDMETHODCALLTYPE GetName(IVYRString** name) override;
    HRESULT STDMETHODCALLTYPE GetIntProperty(LONG* value) override;
    HRESULT STDMETHODCALLTYPE SetIntProperty(LONG value) override;
    KYMOREX_RESERVED_SLOT(14)
    KYMOREX_RESERVED_SLOT(15)
    KYMOREX_RESERVED_SLOT(16)
    KYMOREX_RESERVED_SLOT(17)
};

} // namespace Kymorex
