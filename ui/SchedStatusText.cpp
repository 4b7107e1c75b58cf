#include "ui/SchedStatusText.h"

#include "base/OFormatPattern.h"
#include "hostclient/LoadResourceString.h"
#include "hostclient/ModuleInstance.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <deque>
#include <iterator>
#include <mutex>
#include <string_view>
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

// The texts of the status lines of one module instance, kept once every one of them is there.
struct StatusTexts {
    HINSTANCE module = nullptr;
    VYR::String minute;
    VYR::String minutes;
    VYR::String seconds;
    VYR::String checking;
    VYR::OFormatPattern recording;
    VYR::OFormatPattern next;
};

// Null while a text is missing: each line then loads what it needs, as ModuleString does.
const StatusTexts* KeptTexts()
{
    static std::mutex lock;
    static std::deque<StatusTexts> kept; // never shrinks, so what `last` points at stays
    static std::atomic<const StatusTexts*> last{nullptr};
    const HINSTANCE module = GetModuleInstance();
    if (const StatusTexts* texts = last.load(std::memory_order_acquire); texts != nullptr && texts->module == module)
        return texts;
    std::lock_guard guard(lock);
    for (const StatusTexts& texts : kept) {
        if (texts.module == module) {
            last.store(&texts, std::memory_order_release);
            return &texts;
        }
    }
    StatusTexts texts;
    texts.module = module;
    texts.minute = ModuleString(kMinuteText);
    texts.minutes = ModuleString(kMinutesText);
    texts.seconds = ModuleString(kSecondsText);
    texts.checking = ModuleString(kCheckingText);
    const VYR::String recording = ModuleString(kRecordingFormat);
    const VYR::String next = ModuleString(kNextFormat);
    if (texts.minute.IsEmpty() || texts.minutes.IsEmpty() || texts.seconds.IsEmpty() || texts.checking.IsEmpty() ||
        recording.IsEmpty() || next.IsEmpty())
        return nullptr;
    texts.recording = VYR::OFormatPattern(recording);
    texts.next = VYR::OFormatPattern(next);
    kept.push_back(std::move(texts));
    last.store(&kept.back(), std::memory_order_release);
    return &kept.back();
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
std::u16string_view Decimal(std::int64_t value, char16_t (&digits)[24])
{
    char narrow[24];
    const char* end = std::to_chars(std::begin(narrow), std::end(narrow), value).ptr;
    const OLECHAR* last = std::copy(static_cast<const char*>(narrow), end, digits);
    return {digits, static_cast<std::size_t>(last - digits)};
}

// Minutes with their unit, then the seconds left over with theirs, into `format`; empty for 0.
// unitOf(id) answers the unit text `id` as a view that lasts through the call.
template <class UnitOf>
void FillTime(VYR::String& target, const VYR::OFormatPattern& format, std::int64_t seconds, UnitOf&& unitOf)
{
    const std::int64_t minutes = seconds / 60;
    const std::int64_t rest = seconds % 60;
    char16_t minuteDigits[24];
    char16_t restDigits[24];
    std::u16string_view parts[4];
    if (minutes != 0) {
        parts[0] = Decimal(minutes, minuteDigits);
        parts[1] = unitOf(minutes == 1 ? kMinuteText : kMinutesText);
        if (rest != 0) {
            parts[2] = Decimal(rest, restDigits);
            parts[3] = unitOf(kSecondsText);
        }
    } else if (rest != 0) {
        parts[0] = Decimal(rest, restDigits);
        parts[1] = unitOf(kSecondsText);
    } else {
        target = VYR::String();
        return;
    }
    format.Fill(target, parts);
}

// The time text over the kept texts, or over texts loaded now when some are missing.
void FillTime(VYR::String& target, const StatusTexts* texts, UINT formatId, std::int64_t seconds)
{
    if (texts != nullptr && (formatId == kRecordingFormat || formatId == kNextFormat)) {
        FillTime(target, formatId == kRecordingFormat ? texts->recording : texts->next, seconds, [texts](UINT id) {
            return (id == kMinuteText ? texts->minute : id == kMinutesText ? texts->minutes : texts->seconds).View();
        });
        return;
    }
    // Each unit is loaded once it is needed; at most two are.
    VYR::String loaded[2];
    int used = 0;
    FillTime(target, VYR::OFormatPattern(ModuleString(formatId)), seconds, [&loaded, &used](UINT id) {
        VYR::String& unit = loaded[used++];
        unit = ModuleString(id);
        return unit.View();
    });
}

// A line that shows the kept text already keeps it: no reference is taken again.
void ShowChecking(VYR::String& line, const StatusTexts* texts)
{
    if (texts == nullptr)
        line = ModuleString(kCheckingText);
    else if (line.c_str() != texts->checking.c_str())
        line = texts->checking;
}

void Clear(VYR::String& line)
{
    if (!line.IsEmpty())
        line = VYR::String();
}

} // namespace

VYR::String SchedStatusText::TimeText(UINT formatId, std::int64_t seconds)
{
    VYR::String text;
    FillTime(text, KeptTexts(), formatId, seconds);
    return text;
}

SchedStatusText SchedStatusText::Compose(double secondsToNext, double elapsed, double duration)
{
    SchedStatusText lines;
    lines.Update(secondsToNext, elapsed, duration);
    return lines;
}

void SchedStatusText::Update(double secondsToNext, double elapsed, double duration)
{
    const StatusTexts* texts = KeptTexts();
    if (secondsToNext < 0) {
        ShowChecking(mFirstLine, texts);
        Clear(mSecondLine);
        mBusyBar = BusyBar::kAnimated;
        mValid = false;
        return;
    }
    mValid = true;

    // Within a second of its end, or in its first second, a recording does not count as under way.
    const bool recording = std::fabs(elapsed - duration) >= 1.0 && elapsed >= 1.0;
    mBusyBar = recording ? BusyBar::kHidden : BusyBar::kShown;
    const std::int64_t toNext = WholeSeconds(secondsToNext);
    if (toNext == 0) {
        // The start is due: the panel says it checks, whatever the recording shows.
        ShowChecking(mFirstLine, texts);
        Clear(mSecondLine);
    } else if (!recording || elapsed > duration) {
        // Only the next start.
        FillTime(mFirstLine, texts, kNextFormat, toNext);
        Clear(mSecondLine);
    } else {
        FillTime(mFirstLine, texts, kRecordingFormat, WholeSeconds(duration - elapsed));
        FillTime(mSecondLine, texts, kNextFormat, toNext);
    }
}

} // namespace KymoRecurra
