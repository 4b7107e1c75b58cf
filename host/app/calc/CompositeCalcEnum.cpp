/*
 * Holds either a parsed event expression or a compiled formula, and that choice decides which
 * calls work. For events, SetSources builds the stages and wraps them with the sources in a
 * reader, to which Next, Skip and Clone hand their work. A formula has no reader: its samples are
 * computed from the position and the interval. The order is SetExpression, then SetSources, then
 * reading; SetPosition may come at any point.
 */
#include "host/app/calc/CompositeCalcEnum.h"

#include "host/framework/Guarded.h"
#include "host/framework/HostString.h"
#include "platform/win32/WideChar.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Kymorex::Calc {

namespace {

constexpr LONG kEventBytes = sizeof(KymoEventRecord);

void GiveError(IVYRString** error, const std::string& text)
{
    if (error == nullptr)
        return;
    *error = Hox::HostString::Create(Utf8ToUtf16(text));
}

} // namespace

CompositeCalcEnum* CompositeCalcEnum::Create(EnumFault fault)
{
    return new CompositeCalcEnum(fault);
}

// The answer follows the current expression, so an interface refused before SetExpression can be
// granted after it. IUnknown is always reached through IKymoCalcEnum, because the three bases
// would otherwise give differing pointers and break COM identity.
HRESULT CompositeCalcEnum::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IKymoCalcEnum)
        *object = static_cast<IKymoCalcEnum*>(this);
    else if (iid == IID_IEventEnum && IsEvents())
        *object = static_cast<IEventEnum*>(this);
    else if (iid == IID_IEnumFloatEx && IsFormula())
        *object = static_cast<IEnumFloatEx*>(this);
    else {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

ULONG CompositeCalcEnum::AddRef()
{
    return ++mReferences;
}

ULONG CompositeCalcEnum::Release()
{
    // Kept in a local, as the member is gone after the delete.
    const ULONG left = --mReferences;
    if (left == 0)
        delete this;
    return left;
}

HRESULT CompositeCalcEnum::Reserved3()
{
    return E_NOTIMPL;
}

HRESULT CompositeCalcEnum::Reserved4()
{
    return E_NOTIMPL;
}

HRESULT CompositeCalcEnum::Reserved6()
{
    return E_NOTIMPL;
}

HRESULT CompositeCalcEnum::Reserved7()
{
    return E_NOTIMPL;
}

HRESULT CompositeCalcEnum::SetExpression(IVYRString* text, IVYRString** error)
{
    if (error != nullptr)
        *error = nullptr;
    std::u16string words;
    if (text == nullptr || !Hox::HostString::TextOf(text, words))
        return E_POINTER;
    return Hox::Guarded([&] {
        std::string reason;
        // Each branch parses into a local and replaces the members only on success, so a rejected
        // text leaves the earlier expression, sources and interval in force.
        if (EventExpression::IsEventText(words)) {
            std::optional<EventExpression> events = EventExpression::Parse(words, reason);
            if (!events) {
                GiveError(error, reason);
                return E_INVALIDARG;
            }
            mEvents = std::move(events);
            mFormula.reset();
        } else {
            std::unique_ptr<FormulaExpression> formula = FormulaExpression::Compile(words, reason);
            if (formula == nullptr) {
                GiveError(error, reason);
                return E_INVALIDARG;
            }
            mFormula = std::move(formula);
            mEvents.reset();
        }
        // The reader was built from the former expression and the interval belongs to the former
        // formula; the position stays.
        mReader.reset();
        mInterval = 0.0;
        return S_OK;
    });
}

HRESULT CompositeCalcEnum::SetSources(LONG /*record*/, LONG count, IUnknown** data, IUnitName** /*units*/,
                                      DOUBLE interval, DWORD /*flags*/)
{
    return Hox::Guarded([&] {
        if (!IsEvents() && !IsFormula())
            return E_FAIL;
        // The negated comparison makes NaN fail too; positive infinity passes it and is caught by
        // isfinite.
        if (!(interval > 0.0) || !std::isfinite(interval) || count < 0 || (count > 0 && data == nullptr))
            return E_INVALIDARG;
        if (IsFormula()) {
            if (count != 0)
                return E_INVALIDARG;
            mInterval = interval;
            return S_OK;
        }
        if (static_cast<std::size_t>(count) != mEvents->Channels().size())
            return E_INVALIDARG;
        // Collected locally, so that a bad source or a failed build leaves the current reader in
        // place.
        std::vector<ComPtr<IEnumFloatEx>> sources;
        for (LONG i = 0; i < count; ++i) {
            ComPtr<IEnumFloatEx> source = QueryAs<IEnumFloatEx>(data[i], IID_IEnumFloatEx);
            KymoRateRatio ratio{};
            // The stages take one sample of every source per tick.
            if (!source || FAILED(source->GetRateRatio(&ratio)) || ratio.numerator != ratio.denominator)
                return E_INVALIDARG;
            sources.push_back(std::move(source));
        }
        std::string reason;
        std::unique_ptr<EventStage> stages = mEvents->Build(interval, reason);
        if (stages == nullptr)
            return E_INVALIDARG;
        mReader = std::make_unique<EventReader>(std::move(stages), std::move(sources), mFault);
        // A position set before the sources takes effect here.
        mReader->SetPosition(mPosition);
        return S_OK;
    });
}

HRESULT CompositeCalcEnum::SetPosition(LONG tick)
{
    if (tick < 0)
        return E_INVALIDARG;
    mPosition = tick;
    if (mReader)
        mReader->SetPosition(tick);
    return S_OK;
}

HRESULT CompositeCalcEnum::DetachSources()
{
    mReader.reset();
    mInterval = 0.0;
    return S_OK;
}

HRESULT CompositeCalcEnum::Next(LONG bufferBytes, LONG endTick, void* buffer, ULONG* count, LONG* nextUnexaminedTick)
{
    if (count == nullptr || nextUnexaminedTick == nullptr || buffer == nullptr)
        return E_POINTER;
    *count = 0;
    *nextUnexaminedTick = 0;
    if (bufferBytes < kEventBytes)
        return E_INVALIDARG;
    if (!mReader)
        return E_FAIL;
    return Hox::Guarded([&] {
        // Whole records only: room for two and a half is offered to the reader as 2, and the size
        // check above assures at least 1.
        return mReader->Next(static_cast<std::size_t>(bufferBytes / kEventBytes), endTick,
                             static_cast<KymoEventRecord*>(buffer), count, nextUnexaminedTick);
    });
}

// Skips by reading and discarding blocks of up to 64 events: a count of 150 asks for 64, 64 and 22
// when each block comes back full. S_FALSE tells that fewer than asked were passed, with the
// number in `skipped`.
HRESULT CompositeCalcEnum::Skip(ULONG count, ULONG* skipped)
{
    if (skipped != nullptr)
        *skipped = 0;
    if (!mReader)
        return E_FAIL;
    return Hox::Guarded([&] {
        KymoEventRecord scratch[64];
        ULONG passed = 0;
        while (passed < count) {
            const ULONG room = std::min<ULONG>(count - passed, 64);
            ULONG got = 0;
            LONG tick = 0;
            const HRESULT hr = mReader->Next(room, kRecordEndOffset, scratch, &got, &tick);
            if (FAILED(hr))
                return hr;
            passed += got;
            if (tick == kRecordEndOffset || (got == 0 && hr == S_OK))
                break; // the record ended, or its data is not there yet
        }
        if (skipped != nullptr)
            *skipped = passed;
        return passed == count ? S_OK : S_FALSE;
    });
}

HRESULT CompositeCalcEnum::GetPosition(LONG* position)
{
    if (position == nullptr)
        return E_POINTER;
    *position = mReader ? mReader->Position() : mPosition;
    return S_OK;
}

HRESULT CompositeCalcEnum::Reset()
{
    return SetPosition(0);
}

// The reader is cloned before the copy is made, so a refusal leaves no half-made object to
// release. The copy's one reference goes to the caller.
HRESULT CompositeCalcEnum::Clone(IEventEnum** clone)
{
    if (clone == nullptr)
        return E_POINTER;
    *clone = nullptr;
    if (!mReader)
        return E_FAIL;
    return Hox::Guarded([&] {
        std::unique_ptr<EventReader> reader = mReader->Clone();
        if (reader == nullptr)
            return E_FAIL;
        CompositeCalcEnum* copy = Create(mFault);
        copy->mEvents = mEvents;
        copy->mPosition = mPosition;
        copy->mReader = std::move(reader);
        *clone = static_cast<IEventEnum*>(copy);
        return S_OK;
    });
}

HRESULT CompositeCalcEnum::Clone(IEnumFloatEx** clone)
{
    if (clone == nullptr)
        return E_POINTER;
    *clone = nullptr;
    if (!IsFormula())
        return E_FAIL;
    return Hox::Guarded([&] {
        std::string reason;
        // Compiled anew from the text, so that each object owns its formula. An interval still at
        // 0 is copied as well, and the copy then needs SetSources before Next.
        std::unique_ptr<FormulaExpression> formula = FormulaExpression::Compile(mFormula->Text(), reason);
        if (formula == nullptr)
            return E_FAIL;
        CompositeCalcEnum* copy = Create(mFault);
        copy->mFormula = std::move(formula);
        copy->mInterval = mInterval;
        copy->mPosition = mPosition;
        *clone = static_cast<IEnumFloatEx*>(copy);
        return S_OK;
    });
}

HRESULT CompositeCalcEnum::Skip(LONG count, LONG* skipped)
{
    // Summed in 64 bits, then clamped between 0 and the largest LONG. From position 10, a count of
    // -25 goes to 0 and reports -10; from 2147483600, a count of 100 stops at 2147483647 and
    // reports 47.
    const LONGLONG to = std::clamp<LONGLONG>(LONGLONG{mPosition} + count, 0, std::numeric_limits<LONG>::max());
    if (skipped != nullptr)
        *skipped = static_cast<LONG>(to - mPosition);
    mPosition = static_cast<LONG>(to);
    return S_OK;
}

HRESULT CompositeCalcEnum::IsAtEnd()
{
    return S_FALSE; // a formula has a value at every time
}

// One sample per tick, the ratio SetSources demands, so a formula can itself serve as a source for
// an event expression.
HRESULT CompositeCalcEnum::GetRateRatio(KymoRateRatio* ratio)
{
    if (ratio == nullptr)
        return E_POINTER;
    *ratio = {1, 1, 0};
    return S_OK;
}

HRESULT CompositeCalcEnum::Next(LONG count, float* samples, LONG* got)
{
    if (got == nullptr)
        return E_POINTER;
    *got = 0;
    if (count < 0)
        return E_INVALIDARG;
    if (samples == nullptr && count > 0)
        return E_POINTER;
    if (!IsFormula() || !(mInterval > 0.0))
        return E_FAIL;
    // Shortened so that the position cannot pass the largest LONG; once there, as with a count of
    // 0, the result is S_FALSE and no samples.
    const LONG n = std::min<LONG>(count, std::numeric_limits<LONG>::max() - mPosition);
    // Each time comes from the index rather than a running sum, so rounding does not build up:
    // position 3 at interval 0.5 gives 1.5, then 2.0.
    for (LONG i = 0; i < n; ++i)
        samples[i] = static_cast<float>(mFormula->At(static_cast<double>(mPosition + i) * mInterval));
    mPosition += n;
    *got = n;
    return n > 0 ? S_OK : S_FALSE;
}

} // namespace Kymorex::Calc
