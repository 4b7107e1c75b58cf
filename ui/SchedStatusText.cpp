#include "ui/SchedStatusText.h"

#include "base/OFormatStringStream.h"
#include "hostclient/LoadResourceString.h"
#include "hostclient/ModuleInstance.h"

#include <cmath>
#include <string>

#include <mutex>
#include <vector>

namespace KymoRecurra {

namespace {

constexpr UINT kMinuteText = 147;
constexpr UINT kMinutesText = 148;
constexpr UINT kRecordingFormat = 150;
constexpr UINT kNextFormat = 151;
constexpr UINT kCheckingText = 154;
constexpr UINT kSecondsText = 155;

// Far beyond any schedule; keeps the conversion defined for whatever the cycle hands over.
constexpr double kLargestSeconds = 1e15;

// The status lines are composed every second while a schedule runs: each text is loaded once
// (the user-interface language stays while the host runs).
VYR::String ModuleString(UINT id)
{
    struct Kept {
        HINSTANCE module;
        UINT id;
        VYR::String text;
    };
    static std::mutex lock;
    static std::vector<Kept> kept;
    const HINSTANCE module = GetModuleInstance();
    std::lock_guard guard(lock);
    for (const Kept& entry : kept) {
        if (entry.module == module && entry.id == id)
            return entry.text;
    }
    VYR::String text;
    LoadResourceString(text, module, id, true);
    if (!text.IsEmpty())
        kept.push_back({module, id, text});
    return text;
}

// Truncated towards zero; not a number counts as 0.
std::int64_t WholeSeconds(double seconds)
{
    if (std::isnan(seconds))
        return 0;
    if (seconds > kLargestSeconds)
        seconds = kLargestSeconds;
    if (seconds < -kLargestSeconds)
        seconds = -kLargestSeconds;
    return static_cast<std::int64_t>(std::trunc(seconds));
}

// Plain decimal digits, whatever the user's locale groups.
VYR::String Decimal(std::int64_t value)
{
    return VYR::String(std::to_string(value).c_str(), VYR::String::kFromUtf8);
}

} // namespace

VYR::String SchedStatusText::TimeText(UINT formatId, std::int64_t seconds)
{
    const std::int64_t minutes = seconds / 60;
    const std::int64_t rest = seconds % 60;
    VYR::String parts[4];
    if (minutes != 0) {
        parts[0] = Decimal(minutes);
        parts[1] = ModuleString(minutes == 1 ? kMinuteText : kMinutesText);
        if (rest != 0) {
            parts[2] = Decimal(rest);
            parts[3] = ModuleString(kSecondsText);
        }
    } else if (rest != 0) {
        parts[0] = Decimal(rest);
        parts[1] = ModuleString(kSecondsText);
    } else {
        return {};
    }
    VYR::OFormatStringStream text(ModuleString(formatId));
    text << parts[0] << parts[1] << parts[2] << parts[3];
    return text.str();
}

SchedStatusText SchedStatusText::Compose(double secondsToNext, double elapsed, double duration)
{
    SchedStatusText lines;
    if (secondsToNext < 0) {
        lines.mFirstLine = ModuleString(kCheckingText);
        lines.mBusyBar = BusyBar::kAnimated;
        lines.mValid = false;
        return lines;
    }

    // Within a second of its end, or in its first second, a recording does not count as under way.
    const bool recording = std::fabs(elapsed - duration) >= 1.0 && elapsed >= 1.0;
    if (recording) {
        lines.mBusyBar = BusyBar::kHidden;
        lines.mFirstLine = TimeText(kRecordingFormat, WholeSeconds(duration - elapsed));
    } else {
        lines.mBusyBar = BusyBar::kShown;
    }

    const std::int64_t toNext = WholeSeconds(secondsToNext);
    VYR::String next;
    if (toNext == 0) {
        // The start is due: the panel says it checks, whatever the recording shows.
        lines.mFirstLine = ModuleString(kCheckingText);
    } else {
        next = TimeText(kNextFormat, toNext);
    }

    if (!recording || elapsed > duration) {
        lines.mFirstLine = toNext == 0 ? ModuleString(kCheckingText) : next;
        lines.mSecondLine = VYR::String();
    } else {
        lines.mSecondLine = next;
    }
    return lines;
}

} // namespace KymoRecurra
