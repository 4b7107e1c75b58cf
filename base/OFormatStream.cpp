/*
 * Collects inserted values back to back in one value stream and, once the value with the highest
 * number is in, writes the format's literal pieces and those values to the target. EndArgument
 * runs after each insertion and measures the value by how far the collected text has grown;
 * Compose then cuts each value out by placeholder index. Init has to run before the first
 * insertion.
 */
#include "base/OFormatStream.h"

#include <algorithm>

namespace VYR {

OFormatStream::OFormatStream(const String& format) : mPattern(format) {}

OFormatStream::OFormatStream(const String& format, std::basic_streambuf<char16_t>* target) : OFormatStream(format)
{
    Init(target);
}

void OFormatStream::Init(std::basic_streambuf<char16_t>* target)
{
    mSavedPosition = 0;
    mValueCount = 0;
    std::fill(std::begin(mValueStart), std::end(mValueStart), 0);
    std::fill(std::begin(mValueLength), std::end(mValueLength), 0);
    init(target);
    // With a highest number of 0, EndArgument returns before it could compose, so such a format
    // goes out here, unchanged.
    if (mPattern.PlaceholderCount() == 0) {
        const String& format = mPattern.Format();
        Write(format.c_str(), format.Length());
    }
}

void OFormatStream::EndArgument()
{
    const LONG highest = mPattern.Highest();
    if (mValueCount >= highest)
        return;
    LONG position = static_cast<LONG>(mValues.rdbuf()->View().size());
    LONG value = mValueCount + 1;
    // For "%2 of %1" with "ab" and "7", value 1 fills record 1 (start 0, length 2) and value 2
    // fills record 0 (start 2, length 1), which composes "7 of ab".
    if (LONG record = mPattern.PlaceholderOf(value); record >= 0)
        mValueLength[record] = position - mSavedPosition;
    mValueCount = value;
    if (value < highest) {
        if (LONG next = mPattern.PlaceholderOf(value + 1); next >= 0)
            mValueStart[next] = position;
    } else {
        Compose();
    }
    mSavedPosition = position;
}

void OFormatStream::Compose()
{
    const std::u16string_view values = mValues.rdbuf()->View();
    mPattern.Compose([this](const OLECHAR* text, std::size_t units) { Write(text, units); },
                     [this, values](LONG i) {
                         // A value stream moved back by its user must not send us outside its text.
                         const std::size_t start = std::min<std::size_t>(
                             static_cast<std::size_t>(std::max(mValueStart[i], 0)), values.size());
                         const std::size_t length = std::min<std::size_t>(
                             static_cast<std::size_t>(std::max(mValueLength[i], 0)), values.size() - start);
                         return values.substr(start, length);
                     });
}

void OFormatStream::Write(const OLECHAR* text, std::size_t units)
{
    if (units == 0)
        return;
    std::basic_streambuf<char16_t>* target = rdbuf();
    // A null target or a short write sets badbit; the pieces that follow are still attempted.
    if (target == nullptr ||
        target->sputn(text, static_cast<std::streamsize>(units)) != static_cast<std::streamsize>(units))
        setstate(std::ios_base::badbit);
}

} // namespace VYR
