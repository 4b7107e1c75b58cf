#include "host/app/KymoApplication.h"

namespace Kymorex {

namespace {

template <typename Value> HRESULT NotImplemented(Value* out, Value empty)
{
    if (out != nullptr)
        *out = empty;
    return E_NOTIMPL;
}

} // namespace

KymoApplication* KymoApplication::Create()
{
    return new KymoApplication;
}

HRESULT KymoApplication::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IKymoApplication) {
        *object = static_cast<IKymoApplication*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG KymoApplication::AddRef()
{
    return ++mReferences;
}

ULONG KymoApplication::Release()
{
    ULONG left = --mReferences;
    if (left == 0)
        delete this;
    return left;
}

HRESULT KymoApplication::GetMainWindow(HWND* window)
{
    return NotImplemented<HWND>(window, nullptr);
}

HRESULT KymoApplication::GetDocumentManager(IKymoDocumentManager** manager)
{
    return NotImplemented<IKymoDocumentManager*>(manager, nullptr);
}

HRESULT KymoApplication::GetPreferenceStore(IKymoPreferenceStore** store)
{
    return NotImplemented<IKymoPreferenceStore*>(store, nullptr);
}

HRESULT KymoApplication::ShowHelp(IVYRString* /*topic*/, IVYRString* /*helpFile*/)
{
    return E_NOTIMPL;
}

HRESULT KymoApplication::GetUILanguage(LANGID* language)
{
    return NotImplemented<LANGID>(language, 0);
}

HRESULT KymoApplication::BeginModal(HWND /*window*/)
{
    return E_NOTIMPL;
}

HRESULT KymoApplication::EndModal()
{
    return E_NOTIMPL;
}

HRESULT KymoApplication::QueryVersionReport(LONG /*reserved*/, LONG* noReport, LONG* value)
{
    NotImplemented<LONG>(value, 0);
    return NotImplemented<LONG>(noReport, 0);
}

HRESULT KymoApplication::AddVersionReport(LONG /*reserved*/, IVYRString* /*text*/)
{
    return E_NOTIMPL;
}

} // namespace Kymorex
