// The composite-calculation enumerator class: the class registry hands it out under its type id
// (the message factory's number of GUID_CompositeCalcEnumType shifted left 16), and it makes the
// calculations over a data file (CompositeCalcEnum). A fault set here breaks the event
// enumerators it makes from then on, for tests that show a misbehaving host.
#pragma once

#include "host/api/IEnumClass.h"
#include "host/app/ReservedSlot.h"
#include "host/app/calc/EnumFault.h"

#include <atomic>

namespace Kymorex::Calc {

class CompositeCalcEnumClass final : public IEnumClass {
public:
    static CompositeCalcEnumClass* Create();

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    KYMOREX_RESERVED_SLOT(3)
    KYMOREX_RESERVED_SLOT(4)
    KYMOREX_RESERVED_SLOT(5)
    KYMOREX_RESERVED_SLOT(6)
    KYMOREX_RESERVED_SLOT(7)
    KYMOREX_RESERVED_SLOT(8)
    KYMOREX_RESERVED_SLOT(9)
    KYMOREX_RESERVED_SLOT(10)
    // E_POINTER without a document.
    HRESULT STDMETHODCALLTYPE CreateEnum(IKymoCalcDocument* document, IKymoCalcEnum** calculation) override;

    void SetFault(EnumFault fault) { mFault.store(fault); }
    EnumFault Fault() const { return mFault.load(); }

private:
    CompositeCalcEnumClass() = default;
    ~CompositeCalcEnumClass() = default;

    std::atomic<ULONG> mReferences{1};
    std::atomic<EnumFault> mFault{EnumFault::None};
};

} // namespace Kymorex::Calc
