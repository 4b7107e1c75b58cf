/*
 * Turns the text of an event expression into a tree of nodes, and that tree into a chain of stages
 * that computes the events. Parse checks the length and runs the parser, which fills the channel
 * list while it builds the tree, so a node stores an index into that list and not a channel
 * number. Build then walks the finished tree and converts cycle limits from seconds into ticks,
 * which is why one parsed expression can serve several sample intervals. Errors travel as a null
 * or empty result with the reason in the caller's string.
 */
#include "host/app/calc/EventExpression.h"

#include "host/app/calc/CycleMaximum.h"
#include "host/app/calc/CyclePeakDetector.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Kymorex::Calc {

namespace {

bool IsBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

bool IsLetter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
}

bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

char16_t Lower(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

// Only `word` is folded to lower case, so `name` must be given in lower case. The final length
// test refuses longer words: "peakcyc2" matches seven characters but has eight.
bool SameWord(const std::u16string& word, const char* name)
{
    std::size_t i = 0;
    for (; name[i] != 0; ++i) {
        if (i >= word.size() || Lower(word[i]) != static_cast<char16_t>(name[i]))
            return false;
    }
    return i == word.size();
}

constexpr char kPeakCycUsage[] = "PeakCyc(channel, hysteresis, shortest cycle in s, longest cycle in s)";
constexpr char kEventMaxUsage[] = "EventMax(channel, events)";

} // namespace

// Recursive descent over the text; every error names what was expected and where.
class EventExpressionParser {
public:
    EventExpressionParser(const std::u16string& text, std::string& error) : mText(text), mError(error) {}

    std::optional<EventExpression> Run()
    {
        EventExpression expression;
        // Channel adds to the list through this pointer into the local expression, so it has to be
        // set before Call and used only while Run is active.
        mChannels = &expression.mChannels;
        std::unique_ptr<EventExpression::Node> root = Call(0);
        if (root == nullptr)
            return std::nullopt;
        SkipBlanks();
        if (mAt != mText.size()) {
            Fail("nothing may follow the expression");
            return std::nullopt;
        }
        expression.mRoot = std::move(root);
        return expression;
    }

private:
    // Keeps the first reason only: the innermost failure says most.
    bool Fail(const std::string& what)
    {
        if (mError.empty())
            mError = what + " (at character " + std::to_string(mAt + 1) + ")";
        return false;
    }

    void SkipBlanks()
    {
        while (mAt < mText.size() && IsBlank(mText[mAt]))
            ++mAt;
    }

    // A digit is accepted only after the first character, so "ch12" is one word while "12" gives
    // an empty word and leaves the cursor on the 1.
    std::u16string Word()
    {
        SkipBlanks();
        const std::size_t from = mAt;
        while (mAt < mText.size() && (IsLetter(mText[mAt]) || (mAt > from && IsDigit(mText[mAt]))))
            ++mAt;
        return mText.substr(from, mAt - from);
    }

    bool Expect(char16_t c, const char* usage)
    {
        SkipBlanks();
        if (mAt < mText.size() && mText[mAt] == c) {
            ++mAt;
            return true;
        }
        return Fail(std::string("expected '") + static_cast<char>(c) + "' in " + usage);
    }

    // Depth starts at 0, so 16 nested functions pass and a 17th is refused. This bounds the
    // recursion here and also that of BuildNode, which follows the same tree.
    std::unique_ptr<EventExpression::Node> Call(int depth)
    {
        if (depth >= EventExpression::kDepthLimit) {
            Fail("the expression nests deeper than " + std::to_string(EventExpression::kDepthLimit) + " functions");
            return nullptr;
        }
        const std::u16string name = Word();
        auto node = std::make_unique<EventExpression::Node>();
        if (SameWord(name, "peakcyc")) {
            node->kind = EventExpression::Node::Kind::CyclePeaks;
            if (!Expect(u'(', kPeakCycUsage) || !Channel(node->source, kPeakCycUsage))
                return nullptr;
            // The order in `numbers` is fixed by the text: hysteresis, shortest cycle, longest
            // cycle. CheckPeakNumbers and BuildNode read them by these indices.
            for (int i = 0; i < 3; ++i) {
                double number = 0.0;
                if (!Expect(u',', kPeakCycUsage) || !Number(number, kPeakCycUsage))
                    return nullptr;
                node->numbers.push_back(number);
            }
            if (!Expect(u')', kPeakCycUsage) || !CheckPeakNumbers(node->numbers))
                return nullptr;
            return node;
        }
        if (SameWord(name, "eventmax")) {
            node->kind = EventExpression::Node::Kind::CycleMaximum;
            if (!Expect(u'(', kEventMaxUsage) || !Channel(node->source, kEventMaxUsage) ||
                !Expect(u',', kEventMaxUsage))
                return nullptr;
            // The outer channel is already registered at this point, which keeps sources in text
            // order: EventMax(ch2, PeakCyc(ch1, 1, 0, 0)) gives the channels 1, 0, with source 0
            // for the outer function and 1 for the inner.
            node->events = Call(depth + 1);
            if (node->events == nullptr || !Expect(u')', kEventMaxUsage))
                return nullptr;
            return node;
        }
        Fail(name.empty() ? std::string("expected an event function: PeakCyc or EventMax")
                          : "unknown event function; the functions are PeakCyc and EventMax");
        return nullptr;
    }

