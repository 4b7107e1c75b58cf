// The host's texts that the range validators show, loaded from the host's own string table
// once, on first use, and kept for the life of the module.
#pragma once

#include "base/String.h"

namespace VYRControls::ValidatorMessages {

// 22022 "Value Out of Range", the title of a range validator's marker.
const VYR::String& RangeTitle();
// 22023 "Enter a value between %1 and %2.", the content of a range validator's marker.
const VYR::String& RangeFormat();
// 20001 "Enter a value between %1 and %2.", the message box of a real-number field.
const VYR::String& RealRangeFormat();

} // namespace VYRControls::ValidatorMessages
