/*
 * Walks from a document to its register interface and, before each step, sets `missing` to what
 * that step's failure leaves lacking, so an early return already carries the right answer.
 */
#include "hardware/PodDevicePath.h"

namespace KymoRecurra {

PodDevicePath PodDevicePath::Of(IKymoDocument* document)
{
    PodDevicePath path;
    if (document == nullptr || FAILED(document->GetRecordingControl(path.control.Out())) || !path.control)
        return path;
    path.missing = kNoDevice;
    if (FAILED(path.control->GetDevice(0, 0, path.device.Out())) || !path.device)
        return path;
    path.missing = kNoRegisters;
    path.io = QueryAs<IKymoDeviceIO>(path.device.Get(), IID_IKymoDeviceIO);
    if (path.io)
        path.missing = kComplete;
    return path;
}

} // namespace KymoRecurra