    bool Channel(std::size_t& source, const char* usage)
    {
        const std::u16string word = Word();
        std::size_t digits = 0;
        // "channel12" also passes this test, and the longer prefix below then replaces the 2 by 7.
        // A bare "channel" keeps 2 and fails at the letter "a".
        if (word.size() > 2 && Lower(word[0]) == u'c' && Lower(word[1]) == u'h')
            digits = 2;
        if (word.size() > 7 && SameWord(word.substr(0, 7), "channel"))
            digits = 7;
        int number = 0;
        // At most four digits are allowed, so the number stays within 9999 and cannot overflow.
        bool valid = digits > 0 && digits < word.size() && word.size() - digits <= 4;
        for (std::size_t i = digits; valid && i < word.size(); ++i) {
            valid = IsDigit(word[i]);
            number = number * 10 + (word[i] - u'0');
        }
        if (!valid || number < 1)
            return Fail(std::string("expected a channel such as ch1 in ") + usage);
        const int channel = number - 1;
        // A channel named again reuses its first index, so each channel is listed, and later read,
        // once.
        auto known = std::find(mChannels->begin(), mChannels->end(), channel);
        source = static_cast<std::size_t>(known - mChannels->begin());
        if (known == mChannels->end())
            mChannels->push_back(channel);
        return true;
    }

    bool Number(double& number, const char* usage)
    {
        SkipBlanks();
        std::string digits;
        // A sign counts only at the start or right after an exponent letter, so "1-2" stops after
        // the 1 and the minus is left for the next Expect to refuse.
        while (mAt < mText.size() && digits.size() < 64 &&
               (IsDigit(mText[mAt]) || mText[mAt] == u'.' || mText[mAt] == u'e' || mText[mAt] == u'E' ||
                ((mText[mAt] == u'+' || mText[mAt] == u'-') &&
                 (digits.empty() || digits.back() == 'e' || digits.back() == 'E'))))
            digits.push_back(static_cast<char>(mText[mAt++]));
        char* end = nullptr;
        number = digits.empty() ? 0.0 : std::strtod(digits.c_str(), &end);
        // strtod must use up everything collected, which refuses "1e" and "1.2.3"; the finite test
        // refuses values out of range such as 1e999.
        if (digits.empty() || end != digits.c_str() + digits.size() || !std::isfinite(number))
            return Fail(std::string("expected a number in ") + usage);
        return true;
    }

    bool CheckPeakNumbers(const std::vector<double>& numbers)
    {
        if (numbers[0] < 0.0)
            return Fail("PeakCyc's hysteresis cannot be below 0");
        if (numbers[1] < 0.0 || numbers[2] < 0.0)
            return Fail("PeakCyc's cycle lengths cannot be below 0 (0 is no limit)");
        // A longest cycle of 0 means no limit, so it is compared with the shortest only when it is
        // above 0.
        if (numbers[2] > 0.0 && numbers[2] < numbers[1])
            return Fail("PeakCyc's longest cycle cannot be shorter than its shortest");
        return true;
    }

    const std::u16string& mText;
    std::string& mError;
    std::size_t mAt = 0;
    std::vector<int>* mChannels = nullptr;
};

// Looks at the leading letters alone, so an unfinished text such as "PeakCyc(" still counts and
// Parse can explain what is wrong with it.
bool EventExpression::IsEventText(const std::u16string& text)
{
    std::size_t at = 0;
    while (at < text.size() && IsBlank(text[at]))
        ++at;
    std::size_t end = at;
    while (end < text.size() && IsLetter(text[end]))
        ++end;
    const std::u16string word = text.substr(at, end - at);
    return SameWord(word, "peakcyc") || SameWord(word, "eventmax");
}

std::optional<EventExpression> EventExpression::Parse(const std::u16string& text, std::string& error)
{
    error.clear();
    if (text.size() > kTextLimit) {
        error = "the expression is longer than " + std::to_string(kTextLimit) + " characters";
        return std::nullopt;
    }
    return EventExpressionParser(text, error).Run();
}

namespace {

std::unique_ptr<EventStage> BuildNode(const EventExpression::Node& node, double sampleSeconds)
{
    if (node.kind == EventExpression::Node::Kind::CycleMaximum)
        return std::make_unique<CycleMaximum>(node.source, BuildNode(*node.events, sampleSeconds));
    // A limit becomes whole ticks: the shortest rounded up, the longest down (at least one tick).
    const double shortest = std::ceil(node.numbers[1] / sampleSeconds - 1e-9);
    // Without the lower bound of one tick, a positive limit shorter than a tick would become 0 and
    // so turn into no limit.
    double longest = node.numbers[2] > 0.0 ? std::max(1.0, std::floor(node.numbers[2] / sampleSeconds + 1e-9)) : 0.0;
    // Stays below the largest 64-bit integer, about 9.22e18, so the casts remain defined even when
    // a long cycle is divided by a tiny interval.
    constexpr double kMostTicks = 9.0e18;
    return std::make_unique<CyclePeakDetector>(node.source, node.numbers[0],
                                               static_cast<std::int64_t>(std::min(shortest, kMostTicks)),
                                               static_cast<std::int64_t>(std::min(longest, kMostTicks)));
}

} // namespace

std::unique_ptr<EventStage> EventExpression::Build(double sampleSeconds, std::string& error) const
{
    // Written as a negated comparison so that NaN is refused along with 0 and negative intervals.
    if (!(sampleSeconds > 0.0) || !std::isfinite(sampleSeconds)) {
        error = "the sources' sample interval is not a positive number of seconds";
        return nullptr;
    }
    return BuildNode(*mRoot, sampleSeconds);
}

} // namespace Kymorex::Calc
