// The text form of a channel list that users type: numbers and ranges a-b separated by the
// list separator, such as 1,3-5.
#pragma once

#include "base/Bitset.h"

#include <cstddef>
#include <string_view>

namespace VYR {

// Channel numbers run from 1 to this; a text naming 0 or a larger number ends the parse there,
// so that a slip of the finger cannot ask for millions of channels.
inline constexpr ULONG kMaxChannelNumber = 4096;

// Adds the numbers and ranges that the text starts with to the set and answers how many units
// were recognised. No white space is skipped; the parse ends at the first text that does not
// fit, and a range whose first number is the larger sets only its two ends.
std::size_t ParseChannelList(std::u16string_view text, std::u16string_view separator, Bitset& set);

// Whether the keyword occurs in the text, compared in lower case. An empty keyword occurs in no
// text, so that a missing word for "all" cannot select every channel.
bool ContainsKeyword(std::u16string_view text, std::u16string_view keyword);

} // namespace VYR
