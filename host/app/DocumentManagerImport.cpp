// Files that the modules open: the host finds the class object whose file type has the path's
// extension and hands the path over.
#include "host/api/IDocFileDescr.h"
#include "host/api/IKymoFileImportClass.h"
#include "host/app/DocumentManager.h"
#include "host/framework/HOXFrameWork.h"
#include "platform/win32/WideChar.h"

namespace Kymorex {

namespace {

// The class object's import interface when its file type has `extension` (no dot, any case).
IKymoFileImportClass* ImporterFor(IHOXClassObject* classObject, std::u16string_view extension)
{
    // A class object without a file type description is no error here: it just does not match, and
    // the search goes on to the next one.
    IDocFileDescr* descriptor = nullptr;
    if (FAILED(classObject->QueryInterface(IID_IDocFileDescr, reinterpret_cast<void**>(&descriptor))) ||
        descriptor == nullptr)
        return nullptr;
    IVYRString* offered = nullptr;
    // The comparison needs terminated text, which a view does not promise, so the extension is
    // copied into a string that lives to the end of this expression.
    const bool matches = SUCCEEDED(descriptor->GetExtension(&offered)) && offered != nullptr &&
                         wcsicmp16(offered->GetText(), std::u16string(extension).c_str()) == 0;
    if (offered != nullptr)
        offered->Release();
    descriptor->Release();
    IKymoFileImportClass* importer = nullptr;
    if (!matches || FAILED(classObject->QueryInterface(IID_IKymoFileImportClass, reinterpret_cast<void**>(&importer))))
        return nullptr;
    return importer;
}

} // namespace

// Hands the path to the first registered class object that both offers the extension and has the
// import interface. That module's result is final: when it fails, no further class object is
// tried.
HRESULT DocumentManager::Import(const std::u16string& path, LONG flags, std::string* reason)
{
    const std::size_t dot = path.rfind(u'.');
    const std::size_t slash = path.find_last_of(u"\\/");
    // A dot before the last separator belongs to a folder name: in C:\a.b\run the dot is at 4 and
    // the separator at 6, so the extension is empty. A path that ends in a dot gives an empty one
    // too, and the search is skipped.
    const std::u16string extension =
        dot == std::u16string::npos || (slash != std::u16string::npos && slash > dot) ? u"" : path.substr(dot + 1);
    if (!extension.empty()) {
        for (IHOXClassObject* classObject : Hox::HOXFrameWork::Instance().ClassRegistry().RegisteredClassObjects()) {
            if (IKymoFileImportClass* importer = ImporterFor(classObject, extension)) {
                const HRESULT result = importer->ImportFile(path.c_str(), 0, 0, flags);
                importer->Release();
                if (FAILED(result) && reason != nullptr)
                    *reason = "the module could not open " + Utf16ToUtf8(path);
                return result;
            }
        }
    }
    if (reason != nullptr)
        *reason = "no module opens files of type \"." + Utf16ToUtf8(extension) + "\"";
    return E_INVALIDARG;
}

} // namespace Kymorex
