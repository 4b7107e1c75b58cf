/*
 * Joins the message factory's number for a class with a code inside that class into one 32-bit id.
 */
#include "host/app/HostMessageIds.h"

#include "host/api/HostIds.h"
#include "host/framework/HOXFrameWork.h"

#include <stdexcept>

namespace Kymorex {

DWORD HostMessageId(REFGUID messageClass, WORD code)
{
    WORD number = 0;
    if (FAILED(Hox::HOXFrameWork::Instance().Messages().GetClassNumber(messageClass, &number)))
        throw std::runtime_error("the message factory has no class number left");
    // The number is widened before the shift so that a high one does not run into the sign bit of
    // an int. Class number 3 with code 5 gives 0x00030005.
    return (DWORD{number} << 16) | code;
}

DWORD DocumentMessageId(WORD code)
{
    return HostMessageId(GUID_HostDocumentEvents, code);
}

DWORD SamplingDialogMessageId(WORD code)
{
    return HostMessageId(GUID_HostSamplingDialog, code);
}

} // namespace Kymorex
