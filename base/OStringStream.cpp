/*
 * Attaches the member buffer in the constructor body, since the base is built before it.
 */
#include "base/OStringStream.h"

#include "base/WideStreamLocale.h"

namespace VYR {

OStringStream::OStringStream() : std::basic_ostream<char16_t>(nullptr)
{
    init(&mBuffer);
    imbue(WideStreamLocale());
}

} // namespace VYR
