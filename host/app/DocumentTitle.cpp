/*
 * Answers a data file's title through ICustomDocument and turns down the interface's other methods
 * with E_NOTIMPL. Identity and lifetime are the data file's: references are counted on the owner,
 * and a query for another interface, IUnknown included, goes on to it.
 */
#include "host/app/DocumentTitle.h"

#include "host/app/DataDocument.h"

namespace Kymorex {

namespace {

// Clears the out-value if there is one, so that a caller that overlooks E_NOTIMPL does not read an
// unset variable. Callers spell out Value, since nullptr or a plain 0 would deduce a type that
// conflicts with the pointer's.
template <typename Value> HRESULT NotTheHosts(Value* out, Value empty)
{
    if (out != nullptr)
        *out = empty;
    return E_NOTIMPL;
}

} // namespace

HRESULT DocumentTitle::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    if (iid == IID_ICustomDocument) {
        *object = static_cast<ICustomDocument*>(this);
        AddRef();
        return S_OK;
    }
    return OwnerQueryInterface(iid, object);
}

HRESULT DocumentTitle::GetTitle(BSTR* title)
{
    if (title == nullptr)
        return S_OK;
    // The argument is read as well as written: the string it holds is freed first, so it must come
    // in as null or a valid BSTR. An empty title leaves it null with S_OK.
    SysFreeString(*title);
    *title = nullptr;
    const std::u16string& text = mOwner.Title();
    if (text.empty())
        return S_OK;
    *title = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *title != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT DocumentTitle::GetBoolProperty(VARIANT_BOOL* value)
{
    return NotTheHosts<VARIANT_BOOL>(value, VARIANT_FALSE);
}

HRESULT DocumentTitle::Detach()
{
    return E_NOTIMPL;
}

HRESULT DocumentTitle::GetPointerProperty(void** value)
{
    return NotTheHosts<void*>(value, nullptr);
}

HRESULT DocumentTitle::GetFlags(DWORD* flags)
{
    return NotTheHosts<DWORD>(flags, 0);
}

HRESULT DocumentTitle::GetView(IUnknown** view)
{
    return NotTheHosts<IUnknown*>(view, nullptr);
}

HRESULT DocumentTitle::GetPersistStream(LONG /*flag*/, LONG /*kind*/, LONG* value, IPersistStream** stream)
{
    if (value != nullptr)
        *value = 0;
    return NotTheHosts<IPersistStream*>(stream, nullptr);
}

HRESULT DocumentTitle::SetName(IVYRString* /*name*/)
{
    return E_NOTIMPL;
}

HRESULT DocumentTitle::GetName(IVYRString** name)
{
    return NotTheHosts<IVYRString*>(name, nullptr);
}

HRESULT DocumentTitle::GetIntProperty(LONG* value)
{
    return NotTheHosts<LONG>(value, 0);
}

HRESULT DocumentTitle::SetIntProperty(LONG /*value*/)
{
    return E_NOTIMPL;
}

} // namespace Kymorex
