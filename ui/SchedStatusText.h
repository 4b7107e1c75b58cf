// The two status lines of a panel for one moment of the cycle: how long the current recording
// still lasts and when the next one starts, in whole minutes and seconds. Shared by the
// panels, each of which shows the lines and the busy bar in its own controls.
#pragma once

#include "base/String.h"
#include "platform/win32/WinTypes.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace KymoRecurra {

class SchedStatusText {
public:
    // The texts a line shows: the recording's time, the next start's, and the check whether
    // sampling can start.
    static constexpr UINT kRecordingFormat = 150;
    static constexpr UINT kNextFormat = 151;
    static constexpr UINT kCheckingText = 154;

    enum class BusyBar {
        kAnimated, // the panel checks whether sampling can start
        kShown,    // waiting for the next recording
        kHidden,   // recording
    };

    // Which lines an update changed: a panel sets only those into its controls.
    struct Changes {
        bool firstLine = false;
        bool secondLine = false;
    };

    // The lines for `secondsToNext` until the next start, `elapsed` seconds of a recording of
    // `duration` seconds. `valid` is false for negative seconds to the next start.
    static SchedStatusText Compose(double secondsToNext, double elapsed, double duration);

    // The same lines written into these: a panel shows them every second while a schedule
    // runs, and the lines' storage is used again rather than made anew each time. A line
    // that shows what it showed already is left alone.
    Changes Update(double secondsToNext, double elapsed, double duration);

    // Update in two steps, for a panel that makes a line's text only when somebody looks at
    // it. Plan works out what each line shows (its text id and whole seconds), the busy bar
    // and mValid, and makes no text; it answers which lines show other content than at the
    // plan before. MakeFirstLine and MakeSecondLine then make that line as planned last,
    // unless it shows that already, and answer whether its text changed.
    Changes Plan(double secondsToNext, double elapsed, double duration);
    bool MakeFirstLine();
    bool MakeSecondLine();

    // A whole number of seconds in the format `formatId` ("... %1 %2 %3 %4"): minutes with
    // their unit, then the seconds left over with theirs; empty for 0.
    static VYR::String TimeText(UINT formatId, std::int64_t seconds);
    // The four values of such a text for a whole number of seconds, for a format that shows
    // something else first: minutes with their unit, then the seconds left over with theirs
    // (both empty without them); all four empty for 0.
    static std::array<VYR::String, 4> TimeValues(std::int64_t seconds);
    // Seconds as the lines count them: truncated towards zero, not a number as 0, and kept
    // to far beyond any schedule, so that the conversion is defined for whatever the cycle
    // hands over.
    static std::int64_t WholeSecondsOf(double seconds)
    {
        constexpr double kLargest = 1e15;
        // Mostly in range, which one test tells: it fails for not a number too. The
        // conversion truncates.
        if (std::fabs(seconds) <= kLargest)
            return static_cast<std::int64_t>(seconds);
        if (std::isnan(seconds))
            return 0;
        return static_cast<std::int64_t>(seconds > 0.0 ? kLargest : -kLargest);
    }

    // The lines are written by Update and the Make functions alone, which know what they
    // show; a copy taken of one keeps its text.
    const VYR::String& FirstLine() const noexcept { return mFirstLine; }
    const VYR::String& SecondLine() const noexcept { return mSecondLine; }

    BusyBar mBusyBar = BusyBar::kHidden;
    bool mValid = true;

    // What a line was made from: it is made again for other content.
    struct Source {
        UINT text = 0; // the format or text id; 0 for an empty line
        std::int64_t seconds = 0;
        const void* texts = nullptr;    // the module's kept texts it came from
        const OLECHAR* shown = nullptr; // the line's text as it was made
        // Where the seconds left over start in the line, and how many it shows there; -1 when
        // it shows none.
        std::ptrdiff_t restAt = -1;
        std::int64_t rest = 0;
    };

    // What a line shows for a moment: its text id, 0 for an empty line, and the whole seconds
    // of a time text.
    struct Content {
        UINT text = 0;
        std::int64_t seconds = 0;
        bool operator==(const Content&) const = default;
    };

private:
    // A time text of no seconds is an empty line.
    static Content TimeContent(UINT format, std::int64_t seconds)
    {
        return seconds == 0 ? Content{} : Content{format, seconds};
    }

    Content mFirstPlanned;
    Content mSecondPlanned;
    VYR::String mFirstLine;
    VYR::String mSecondLine;
    Source mFirstSource;
    Source mSecondSource;
};

// Inline: a panel plans its lines every second while a schedule runs.
inline SchedStatusText::Changes SchedStatusText::Plan(double secondsToNext, double elapsed, double duration)
{
    Content first;
    Content second;
    if (secondsToNext < 0) {
        first = {kCheckingText, 0};
        mBusyBar = BusyBar::kAnimated;
        mValid = false;
    } else {
        mValid = true;
        // Within a second of its end, or in its first second, a recording does not count as under way.
        const bool recording = elapsed >= 1.0 && std::fabs(elapsed - duration) >= 1.0;
        mBusyBar = recording ? BusyBar::kHidden : BusyBar::kShown;
        const std::int64_t toNext = WholeSecondsOf(secondsToNext);
        if (toNext == 0) {
            // The start is due: the panel says it checks, whatever the recording shows.
            first = {kCheckingText, 0};
        } else if (!recording || elapsed > duration) {
            // Only the next start.
            first = TimeContent(kNextFormat, toNext);
        } else {
            first = TimeContent(kRecordingFormat, WholeSecondsOf(duration - elapsed));
            second = TimeContent(kNextFormat, toNext);
        }
    }
    const Changes changes{first != mFirstPlanned, second != mSecondPlanned};
    mFirstPlanned = first;
    mSecondPlanned = second;
    return changes;
}

} // namespace KymoRecurra
