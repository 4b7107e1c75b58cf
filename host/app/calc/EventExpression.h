// The event expressions of the calculation engine: a text such as
//     EventMax(ch1, PeakCyc(ch1, 1, 0, 300))
// made of these functions (names in any case, blanks anywhere between the parts):
//     PeakCyc(channel, hysteresis, shortest cycle, longest cycle)   CyclePeakDetector.h
//     EventMax(channel, events)                                      CycleMaximum.h
// A channel is written ch or channel and its 1-based number. Numbers are decimal, with an
// optional sign, fraction and exponent; the cycle lengths are seconds.
//
// The expression reads the channels it names, in the order they first appear in the text: that
// is the order of its sources.
#pragma once

#include "host/app/calc/EventStage.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Kymorex::Calc {

class EventExpression {
public:
    // Longer texts and deeper nesting are refused.
    static constexpr std::size_t kTextLimit = 4096;
    static constexpr int kDepthLimit = 16;

    // Whether the text starts with the name of an event function, so that it is meant as one.
    static bool IsEventText(const std::u16string& text);
    // The expression of the text; nothing, with the reason in `error`, for a text that is none.
    static std::optional<EventExpression> Parse(const std::u16string& text, std::string& error);

    // The 0-based channels the expression reads, in source order.
    const std::vector<int>& Channels() const { return mChannels; }
    // The stages that evaluate the expression over sources sampled every `sampleSeconds`;
    // null, with the reason in `error`, for an interval that is not a positive number.
    std::unique_ptr<EventStage> Build(double sampleSeconds, std::string& error) const;

    struct Node {
        enum class Kind { CyclePeaks, CycleMaximum } kind;
        std::size_t source;                  // index into Channels()
        std::vector<double> numbers;         // PeakCyc's three numbers
        std::unique_ptr<Node> events;        // EventMax's inner expression
    };

private:
    EventExpression() = default;

    std::shared_ptr<const Node> mRoot;
    std::vector<int> mChannels;

    friend class EventExpressionParser;
};

} // namespace Kymorex::Calc
