/*
 * Joins a format stream to its own string buffer; Init waits for the constructor body because it
 * may write to that buffer at once.
 */
#include "base/OFormatStringStream.h"

namespace VYR {

OFormatStringStream::OFormatStringStream(const String& format) : OFormatStream(format)
{
    Init(&mTarget);
}

} // namespace VYR
