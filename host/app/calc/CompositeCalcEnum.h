// A calculation of the composite-calculation enumerator class over a record: its text is an
// event expression (EventExpression.h), and it then answers IEventEnum, or an arithmetic formula
// (FormulaExpression.h), and it then answers IEnumFloatEx with the formula's value at each
// sample, one sample every `interval` seconds of SetSources from the position on, without end.
// Before SetExpression it answers neither.
#pragma once

#include "host/api/IEnumFloatEx.h"
#include "host/api/IEventEnum.h"
#include "host/api/IKymoCalcEnum.h"
#include "host/app/calc/EnumFault.h"
#include "host/app/calc/EventExpression.h"
#include "host/app/calc/EventReader.h"
#include "host/app/calc/FormulaExpression.h"

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Kymorex::Calc {

class CompositeCalcEnum final : public IKymoCalcEnum, public IEventEnum, public IEnumFloatEx {
public:
    // With one reference, the caller's; its event enumerators break as `fault` says.
    static CompositeCalcEnum* Create(EnumFault fault);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // IKymoCalcEnum
    HRESULT STDMETHODCALLTYPE Reserved3() override;
    HRESULT STDMETHODCALLTYPE Reserved4() override;
    // A new text drops the sources.
    HRESULT STDMETHODCALLTYPE SetExpression(IVYRString* text, IVYRString** error) override;
    HRESULT STDMETHODCALLTYPE Reserved6() override;
    HRESULT STDMETHODCALLTYPE Reserved7() override;
    // For an event expression, one data object per channel it reads, each answering IEnumFloatEx
    // at the record's tick rate, and a positive interval; a formula takes none. E_INVALIDARG for
    // anything else, E_FAIL before SetExpression. The flags are not looked at: a record that
    // grows gives the same events as one that is complete.
    HRESULT STDMETHODCALLTYPE SetSources(LONG record, LONG count, IUnknown** data, IUnitName** units, DOUBLE interval,
                                         DWORD flags) override;
    // E_INVALIDARG below 0.
    HRESULT STDMETHODCALLTYPE SetPosition(LONG tick) override;
    HRESULT STDMETHODCALLTYPE DetachSources() override;

    // IEventEnum; E_FAIL without sources.
    HRESULT STDMETHODCALLTYPE Next(LONG bufferBytes, LONG endTick, void* buffer, ULONG* count,
                                   LONG* nextUnexaminedTick) override;
    HRESULT STDMETHODCALLTYPE Skip(ULONG count, ULONG* skipped) override;
    // The next unexamined tick of an event expression; the next sample of a formula.
    HRESULT STDMETHODCALLTYPE GetPosition(LONG* position) override;
    HRESULT STDMETHODCALLTYPE Reset() override;
    HRESULT STDMETHODCALLTYPE Clone(IEventEnum** clone) override;

    // IEnumFloatEx
    HRESULT STDMETHODCALLTYPE Clone(IEnumFloatEx** clone) override;
    HRESULT STDMETHODCALLTYPE Skip(LONG count, LONG* skipped) override;
    HRESULT STDMETHODCALLTYPE IsAtEnd() override;
    HRESULT STDMETHODCALLTYPE GetRateRatio(KymoRateRatio* ratio) override;
    // E_FAIL before SetSources gave the interval.
    HRESULT STDMETHODCALLTYPE Next(LONG count, float* samples, LONG* got) override;

private:
    explicit CompositeCalcEnum(EnumFault fault) : mFault(fault) {}
    ~CompositeCalcEnum() = default;

    bool IsEvents() const { return mEvents.has_value(); }
    bool IsFormula() const { return mFormula != nullptr; }

    std::atomic<ULONG> mReferences{1};
    EnumFault mFault;
    std::optional<EventExpression> mEvents;
    std::unique_ptr<EventReader> mReader; // with the sources of an event expression
    std::unique_ptr<FormulaExpression> mFormula;
    double mInterval = 0.0; // of a formula's samples; 0 until its sources are set
    LONG mPosition = 0;     // a formula's next sample, or where an event reader starts
};

} // namespace Kymorex::Calc
