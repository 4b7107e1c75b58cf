// The test library's handle on one calculation of the host over a data document: it makes the
// calculation for an expression, finds the channels the expression reads, hands it those
// channels' data from a position, and reads its results. A getter that is not offline registers
// itself with the document as an online data sink: when sampling stops it runs its callback and
// lets go of the calculation's sources.
//
// The getter lives in the scope of its routine (its reference counting counts nothing) and
// reports every failure as a false result.
#pragma once

#include "base/InterfaceArray.h"
#include "base/InterfaceId.h"
#include "base/NoDeleteUnknownImp1.h"
#include "base/String.h"
#include "host/api/IKymoCalcEnum.h"
#include "host/api/IKymoDataDocument.h"
#include "host/api/IOnlineDataSink.h"
#include "platform/com/ComPtr.h"
#include "testsuite/unittesthelperlib/SourceChannel.h"
#include "testsuite/unittesthelperlib/TickPosition.h"
#include "testsuite/unittesthelperlib/VYREventBase.h"

#include <functional>
#include <vector>

template <> struct InterfaceId<IOnlineDataSink> {
    static constexpr const IID& value = IID_IOnlineDataSink;
};

namespace ExtLib {

class EnumGetterBase : public NoDeleteUnknownImp1<IOnlineDataSink> {
public:
    // Runs when the document reports that sampling stopped, with the notification's value.
    using Callback = std::function<void(LONG*)>;

    // More results than this in one record are a calculation that never ends.
    static constexpr std::size_t kMostEventsPerRecord = 1000000;

    // Registers as online sink of the document unless `offline` is non-zero.
    EnumGetterBase(IKymoDataDocument* document, LONG offline);
    ~EnumGetterBase() override;
    EnumGetterBase(const EnumGetterBase&) = delete;
    EnumGetterBase& operator=(const EnumGetterBase&) = delete;

    // A new calculation of `typeId` for the text, replacing the previous one; false when the
    // host has none or refuses the text.
    bool CreateEnum(LONG typeId, const VYR::String& text);
    // As above, and true only when the channels found in the text are the expected ones
    // (channel and 'r' flag).
    bool CreateEnum(LONG typeId, const VYR::String& text, const std::vector<SourceChannel>& expected);
    // Gives the calculation its sources from the position; false when it has sources already,
    // there is no document or calculation, or a channel's data cannot be had.
    bool SetSources(TickPosition position, double interval);
    // Lets go of the sources given by SetSources.
    void DetachSources();
    // Every result of the record, read from its start; false when the calculation fails.
    template <class Record> bool GetRecordData(LONG record, std::vector<Record>& out);

    IKymoCalcEnum* Enum() const { return mEnum.Get(); }
    // Drops the calculation and the channels found for it.
    void DropEnum();
    const std::vector<SourceChannel>& SourceChannels() const { return mSourceChannels; }

    // IOnlineDataSink
    HRESULT STDMETHODCALLTYPE GetName(IVYRString** name, SHORT* flag) override;
    HRESULT STDMETHODCALLTYPE Reserved4() override;
    HRESULT STDMETHODCALLTYPE SamplingStarted(LONG_PTR, LONG_PTR, LONG_PTR, LONG_PTR, LONG_PTR, LONG_PTR,
                                              SHORT) override;
    HRESULT STDMETHODCALLTYPE Reserved6() override;
    HRESULT STDMETHODCALLTYPE SamplingStopped(LONG* value) override;
    HRESULT STDMETHODCALLTYPE Reserved8() override;
    HRESULT STDMETHODCALLTYPE Reserved9() override;
    HRESULT STDMETHODCALLTYPE Reserved10() override;
    HRESULT STDMETHODCALLTYPE Reserved11() override;
    HRESULT STDMETHODCALLTYPE Reserved12() override;
    HRESULT STDMETHODCALLTYPE Reserved13(LONG* value) override;
    HRESULT STDMETHODCALLTYPE Reserved14(LONG_PTR, LONG_PTR, LONG_PTR, LONG* value) override;

protected:
    // With a callback: registers as online sink.
    EnumGetterBase(IKymoDataDocument* document, Callback callback);

private:
    void Register();
    // Reads the whole record into raw 16-byte event records.
    bool ReadRecord(LONG record, std::vector<VYREventBase>& out);

    ComPtr<IKymoCalcEnum> mEnum;
    IKymoDataDocument* mDocument;
    std::vector<SourceChannel> mSourceChannels;
    bool mRegistered = false;
    LONG mOffline;
    bool mSourcesSet = false;
    InterfaceArray<IUnknown> mSources{8};
    bool mHasCallback = false;
    Callback mCallback;
};

template <class Record> bool EnumGetterBase::GetRecordData(LONG record, std::vector<Record>& out)
{
    static_assert(sizeof(Record) == sizeof(VYREventBase));
    out.clear();
    std::vector<VYREventBase> events;
    if (!ReadRecord(record, events))
        return false;
    out.reserve(events.size());
    for (const VYREventBase& event : events)
        out.push_back(reinterpret_cast<const Record&>(event));
    return true;
}

// The getter of event results (VYREventBase).
class EventEnumDataGetter final : public EnumGetterBase {
public:
    EventEnumDataGetter(IKymoDataDocument* document, LONG offline) : EnumGetterBase(document, offline) {}
    EventEnumDataGetter(IKymoDataDocument* document, Callback callback)
        : EnumGetterBase(document, std::move(callback))
    {
    }
};

} // namespace ExtLib
