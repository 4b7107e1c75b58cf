// The hardware lock: the data file, and the input device of its recording control, whose pod a
// procedure of several steps drives (the engine's transmitter wake-up, a battery test). While
// it names one data file, pod work for any other waits or does nothing. Process-wide, not
// owned; only the user-interface thread comes here.
#pragma once

#include "host/api/IKymoDocument.h"
#include "platform/com/Unknown.h"

extern IKymoDocument* gPodLockDocument;
extern IUnknown* gPodLockDevice;
