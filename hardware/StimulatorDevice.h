// The way from a data file to its recording unit's stimulator: document, recording control,
// device, and the device's stimulator interface. Built anew for every operation; every
// reference goes with the result.
#pragma once

#include "host/api/IKymoDocument.h"
#include "host/api/IStimulatorOutput.h"
#include "host/api/IStimulatorState.h"
#include "platform/com/ComPtr.h"

namespace KymoRecurra {

// The output parameters, or null when the document, its recording control, its device or the
// device's stimulator output is missing. A host call that raises leaves it null.
ComPtr<IStimulatorOutput> StimulatorOutputOf(IKymoDocument* document);
// The readiness values, likewise.
ComPtr<IStimulatorState> StimulatorStateOf(IKymoDocument* document);

} // namespace KymoRecurra
