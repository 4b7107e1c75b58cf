// A place in a data file: an offset inside a record (block) and the record's index.
#pragma once

#include "platform/win32/WinTypes.h"

struct KymoDataPosition {
    LONG offset;
    LONG block;
};
