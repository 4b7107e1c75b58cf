// The base of a module's class objects for file types that the host hands over: the class
// object's interfaces, the import interface and the file type's descriptor in one object that
// counts its references and deletes itself at zero.
#pragma once

#include "host/api/IHOXClassObject.h"
#include "host/api/IKymoFileImportClass.h"
#include "hostclient/HOXFileDescriptor.h"

namespace YMRImportFile {

class ImportFileBase : public IHOXClassObject, public IKymoFileImportClass, public HOXFileDescriptor {
public:
    using HOXFileDescriptor::HOXFileDescriptor;

    // IHOXClassObject, IKymoFileImportClass, IDocFileDescr and IUnknown.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

protected:
    ~ImportFileBase() override = default;
};

} // namespace YMRImportFile
