// The channels that an event expression reads, as the test library finds them in its text:
// ch1, channel1 (channel 0), with an "r" or "v" written before the reference (rch2, vch1).
#pragma once

#include "base/String.h"
#include "platform/win32/WinTypes.h"

#include <vector>

namespace ExtLib {

// 8 bytes: the 0-based channel, then the two flags and two zero bytes.
struct SourceChannel {
    LONG mChannel = 0;
    bool mPrefixR = false;
    bool mPrefixV = false;
    BYTE mReserved[2] = {0, 0};

    bool operator==(const SourceChannel& other) const
    {
        return mChannel == other.mChannel && mPrefixR == other.mPrefixR && mPrefixV == other.mPrefixV;
    }
};

static_assert(sizeof(SourceChannel) == 8);

} // namespace ExtLib

// The references of the lower-case text in the order they appear, each kept once: every "c"
// followed by "h" (and optionally "annel") and a decimal number. A "c" in the text's last two
// characters starts none.
void ParseChannelReferences(const VYR::String& text, std::vector<ExtLib::SourceChannel>& out);
