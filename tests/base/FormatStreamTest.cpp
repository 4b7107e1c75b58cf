/*
 * Checks text composed from a format with numbered placeholders, by two routes that must agree.
 * The stream takes values one at a time with << and writes nothing until the highest numbered
 * placeholder has its value; the pattern is parsed once and fills a string from a whole list of
 * values. One table of cases runs through both, and through refills and offsets as well. The
 * remaining tests cover number formatting, locales, and when a filled string may be rewritten in
 * its own storage.
 */
#include "base/OFormatPattern.h"
#include "base/OFormatStringStream.h"
#include "base/WideStreamLocale.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iomanip>
#include <locale>
#include <string>
#include <vector>

namespace {

// Values go in one by one as text, so a list that is too short leaves the result empty rather than
// half composed.
std::u16string Compose(const std::u16string& format, const std::vector<std::u16string>& values)
{
    VYR::OFormatStringStream stream(VYR::String(format.c_str()));
    for (const auto& value : values)
        stream << value.c_str();
    return stream.c_str();
}

std::u16string Repeat(const std::u16string& piece, int times)
{
    std::u16string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// "%1%2...%20"
std::u16string TwentyPlaceholders()
{
    std::u16string text;
    for (int n = 1; n <= 20; ++n) {
        std::string digits = std::to_string(n);
        text += u"%";
        text += std::u16string(digits.begin(), digits.end());
    }
    return text;
}

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
// With fewer values than the highest placeholder used, expected is empty.
struct FormatCase {
    const char* name;
    std::u16string format;
    std::vector<std::u16string> values;
    std::u16string expected;
};

// GoogleTest finds this overload by argument lookup and prints the name instead of the bytes of
// the struct.
void PrintTo(const FormatCase& c, std::ostream* out)
{
    *out << c.name;
}

class FormatStreamCases : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatStreamCases, Composes)
{
    const FormatCase& c = GetParam();
    EXPECT_EQ(Compose(c.format, c.values), c.expected);
}

// A kept pattern filled with the same texts gives what the stream composes.
TEST_P(FormatStreamCases, AKeptPatternFillsTheSameText)
{
    const FormatCase& c = GetParam();
    const VYR::OFormatPattern pattern(VYR::String(c.format.c_str()));
    std::vector<std::u16string_view> values(c.values.begin(), c.values.end());
    // Starts with other text, so that a case expecting an empty result also proves that Fill
    // clears its target.
    VYR::String filled(u"what was there before");
    pattern.Fill(filled, values);
    EXPECT_EQ(filled.View(), c.expected);
}

// Refilled after a fill in which one value was another, longer text: the same text again.
TEST_P(FormatStreamCases, ARefillAfterOneValueChangedFillsTheSameText)
{
    const FormatCase& c = GetParam();
    const VYR::OFormatPattern pattern(VYR::String(c.format.c_str()));
    const std::vector<std::u16string_view> values(c.values.begin(), c.values.end());
    // The longer value shifts all text behind it, so the refill must rewrite the tail and cut the
    // length. With "%2 before %1" and value 1 changed, "b before a and then some" has to shrink to
    // "b before a". Cases without values do nothing here.
    for (std::size_t n = 0; n < c.values.size(); ++n) {
        SCOPED_TRACE("value " + std::to_string(n + 1));
        std::vector<std::u16string> other(c.values);
        other[n] += u" and then some";
        const std::vector<std::u16string_view> before(other.begin(), other.end());
        VYR::String filled;
        pattern.Fill(filled, before);
        // Bit n stands for value n + 1; the twenty values a format can use fit in the 32 bits.
        pattern.Refill(filled, values, std::uint32_t{1} << n);
        EXPECT_EQ(filled.View(), c.expected);
    }
}

// A value changed alone to another of its length shows at the offset named for it; a value
// whose change shows nowhere has none.
TEST_P(FormatStreamCases, AValueChangedAtItsLengthShowsAtItsOffset)
{
    const FormatCase& c = GetParam();
    const VYR::OFormatPattern pattern(VYR::String(c.format.c_str()));
    const std::vector<std::u16string_view> values(c.values.begin(), c.values.end());
    for (std::size_t n = 0; n < c.values.size(); ++n) {
        // An empty value has no other text of the same length, so there is nothing to change.
        if (c.values[n].empty())
            continue;
        SCOPED_TRACE("value " + std::to_string(n + 1));
        std::vector<std::u16string> other(c.values);
        // A value in the table must not consist of # signs alone, or its change would pass for one
        // that shows nowhere.
        other[n].assign(other[n].size(), u'#');
        const std::vector<std::u16string_view> changed(other.begin(), other.end());
        VYR::String filled;
        pattern.Fill(filled, changed);
        // Numbers count from 1 here. Offsets depend on the lengths of the values in front, which
        // are the same in both lists, so the original values serve. For "%1 recording %2 at %3",
        // value 2 starts at 13, behind "D1 recording ".
        const std::ptrdiff_t offset = pattern.OffsetOf(values, static_cast<LONG>(n + 1));
        // The value is unused, surplus, or part of a text left empty because another value is
        // missing.
        if (filled.View() == c.expected) {
            EXPECT_EQ(offset, -1);
            continue;
        }
        // Fatal, because a negative offset would turn into a huge position below and make replace
        // throw.
        ASSERT_GE(offset, 0);
        std::u16string expected = c.expected;
        expected.replace(static_cast<std::size_t>(offset), other[n].size(), other[n]);
        EXPECT_EQ(filled.View(), expected);
    }
}

// One letter each, so a letter's place in the result tells which value landed there.
const std::vector<std::u16string> kTwentyValues = {u"a", u"b", u"c", u"d", u"e", u"f", u"g", u"h", u"i", u"j",
                                                   u"k", u"l", u"m", u"n", u"o", u"p", u"q", u"r", u"s", u"t"};

// Two separate limits of twenty apply: a number above 20 is plain text, and so is any placeholder
// after the twentieth occurrence, whatever its number. A number used twice shows its value only at
// the last place, so "%1 %1" gives " a". A backslash right after a number ends it and disappears:
// "%1\\2" is value 1 followed by the digit 2. Doubled percent signs collapse only in a format that
// has a placeholder; "100%%" alone stays as it is.
INSTANTIATE_TEST_SUITE_P(
    FormatStream, FormatStreamCases,
    testing::Values(
        FormatCase{
            "InOrder", u"%1 recording %2 at %3", {u"D1", u"started", u"10:00"}, u"D1 recording started at 10:00"},
        FormatCase{"Reordered", u"%2 before %1", {u"a", u"b"}, u"b before a"},
        FormatCase{"DoubledPercentCollapses", u"100%% of %1", {u"x"}, u"100% of x"},
        FormatCase{"DoubledPercentAfterLastValue", u"%1 is 100%%", {u"x"}, u"x is 100%"},
        FormatCase{"NoPlaceholderKeepsDoubledPercent", u"100%%", {}, u"100%%"},
        FormatCase{"BackslashEndsNumber", u"%1\\2", {u"5"}, u"52"},
        FormatCase{"UnusedValueDropped", u"%1 and %3", {u"a", u"b", u"c"}, u"a and c"},
        FormatCase{"RepeatedShowsAtLastOccurrence", u"%1 %1", {u"a"}, u" a"},
        FormatCase{"AboveTwentyIsText", u"%21", {}, u"%21"},
        FormatCase{"ZeroAndNegativeAreText", u"%0 %-1 %1", {u"x"}, u"%0 %-1 x"},
        FormatCase{"MissingValueLeavesEmpty", u"%1 %2", {u"a"}, u""}, FormatCase{"NoValueLeavesEmpty", u"%1", {}, u""},
        FormatCase{"SurplusValuesIgnored", u"<%1>", {u"a", u"b", u"c"}, u"<a>"},
        FormatCase{"EmptyValue", u"[%1]", {u""}, u"[]"}, FormatCase{"EmptyFormat", u"", {u"a"}, u""},
        // Lone percent signs at the end of a collapsed piece stay as they are.
        FormatCase{"LonePercentAtEndKept", u"%1%% of 50%", {u"x"}, u"x% of 50%"},
        FormatCase{"TwentyDistinct", TwentyPlaceholders(), kTwentyValues, u"abcdefghijklmnopqrst"},
        // An occurrence beyond the twentieth is plain text, and waits for no value.
        FormatCase{"TwentyFirstOccurrenceIsText", TwentyPlaceholders() + u" %1", kTwentyValues,
                   u"abcdefghijklmnopqrst %1"},
        FormatCase{"TwentyFirstRaisesNothing", Repeat(u"%1,", 20) + u"%2", {u"v"}, Repeat(u",", 19) + u"v,%2"},
        // The number is read as wcstol reads it.
        FormatCase{"BlankSignAndZeroBeforeTheNumber", u"% 1|%+2|%03", {u"a", u"b", u"c"}, u"a|b|c"},
        // In a collapsed piece every percent sign drops out before the unit behind it.
        FormatCase{"CollapsedPieceDropsEveryPercentSign", u"%%a%b %1", {u"x"}, u"%ab x"},
        FormatCase{"BackslashAtTheEnd", u"%1\\", {u"x"}, u"x"},
        FormatCase{"LonePercentWithoutPlaceholder", u"100%", {u"x"}, u"100%"}),
    [](const testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

TEST(FormatStream, NothingReachesTargetBeforeHighestValue)
{
    VYR::OFormatStringStream stream(u"%2 before %1");
    // Value 1 is held back: the text begins with value 2, and nothing is written until that
    // arrives. The third value below has no placeholder and changes nothing.
    stream << u"a";
    EXPECT_EQ(std::u16string(stream.c_str()), u"");
    stream << u"b";
    EXPECT_EQ(std::u16string(stream.c_str()), u"b before a");
    stream << u"c";
    EXPECT_EQ(std::u16string(stream.c_str()), u"b before a");
}

TEST(FormatStream, ValuesFollowTheValueStreamsFormatting)
{
    VYR::OFormatStringStream stream(u"Tx %1: %2 V, %3 %4");
    stream.ValueStream().precision(2);
    // The manipulators act on the value stream and use up no placeholder: four values fill four
    // places. The precision of 2 reaches 1.0 / 3 through std::fixed but leaves the integer 3
    // alone.
    stream << 3 << std::fixed << 1.0 / 3 << std::boolalpha << true << std::hex << 255;
    EXPECT_EQ(std::u16string(stream.c_str()), u"Tx 3: 0.33 V, true ff");
}

TEST(FormatStream, DefaultNumberFormatHasSixSignificantDigits)
{
    VYR::OFormatStringStream stream(u"%1 %2 %3");
    // Rounded to six significant digits, 0.999999999 becomes 1, and trailing zeros and the decimal
    // point are dropped.
    stream << 0.999999999 << 660.0 << -31;
    EXPECT_EQ(std::u16string(stream.c_str()), u"1 660 -31");
}

// Decimal comma and digit grouping, as a user's regional settings may have them.
class CommaPunct : public std::numpunct<char> {
protected:
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The character with the value 3, not the digit: groups of three, the last size repeating, so
    // 1234567 becomes 1.234.567.
    std::string do_grouping() const override { return "\3"; }
};

TEST(FormatStream, ValueStreamTakesALocalesPunctuation)
{
    VYR::OFormatStringStream stream(u"%1 | %2");
    // The locale owns the facet and deletes it. The facet is for char; WideStreamLocale carries
    // its punctuation over to the wide value stream.
    stream.ValueStream().imbue(VYR::WideStreamLocale(std::locale(std::locale::classic(), new CommaPunct)));
    stream << 1234567 << 2.5;
    EXPECT_EQ(std::u16string(stream.c_str()), u"1.234.567 | 2,5");
}

TEST(FormatPattern, FillsOnlyStorageItsTargetHoldsAlone)
{
    const VYR::OFormatPattern pattern(u"Next recording in %1 %2 %3 %4");
    const std::u16string_view first[] = {u"62", u"mins", u"5", u"s"};
    VYR::String line;
    pattern.Fill(line, first);
    EXPECT_EQ(line.View(), u"Next recording in 62 mins 5 s");
    // Written again in place: the storage is the line's alone and large enough.
    const OLECHAR* storage = line.c_str();
    const std::u16string_view second[] = {u"62", u"mins", u"4", u"s"};
    pattern.Fill(line, second);
    EXPECT_EQ(line.View(), u"Next recording in 62 mins 4 s");
    EXPECT_EQ(line.c_str(), storage);
    // A copy shares the storage: it keeps its text when the line is filled again.
    const VYR::String shown = line;
    // This text is shorter than the one before and would fit, so only the shared holder can force
    // new storage. The two blanks at the end are the format's own, around the empty values 3 and
    // 4.
    const std::u16string_view third[] = {u"1", u"min", u"", u""};
    pattern.Fill(line, third);
    EXPECT_EQ(line.View(), u"Next recording in 1 min  ");
    EXPECT_EQ(shown.View(), u"Next recording in 62 mins 4 s");
    // Texts longer than the storage get new storage.
    const std::u16string_view longer[] = {u"16666666666666", u"mins", u"40", u"s"};
    pattern.Fill(line, longer);
    EXPECT_EQ(line.View(), u"Next recording in 16666666666666 mins 40 s");
}

TEST(FormatPattern, ARefillWritesFromTheChangedValueAndLeavesOtherHoldersAlone)
{
    const VYR::OFormatPattern pattern(u"Next recording in %1 %2 %3 %4");
    // Bits 2 and 3, for values 3 and 4. Values 1 and 2 must then be those already in the line,
    // because the 26 characters up to "62 mins " are not written again.
    constexpr std::uint32_t kSeconds = 0b1100;
    const std::u16string_view first[] = {u"62", u"mins", u"5", u"s"};
    VYR::String line;
    pattern.Fill(line, first);
    const OLECHAR* storage = line.c_str();
    const std::u16string_view second[] = {u"62", u"mins", u"4", u"s"};
    pattern.Refill(line, second, kSeconds);
    EXPECT_EQ(line.View(), u"Next recording in 62 mins 4 s");
    EXPECT_EQ(line.c_str(), storage);
    // A copy shares the storage: the line is filled whole elsewhere and the copy keeps its text.
    const VYR::String shown = line;
    const std::u16string_view third[] = {u"62", u"mins", u"", u""};
    pattern.Refill(line, third, kSeconds);
    EXPECT_EQ(line.View(), u"Next recording in 62 mins  ");
    EXPECT_EQ(shown.View(), u"Next recording in 62 mins 4 s");
    // A line shorter than the text before the changed value is filled whole, in its storage
    // or in new storage.
    VYR::String shorter(u"Next");
    pattern.Refill(shorter, second, kSeconds);
    EXPECT_EQ(shorter.View(), u"Next recording in 62 mins 4 s");
    VYR::String roomy(u"Next recording in 62 mins 5 s, and more");
    // Leaves "Next" in storage that held 39 characters, enough for the 29 of the refilled line.
    // The pointer is taken after the cut, so the last check shows that the refill itself did not
    // move the text.
    roomy.Erase(4, 100);
    const OLECHAR* room = roomy.c_str();
    pattern.Refill(roomy, second, kSeconds);
    EXPECT_EQ(roomy.View(), u"Next recording in 62 mins 4 s");
    EXPECT_EQ(roomy.c_str(), room);
}

TEST(FormatStream, ComposesIntoAnotherStreamsBuffer)
{
    VYR::OStringStream out;
    out << u"Note: ";
    // Writes through the other stream's buffer, behind what is already there, so out must outlive
    // format. The text is read while format still exists: the last value alone delivers it, with
    // no flush or destructor needed.
    VYR::OFormatStream format(u"%1!", out.rdbuf());
    format << u"x";
    EXPECT_EQ(std::u16string(out.c_str()), u"Note: x!");
}

} // namespace
