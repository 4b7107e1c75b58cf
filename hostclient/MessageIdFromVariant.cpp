/*
 * Turns a VARIANT into text and has the factory look up the message id under that name.
 */
#include "hostclient/MessageIdFromVariant.h"

#include "base/String.h"
#include "base/XVYR.h"
#include "host/api/IMessageFactory.h"
#include "platform/com/Bstr.h"

#include <memory>

namespace VYR {

DWORD MessageIdFromVariant(const VARIANT& value, IMessageFactory* factory)
{
    String name;
    // Text is read in place, while other types are converted into a temporary BSTR.
    if (value.vt == VT_BSTR) {
        name = String(value.bstrVal, SysStringLen(value.bstrVal));
    } else {
        VARIANT text;
        VariantInit(&text);
        HRESULT hr = VariantChangeTypeEx(&text, &value, 1033, 0, VT_BSTR);
        if (FAILED(hr))
            throw XVYR(hr);
        // Frees the converted text even if building the String throws.
        std::unique_ptr<OLECHAR, decltype(&SysFreeString)> converted(text.bstrVal, &SysFreeString);
        name = String(converted.get(), SysStringLen(converted.get()));
    }
    // Stays 0 without a factory, or when the lookup writes nothing.
    DWORD id = 0;
    if (factory != nullptr)
        factory->GetMessageId(0, name.Interface(), &id);
    return id;
}

} // namespace VYR
