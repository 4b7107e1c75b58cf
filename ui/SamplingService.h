// The host's sampling service, which tells whether the recording hardware is busy sampling.
// The panels and the hardware types ask it before they offer a start.
#pragma once

#include "host/api/IKymoSamplingService.h"

namespace KymoRecurra {

// Fetched from the framework's class registry on first use and kept without a reference for
// the life of the process; null while the host offers none (asked again next time).
IKymoSamplingService* GetSamplingService();

// True when the service reports busy; false when there is no service or it cannot tell.
bool IsHostSamplingBusy();

} // namespace KymoRecurra

namespace SamplingServiceTesting {

// Tests that share a program forget the service of the previous test.
void Forget();

} // namespace SamplingServiceTesting
