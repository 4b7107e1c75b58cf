// An exact ratio of two whole numbers, as periods and rates cross the data input: 1/1000 is a
// millisecond. The denominator is never 0.
#pragma once

#include "platform/win32/WinTypes.h"

struct KymoRational {
    LONGLONG numerator;
    LONGLONG denominator;
};

static_assert(sizeof(KymoRational) == 16);
