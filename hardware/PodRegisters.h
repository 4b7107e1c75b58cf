// The receiver pod's registers: what is written to them and what a status byte means.
//
// Register 1 (one byte) drives the two lines and reads back the status: bit 0 the TX line
// (1 off), bit 1 the REMOTE line (1 low); bits 2 to 7 are written as 1. Read, bit 5 set with
// bit 0 clear means the selected transmitter responds, bits 7 and 6 give its battery.
// Register 152 (two bytes, high first) selects a transmitter; 0 deselects.
#pragma once

#include "hardware/BatteryState.h"
#include "platform/win32/WinTypes.h"

#include <array>

namespace KymoRecurra::PodRegisters {

inline constexpr BYTE kLineRegister = 1;
inline constexpr BYTE kSelectRegister = 152;
inline constexpr BYTE kTxLineBit = 0x01;
inline constexpr BYTE kRemoteLineBit = 0x02;
inline constexpr BYTE kAlwaysSet = 0xFC;
inline constexpr int kTxCount = 12;

// True for a transmitter the pod can select (0-based).
constexpr bool IsTx(int tx)
{
    return tx >= 0 && tx < kTxCount;
}

// The two bytes that select the 0-based transmitter; {0, 0} deselects.
constexpr std::array<BYTE, 2> SelectBytes(int tx)
{
    const int value = IsTx(tx) ? static_cast<int>((tx + 1) * 162.8 + 0.5) : 0;
    return {static_cast<BYTE>(value >> 8), static_cast<BYTE>(value & 0xFF)};
}
inline constexpr std::array<BYTE, 2> kDeselectBytes{0, 0};

// The line byte to write: the masked bits from `value`, the others as read.
constexpr BYTE LineByte(BYTE read, DWORD value, DWORD mask)
{
    const DWORD m = mask & (kTxLineBit | kRemoteLineBit);
    return static_cast<BYTE>((value & m) | (read & ~m) | kAlwaysSet);
}

constexpr bool IsResponding(BYTE status)
{
    return (status & 0x20) != 0 && (status & kTxLineBit) == 0;
}

constexpr BatteryState BatteryOf(BYTE status)
{
    switch (status & 0xC0) {
    case 0x80:
        return kBatteryGood;
    case 0xC0:
        return kBatteryLow;
    case 0x40:
        return kBatteryCritical;
    default:
        return kBatteryUnknown;
    }
}

static_assert(SelectBytes(0) == std::array<BYTE, 2>{0x00, 0xA3});
static_assert(SelectBytes(11) == std::array<BYTE, 2>{0x07, 0xA2});

} // namespace KymoRecurra::PodRegisters
