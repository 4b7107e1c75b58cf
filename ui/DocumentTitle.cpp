/*
 * Asks an object for its host title through ICustomDocument and returns it as a string of the
 * caller's own.
 */
#include "ui/DocumentTitle.h"

#include "host/api/ICustomDocument.h"
#include "platform/com/Bstr.h"

namespace KymoRecurra {

VYR::String DocumentTitle(IUnknown* object)
{
    if (object == nullptr)
        return {};
    ICustomDocument* document = nullptr;
    if (FAILED(object->QueryInterface(IID_ICustomDocument, reinterpret_cast<void**>(&document))) || document == nullptr)
        return {};
    BSTR title = nullptr;
    const HRESULT answered = document->GetTitle(&title);
    document->Release();
    VYR::String text;
    if (SUCCEEDED(answered))
        text = VYR::String(title);
    // The title is freed after a failure too; SysFreeString accepts the null it then may hold.
    SysFreeString(title);
    return text;
}

} // namespace KymoRecurra
