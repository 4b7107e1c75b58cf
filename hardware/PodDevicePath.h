// The way from a data file to its pod's registers: document, recording control, input device,
// register interface. Built for every operation; every reference goes with the path.
#pragma once

#include "host/api/IKymoDeviceIO.h"
#include "host/api/IKymoDocument.h"
#include "host/api/IKymoRecordingControl.h"
#include "platform/com/ComPtr.h"

namespace KymoRecurra {

struct PodDevicePath {
    // What the path lacks; kComplete when `io` can be used.
    enum Step { kNoControl = 1, kNoDevice = 2, kNoRegisters = 3, kComplete = 0 };

    // Follows the path as far as it goes; a null document has no control.
    static PodDevicePath Of(IKymoDocument* document);

    ComPtr<IKymoRecordingControl> control;
    ComPtr<IUnknown> device;
    ComPtr<IKymoDeviceIO> io;
    Step missing = kNoControl;
};

} // namespace KymoRecurra
