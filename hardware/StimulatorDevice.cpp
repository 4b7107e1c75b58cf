/*
 * Finds a stimulator's output and state interfaces by querying the document's input device. Each
 * call walks from document to recording control to device afresh and keeps nothing; a failure on
 * the way, an exception included, gives null.
 */
#include "hardware/StimulatorDevice.h"

#include "host/api/IKymoRecordingControl.h"

namespace KymoRecurra {

namespace {

ComPtr<IUnknown> DeviceOf(IKymoDocument* document)
{
    ComPtr<IKymoRecordingControl> control;
    if (document == nullptr || FAILED(document->GetRecordingControl(control.Out())) || !control)
        return nullptr;
    ComPtr<IUnknown> device;
    if (FAILED(control->GetDevice(0, 0, device.Out())))
        return nullptr;
    return device;
}

template <class Wanted> ComPtr<Wanted> FaceOf(IKymoDocument* document, REFIID iid)
{
    try {
        ComPtr<IUnknown> device = DeviceOf(document);
        void* face = nullptr;
        if (!device || FAILED(device->QueryInterface(iid, &face)))
            return nullptr;
        // QueryInterface has already counted a reference for the caller; the pointer takes that
        // one over, and a further one would leak the interface.
        return ComPtr<Wanted>::Adopt(static_cast<Wanted*>(face));
    } catch (...) {
        return nullptr;
    }
}

} // namespace

ComPtr<IStimulatorOutput> StimulatorOutputOf(IKymoDocument* document)
{
    return FaceOf<IStimulatorOutput>(document, IID_IStimulatorOutput);
}

ComPtr<IStimulatorState> StimulatorStateOf(IKymoDocument* document)
{
    return FaceOf<IStimulatorState>(document, IID_IStimulatorState);
}

} // namespace KymoRecurra
