// The small pieces of the test library that the routines build on: failure texts, the channel
// references of an expression, event comparison and text, rate ratios, the sample vectors handed
// to the host and the random numbers of the bounce routine.
#include "testsuite/unittesthelperlib/FormatTestFailure.h"
#include "testsuite/unittesthelperlib/Ran1.h"
#include "testsuite/unittesthelperlib/SourceChannel.h"
#include "testsuite/unittesthelperlib/TestCheck.h"
#include "testsuite/unittesthelperlib/UnitTestException.h"
#include "testsuite/unittesthelperlib/VYREventBase.h"
#include "testsuite/unittesthelperlib/VYRRationalImp.h"
#include "testsuite/unittesthelperlib/VectorFloatEx.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// Checks the small helpers one by one: a test builds its input on the spot, calls the helper and
// compares the value, text or exception that comes back. Text copies a VYR::String into a
// std::u16string, so that gtest can compare it with a literal, and Event builds the events for the
// comparison test. The tests share no variables, so none depends on another having run first.
std::u16string Text(const VYR::String& text)
{
    return std::u16string(text.View());
}

TEST(FormatTestFailure, NamesTheFileAndLineThenTheExpressionAndTheMessageInBrackets)
{
    // Only what follows the last backslash of the path is shown, and an empty message leaves out
    // the second pair of brackets.
    EXPECT_EQ(Text(FormatTestFailure("mSink", "C:\\src\\testdataadder.cpp", 487, VYR::String())),
              u"testdataadder.cpp, Line 487 [mSink]");
    EXPECT_EQ(Text(FormatTestFailure("hr==S_OK || hr==S_FALSE", "C:\\src\\teststandardroutines.cpp", 141,
                                     u"Bad HResult from Next.")),
              u"teststandardroutines.cpp, Line 141 [hr==S_OK || hr==S_FALSE], [Bad HResult from Next.]");
    // An empty expression drops its brackets altogether, while the comma before the message stays.
    EXPECT_EQ(Text(FormatTestFailure("", "routines.cpp", 7, u"why")), u"routines.cpp, Line 7, [why]")
        << "a path without a backslash is used whole";
}

TEST(FormatTestFailure, IsWhatAFailedCheckThrows)
{
    // Declared outside the try block because the handler compares with it. The assignment shares
    // one source line with the check, so that __LINE__ gives the number the check reports;
    // splitting that line would break the comparison.
    int line = 0;
    try {
        // clang-format off
        line = __LINE__; UT_CHECK_MSG(1 + 1 == 3, "two==3", u"Arithmetic.");
        // clang-format on
        FAIL() << "a false check throws";
    } catch (const UnitTestException& failure) {
        const std::string lineText = std::to_string(line);
        EXPECT_EQ(Text(failure.Text()), u"TestSupportBasicsTest.cpp, Line " +
                                            std::u16string(lineText.begin(), lineText.end()) +
                                            u" [two==3], [Arithmetic.]");
    }
    EXPECT_NO_THROW(UT_CHECK(true, "true"));
}

TEST(ParseChannelReferences, FindsEachChannelOnceWithItsPrefix)
{
    using ExtLib::SourceChannel;
    // Channels count from 1 in the text and from 0 in the result, so "channel12" gives 11. The
    // flags stand for the prefixes r and v, in that order. A repeated ch1 is listed once, but rch3
    // and ch3 are two entries because their prefixes differ.
    const struct {
        const char16_t* text;
        std::vector<SourceChannel> channels;
    } cases[] = {
        {u"eventmax(ch1,peakcyc(ch1,1,0,300))", {{0, false, false}}},
        {u"channel12", {{11, false, false}}},
        {u"rch3+vch1+ch3", {{2, true, false}, {0, false, true}, {2, false, false}}},
        {u"1+ch", {}},
        {u"ch1+c", {{0, false, false}}},
        {u"chx+ch", {}},
    };
    for (const auto& known : cases) {
        // The list starts with an entry that no case expects, so a parser that appended to old
        // content instead of replacing it would fail.
        std::vector<SourceChannel> found{{99, true, true}};
        ParseChannelReferences(known.text, found);
        EXPECT_EQ(found, known.channels) << std::string(known.text, known.text + std::char_traits<char16_t>::length(known.text));
    }
}

VYREventBase Event(LONG tick, float offset, double value)
{
    VYREventBase event;
    event.mPosition = {tick, offset};
    event.mValue = value;
    return event;
}

