// A place in a data file's records as the event routines write it, TickPosition(record, tick):
// 8 bytes, the tick within the record first, then the record's index, so that it crosses the
// host's interfaces as its KymoDataPosition.
#pragma once

#include "host/api/KymoDataPosition.h"

#include <cstddef>

struct TickPosition {
    LONG mRecordOffset;
    LONG mRecord;

    constexpr TickPosition(LONG record, LONG tick) : mRecordOffset(tick), mRecord(record) {}
    constexpr KymoDataPosition AsDataPosition() const { return {mRecordOffset, mRecord}; }
};

static_assert(sizeof(TickPosition) == sizeof(KymoDataPosition));
static_assert(offsetof(TickPosition, mRecord) == offsetof(KymoDataPosition, block));
