#include "ui/SchedStatusText.h"

#include "base/OFormatPattern.h"
#include "base/OnDemand.h"
#include "hostclient/LoadResourceString.h"
#include "hostclient/ModuleInstance.h"

#include <algorithm>
#include <atomic>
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
constexpr UINT kRecordingFormat = SchedStatusText::kRecordingFormat;
constexpr UINT kNextFormat = SchedStatusText::kNextFormat;
constexpr UINT kCheckingText = SchedStatusText::kCheckingText;
constexpr UINT kSecondsText = 155;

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

// Null while a text is missing or the module unknown: each line then loads what it needs, as
// ModuleString does. Texts kept for a module stay where they are while it is loaded.
const StatusTexts* KeptTexts()
{
    static std::mutex lock;
    static std::deque<StatusTexts> kept; // never shrinks, so what `last` points at stays
    static std::atomic<const StatusTexts*> last{nullptr};
    const HINSTANCE module = GetModuleInstance();
    if (const StatusTexts* texts = last.load(std::memory_order_acquire); texts != nullptr && texts->module == module)
        return texts;
    // Before the loader knows the module, its texts cannot be told apart from another's.
    if (module == nullptr)
        return nullptr;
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

// Plain decimal digits, whatever the user's locale groups: written from the back, the digits
// of the magnitude and then the sign.
std::u16string_view Decimal(std::int64_t value, char16_t (&digits)[24])
{
    char16_t* const end = std::end(digits);
    char16_t* first = end;
    std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    do {
        *--first = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
        *--first = u'-';
    return {first, static_cast<std::size_t>(end - first)};
}

// Values 3 and 4: the seconds left over and their unit.
constexpr std::uint32_t kSecondsValues = 0b1100;

// Minutes with their unit, then the seconds left over with theirs, into `format`; empty for 0.
// unitOf(id) answers the unit text `id` as a view that lasts through the call. With
// `sameMinutes` the target holds the text of the same minutes, of which only the seconds change.
// Answers where the seconds left over start, or -1 without them.
// The four time values for `seconds` into `parts`, over the digit buffers; false for 0, when
// all four stay empty.
template <class UnitOf>
bool TimeParts(std::int64_t seconds, UnitOf&& unitOf, char16_t (&minuteDigits)[24], char16_t (&restDigits)[24],
               std::u16string_view (&parts)[4])
{
    const std::int64_t minutes = seconds / 60;
    const std::int64_t rest = seconds % 60;
    if (minutes != 0) {
        parts[0] = Decimal(minutes, minuteDigits);
        parts[1] = unitOf(minutes == 1 ? kMinuteText : kMinutesText);
        if (rest != 0) {
            parts[2] = Decimal(rest, restDigits);
            parts[3] = unitOf(kSecondsText);
        }
        return true;
    }
    if (rest == 0)
        return false;
    parts[0] = Decimal(rest, restDigits);
    parts[1] = unitOf(kSecondsText);
    return true;
}

template <class UnitOf>
std::ptrdiff_t FillTime(VYR::String& target, const VYR::OFormatPattern& format, std::int64_t seconds, UnitOf&& unitOf,
                        bool sameMinutes = false)
{
    const std::int64_t minutes = seconds / 60;
    const std::int64_t rest = seconds % 60;
    char16_t minuteDigits[24];
    char16_t restDigits[24];
    std::u16string_view parts[4];
    if (!TimeParts(seconds, unitOf, minuteDigits, restDigits, parts)) {
        target.Overwrite(0);
        return -1;
    }
    if (sameMinutes && minutes != 0)
        format.Refill(target, parts, kSecondsValues);
    else
        format.Fill(target, parts);
    if (rest == 0)
        return -1;
    return format.OffsetOf(parts, minutes != 0 ? 3 : 1);
}

// The time text over the kept texts, or over texts loaded now when some are missing; answers
// where the seconds left over start when the kept texts made it, else -1.
std::ptrdiff_t FillTime(VYR::String& target, const StatusTexts* texts, UINT formatId, std::int64_t seconds,
                        bool sameMinutes = false)
{
    if (texts != nullptr && (formatId == kRecordingFormat || formatId == kNextFormat)) {
        return FillTime(
            target, formatId == kRecordingFormat ? texts->recording : texts->next, seconds,
            [texts](UINT id) {
                return (id == kMinuteText    ? texts->minute
                        : id == kMinutesText ? texts->minutes
                                             : texts->seconds)
                    .View();
            },
            sameMinutes);
    }
    // Each unit is loaded once it is needed; at most two are.
    VYR::String loaded[2];
    int used = 0;
    FillTime(target, VYR::OFormatPattern(ModuleString(formatId)), seconds, [&loaded, &used](UINT id) {
        VYR::String& unit = loaded[used++];
        unit = ModuleString(id);
        return unit.View();
    });
    return -1;
}

using Source = SchedStatusText::Source;

// Whether `line` shows what `wanted` names already, as it was made last.
bool Shows(const VYR::String& line, const Source& kept, const Source& wanted)
{
    if (wanted.text == 0)
        return line.IsEmpty();
    return wanted.texts != nullptr && kept.text == wanted.text && kept.seconds == wanted.seconds &&
           kept.texts == wanted.texts && kept.shown == line.c_str();
}

// Makes `line` what `wanted` names unless it shows that already; answers whether it changed.
// make(line) writes the text. The line keeps its storage for the next text.
template <class Make> bool SetLine(VYR::String& line, Source& kept, const Source& wanted, Make&& make)
{
    if (Shows(line, kept, wanted))
        return false;
    make(line);
    kept = wanted;
    kept.shown = line.c_str();
    return true;
}

// The checking text, copied into the line's own storage: the next time text needs no new one.
void ShowChecking(VYR::String& line, const StatusTexts* texts)
{
    const VYR::String loaded = texts == nullptr ? ModuleString(kCheckingText) : VYR::String();
    const std::u16string_view text = texts == nullptr ? loaded.View() : texts->checking.View();
    std::copy(text.begin(), text.end(), line.Overwrite(static_cast<ULONG>(text.size())));
}

void Clear(VYR::String& line)
{
    line.Overwrite(0);
}

// The seconds left over written over those that `line` shows in `format`, when they alone
// change and keep their number of digits (the minutes, none or some, stay) and the line, made
// as `kept` says, holds its storage alone. Answers whether they were. Counted from the seconds
// shown, with no division. Needs no texts: a line that shows seconds left over was made over
// the kept texts, which stay while the module is loaded (KeptTexts keeps none before the
// module's handle is known, and the handle stays once it is).
inline bool RewriteRest(VYR::String& line, Source& kept, UINT format, std::int64_t seconds)
{
    if (kept.restAt < 0 || kept.text != format || kept.shown != line.c_str() || seconds == kept.seconds ||
        kept.seconds <= 0)
        return false;
    // Within 1 to 59 the minutes stay those shown.
    const std::int64_t rest = kept.rest + (seconds - kept.seconds);
    if (rest < 1 || rest > 59 || (rest < 10) != (kept.rest < 10))
        return false;
    const auto at = static_cast<std::size_t>(kept.restAt);
    const std::size_t digits = rest < 10 ? 1 : 2;
    OLECHAR* const text = line.WritableInPlace();
    if (text == nullptr || at + digits > line.Length())
        return false;
    const auto value = static_cast<unsigned>(rest);
    OLECHAR* digit = text + at;
    if (digits == 2)
        *digit++ = static_cast<OLECHAR>(u'0' + value / 10);
    *digit = static_cast<OLECHAR>(u'0' + value % 10);
    kept.seconds = seconds;
    kept.rest = rest;
    return true;
}

// The module's kept texts, looked up once an update needs them: mostly it writes only the
// seconds, in place.
using TextsOnDemand = VYR::OnDemand<const StatusTexts* (*)()>;

// Makes `line` the time text of `seconds` in `format` unless it shows that already; answers
// whether it changed. Out of line: the seconds written in place then save no registers for it.
[[gnu::noinline]] bool MakeTime(VYR::String& line, Source& kept, UINT format, std::int64_t seconds,
                                const StatusTexts* texts)
{
    // An empty time text makes an empty line.
    const Source wanted = seconds == 0 ? Source{} : Source{format, seconds, texts};
    // Mostly the line shows the same minutes as before: the text before the seconds stays.
    const bool sameLine = texts != nullptr && kept.text == format && kept.texts == texts && kept.shown == line.c_str();
    const bool sameMinutes = sameLine && kept.seconds / 60 == seconds / 60;
    std::ptrdiff_t restAt = -1;
    const bool changed = SetLine(line, kept, wanted, [&](VYR::String& target) {
        restAt = FillTime(target, texts, format, seconds, sameMinutes);
    });
    if (changed) {
        kept.restAt = restAt;
        kept.rest = seconds % 60;
    }
    return changed;
}

// The time text of `seconds` in `format` shown by `line`: its seconds rewritten when they alone
// change, else the line made again.
inline bool ShowTime(VYR::String& line, Source& kept, UINT format, std::int64_t seconds, TextsOnDemand& texts)
{
    return RewriteRest(line, kept, format, seconds) || MakeTime(line, kept, format, seconds, texts());
}

using Content = SchedStatusText::Content;

// Makes `line` show `content` unless it shows that already; answers whether it changed.
bool MakeLine(VYR::String& line, Source& kept, const Content& content)
{
    TextsOnDemand texts(&KeptTexts);
    if (content.text == 0)
        return SetLine(line, kept, {}, Clear);
    if (content.text == kCheckingText) {
        const StatusTexts* const checking = texts();
        return SetLine(line, kept, {kCheckingText, 0, checking},
                       [checking](VYR::String& target) { ShowChecking(target, checking); });
    }
    return ShowTime(line, kept, content.text, content.seconds, texts);
}

} // namespace

VYR::String SchedStatusText::TimeText(UINT formatId, std::int64_t seconds)
{
    VYR::String text;
    FillTime(text, KeptTexts(), formatId, seconds);
    return text;
}

std::array<VYR::String, 4> SchedStatusText::TimeValues(std::int64_t seconds)
{
    const StatusTexts* texts = KeptTexts();
    char16_t minuteDigits[24];
    char16_t restDigits[24];
    std::u16string_view parts[4];
    std::array<VYR::String, 4> values;
    VYR::String loaded[2]; // units loaded now while the kept texts are missing; at most two
    int used = 0;
    TimeParts(
        seconds,
        [texts, &loaded, &used](UINT id) {
            if (texts != nullptr)
                return (id == kMinuteText    ? texts->minute
                        : id == kMinutesText ? texts->minutes
                                             : texts->seconds)
                    .View();
            VYR::String& unit = loaded[used++];
            unit = ModuleString(id);
            return unit.View();
        },
        minuteDigits, restDigits, parts);
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (!parts[i].empty())
            values[i] = VYR::String(parts[i].data(), static_cast<std::ptrdiff_t>(parts[i].size()));
    }
    return values;
}

SchedStatusText SchedStatusText::Compose(double secondsToNext, double elapsed, double duration)
{
    SchedStatusText lines;
    lines.Update(secondsToNext, elapsed, duration);
    return lines;
}

SchedStatusText::Changes SchedStatusText::Update(double secondsToNext, double elapsed, double duration)
{
    Plan(secondsToNext, elapsed, duration);
    Changes changes;
    changes.firstLine = MakeFirstLine();
    changes.secondLine = MakeSecondLine();
    return changes;
}

bool SchedStatusText::MakeFirstLine()
{
    return MakeLine(mFirstLine, mFirstSource, mFirstPlanned);
}

bool SchedStatusText::MakeSecondLine()
{
    return MakeLine(mSecondLine, mSecondSource, mSecondPlanned);
}

} // namespace KymoRecurra
