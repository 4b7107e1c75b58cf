// The framework's own strings handed out as IVYRString. Its layout is not the module's, so
// the module copies the text through CopyTo.
#pragma once

#include "host/api/IVYRString.h"

#include <atomic>
#include <string>
#include <string_view>

namespace Hox {

class HostString final : public IVYRString {
public:
    // A new string with one reference, the caller's.
    static HostString* Create(std::u16string_view text);

    // The text of any IVYRString, read through its interface; false when it gives none.
    static bool TextOf(IVYRString* string, std::u16string& text);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE SetBSTR(BSTR text) override;
    HRESULT STDMETHODCALLTYPE GetBSTR(BSTR* text) override;
    HRESULT STDMETHODCALLTYPE IsEmpty(VARIANT_BOOL* empty) override;
    HRESULT STDMETHODCALLTYPE GetLength(LONG* length) override;
    HRESULT STDMETHODCALLTYPE IsEqual(IVYRString* other, VARIANT_BOOL* equal) override;
    HRESULT STDMETHODCALLTYPE IsShared(VARIANT_BOOL* shared) override;

    LONG STDMETHODCALLTYPE GetImplementationId() override;
    HRESULT STDMETHODCALLTYPE CopyTo(ULONG byteSize, void* buffer) override;
    HRESULT STDMETHODCALLTYPE GetLengthAndCharSize(LONG* length, LONG* charSize) override;
    HRESULT STDMETHODCALLTYPE GetCapacity(LONG* capacity) override;
    HRESULT STDMETHODCALLTYPE CreateNew(LONG length, IVYRString** created) override;
    HRESULT STDMETHODCALLTYPE GetVariant(VARIANT* value) override;
    LONG STDMETHODCALLTYPE Length() override;
    HRESULT STDMETHODCALLTYPE Destroy() override;
    HRESULT STDMETHODCALLTYPE Reserved17() override;
    const OLECHAR* STDMETHODCALLTYPE GetText() override;
    void STDMETHODCALLTYPE DeleteThis() override;

private:
    explicit HostString(std::u16string_view text) : mText(text) {}
    ~HostString() = default;

    std::atomic<ULONG> mReferences{1};
    std::u16string mText;
};

} // namespace Hox
