#include "base/OFormatStream.h"

#include "platform/win32/WideChar.h"

#include <algorithm>
#include <climits>

namespace VYR {

namespace {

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

OFormatStream::OFormatStream(const String& format)
    : mFormat(format), mBegin(mFormat.c_str()), mEnd(mBegin + mFormat.Length())
{
    std::fill(std::begin(mArgumentMap), std::end(mArgumentMap), -1);
}

OFormatStream::OFormatStream(const String& format, std::basic_streambuf<char16_t>* target) : OFormatStream(format)
{
    Init(target);
}

void OFormatStream::Init(std::basic_streambuf<char16_t>* target)
{
    mSavedPosition = 0;
    mValueCount = 0;
    mHighest = 0;
    mPlaceholderCount = 0;
    std::fill(std::begin(mArgumentMap), std::end(mArgumentMap), -1);
    init(target);

    bool pendingCollapse = false;
    const OLECHAR* p = mBegin;
    while (p < mEnd) {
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
        if (number < 1 || number > kMaxPlaceholders || mPlaceholderCount >= kMaxPlaceholders) {
            ++p;
            continue;
        }
        const OLECHAR* continuation = numberEnd;
        if (*continuation == u'\\')
            ++continuation;
        mHighest = std::max(mHighest, static_cast<LONG>(number));
        mArgumentMap[number - 1] = mPlaceholderCount;
        mPlaceholders[mPlaceholderCount++] = {p, continuation, 0, 0, pendingCollapse};
        pendingCollapse = false;
        p = continuation;
    }
    mTrailingCollapse = pendingCollapse;

    if (mPlaceholderCount == 0)
        Write(mBegin, static_cast<std::size_t>(mEnd - mBegin));
}

void OFormatStream::EndArgument()
{
    if (mValueCount >= mHighest)
        return;
    LONG position = static_cast<LONG>(mValues.rdbuf()->View().size());
    LONG value = mValueCount + 1;
    if (LONG record = mArgumentMap[value - 1]; record >= 0)
        mPlaceholders[record].valueLength = position - mSavedPosition;
    mValueCount = value;
    if (value < mHighest) {
        if (LONG next = mArgumentMap[value]; next >= 0)
            mPlaceholders[next].valueStart = position;
    } else {
        Compose();
    }
    mSavedPosition = position;
}

void OFormatStream::Compose()
{
    std::u16string_view values = mValues.rdbuf()->View();
    const OLECHAR* scan = mBegin;
    for (LONG i = 0; i < mPlaceholderCount; ++i) {
        const Placeholder& placeholder = mPlaceholders[i];
        WriteLiteral(scan, placeholder.literalEnd, placeholder.collapse);
        // A value stream moved back by its user must not send us outside its text.
        std::size_t start =
            std::min<std::size_t>(static_cast<std::size_t>(std::max(placeholder.valueStart, 0)), values.size());
        std::size_t length = std::min<std::size_t>(static_cast<std::size_t>(std::max(placeholder.valueLength, 0)),
                                                   values.size() - start);
        if (length != 0)
            Write(values.data() + start, length);
        scan = placeholder.continuation;
    }
    WriteLiteral(scan, mEnd, mTrailingCollapse);
}

void OFormatStream::WriteLiteral(const OLECHAR* begin, const OLECHAR* end, bool collapse)
{
    if (!collapse) {
        Write(begin, static_cast<std::size_t>(end - begin));
        return;
    }
    const OLECHAR* run = begin;
    for (const OLECHAR* p = begin; p < end; ++p) {
        // A percent sign drops out and the unit behind it stays; a last one has nothing behind
        // it and is kept rather than reading past the piece.
        if (*p == u'%' && p + 1 < end) {
            Write(run, static_cast<std::size_t>(p - run));
            run = ++p;
        }
    }
    Write(run, static_cast<std::size_t>(end - run));
}

void OFormatStream::Write(const OLECHAR* text, std::size_t units)
{
    if (units == 0)
        return;
    std::basic_streambuf<char16_t>* target = rdbuf();
    if (target == nullptr ||
        target->sputn(text, static_cast<std::streamsize>(units)) != static_cast<std::streamsize>(units))
        setstate(std::ios_base::badbit);
}

} // namespace VYR
