/*
 * Checks a content against the file limits and returns the first rule broken as text, or an empty
 * string when none is. The checks run from channels to records, comments and module streams, and
 * in these lists the count is tested before the items are walked, so an oversized list is refused
 * without a pass over it. A running byte total grows through the later loops and is compared last,
 * because parts that each keep to their own limit can still be too much together.
 */
#include "host/app/DataFileRules.h"

#include "host/app/SqliteDataFileStore.h"
#include "platform/win32/WideChar.h"

#include <cmath>
#include <cstdint>

namespace Kymorex {

namespace {

using Store = SqliteDataFileStore;

// An infinite interval would pass a plain comparison with zero, so finiteness is tested as well;
// NaN fails both tests.
bool IsPositive(double value)
{
    return std::isfinite(value) && value > 0.0;
}

// Zero is accepted here, unlike in IsPositive: a record may have no length, but an interval serves
// as a divisor.
bool IsDuration(double value)
{
    return std::isfinite(value) && value >= 0.0;
}

} // namespace

std::string ShownNumber(std::size_t index)
{
    return std::to_string(index + 1);
}

std::string DataFileProblem(const DataFileContent& content)
{
    if (content.channels.empty())
        return "it has no channel";
    if (content.channels.size() > Store::kChannelLimit)
        return "it has more than " + std::to_string(Store::kChannelLimit) + " channels";
    for (std::size_t i = 0; i < content.channels.size(); ++i) {
        if (!IsPositive(content.channels[i].interval))
            return "channel " + ShownNumber(i) + " has no valid sample interval";
    }
    if (content.blocks.size() > Store::kBlockLimit)
        return "it has more than " + std::to_string(Store::kBlockLimit) + " records";
    std::uint64_t bytes = 0;
    for (std::size_t i = 0; i < content.blocks.size(); ++i) {
        const RecordedBlock& block = content.blocks[i];
        const std::string name = "record " + ShownNumber(i);
        if (!IsDuration(block.requestedSeconds) || !IsDuration(block.seconds))
            return name + " has no valid length";
        if (block.startOffset < -Store::kOffsetLimit || block.startOffset > Store::kOffsetLimit)
            return name + " has no valid UTC offset";
        if (block.intervals.size() > Store::kChannelLimit)
            return name + " has more than " + std::to_string(Store::kChannelLimit) + " channels";
        for (double interval : block.intervals) {
            if (!IsPositive(interval))
                return name + " has no valid sample interval";
        }
        // Fewer sample lists than intervals are allowed, so a recorded channel may have no
        // samples; more would leave samples without an interval to time them.
        if (block.samples.size() > block.intervals.size())
            return name + " has samples of more channels than it recorded";
        for (const std::vector<float>& samples : block.samples) {
            // The limit is divided rather than the count multiplied, so the comparison itself
            // cannot overflow.
            if (samples.size() > Store::kSampleBytesLimit / sizeof(float))
                return name + " has too many samples in one channel";
            bytes += samples.size() * sizeof(float);
        }
        bytes += block.intervals.size() * sizeof(double);
    }
    if (content.comments.size() > Store::kCommentLimit)
        return "it has more than " + std::to_string(Store::kCommentLimit) + " comments";
    for (std::size_t i = 0; i < content.comments.size(); ++i) {
        const DataComment& comment = content.comments[i];
        // -1 is accepted besides the channel indexes. The upper bound is the general channel
        // limit, not this content's channel count, so a comment may refer to a channel that the
        // content does not have.
        if (comment.channel < -1 || comment.channel >= static_cast<LONG>(Store::kChannelLimit))
            return "comment " + ShownNumber(i) + " is on no valid channel";
        if (comment.text.size() > Store::kTextLimit)
            return "comment " + ShownNumber(i) + " is longer than " + std::to_string(Store::kTextLimit) + " characters";
        if (!IsValidUtf16(comment.text))
            return "comment " + ShownNumber(i) + " has a text that is not valid Unicode";
        // A UTF-16 unit takes at most three bytes in UTF-8, so this is an upper bound: "abc"
        // counts as 9 though it needs 3, and a surrogate pair counts as 6 though it needs 4.
        bytes += comment.text.size() * 3;
    }
    if (content.streams.size() > Store::kStreamLimit)
        return "it has more than " + std::to_string(Store::kStreamLimit) + " module streams";
    for (const auto& [name, data] : content.streams) {
        // A NUL would end the name where the modules read it, and it would name another stream.
        if (name.empty() || name.size() > Store::kStreamNameLimit || !IsValidUtf16(name) ||
            name.find(u'\0') != std::u16string::npos)
            return "a module stream has no valid name";
        if (data.size() > Store::kStreamBytesLimit)
            return "the module stream " + Utf16ToUtf8(name) + " is larger than " +
                   std::to_string(Store::kStreamBytesLimit) + " bytes";
        bytes += data.size();
    }
    if (bytes > Store::kContentBytesLimit)
        return "it holds more than " + std::to_string(Store::kContentBytesLimit) + " bytes";
    return {};
}

} // namespace Kymorex
