// One data-file row of a schedule.
#pragma once

#include "base/String.h"
#include "host/api/IKymoDocument.h"
#include "platform/com/Unknown.h"

#include <cstdint>

struct SchedFileSlot {
    bool mSelected = false;     // the data file takes part in the schedule
    std::int32_t mTxNumber = 0; // pod type: the 0-based transmitter recorded into this file
    VYR::String mPath;          // relative to the settings file's folder inside a settings file
    bool mHasPath = false;      // read from a settings file with a stored path

    // The open host document of the row, at run time only. Weak: copies copy the pointers
    // without a reference and a row releases nothing but its path.
    IUnknown* mDocument = nullptr;
    IKymoDocument* mDocumentIface = nullptr;
};
