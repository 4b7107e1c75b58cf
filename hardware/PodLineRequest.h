// One change of the pod's lines: which bits of the line register, to what, and the line's name
// that a failure reports.
#pragma once

#include "hardware/PodRegisters.h"
#include "platform/win32/WinTypes.h"

namespace KymoRecurra {

struct PodLineRequest {
    DWORD value;
    DWORD mask;
    const char16_t* name; // at most 33 characters
};

inline constexpr PodLineRequest kRemoteLow{PodRegisters::kRemoteLineBit, PodRegisters::kRemoteLineBit, u"REMOTE low"};
inline constexpr PodLineRequest kRemoteHigh{0, PodRegisters::kRemoteLineBit, u"REMOTE high"};
inline constexpr PodLineRequest kTxOff{PodRegisters::kTxLineBit, PodRegisters::kTxLineBit, u"TX_OFF"};
inline constexpr PodLineRequest kTxOn{0, PodRegisters::kTxLineBit, u"TX_ON"};

} // namespace KymoRecurra
