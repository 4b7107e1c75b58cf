/*
 * Keeps a bounded, time-stamped log of host events and turns it into lines of text. Entries come
 * in through Add, or through TakeModalMoments, which polls the modal script and remembers how many
 * moments it has already taken. One mutex guards the entries and both counters, and readers get
 * copies. The free functions format the pieces of text that go into entries.
 */
#include "host/app/Timeline.h"

#include "host/app/CalendarTime.h"
#include "platform/win32/MessageBox.h"
#include "platform/win32/ModalScript.h"
#include "platform/win32/WideChar.h"

#include <cmath>
#include <cstdio>

namespace Kymorex {

namespace {

std::string AnswerName(int answer)
{
    switch (answer) {
    case IDOK:
        return "OK";
    case IDCANCEL:
        return "Cancel";
    case IDYES:
        return "Yes";
    case IDNO:
        return "No";
    case IDABORT:
        return "Abort";
    case IDRETRY:
        return "Retry";
    case IDIGNORE:
        return "Ignore";
    default:
        return std::to_string(answer);
    }
}

} // namespace

// Escapes line breaks, tabs, quotes and backslashes, so an entry stays on one line and the end of
// the quoted text is clear. Working on UTF-8 bytes is sound because bytes of multi-byte characters
// never equal these ASCII ones.
std::string QuotedText(const std::u16string& text)
{
    std::string quoted = "\"";
    for (char c : Utf16ToUtf8(text)) {
        if (c == '\n')
            quoted += "\\n";
        else if (c == '\r')
            quoted += "\\r";
        else if (c == '\t')
            quoted += "\\t";
        else if (c == '"' || c == '\\')
            quoted += std::string("\\") + c;
        else
            quoted += c;
    }
    return quoted + "\"";
}

std::string SecondsText(double seconds)
{
    if (!std::isfinite(seconds))
        return "? s";
    char text[48];
    std::snprintf(text, sizeof(text), "%.3f", seconds);
    std::string digits = text;
    // Three decimals are always printed, so the stripping stops at the point at the latest: 1.5
    // goes from "1.500" to "1.5", and 100 from "100.000" to "100." and then "100".
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
    if (!digits.empty() && digits.back() == '.')
        digits.pop_back();
    return digits + " s";
}

std::string OneLine(const std::string& text)
{
    std::string line;
    std::size_t start = 0;
    // "a\r\n b " gives "a; b": the empty piece between \r and \n has no first character before its
    // end and is skipped.
    while (start <= text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        const std::size_t first = text.find_first_not_of(" \t", start);
        if (first < end) {
            const std::size_t last = text.find_last_not_of(" \t", end - 1);
            line += (line.empty() ? "" : "; ") + text.substr(first, last + 1 - first);
        }
        start = end + 1;
    }
    return line;
}

void Timeline::Add(std::string text)
{
    std::lock_guard guard(mLock);
    AddLocked(std::move(text));
}

// The caller holds mLock, which is not recursive; that is why TakeModalMoments uses this and not
// Add.
void Timeline::AddLocked(std::string text)
{
    // A full list drops its oldest 20000 entries at once, so the costly shift of the rest does not
    // happen on every later add.
    if (mEntries.size() >= kEntryLimit) {
        mEntries.erase(mEntries.begin(), mEntries.begin() + kEntryLimit / 10);
        mDropped += kEntryLimit / 10;
    }
    // The offset is stored with the entry, so Lines shows the local time of that moment even if
    // the offset changes later.
    mEntries.push_back({PlatformClock::NowUtc(), PlatformClock::CurrentOffset(), std::move(text)});
}

void Timeline::TakeModalMoments()
{
    // Asked after every event of a scenario: only the moments not seen yet are copied. The
    // script is asked outside this timeline's lock.
    std::size_t seen = 0;
    {
        std::lock_guard guard(mLock);
        seen = mModalMomentsSeen;
    }
    std::size_t total = 0;
    std::vector<ModalScript::Moment> moments = ModalScript::RecordedSince(seen, &total);
    // The script was reset meanwhile: what it holds now is all new.
    if (total < seen)
        moments = ModalScript::RecordedSince(0, &total);
    std::lock_guard guard(mLock);
    for (const ModalScript::Moment& moment : moments) {
        std::string kind = moment.kind == u"MessageBox" ? "message box" : Utf16ToUtf8(moment.kind);
        std::string refused =
            moment.error.empty() ? "" : " (its values were refused: " + Utf16ToUtf8(moment.error) + ")";
        // File and folder dialogs name the path they answered with.
        const std::string chosen = moment.path.empty() ? "" : " with " + QuotedText(moment.path);
        AddLocked(kind + " " + QuotedText(moment.caption) + " answered " + AnswerName(moment.answer) + chosen + ": " +
                  QuotedText(moment.text) + refused);
    }
    // Set to the script's own total, the starting point for the next call.
    mModalMomentsSeen = total;
}

std::vector<TimelineEntry> Timeline::Entries() const
{
    std::lock_guard guard(mLock);
    return mEntries;
}

std::vector<std::string> Timeline::Lines() const
{
    std::vector<std::string> lines;
    std::lock_guard guard(mLock);
    lines.reserve(mEntries.size());
    for (const TimelineEntry& entry : mEntries)
        lines.push_back(CalendarText(ToCalendar(entry.utc, entry.offset)) + " " + entry.text);
    return lines;
}

std::size_t Timeline::Dropped() const
{
    std::lock_guard guard(mLock);
    return mDropped;
}

} // namespace Kymorex
