// What a calculation's text may be: event expressions and formulas, the channels they read, and
// the reasons a text is refused.
#include "CalcTestSupport.h"

#include "host/app/calc/EventExpression.h"

namespace {

using namespace CalcTesting;
using Kymorex::Calc::CompositeCalcEnum;
using Kymorex::Calc::EnumFault;
using Kymorex::Calc::EventExpression;

TEST(CalcExpression, ReadsTheChannelsOfAnEventExpressionInTheOrderTheyFirstAppear)
{
    const struct {
        const char16_t* text;
        // Indices from 0, one less than the number in the text, with each channel listed once: CH3
        // and channel12 give 2 and 11, and ch1 named twice gives a single 0.
        std::vector<int> channels;
    } cases[] = {
        {u"EventMax(ch1,PeakCyc(ch1,1,0,300))", {0}},
        {u"  eventmax ( CH3 , peakcyc(channel12, 0.5, 1e-2, 2.5E1) ) ", {2, 11}},
        {u"PeakCyc(ch2,+1.0,0,0)", {1}},
    };
    for (const auto& known : cases) {
        std::string error;
        std::optional<EventExpression> expression = EventExpression::Parse(known.text, error);
        ASSERT_TRUE(expression) << Utf16ToUtf8(known.text) << ": " << error;
        EXPECT_EQ(expression->Channels(), known.channels) << Utf16ToUtf8(known.text);
    }
}

TEST(CalcExpression, RefusesATextThatIsNoEventExpressionAndSaysWhy)
{
    const struct {
        const char16_t* text;
        // Only a part of the error is given, since the rest of its wording is left open. The
        // character position counts from 1: the expression takes 20 characters, then a space, so
        // the plus sign is number 22.
        const char* reason;
    } cases[] = {
        {u"PeakCyc(ch1,1,0)", "expected ','"},
        {u"PeakCyc(ch0,1,0,300)", "expected a channel such as ch1"},
        {u"PeakCyc(x1,1,0,300)", "expected a channel such as ch1"},
        {u"PeakCyc(ch1,one,0,300)", "expected a number"},
        {u"PeakCyc(ch1,-1,0,300)", "hysteresis cannot be below 0"},
        {u"PeakCyc(ch1,1,2,1)", "longest cycle cannot be shorter than its shortest"},
        {u"PeakCyc(ch1,1,0,300) + 1", "nothing may follow the expression (at character 22)"},
        {u"EventMax(ch1,EventMin(ch1))", "unknown event function"},
        {u"EventMax(ch1 PeakCyc(ch1,1,0,300))", "expected ',' in EventMax(channel, events)"},
    };
    for (const auto& wrong : cases) {
        std::string error;
        EXPECT_FALSE(EventExpression::Parse(wrong.text, error)) << Utf16ToUtf8(wrong.text);
        EXPECT_NE(error.find(wrong.reason), std::string::npos) << Utf16ToUtf8(wrong.text) << ": " << error;
    }
    std::u16string deep = u"PeakCyc(ch1,1,0,0)";
    // Wraps the innermost PeakCyc as many times as the limit allows levels, which makes the whole
    // one level too deep.
    for (int i = 0; i < EventExpression::kDepthLimit; ++i)
        deep = u"EventMax(ch1," + deep + u")";
    std::string error;
    EXPECT_FALSE(EventExpression::Parse(deep, error));
    EXPECT_NE(error.find("nests deeper than 16"), std::string::npos) << error;
}

TEST(CalcExpression, EvaluatesAFormulaAtEachSampleFromThePosition)
{
    auto calculation = ComPtr<IKymoCalcEnum>::Adopt(CompositeCalcEnum::Create(EnumFault::None));
    ASSERT_EQ(calculation->SetExpression(Text(u"10*sin(10*t)").Get(), nullptr), S_OK);
    // Which interface the calculation offers depends on the text it was given.
    EXPECT_FALSE(QueryAs<IEventEnum>(calculation.Get(), IID_IEventEnum)) << "a formula gives samples, not events";
    ComPtr<IEnumFloatEx> samples = QueryAs<IEnumFloatEx>(calculation.Get(), IID_IEnumFloatEx);
    ASSERT_TRUE(samples);
    float values[3] = {};
    LONG got = 0;
    // Without a sample interval there is no time to put in for t, so reading fails until
    // SetSources has been called.
    EXPECT_EQ(samples->Next(3, values, &got), E_FAIL) << "no interval yet";
    // The formula reads no channel, so it takes no sources; the call is needed only for the
    // interval of 0.001 s.
    ASSERT_EQ(calculation->SetSources(0, 0, nullptr, nullptr, 0.001, 0), S_OK);
    // The time is the position times the interval: sample 157 lies at 1.57 s and the third one
    // read, 159, at 1.59 s. The position then stands at 160.
    ASSERT_EQ(calculation->SetPosition(157), S_OK);
    ASSERT_EQ(samples->Next(3, values, &got), S_OK);
    EXPECT_EQ(got, 3);
    EXPECT_FLOAT_EQ(values[0], static_cast<float>(10 * std::sin(1.57)));
    EXPECT_FLOAT_EQ(values[2], static_cast<float>(10 * std::sin(1.59)));
    EXPECT_EQ(samples->IsAtEnd(), S_FALSE);
    LONG position = 0;
    samples->GetPosition(&position);
    EXPECT_EQ(position, 160);

    ComPtr<IEnumFloatEx> clone;
    // The clone starts at the same position and moves on its own. Reading sample 160 from it first
    // must not advance the original, which then gives the same value.
    ASSERT_EQ(samples->Clone(clone.Out()), S_OK);
    float again = 0;
    clone->Next(1, &again, &got);
    samples->Next(1, values, &got);
    EXPECT_EQ(again, values[0]);
}

TEST(CalcExpression, RefusesAFormulaThatMuparserCannotReadWithItsReason)
{
    // An unclosed bracket, an unknown variable, an unknown function and a multiplication sign
    // outside ASCII. Each gets a new calculation, so no earlier text can affect the result.
    for (const char16_t* wrong : {u"10*sin(", u"x+1", u"frobnicate(t)", u"2×t"}) {
        auto calculation = ComPtr<IKymoCalcEnum>::Adopt(CompositeCalcEnum::Create(EnumFault::None));
        ComPtr<IVYRString> error;
        EXPECT_EQ(calculation->SetExpression(Text(wrong).Get(), error.Out()), E_INVALIDARG) << Utf16ToUtf8(wrong);
        EXPECT_FALSE(TextOf(error.Get()).empty()) << Utf16ToUtf8(wrong);
        // A refused text leaves the calculation without samples to offer.
        EXPECT_FALSE(QueryAs<IEnumFloatEx>(calculation.Get(), IID_IEnumFloatEx));
    }
}

TEST(CalcExpression, TakesSourcesThatFitTheExpressionOnly)
{
    auto calculation = ComPtr<IKymoCalcEnum>::Adopt(CompositeCalcEnum::Create(EnumFault::None));
    IUnknown* sources[] = {new VectorSamples(Finished({1, 2, 3})), new VectorSamples(Finished({1, 2, 3}))};
    // The text decides how many sources are wanted, so it has to be set before them.
    EXPECT_EQ(calculation->SetSources(0, 1, sources, nullptr, 0.001, 0), E_FAIL) << "before any text";
    ASSERT_EQ(calculation->SetExpression(Text(u"PeakCyc(ch1,1,0,300)").Get(), nullptr), S_OK);
    EXPECT_EQ(calculation->SetSources(0, 2, sources, nullptr, 0.001, 0), E_INVALIDARG) << "one channel, two sources";
    EXPECT_EQ(calculation->SetSources(0, 1, sources, nullptr, -1.0, 0), E_INVALIDARG) << "no interval";
    EXPECT_EQ(calculation->SetPosition(-1), E_INVALIDARG);
    EXPECT_EQ(calculation->SetSources(0, 1, sources, nullptr, 0.001, 0), S_OK);
    ComPtr<IEventEnum> events = QueryAs<IEventEnum>(calculation.Get(), IID_IEventEnum);
    ASSERT_TRUE(events);
    // The events interface fetched earlier stays usable as an object, but with the sources gone
    // its next read must fail instead of reaching for them.
    EXPECT_EQ(calculation->DetachSources(), S_OK);
    KymoEventRecord buffer[2];
    ULONG count = 0;
    LONG tick = 0;
    EXPECT_EQ(events->Next(sizeof(buffer), kRecordEndOffset, buffer, &count, &tick), E_FAIL) << "no sources";
    // Gives back the test's own references from creating the sources, after the calculation has
    // detached from them.
    for (IUnknown* source : sources)
        source->Release();
}

} // namespace
