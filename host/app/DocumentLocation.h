// Where a data file lies (IKymoDocumentLocation): the folder of its path and the folder a new
// file would be saved in. The data file answers it, and so does the folder object that its
// container hands out. That one is an object of its own, answering nothing else: whoever
// watches the folder must not end up observing the data file.
#pragma once

#include "host/api/IKymoDocumentLocation.h"
#include "host/app/TearOff.h"

#include <string>

namespace Kymorex {

class DataDocument;

class DocumentLocation final : public IKymoDocumentLocation, private TearOff<DataDocument> {
public:
    // `standsAlone`: the folder object, with an identity of its own.
    DocumentLocation(DataDocument& owner, bool standsAlone) : TearOff(owner), mStandsAlone(standsAlone) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return OwnerAddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return OwnerRelease(); }

    // Empty for a file never saved.
    HRESULT STDMETHODCALLTYPE GetFolder(IVYRString** folder) override;
    // The user's documents folder; E_FAIL and empty when the system cannot tell it.
    HRESULT STDMETHODCALLTYPE GetDefaultFolder(IVYRString** folder) override;

    // The path without its last part and the separator before it; a bare drive keeps its
    // backslash ("C:\").
    static std::u16string FolderOf(const std::u16string& path);

private:
    const bool mStandsAlone;
};

} // namespace Kymorex
