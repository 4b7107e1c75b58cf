// The GLP part of a data file, which keeps its security state: the second link of the chain
// that IKymoDocumentSecurity starts. It answers IKymoSignedState only while the file's content
// says that the file is signed or kept under GLP rules; the container finds it as the file's
// GLP part for such a file only. An object of its own beside the data file, sharing its count.
#pragma once

#include "host/api/IKymoSecurityState.h"
#include "host/api/IKymoSignedState.h"
#include "host/app/TearOff.h"

namespace Kymorex {

class DataDocument;

class GlpState final : public IKymoSecurityState, public IKymoSignedState, private TearOff<DataDocument> {
public:
    explicit GlpState(DataDocument& owner) : TearOff(owner) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return OwnerAddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return OwnerRelease(); }

    IUnknown* Identity() { return static_cast<IKymoSecurityState*>(this); }
};

} // namespace Kymorex
