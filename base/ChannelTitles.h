// The channels of a host data file as channel lists show them: how many there are, and their
// titles by index from 0.
//
//   for (const auto& [index, title] : VYR::GetChannelTitles(document))
//       list.Add(index + 1, title);
#pragma once

#include "base/String.h"
#include "host/api/IKymoDocument.h"

#include <map>

namespace VYR {

// As many titles as the document has channels, at least one and at most kMaxChannelNumber;
// none without a document or when it has no data document. A channel whose title the data
// document does not give has an empty one.
std::map<LONG, String> GetChannelTitles(IKymoDocument* document);

// How many titles GetChannelTitles collects, without asking for them.
LONG GetChannelCount(IKymoDocument* document);

} // namespace VYR
