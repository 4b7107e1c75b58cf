/*
 * Scans a lower-case expression for channel references and returns them without repeats. Each hit
 * gives a 0-based channel and its prefix flags; the raw list is built first and then reduced. The
 * text "rch2 + channel1" gives channel 1 with mPrefixR, then channel 0.
 */
#include "testsuite/unittesthelperlib/SourceChannel.h"

#include <algorithm>
#include <limits>

namespace {

bool IsDigit(OLECHAR c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

void ParseChannelReferences(const VYR::String& text, std::vector<ExtLib::SourceChannel>& out)
{
    out.clear();
    const std::u16string_view words = text.View();
    const std::size_t length = words.size();
    for (std::size_t p = words.find(u'c'); p != std::u16string_view::npos && p + 2 < length;
         p = words.find(u'c', p + 1)) {
        if (words[p + 1] != u'h')
            continue;
        std::size_t digits = p + 2;
        if (p + 7 < length && words.substr(p + 2, 5) == u"annel")
            digits = p + 7;
        if (digits >= length || !IsDigit(words[digits]))
            continue;
        // A number too long for a channel is read as far as it fits.
        LONG number = 0;
        for (std::size_t i = digits; i < length && IsDigit(words[i]); ++i) {
            // The bound is 214748363; one more digit then gives at most 2147483639, which still
            // fits. Ten nines stop at 999999999.
            if (number > (std::numeric_limits<LONG>::max() - 9) / 10)
                break;
            number = number * 10 + (words[i] - u'0');
        }
        ExtLib::SourceChannel channel;
        channel.mChannel = number - 1;
        channel.mPrefixR = p > 0 && words[p - 1] == u'r';
        channel.mPrefixV = p > 0 && words[p - 1] == u'v';
        out.push_back(channel);
    }
    // Each reference once, in the order it first appears.
    std::vector<ExtLib::SourceChannel> unique;
    // The prefix flags count in the comparison, so ch1 and rch1 both stay.
    for (const ExtLib::SourceChannel& channel : out) {
        if (std::find(unique.begin(), unique.end(), channel) == unique.end())
            unique.push_back(channel);
    }
    out.swap(unique);
}
