// The results of an event expression in one record, read in ticks of the record. An event is
// a time (a tick and a fraction of a tick to add to it) and a value.
//
// Next fills the buffer with events and says up to which tick it has examined the data; the
// caller calls again from there:
// - S_OK or S_FALSE, nothing else on success; S_FALSE always comes with kRecordEndOffset.
// - The next unexamined tick never lies beyond the end tick asked for, nor beyond the data
//   there is, unless it is kRecordEndOffset: no further events will come in the record.
// - A call that returns fewer events than the buffer holds has examined the data up to the end
//   tick, or up to all the data there is while the record still grows, or the record has ended.
#pragma once

#include "platform/com/Unknown.h"

#include <cstddef>

inline constexpr IID IID_IEventEnum = {0x7453DD0C, 0x7737, 0x5270, {0x63, 0x7F, 0xD7, 0x0C, 0x5C, 0x0A, 0xDC, 0x8E}};

// The next unexamined tick of an enumerator from which no further events will come.
inline constexpr LONG kRecordEndOffset = 2147483647;

// One event in Next's buffer: 16 bytes, tick first.
struct KymoEventRecord {
    LONG tick;
    float tickOffset; // added to the tick, within -0.5 .. 0.5
    DOUBLE value;
};

static_assert(sizeof(KymoEventRecord) == 16);
static_assert(offsetof(KymoEventRecord, tickOffset) == 4);
static_assert(offsetof(KymoEventRecord, value) == 8);

struct IEventEnum : IUnknown {
    // At most bufferBytes / 16 events, examining the data before `endTick`.
    virtual HRESULT STDMETHODCALLTYPE Next(LONG bufferBytes, LONG endTick, void* buffer, ULONG* count,
                                           LONG* nextUnexaminedTick) = 0; // 3
    // Passes over up to `count` events; S_FALSE when the record ended before.
    virtual HRESULT STDMETHODCALLTYPE Skip(ULONG count, ULONG* skipped) = 0; // 4
    // The next unexamined tick.
    virtual HRESULT STDMETHODCALLTYPE GetPosition(LONG* tick) = 0; // 5
    // Back to the record's first event.
    virtual HRESULT STDMETHODCALLTYPE Reset() = 0; // 6
    // A new enumerator over the same sources that goes on from where this one is.
    virtual HRESULT STDMETHODCALLTYPE Clone(IEventEnum** clone) = 0; // 7

protected:
    ~IEventEnum() = default;
};
