/*
 * Checks the UTF-16 stream buffer that writes straight into a string representation, and the
 * output stream built on it. Characters go into the spare room of the representation; str ends the
 * text and hands out a string that shares it. Later writing must therefore leave strings already
 * handed out unchanged. The tests cover this sharing, growth, seeking, reading back and refused
 * writes, then the formatting of numbers, narrow text and strings.
 */
#include "base/OStringStream.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <istream>
#include <set>
#include <string>

namespace {

// Shows the size of the put area, which is the string's capacity while it is written.
class ProbeBuf : public VYR::StringStreamBuf {
public:
    std::ptrdiff_t PutAreaSize() const { return epptr() - pbase(); }
};

std::u16string Text(VYR::OStringStream& stream)
{
    return stream.c_str();
}

TEST(StringStreamBuf, StrEndsTheTextOnceAndKeepsIt)
{
    VYR::OStringStream stream;
    stream << u"abc";
    VYR::String first = stream.str();
    // The length field includes the NUL. The second str must not add another one, so it stays 4 on
    // the same representation.
    EXPECT_EQ(first.Rep()->length, 4u);
    EXPECT_EQ(std::u16string(first.c_str()), u"abc");
    VYR::String second = stream.str();
    EXPECT_EQ(second.Rep(), first.Rep());
    EXPECT_EQ(second.Rep()->length, 4u);
}

TEST(StringStreamBuf, NothingWrittenGivesTheSharedEmptyString)
{
    VYR::StringStreamBuf buffer;
    VYR::String empty;
    EXPECT_EQ(buffer.str().Rep(), empty.Rep());
}

TEST(StringStreamBuf, GrowsByDoublingFromTheEmptyString)
{
    ProbeBuf buffer;
    std::set<std::ptrdiff_t> sizes;
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(buffer.sputc(u'a' + i % 26), u'a' + i % 26);
        sizes.insert(buffer.PutAreaSize());
    }
    // The first write already gets the empty string's capacity of 9, and each later step doubles
    // it. As 72 units are too few for 100 characters, the last size is 144.
    EXPECT_EQ(sizes, (std::set<std::ptrdiff_t>{9, 18, 36, 72, 144}));
    VYR::String text = buffer.str();
    EXPECT_EQ(text.Length(), 100u);
    EXPECT_EQ(text.Rep()->capacity, 144u);
}

TEST(StringStreamBuf, WritingAfterStrContinuesTheTextAndLeavesHandedOutCopies)
{
    VYR::OStringStream stream;
    stream << u"abc";
    VYR::String handedOut = stream.str();
    // handedOut shares the representation at this point, so the buffer needs its own copy before
    // it writes.
    stream << u"de";
    EXPECT_EQ(Text(stream), u"abcde");
    EXPECT_EQ(std::u16string(handedOut.c_str()), u"abc");
    EXPECT_EQ(handedOut.Rep()->length, 4u);
}

TEST(StringStreamBuf, StartsBehindGivenText)
{
    VYR::String start(u"ab");
    VYR::StringStreamBuf buffer(start);
    // Writing starts after the two units of the given text, and the caller's string must keep its
    // own contents.
    buffer.sputn(u"cd", 2);
    EXPECT_EQ(std::u16string(buffer.c_str()), u"abcd");
    EXPECT_EQ(std::u16string(start.c_str()), u"ab");
}

TEST(StringStreamBuf, PositioningRewritesInPlace)
{
    VYR::OStringStream stream;
    stream << u"hello";
    EXPECT_EQ(stream.tellp(), 5);
    stream.seekp(0);
    // Overwrites one unit at the front; the end of the text stays at 5 although the write position
    // is now 1.
    stream << u"J";
    EXPECT_EQ(stream.tellp(), 1);
    EXPECT_EQ(Text(stream), u"Jello");
    stream.seekp(0, std::ios_base::end);
    stream << u"!";
    EXPECT_EQ(Text(stream), u"Jello!");
    // The text has six units, so position 7 lies past its end and the seek fails.
    EXPECT_EQ(stream.rdbuf()->pubseekoff(7, std::ios_base::beg, std::ios_base::out), -1);
}

TEST(StringStreamBuf, ReadsWhatWasWrittenAndPutsBackOnlyTheSameUnit)
{
    VYR::StringStreamBuf buffer;
    buffer.sputn(u"ab", 2);
    EXPECT_EQ(buffer.sbumpc(), u'a');
    // Putting back a different unit fails and changes nothing, so the right one can still be put
    // back and read again.
    EXPECT_EQ(buffer.sputbackc(u'x'), std::char_traits<char16_t>::eof());
    EXPECT_EQ(buffer.sputbackc(u'a'), u'a');
    EXPECT_EQ(buffer.sbumpc(), u'a');
    EXPECT_EQ(buffer.sbumpc(), u'b');
    // Reading ends with the written text, not with the capacity behind it.
    EXPECT_EQ(buffer.sbumpc(), std::char_traits<char16_t>::eof());
}

TEST(StringStreamBuf, RefusesWritingWhenNotWritable)
{
    VYR::StringStreamBuf buffer(VYR::StringStreamBuf::kReadable);
    EXPECT_EQ(buffer.sputc(u'a'), std::char_traits<char16_t>::eof());
    std::basic_ostream<char16_t> out(&buffer);
    out << u"abc";
    // The stream turns the buffer's refusal into badbit.
    EXPECT_TRUE(out.bad());
    EXPECT_EQ(std::u16string(buffer.c_str()), u"");
}

TEST(OStringStream, WritesNumbersAndNarrowTextWithTheStreamsFlags)
{
    VYR::OStringStream stream;
    stream << 42 << u' ' << -7L << u' ' << 12345678901LL << u' ' << 3.5 << u' ' << std::setprecision(3) << 3.14159
           << u' ' << std::fixed << std::setprecision(1) << 2.25f << u' ' << std::setw(5) << std::setfill(u'*') << 7
           << u' ' << std::left << std::setw(4) << -1 << u' ' << std::internal << std::setw(5) << -2 << u' '
           << std::boolalpha << false << u' ' << "narrow" << std::endl;
    EXPECT_FALSE(stream.bad());
    // A width holds for one insertion, while fill and precision stay set. 2.25 is an exact tie and
    // rounds to the even 2.2; internal puts the fill between the sign and the digit.
    EXPECT_EQ(Text(stream), u"42 -7 12345678901 3.5 3.14 2.2 ****7 -1** -***2 false narrow\n");
}

} // namespace

#include "base/OStringStream.h"

namespace {

TEST(StringInsertion, WritesTheTextWithTheStreamsWidth)
{
    VYR::OStringStream stream;
    stream << VYR::String(u"ab") << u'|';
    // The width applies to the string as a whole: two spaces before "cd" make four units.
    stream.width(4);
    stream << VYR::String(u"cd");
    EXPECT_EQ(stream.str(), VYR::String(u"ab|  cd"));
}

} // namespace
