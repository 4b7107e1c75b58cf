// The host's object factory (IHOXObjectFactory): channel unit objects and unit names. Units
// have no prefix here (kUnitPrefixNone).
#pragma once

#include "host/api/IHOXObjectFactory.h"
#include "host/app/ReservedSlot.h"

#include <atomic>

namespace Kymorex::Calc {

class ObjectFactory final : public IHOXObjectFactory {
public:
    // Unit texts longer than this are refused.
    static constexpr std::size_t kUnitTextLimit = 64;

    static ObjectFactory* Create();

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // The object answers IUnitName; E_POINTER without a scaling or unit.
    HRESULT STDMETHODCALLTYPE CreateScaledUnit(LONG reserved1, const KymoChannelScaling* scaling, const OLECHAR* unit,
                                               LONG reserved2, LONG reserved3, IUnknown** object) override;
    KYMOREX_RESERVED_SLOT(4)
    KYMOREX_RESERVED_SLOT(5)
    KYMOREX_RESERVED_SLOT(6)
    KYMOREX_RESERVED_SLOT(7)
    KYMOREX_RESERVED_SLOT(8)
    KYMOREX_RESERVED_SLOT(9)
    KYMOREX_RESERVED_SLOT(10)
    KYMOREX_RESERVED_SLOT(11)
    KYMOREX_RESERVED_SLOT(12)
    KYMOREX_RESERVED_SLOT(13)
    KYMOREX_RESERVED_SLOT(14)
    KYMOREX_RESERVED_SLOT(15)
    KYMOREX_RESERVED_SLOT(16)
    HRESULT STDMETHODCALLTYPE CreateUnitName(LONG prefix, const OLECHAR* unit, LONG reserved,
                                             IUnitName** name) override;

private:
    ObjectFactory() = default;
    ~ObjectFactory() = default;

    std::atomic<ULONG> mReferences{1};
};

} // namespace Kymorex::Calc
