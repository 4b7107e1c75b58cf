// A UTF-16 output stream that writes into a VYR::String.
#pragma once

#include "base/StringStreamBuf.h"

#include <ostream>

namespace VYR {

class OStringStream : public std::basic_ostream<char16_t> {
public:
    OStringStream();
    OStringStream(const OStringStream&) = delete;
    OStringStream& operator=(const OStringStream&) = delete;
    ~OStringStream() override = default;

    // Hides the base's rdbuf so that callers get the concrete buffer type, with its View and str;
    // it answers mBuffer even when another buffer was attached through the base.
    StringStreamBuf* rdbuf() const noexcept { return const_cast<StringStreamBuf*>(&mBuffer); }
    String str() { return mBuffer.str(); }
    const OLECHAR* c_str() { return mBuffer.c_str(); }

private:
    StringStreamBuf mBuffer;
};

} // namespace VYR
