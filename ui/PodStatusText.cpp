#include "ui/PodStatusText.h"

#include "base/OFormatStringStream.h"
#include "hostclient/ModuleString.h"

#include <cmath>

namespace KymoRecurra {

namespace {

constexpr UINT kStartsInFormat = 201;
constexpr UINT kRecordingFormat = 202;
constexpr UINT kStartingFormat = 203;
constexpr UINT kTransmitterFormat = 204;

// "Tx %1 ..." with the transmitter alone.
VYR::String TransmitterText(UINT formatId, std::int32_t tx)
{
    VYR::OFormatStringStream text(ModuleString(formatId));
    text << tx;
    return text.str();
}

// "Tx %1 ... %2 %3 %4 %5": the transmitter, then the time parts; empty for 0 seconds.
VYR::String TransmitterTimeText(UINT formatId, std::int32_t tx, std::int64_t seconds)
{
    if (seconds == 0)
        return VYR::String();
    VYR::OFormatStringStream text(ModuleString(formatId));
    text << tx;
    for (const VYR::String& value : SchedStatusText::TimeValues(seconds))
        text << value;
    return text.str();
}

} // namespace

PodStatusText PodStatusText::Compose(double secondsToNext, double elapsed, double duration, const Turn& turn)
{
    PodStatusText lines;
    if (secondsToNext < 0) {
        lines.thisLine = TransmitterText(kStartingFormat, turn.next);
        lines.nextLine = TransmitterText(kTransmitterFormat, turn.nextButOne);
        lines.busyBar = SchedStatusText::BusyBar::kAnimated;
        lines.valid = false;
        return lines;
    }

    // Within a second of its end, or in its first second, a recording does not count as under way.
    const bool recording = std::fabs(elapsed - duration) >= 1.0 && elapsed >= 1.0;
    lines.busyBar = recording ? SchedStatusText::BusyBar::kHidden : SchedStatusText::BusyBar::kShown;
    if (recording)
        lines.thisLine =
            TransmitterTimeText(kRecordingFormat, turn.current, SchedStatusText::WholeSecondsOf(duration - elapsed));

    const std::int64_t toNext = SchedStatusText::WholeSecondsOf(secondsToNext);
    VYR::String next;
    if (toNext == 0) {
        // The next transmitter's start is due: the one after it is what comes next.
        lines.thisLine = TransmitterText(kStartingFormat, turn.next);
        next = TransmitterText(kTransmitterFormat, turn.nextButOne);
    } else {
        next = TransmitterTimeText(kStartsInFormat, turn.next, toNext);
    }
    lines.nextLine = next;

    if (!recording || elapsed > duration) {
        // Only the next start, and the transmitter after it.
        if (toNext != 0)
            lines.thisLine = next;
        lines.nextLine = TransmitterText(kTransmitterFormat, turn.nextButOne);
    }
    return lines;
}

} // namespace KymoRecurra