TEST(VYREventBasehelper, TakesEventsForTheSameWithinATimeAndAValueTolerance)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    using stdtests::VYREventBasehelper;
    // NaN never equals NaN in a plain comparison, so two events without a value need a rule of
    // their own to count as the same.
    EXPECT_TRUE(VYREventBasehelper::same(Event(8, 0.0f, nan), Event(8, 0.0005f, nan)));
    EXPECT_FALSE(VYREventBasehelper::same(Event(8, 0.0f, 1.0), Event(8, 0.0f, 1.00002)));
    // These values differ by a factor of five but only by 4e-13, which shows that the value
    // tolerance is not purely relative.
    EXPECT_TRUE(VYREventBasehelper::same(Event(8, 0.0f, 1e-13), Event(8, 0.0f, 5e-13)));
    EXPECT_FALSE(VYREventBasehelper::same(Event(8, 0.0f, 1.0), Event(8, 0.0f, nan)));
    // 9 - 0.998 is 8.002, which is 0.002 away from 8 and too far, whereas 0.0005 passed above.
    EXPECT_FALSE(VYREventBasehelper::same(Event(8, 0.0f, 1.0), Event(9, -0.998f, 1.0)));
    EXPECT_EQ(Text(FormatEventText(Event(3, -0.5f, 2.0))), u"[2.5, 2]");
}

TEST(VYRRationalImp, ReducesRatiosAndRefusesAZeroDenominator)
{
    using VYRRationalImp::Normalise;
    EXPECT_EQ(Normalise(1000, 1000).numerator, 1);
    EXPECT_EQ(Normalise(1000, 1000).denominator, 1);
    EXPECT_EQ(Normalise(500, 1000).denominator, 2);
    EXPECT_EQ(Normalise(0, 7).denominator, 1);
    // The sign moves to the numerator: 3/-6 becomes -1/2.
    EXPECT_EQ(Normalise(3, -6).numerator, -1);
    EXPECT_EQ(Normalise(3, -6).denominator, 2);
    EXPECT_THROW(Normalise(1, 0), VYRRationalImp::bad_rational);
    // The lowest LONGLONG has no positive counterpart in its type, so it is refused even over 1.
    EXPECT_THROW(Normalise(std::numeric_limits<LONGLONG>::min(), 1), VYRRationalImp::bad_rational);
}

TEST(VectorFloatEx, ReadsSkipsAndClonesWithinItsSamples)
{
    auto* samples = new VectorFloatEx({1, 2}, {1.0f, 2.0f, 3.0f});
    LONG moved = 0;
    samples->Skip(2, &moved);
    // The position is 2 here, so a skip of -5 can go back only two samples.
    samples->Skip(-5, &moved);
    EXPECT_EQ(moved, -2) << "back to 0, no further";
    float read[4] = {};
    LONG got = 0;
    EXPECT_EQ(samples->Next(2, read, &got), S_OK);
    EXPECT_EQ(samples->IsAtEnd(), S_FALSE);
    IEnumFloatEx* clone = nullptr;
    // The original stands at sample 2 now, so a position of 0 in the clone shows that it was not
    // carried over.
    ASSERT_EQ(samples->Clone(&clone), S_OK);
    LONG position = -1;
    clone->GetPosition(&position);
    EXPECT_EQ(position, 0) << "a clone starts at the first sample";
    // One sample is left of the four asked for. A short read still returns S_OK, and only a read
    // that gets nothing returns S_FALSE, so a caller has to look at the count.
    EXPECT_EQ(samples->Next(4, read, &got), S_OK);
    EXPECT_EQ(got, 1);
    EXPECT_EQ(samples->Next(4, read, &got), S_FALSE);
    EXPECT_EQ(got, 0);
    EXPECT_EQ(samples->IsAtEnd(), S_OK);
    KymoRateRatio ratio{};
    samples->GetRateRatio(&ratio);
    EXPECT_EQ(ratio.denominator, 2);
    clone->Release();
    samples->Release();
}

TEST(Ran1, StartsFromAnyTimeIncludingTheLowestAndStaysInsideTheOpenInterval)
{
    // The lowest LONG is included because its magnitude does not fit into a LONG.
    for (LONG seconds : {LONG{0}, LONG{1}, LONG{1772434800}, std::numeric_limits<LONG>::min(),
                         std::numeric_limits<LONG>::max()}) {
        Ran1State state = Ran1FromTime(seconds);
        for (int i = 0; i < 1000; ++i) {
            const float value = Ran1(state);
            ASSERT_GT(value, 0.0f) << seconds;
            ASSERT_LT(value, 1.0f) << seconds;
        }
    }
    Ran1State first = Ran1FromTime(42);
    Ran1State second = Ran1FromTime(-42);
    EXPECT_EQ(Ran1(first), Ran1(second)) << "the seed is the time's magnitude";
}

} // namespace
