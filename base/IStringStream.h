// A UTF-16 input stream that reads a VYR::String. Numbers and booleans are extracted as an
// 8-bit stream of the same locale would extract them: the standard library reads numbers
// for char and wchar_t only, so the stream carries a number reader of its own.
#pragma once

#include "base/String.h"
#include "base/StringStreamBuf.h"

#include <istream>

namespace VYR {

class IStringStream : public std::basic_istream<char16_t> {
public:
    // Reads `text`, with the current global locale's number punctuation.
    explicit IStringStream(const String& text);
    IStringStream(const IStringStream&) = delete;
    IStringStream& operator=(const IStringStream&) = delete;
    ~IStringStream() override = default;

    StringStreamBuf* rdbuf() const noexcept { return const_cast<StringStreamBuf*>(&mBuffer); }

private:
    StringStreamBuf mBuffer;
};

} // namespace VYR
