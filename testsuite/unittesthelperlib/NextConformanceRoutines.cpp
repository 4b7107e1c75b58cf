// RunNextOfflineTest and RunNextOnlineTest: the rules of IEventEnum::Next on a complete record
// and on one that is still being filled.
#include "testsuite/unittesthelperlib/RoutineSupport.h"
#include "testsuite/unittesthelperlib/StandardRoutines.h"

namespace stdtests {

namespace {

// The end tick for a Next call that is not meant to stop before the record does: no sample count
// held in a LONG exceeds it.
constexpr LONG kToRecordEnd = 2147483647;

} // namespace

// Reads in two phases: first up to an end tick ten short of the record, then on until the position
// becomes kRecordEndOffset. hr and nut outlive both loops, since the closing checks judge the last
// call made, whichever phase made it. With n = 300 the start is tick 100 and the end tick 290.
void RunNextOfflineTest(const EnumTestConfig& config, LONG recordSize)
{
    // The start at n / 3 has to lie before the end tick at n - 10; the smallest count let through,
    // 201, gives 67 and 191.
    UT_CHECK(config.mNumSamplesToTest > 200, "config.mNumSamplesToTest > 200");
    const LONG n = config.mNumSamplesToTest;
    EventBuffer buffer(5, recordSize);
    const ULONG numbufelems = static_cast<ULONG>(buffer.Count());
    TickPosition start(0, n / 3);

    ComPtr<IKymoDataDocument> document = NewTestDocument();
    ComPtr<FormulaDataAdder> adder = NewFormulaAdder(document.Get());
    adder->AddRecord(config.mSourceExpressions, n, 1000.0, 0.0);
    AddDocumentObjects(config.mDocumentObjects, document.Get());

    ExtLib::EventEnumDataGetter getter(document.Get(), 1);
    getter.CreateEnum(config.mEnumID, config.mArithString);
    if (config.mOnline)
        start.mRecordOffset = ConvertToOnlinePosition(0, n / 3, document.Get());
    getter.SetSources(start, TickIntervalOf(document.Get(), start.mRecord));
    ComPtr<IEventEnum> events = EventsOf(getter);

    const LONG endTick = n - 10;
    // With n = 300 this is 316 calls; an enumerator that stops advancing fails the check instead
    // of hanging the test.
    const LONG limit = NextCallLimit(n);
    LONG nut = 0;
    HRESULT hr = S_OK;
    for (LONG calls = 0; nut < endTick; ++calls) {
        UT_CHECK_MSG(calls < limit, "calls<limit", u"Next kept filling the buffer without reaching the end tick.");
        ULONG nRetd = 0;
        hr = events->Next(buffer.Bytes(), endTick, buffer.Data(), &nRetd, &nut);
        UT_CHECK_MSG(hr == S_OK || hr == S_FALSE, "hr==S_OK || hr==S_FALSE", u"Bad HResult from Next.");
        UT_CHECK_MSG(nut == kRecordEndOffset || hr == S_OK, "nut==kRecordEndOffset || hr==S_OK",
                     u"Bad HResult from Next.");
        UT_CHECK_MSG(nut <= endTick || nut == kRecordEndOffset, "nut<=endTick || nut==kRecordEndOffset",
                     u"Bad nextUnexaminedTick from Next.");
        UT_CHECK_MSG(nRetd <= numbufelems, "nRetd<=numbufelems", u"Next returned more events than the buffer holds.");
        // A full buffer is a valid reason to stop at any tick, so the next call simply carries on
        // from there.
        if (nRetd == numbufelems)
            continue;
        if (nut == endTick)
            break;
        // Neither of the first two cases can hold by now, so a buffer with room left passes only
        // if the record has ended.
        UT_CHECK_MSG(nRetd == numbufelems || nut == endTick || nut == kRecordEndOffset,
                     "nRetd == numbufelems || nut == endTick || nut == kRecordEndOffset",
                     u"nRetd and nextUnexaminedTick inconsistent in Next.");
    }

    if (nut != kRecordEndOffset) {
        UT_CHECK_MSG(nut == kRecordEndOffset || nut == endTick, "nut == kRecordEndOffset || nut == endTick",
                     u"Enumerators must be positioned either at endTick or at kRecordEndOffset following a completed "
                     u"call to next.");
        int preventinfiniteloop = 0;
        for (LONG calls = 0; nut != kRecordEndOffset && nut <= n; ++calls) {
            UT_CHECK_MSG(calls < limit, "calls<limit", u"Next kept filling the buffer at the end of the record.");
            ULONG nRetd = 0;
            hr = events->Next(buffer.Bytes(), kToRecordEnd, buffer.Data(), &nRetd, &nut);
            UT_CHECK_MSG(hr == S_OK || hr == S_FALSE, "hr==S_OK || hr==S_FALSE", u"Bad HResult from Next.");
            UT_CHECK_MSG(nut == kRecordEndOffset || hr == S_OK, "nut==kRecordEndOffset || hr==S_OK",
                         u"Bad HResult from Next.");
            UT_CHECK_MSG(nRetd <= numbufelems, "nRetd<=numbufelems",
                         u"Next returned more events than the buffer holds.");
            // Standing at n without reporting the end is allowed three times; the fourth such call
            // fails the check below.
            if (nut == n)
                ++preventinfiniteloop;
            UT_CHECK_MSG(preventinfiniteloop < 4, "preventinfiniteloop<4",
                         u"Enumerator isn't returning kRecordEndOffset at end of record");
        }
    }
    // Only a complete record must finish with both S_FALSE and kRecordEndOffset.
    if (!config.mOnline) {
        UT_CHECK_MSG(hr == S_FALSE, "hr == S_FALSE",
                     u"Enumerators should return S_FALSE when out of data and not filling.");
        UT_CHECK_MSG(nut == kRecordEndOffset, "nut==kRecordEndOffset",
                     u"When no more events are going to be available Enumerators are supposed to return "
                     u"kRecordEndOffset as their position. See IEventEnums.idl.");
    }
}

// Alternates between reading and filling: ticks are added only after a call that left room in the
// buffer, which is taken to mean that the enumerator has used up what was there. itot counts the
// ticks added so far and bounds the position that a call with S_OK may report.
void RunNextOnlineTest(const EnumTestConfig& config, LONG recordSize)
{
    UT_CHECK(config.mNumSamplesToTest > 200, "config.mNumSamplesToTest > 200");
    const LONG numsamples = config.mNumSamplesToTest;
    EventBuffer buffer(50, recordSize);
    const ULONG numbufelems = static_cast<ULONG>(buffer.Count());
    LONG nut = 0;

    ComPtr<IKymoDataDocument> document = NewTestDocument();
    ComPtr<FormulaDataAdder> adder = NewFormulaAdder(document.Get());
    AddDocumentObjects(config.mDocumentObjects, document.Get());
    adder->BeginRecord(config.mSourceExpressions, numsamples, 1000.0, 0.0);
    adder->AddTicks(100);
    LONG itot = 100;

    ExtLib::EventEnumDataGetter getter(document.Get(), 0);
    getter.CreateEnum(config.mEnumID, config.mArithString);
    getter.SetSources(TickPosition(0, 0), TickIntervalOf(document.Get(), 0));
    ComPtr<IEventEnum> events = EventsOf(getter);

    // Starting at the buffer's size makes the first call read the initial 100 ticks before more
    // are added.
    ULONG count = numbufelems;
    // Each filling step can cost one more call, hence the added share: 300 samples give 316 + 3 =
    // 319.
    const LONG limit = NextCallLimit(numsamples) + numsamples / 100;
    // Reaching numsamples is not enough: events may still be waiting, so the loop runs until a
    // call hands out none.
    for (LONG calls = 0; itot < numsamples || count != 0; ++calls) {
        UT_CHECK_MSG(calls < limit, "calls<limit", u"Next kept filling the buffer while the record was filled.");
        if (count < numbufelems) {
            adder->AddTicks(100);
            itot += 100;
        }
        // With mOnline set the end tick is what has been added so far; otherwise Next gets no real
        // limit and must itself stop at the data present.
        const HRESULT hr = events->Next(buffer.Bytes(), config.mOnline ? itot : kToRecordEnd, buffer.Data(), &count, &nut);
        if (hr != S_OK) {
            UT_CHECK_MSG(hr == S_OK || hr == S_FALSE, "hr==S_OK || hr==S_FALSE", u"Unexpected HResult from Next");
            UT_CHECK_MSG(hr == S_OK || nut == kRecordEndOffset, "hr==S_OK || nut==kRecordEndOffset",
                         u"S_FALSE and kRecordEndOffset must go together.");
        } else {
            UT_CHECK_MSG(nut == kRecordEndOffset || nut <= itot, "nut==kRecordEndOffset || nut <= itot",
                         u"NextUnusedTick returned by Next is bad.");
        }
        UT_CHECK_MSG(count <= numbufelems, "count<=numbufelems", u"Next returned more events than the buffer holds.");
    }
    UT_CHECK(nut <= numsamples || nut == kRecordEndOffset, "nut<=numsamples || nut==kRecordEndOffset");
    // The getter lets go before the record ends, and no Next follows; reading across the end is
    // what RunOnlineOfflineComparison does.
    getter.DetachSources();
    adder->EndRecord();
}

} // namespace stdtests
