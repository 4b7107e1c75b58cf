// RunOnlineOfflineComparison: the events of a record read while it is filled are those of the
// complete record.
#include "testsuite/unittesthelperlib/RoutineSupport.h"
#include "testsuite/unittesthelperlib/StandardRoutines.h"

#include <string>

namespace stdtests {

// What the online getter runs when the record ends: the same Next as the routine's, into the
// same buffer, count, position and result.
template <class Record, class Helper> struct tEndOfRecordCallback {
    // The pointers borrow the routine's own locals, so those must outlive the getter that holds
    // the callback.
    Record* buffer;
    ULONG* count;
    LONG* nextTick;
    HRESULT* result;
    LONG bufferBytes;
    IEventEnum* events = nullptr; // set once the enumerator exists

    // Overwrites what the last Next left in the shared buffer and count, so that must have been
    // compared first.
    void Call(LONG* /*value*/)
    {
        // The getter is built before the enumerator, so a call that comes in between finds null
        // and does nothing.
        if (events != nullptr)
            *result = events->Next(bufferBytes, 2147483647, buffer, count, nextTick);
    }
};

namespace {

constexpr ULONG kBufferEvents = 20;
constexpr LONG kStepTicks = 10;

VYR::String Utf8(const std::string& text)
{
    return VYR::String(text.c_str(), VYR::String::kFromUtf8);
}

// The events just read online are those of the offline read from `ndx` on.
void Compare(const VYREventBase* buf, ULONG count, std::size_t ndx, const std::vector<VYREventBase>& vec)
{
    UT_CHECK_MSG(count <= kBufferEvents, "count<=20", u"Next returned more events than the buffer holds.");
    for (ULONG k = 0; k < count; ++k) {
        const std::size_t i = ndx + k;
        // Fails when the online read has more events than the offline one. With ndx = 40 and count
        // = 3, buf[0] to buf[2] are held against vec[40] to vec[42].
        UT_CHECK(i < vec.size(), "vec.size() > ndx+i");
        VYR::String message = Utf8("Event #" + std::to_string(i) + " differs between online and offline (");
        message.Append(FormatEventText(buf[k]));
        message.Append(u" vs ");
        message.Append(FormatEventText(vec[i]));
        message.Append(u").");
        UT_CHECK_MSG(VYREventBasehelper::same(buf[k], vec[i]), "EventHelper::same(buf[i],vec[ndx+i])", message);
    }
}

} // namespace

// Makes the offline list first, then reads a second document with the same settings while it
// grows; ndx counts the events already matched.
void RunOnlineOfflineComparison(const EnumTestConfig& config)
{
    const LONG n = config.mNumSamplesToTest;
    std::vector<VYREventBase> vec;
    {
        ComPtr<IKymoDataDocument> document = NewTestDocument();
        ComPtr<FormulaDataAdder> adder = NewFormulaAdder(document.Get());
        adder->AddRecord(config.mSourceExpressions, n, config.mSourceSampleRates, 0.0);
        AddDocumentObjects(config.mDocumentObjects, document.Get());
        ExtLib::EventEnumDataGetter edg(document.Get(), 1);
        UT_CHECK(edg.CreateEnum(config.mEnumID, config.mArithString),
                 "edg.CreateEnum(config.mEnumID, config.mArithString)");
        UT_CHECK(edg.GetRecordData<VYREventBase>(0, vec), "edg.GetRecordData<TBufType>(0,vec)");
        // An empty list would let the final size check pass with nothing compared.
        UT_CHECK_MSG(vec.size() > 0, "vec.size()>0", u"OnlineOffline Comparison needs some events to work with.");
    }

    ComPtr<IKymoDataDocument> document = NewTestDocument();
    ComPtr<FormulaDataAdder> adder = NewFormulaAdder(document.Get());
    AddDocumentObjects(config.mDocumentObjects, document.Get());
    VYREventBase buffer[kBufferEvents];
    ULONG count = 0;
    LONG nut = 0;
    HRESULT hr = S_OK;
    tEndOfRecordCallback<VYREventBase, VYREventBasehelper> callback{buffer, &count, &nut, &hr, sizeof(buffer)};
    // The lambda holds callback by reference: it sees events once that is set further down, and
    // callback has to be declared before getter so that it is destroyed after it.
    ExtLib::EventEnumDataGetter getter(document.Get(), [&callback](LONG* value) { callback.Call(value); });
    adder->BeginRecord(config.mSourceExpressions, n, config.mSourceSampleRates, 0.0);
    adder->AddTicks(kStepTicks);
    LONG added = kStepTicks;
    getter.CreateEnum(config.mEnumID, config.mArithString);
    getter.SetSources(TickPosition(0, 0), TickIntervalOf(document.Get(), 0));
    ComPtr<IEventEnum> events = EventsOf(getter);
    callback.events = events.Get();

    std::size_t ndx = 0;
    bool ended = false;
    const LONG limit = NextCallLimit(n) + n / kStepTicks;
    for (LONG calls = 0; added < n || !ended; ++calls) {
        UT_CHECK_MSG(calls < limit, "calls<limit", u"Next kept filling the buffer while the record was filled.");
        hr = events->Next(sizeof(buffer), 2147483647, buffer, &count, &nut);
        // This call's events are compared and counted before EndRecord, since the callback writes
        // its own into the same buffer. The loop ends after this pass, so the callback's single
        // Next has to hand out all that is left, at most 20 events.
        if (added >= n && !ended) {
            Compare(buffer, count, ndx, vec);
            ndx += count;
            // The host tells the getter that sampling stopped; its callback reads the last events.
            adder->EndRecord();
            ended = true;
        }
        UT_CHECK(hr == S_OK || nut == kRecordEndOffset, "hr==S_OK || nut==kRecordEndOffset");
        // Room left in the buffer means the ticks so far are used up; after a full one, Next is
        // called again before the record grows.
        if (count < kBufferEvents && !ended) {
            adder->AddTicks(kStepTicks);
            added += kStepTicks;
        }
        // In the pass that ended the record, buffer and count now hold what the callback read,
        // matched from the ndx moved on above.
        Compare(buffer, count, ndx, vec);
        ndx += count;
    }
    // Compare catches extra and differing events; only the total shows that events are missing at
    // the end.
    UT_CHECK_MSG(ndx == vec.size(), "ndx==vec.size()",
                 Utf8("Offline found " + std::to_string(vec.size()) + " events, but online found " +
                      std::to_string(ndx) + " events!"));
}

} // namespace stdtests
