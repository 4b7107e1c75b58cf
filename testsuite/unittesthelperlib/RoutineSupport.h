// What the standard routines share: a test document with its adder, the enumerator's event
// interface, the bound on Next loops and the event buffers.
#pragma once

#include "host/api/IEventEnum.h"
#include "platform/com/ComPtr.h"
#include "testsuite/unittesthelperlib/EnumGetterBase.h"
#include "testsuite/unittesthelperlib/FormulaDataAdder.h"
#include "testsuite/unittesthelperlib/TestCheck.h"
#include "testsuite/unittesthelperlib/TestHostServices.h"

#include <algorithm>
#include <vector>

namespace stdtests {

// A new test document, checked.
inline ComPtr<IKymoDataDocument> NewTestDocument()
{
    auto document = ComPtr<IKymoDataDocument>::Adopt(CreateTestDataDocument());
    UT_CHECK_MSG(document, "CreateTestDataDocument()", u"The host gives no test data document.");
    return document;
}

inline ComPtr<FormulaDataAdder> NewFormulaAdder(IKymoDataDocument* document)
{
    return ComPtr<FormulaDataAdder>::Adopt(new FormulaDataAdder(document));
}

// The getter's enumerator as IEventEnum: without one a routine cannot go on.
inline ComPtr<IEventEnum> EventsOf(const ExtLib::EnumGetterBase& getter)
{
    ComPtr<IEventEnum> events = QueryAs<IEventEnum>(getter.Enum(), IID_IEventEnum);
    UT_CHECK_MSG(events, "pEnum",
                 u"The host gave no event enumerator: CreateEnum or SetSources failed for the configuration.");
    return events;
}

// The seconds between two ticks of the record, -1.0 when the document gives none.
inline double TickIntervalOf(IKymoDataDocument* document, LONG record)
{
    double interval = -1.0;
    document->GetTickInterval(0, record, &interval);
    return interval;
}

// A Next loop over a record of `ticks` ticks makes no more calls than this: a call that fills
// the buffer hands out at least one event, a record has no more events than ticks, and a few
// calls more settle its end.
inline LONG NextCallLimit(LONG ticks)
{
    return std::max<LONG>(ticks, 0) + 16;
}

// Room for `count` event records of `recordSize` bytes, the size of the host's records.
class EventBuffer {
public:
    EventBuffer(std::size_t count, LONG recordSize) : mEvents(count)
    {
        UT_CHECK_MSG(recordSize == static_cast<LONG>(sizeof(VYREventBase)), "recordSize==sizeof(VYREventBase)",
                     u"An event record is 16 bytes.");
    }
    void* Data() { return mEvents.data(); }
    LONG Bytes() const { return static_cast<LONG>(mEvents.size() * sizeof(VYREventBase)); }
    std::size_t Count() const { return mEvents.size(); }
    const VYREventBase& operator[](std::size_t i) const { return mEvents[i]; }

private:
    std::vector<VYREventBase> mEvents;
};

} // namespace stdtests
