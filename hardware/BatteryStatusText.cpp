/*
 * Builds the balloon text from string-table formats: the last-check line is formatted first, on
 * its own, and then goes into the status format as its third value, after the transmitter's number
 * and the words of its state.
 */
#include "hardware/BatteryStatusText.h"

#include "base/OFormatStringStream.h"
#include "hardware/BatteryState.h"
#include "hostclient/LoadResourceString.h"

namespace KymoRecurra {

namespace {

constexpr UINT kStatusFormat = 118;
constexpr UINT kUnknownText = 163;
constexpr UINT kGoodText = 167;
constexpr UINT kLowText = 168;
constexpr UINT kCriticalText = 169;
constexpr UINT kLastCheckedFormat = 177;

UINT StateTextId(int state)
{
    switch (state) {
    case kBatteryGood:
        return kGoodText;
    case kBatteryLow:
        return kLowText;
    case kBatteryCritical:
        return kCriticalText;
    // kBatteryInvalid lands here too, so a transmitter index out of range reads as unknown.
    default:
        return kUnknownText;
    }
}

VYR::String Loaded(HINSTANCE module, UINT id)
{
    VYR::String text;
    LoadResourceString(text, module, id, true);
    return text;
}

} // namespace

VYR::String BatteryStatusText(HINSTANCE module, int tx, int state, const VYR::LocalTime& checked)
{
    VYR::String lastChecked;
    if (checked.mSeconds >= 1.0) {
        VYR::OFormatStringStream line(Loaded(module, kLastCheckedFormat));
        line << checked.TimeText();
        lastChecked = line.str();
    }
    VYR::OFormatStringStream text(Loaded(module, kStatusFormat));
    // Three values go in even for a transmitter never checked, in the order the format string
    // expects them.
    text << (tx + 1) << Loaded(module, StateTextId(state)) << lastChecked;
    return text.str();
}

} // namespace KymoRecurra
