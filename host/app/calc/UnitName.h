// A unit name of the object factory ("V"), and with a scaling the unit object of a channel.
#pragma once

#include "host/api/IHOXObjectFactory.h"
#include "host/api/IUnitName.h"

#include <atomic>
#include <optional>
#include <string>

namespace Kymorex::Calc {

class UnitName final : public IUnitName {
public:
    // With one reference, the caller's.
    static UnitName* Create(std::u16string text, LONG prefix, std::optional<KymoChannelScaling> scaling = {});

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE GetText(IVYRString** text) override;
    HRESULT STDMETHODCALLTYPE GetPrefix(LONG* prefix) override;

    const std::optional<KymoChannelScaling>& Scaling() const { return mScaling; }

private:
    UnitName(std::u16string text, LONG prefix, std::optional<KymoChannelScaling> scaling);
    ~UnitName() = default;

    std::atomic<ULONG> mReferences{1};
    std::u16string mText;
    LONG mPrefix;
    std::optional<KymoChannelScaling> mScaling;
};

} // namespace Kymorex::Calc
