/*
 * Keeps each text in a function-local static, so callers may hold the returned reference and a
 * repeated call does no second lookup.
 */
#include "controls/ValidatorMessages.h"

#include "hostclient/ModuleString.h"

namespace VYRControls::ValidatorMessages {
const VYR::String& RangeTitle()
{
    static const VYR::String text = HostString(22022);
    return text;
}

const VYR::String& RangeFormat()
{
    static const VYR::String text = HostString(22023);
    return text;
}

const VYR::String& RealRangeFormat()
{
    static const VYR::String text = HostString(20001);
    return text;
}

} // namespace VYRControls::ValidatorMessages
