// The recording unit's stimulator output: two output parameters, the first its baseline
// voltage, and its readiness, which is state 2 with condition 0. Fitted, it is ready with both
// parameters at 0. A test or scenario may make it not ready or have its writes fail.
#pragma once

#include "platform/win32/HResult.h"
#include "platform/win32/WinTypes.h"

#include <functional>
#include <optional>
#include <string>

namespace Kymorex {

class SimulatedStimulator {
public:
    static constexpr LONG kReadyState = 2;
    static constexpr LONG kReadyCondition = 0;

    // Told of each parameter written, for people to follow a run.
    std::function<void(const std::string&)> note;

    // Parameter 1 or 2; E_INVALIDARG for any other.
    HRESULT Read(int which, double* value) const;
    // `failure` instead while writes are made to fail; nothing changes then.
    HRESULT Write(int which, double value);

    double Parameter(int which) const { return which == 1 ? mParameter1 : mParameter2; }
    int Writes() const { return mWrites; }

    LONG state = kReadyState;
    LONG condition = kReadyCondition;
    // What every write answers from now on; empty: writes work.
    std::optional<HRESULT> failWrites;

private:
    double mParameter1 = 0.0;
    double mParameter2 = 0.0;
    int mWrites = 0;
};

} // namespace Kymorex
