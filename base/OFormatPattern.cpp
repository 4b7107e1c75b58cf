#include "base/OFormatPattern.h"

#include "platform/win32/WideChar.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <limits>

namespace VYR {

namespace {

// Pieces up to this many units are copied unit by unit rather than through a library call.
constexpr std::size_t kShortPiece = 8;

// The number directly behind a percent sign, read as a base-10 wcstol reads it; end is left
// at text when there is no number.
long long ReadNumber(const OLECHAR* text, const OLECHAR*& end)
{
    const OLECHAR* p = text;
    while (iswspace16(*p))
        ++p;
    bool negative = *p == u'-';
    if (*p == u'+' || *p == u'-')
        ++p;
    if (!iswdigit16(*p)) {
        end = text;
        return 0;
    }
    long long value = 0;
    for (; iswdigit16(*p); ++p) {
        // Any number this large is no placeholder; saturating keeps it so.
        if (value < LLONG_MAX / 10)
            value = value * 10 + (*p - u'0');
    }
    end = p;
    return negative ? -value : value;
}

} // namespace

OFormatPattern::OFormatPattern() noexcept
{
    std::fill(std::begin(mArgumentMap), std::end(mArgumentMap), -1);
}

OFormatPattern::OFormatPattern(const String& format) : mFormat(format)
{
    std::fill(std::begin(mArgumentMap), std::end(mArgumentMap), -1);
    Parse();
}

OFormatPattern::Piece OFormatPattern::MakePiece(const OLECHAR* begin, const OLECHAR* end, bool collapse)
{
    mLiteralUnits += static_cast<std::size_t>(end - begin);
    if (!collapse)
        return {static_cast<std::uint32_t>(begin - mFormat.c_str()), static_cast<std::uint32_t>(end - begin), false};
    const std::size_t start = mCollapsed.size();
    const OLECHAR* run = begin;
    for (const OLECHAR* p = begin; p < end; ++p) {
        // A percent sign drops out and the unit behind it stays; a last one has nothing behind
        // it and is kept rather than reading past the piece.
        if (*p == u'%' && p + 1 < end) {
            mCollapsed.append(run, p);
            --mLiteralUnits;
            run = ++p;
        }
    }
    mCollapsed.append(run, end);
    return {static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(mCollapsed.size() - start), true};
}

void OFormatPattern::Parse()
{
    const OLECHAR* begin = mFormat.c_str();
    const OLECHAR* end = begin + mFormat.Length();
    bool pendingCollapse = false;
    const OLECHAR* scan = begin;
    const OLECHAR* p = begin;
    while (p < end) {
        if (*p != u'%') {
            ++p;
            continue;
        }
        if (p[1] == u'%') {
            pendingCollapse = true;
            p += 2;
            continue;
        }
        const OLECHAR* numberEnd = p + 1;
        long long number = ReadNumber(p + 1, numberEnd);
        // Only a recorded placeholder counts: one beyond the last record stays text and must
        // not raise the highest number, or the stream would wait for a value it never shows.
        if (number < 1 || number > kMaxPlaceholders || mCount >= kMaxPlaceholders) {
            ++p;
            continue;
        }
        const OLECHAR* continuation = numberEnd;
        if (*continuation == u'\\')
            ++continuation;
        mHighest = std::max(mHighest, static_cast<LONG>(number));
        mArgumentMap[number - 1] = mCount;
        mPlaceholders[mCount++] = {MakePiece(scan, p, pendingCollapse), static_cast<LONG>(number)};
        pendingCollapse = false;
        scan = continuation;
        p = continuation;
    }
    mTrailing = MakePiece(scan, end, pendingCollapse);
    for (LONG i = 0; i < mCount; ++i) {
        const LONG number = mPlaceholders[i].number;
        mPlaceholders[i].shown = mArgumentMap[number - 1] == i ? number - 1 : -1;
    }
}

void OFormatPattern::Fill(String& target, std::span<const std::u16string_view> values) const
{
    FillFrom(target, values, false, 0);
}

void OFormatPattern::Refill(String& target, std::span<const std::u16string_view> values, std::uint32_t changed) const
{
    FillFrom(target, values, true, changed);
}

std::ptrdiff_t OFormatPattern::OffsetOf(std::span<const std::u16string_view> values, LONG number) const noexcept
{
    const LONG placeholder = PlaceholderOf(number);
    if (placeholder < 0 || values.size() < static_cast<std::size_t>(mHighest))
        return -1;
    std::size_t offset = 0;
    for (LONG i = 0; i < placeholder; ++i) {
        offset += mPlaceholders[i].literal.length;
        const LONG shown = mPlaceholders[i].shown;
        if (shown >= 0)
            offset += values[static_cast<std::size_t>(shown)].size();
    }
    return static_cast<std::ptrdiff_t>(offset + mPlaceholders[placeholder].literal.length);
}

void OFormatPattern::FillFrom(String& target, std::span<const std::u16string_view> values, bool refill,
                              std::uint32_t changed) const
{
    if (mCount == 0) {
        target = mFormat;
        return;
    }
    if (values.size() < static_cast<std::size_t>(mHighest)) {
        target = String();
        return;
    }
    // Value n shows at the placeholder that PlaceholderOf(n) names; other placeholders stay empty.
    auto valueOf = [this, values](LONG i) {
        const LONG shown = mPlaceholders[i].shown;
        return shown >= 0 ? values[static_cast<std::size_t>(shown)] : std::u16string_view();
    };
    // The units in all, and those before the first placeholder that shows a changed value.
    std::size_t units = mLiteralUnits;
    std::size_t kept = 0;
    LONG first = mCount;
    for (LONG i = 0; i < mCount; ++i) {
        const std::size_t length = valueOf(i).size();
        units += length;
        if (first == mCount) {
            const LONG shown = mPlaceholders[i].shown;
            kept += mPlaceholders[i].literal.length;
            if (shown >= 0 && shown < 32 && ((changed >> shown) & 1) != 0)
                first = i;
            else
                kept += length;
        }
    }
    if (units == 0) {
        target = String();
        return;
    }
    const OLECHAR* before = target.c_str();
    const std::size_t held = target.Length();
    // The length is known here: the text is written at once at its full length.
    OLECHAR* out =
        target.Overwrite(static_cast<ULONG>(std::min<std::size_t>(units, std::numeric_limits<ULONG>::max() - 1)));
    auto put = [&out](const OLECHAR* text, std::size_t count) {
        // Mostly a few units, copied in place; a longer piece in one go.
        if (count > kShortPiece) {
            std::memcpy(out, text, count * sizeof(OLECHAR));
            out += count;
            return;
        }
        for (const OLECHAR* end = text + count; text != end;)
            *out++ = *text++;
    };
    if (!refill || out != before || kept > held) {
        Compose(put, valueOf);
        return;
    }
    out += kept;
    for (LONG i = first; i < mCount; ++i) {
        if (i != first)
            WritePiece(put, mPlaceholders[i].literal);
        const std::u16string_view value = valueOf(i);
        put(value.data(), value.size());
    }
    WritePiece(put, mTrailing);
}

} // namespace VYR
